#pragma once
#include "reports/ArticleHistoryWindow.h"

// "  Historial de Ventas por PLU" of every article, oldest row first, each with the
// article's long description. The article the caller had in M1.PluRec is still there
// when the window has read its rows. Created with new, shown modally.
class FrmPluHist2 : public ArticleHistoryWindow {
  Q_OBJECT

 public:
  explicit FrmPluHist2(QWidget* parent = nullptr);

 protected:
  QList<ArticleHistoryRows::Entry> readRows(const QString& databasePath) override;
  void clearRows(const QString& databasePath) override;
  void showRows() override;
};
