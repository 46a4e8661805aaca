#pragma once
#include <QDialog>
#include <QList>
#include <QStringList>
#include <cstdint>

#include "reports/ArticleHistoryRows.h"

class FlexGrid;
class QPushButton;

// What the two article-history windows share: the grid of history rows, newest current
// and scrolled to the top, and "Limpiar", which after a question deletes the rows shown.
// Esc unloads the window. A derived window reads and deletes its own rows.
class ArticleHistoryWindow : public QDialog {
  Q_OBJECT

 public:
  FlexGrid* Grd;
  QPushButton* Command1;  // "Limpiar", enabled while the grid shows a history row

  void Command1_Click();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);

 protected:
  // `gridTwips` and `buttonTwips`: left, top, width, height.
  ArticleHistoryWindow(QWidget* parent, const QString& name, int width, int height, const QRect& gridTwips,
                       const QRect& buttonTwips);

  void resizeEvent(QResizeEvent* event) override;

  // The grid: `headings`, then one row per history entry as `cellsOf` gives it, with the
  // column widths in twips; the newest row current and at the top.
  void fill(const QStringList& headings, const QList<int>& widths, const QList<ArticleHistoryRows::Entry>& entries,
            const std::function<QStringList(const ArticleHistoryRows::Entry&)>& cellsOf);
  // The rows' text of the date: weekday, day, month and year, hour.
  static QString momentText(const QDateTime& moment);
  // The window's history rows, from the history database; failures are VbError.
  virtual QList<ArticleHistoryRows::Entry> readRows(const QString& databasePath) = 0;
  virtual void clearRows(const QString& databasePath) = 0;
  // Reads the rows again into the grid; a failure is shown.
  virtual void showRows() = 0;

  static QString databasePath();
};
