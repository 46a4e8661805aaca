#pragma once
#include <QFont>
#include <QHash>
#include <QString>

#include "controls/OverlaidTable.h"

class ReceiptModel;

namespace Vendal {

// The grid that shows a receipt: its headings as the title row, each column aligned, wide
// and shown as the receipt's heading layout says. A column of figures widens to any figure
// written to it that its width would cut; a column of text gives that room, so that the
// columns keep to the grid's width.
class ReceiptView : public OverlaidTable {
  Q_OBJECT

 public:
  explicit ReceiptView(ReceiptModel& receipt, QWidget* parent = nullptr);

  // The current cell (row, col) of the receipt and the selection from it to column
  // `colSel` of its row; a row outside the lines clears the selection.
  void Select(int row, int col, int colSel);
  int Row() const;  // the current row, 1 to 99 (0 when there is none)

  // The first line row in view; rows before it are scrolled out.
  void SetTopRow(int row);
  int TopRow() const;

 protected:
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void keepOneLook();
  void showFocusMoved();
  void layOutColumns();
  int headingWidth(const QString& heading, bool figures);
  void widenTo(const QModelIndex& index);
  void giveRoom();
  void widenToCells(const QModelIndex& from, const QModelIndex& to);
  bool alreadyAtTop(int viewRow) const;

  ReceiptModel& receipt_;
  // The headings are laid out again at every receipt cleared, in a font that seldom
  // changes: each width is measured once per font.
  QFont measuredFont_;
  QHash<QString, int> headingWidths_;
};

}  // namespace Vendal
