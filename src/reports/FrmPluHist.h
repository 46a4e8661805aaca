#pragma once
#include "reports/ArticleHistoryWindow.h"

class QLabel;
namespace Vendal {
class ImgBarCode;
}

// "  Historial de Ventas por PLU" of one article: its long description and barcode over
// its sales, price changes and stock changes. The caller puts the article's code in
// M1.ParamStr and the article in M1.PluRec. Created with new, shown modally.
class FrmPluHist : public ArticleHistoryWindow {
  Q_OBJECT

 public:
  explicit FrmPluHist(QWidget* parent = nullptr);

  QLabel* Label1;
  Vendal::ImgBarCode* ImgBarCode1;

 protected:
  QList<ArticleHistoryRows::Entry> readRows(const QString& databasePath) override;
  void clearRows(const QString& databasePath) override;
  void showRows() override;

 private:
  QString code_;
};
