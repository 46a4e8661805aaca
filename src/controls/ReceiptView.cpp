#include "controls/ReceiptView.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QAbstractItemDelegate>
#include <QEvent>
#include <QFocusEvent>
#include <QRegion>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <algorithm>

#include "core/ReceiptModel.h"

namespace Vendal {
namespace {

// Room a cell keeps beside its text, left and right together (the style's focus margin and
// a pixel, on each side).
constexpr int kCellMargin = 6;

}  // namespace

ReceiptView::ReceiptView(ReceiptModel& receipt, QWidget* parent) : OverlaidTable(parent), receipt_(receipt) {
  setModel(&receipt);
  connect(&receipt, &ReceiptModel::FormatSet, this, &ReceiptView::layOutColumns);
  connect(&receipt, &ReceiptModel::dataChanged, this, &ReceiptView::widenToCells);
  layOutColumns();
  keepOneLook();
}

// The receipt shows the same colours whether its window has the keyboard or a window over
// it has (the payment window inside a close): a grid whose colours change with the keyboard
// is painted again whole, with its lines, each time the keyboard moves.
void ReceiptView::keepOneLook() {
  QPalette look = palette();
  if (look.isEqual(QPalette::Active, QPalette::Inactive)) return;
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    const auto colour = static_cast<QPalette::ColorRole>(role);
    look.setBrush(QPalette::Inactive, colour, look.brush(QPalette::Active, colour));
  }
  setPalette(look);
}

void ReceiptView::changeEvent(QEvent* event) {
  OverlaidTable::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) keepOneLook();
}

// The keyboard leaving the window or coming back to it, the grid keeping its focus in it,
// changes only the current cell's focus frame and the grid's own frame: those are painted
// again, not every line (an item view paints itself whole at any focus change).
void ReceiptView::focusInEvent(QFocusEvent* event) {
  if (event->reason() != Qt::ActiveWindowFocusReason) return OverlaidTable::focusInEvent(event);
  showFocusMoved();
}

void ReceiptView::focusOutEvent(QFocusEvent* event) {
  if (event->reason() != Qt::ActiveWindowFocusReason) return OverlaidTable::focusOutEvent(event);
  showFocusMoved();
}

// Its colours the same in both groups, the grid looks the same whether its window is the
// active one or not: an item view paints itself whole when that changes.
bool ReceiptView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) return false;
  return OverlaidTable::viewportEvent(event);
}

void ReceiptView::showFocusMoved() {
  update(QRegion(rect()).subtracted(viewport()->geometry()));
  viewport()->update(visualRect(currentIndex()));
}

// The width of a heading's column in the grid's font. A heading's blanks stood for the
// figures below it in the font the layouts were made for, whose blank was as wide as a
// digit; here a blank is narrower. So a column of figures is at least as wide as as many
// digits as its heading has characters: the amounts, codes and times it was sized for show
// whole.
int ReceiptView::headingWidth(const QString& heading, bool figures) {
  if (font() != measuredFont_) {
    measuredFont_ = font();
    headingWidths_.clear();
  }
  const QString key = heading + (figures ? QLatin1Char('0') : QLatin1Char('a'));
  auto found = headingWidths_.constFind(key);
  if (found == headingWidths_.constEnd()) {
    const QFontMetrics metrics = fontMetrics();
    const int asDigits = figures ? metrics.horizontalAdvance(QString(heading.size(), QLatin1Char('0'))) : 0;
    found = headingWidths_.insert(key, std::max(metrics.horizontalAdvance(heading), asDigits) + kCellMargin);
  }
  return *found;
}

// The columns' widths and visibility of the receipt's layout, widened to the figures the
// cells already hold.
void ReceiptView::layOutColumns() {
  for (int col = 0; col < ReceiptModel::kColumns; ++col) {
    const bool laidOut = receipt_.LaidOut(col);
    setColumnHidden(col, !laidOut);
    if (laidOut) setColumnWidth(col, headingWidth(receipt_.TextMatrix(0, col), receipt_.HoldsFigures(col)));
  }
  widenToCells(receipt_.index(0, 0), receipt_.index(ReceiptModel::kRows - 2, ReceiptModel::kColumns - 1));
}

// A figure may need more room than its column's heading gave: the column widens to the
// room the grid's cell takes to paint it whole, so that no figure is ever cut. A column of
// text keeps its width (its blanks at the end show nothing, and a long description may be
// cut), but gives the room a widened figure takes beyond the grid's face.
void ReceiptView::widenTo(const QModelIndex& index) {
  const int col = index.column();
  if (!receipt_.HoldsFigures(col) || receipt_.TextMatrix(index.row() + 1, col).isEmpty()) return;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  // A grid line takes a pixel of the column it ends.
  const int needed = itemDelegateForIndex(index)->sizeHint(option, index).width() + (showGrid() ? 1 : 0);
  if (needed <= columnWidth(col)) return;
  setColumnWidth(col, needed);
  giveRoom();
}

// The text columns give the room the columns take beyond the grid's face, each down to
// its heading's width, so that the grid keeps its width and every figure shows.
void ReceiptView::giveRoom() {
  int excess = -viewport()->width();
  for (int col = 0; col < ReceiptModel::kColumns; ++col)
    if (!isColumnHidden(col)) excess += columnWidth(col);
  for (int col = 0; col < ReceiptModel::kColumns && excess > 0; ++col) {
    if (isColumnHidden(col) || receipt_.HoldsFigures(col)) continue;
    const int least = headingWidth(receipt_.TextMatrix(0, col), false);
    const int given = std::clamp(columnWidth(col) - least, 0, excess);
    setColumnWidth(col, columnWidth(col) - given);
    excess -= given;
  }
}

void ReceiptView::widenToCells(const QModelIndex& from, const QModelIndex& to) {
  for (int col = from.column(); col <= to.column(); ++col) {
    if (!receipt_.HoldsFigures(col)) continue;
    for (int row = from.row(); row <= to.row(); ++row) widenTo(receipt_.index(row, col));
  }
}

void ReceiptView::Select(int row, int col, int colSel) {
  if (row < 1 || row >= ReceiptModel::kRows) {
    clearSelection();
    return;
  }
  selectionModel()->setCurrentIndex(receipt_.index(row - 1, col), QItemSelectionModel::NoUpdate);
  // One change from the old selection to the new, so that the grid and its titles paint
  // again only what differs (clearing first made every title repaint twice a line).
  const QItemSelection range(receipt_.index(row - 1, std::min(col, colSel)),
                             receipt_.index(row - 1, std::max(col, colSel)));
  selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
}

int ReceiptView::Row() const { return currentIndex().row() + 1; }

// Whether putting the view's row at the top would move nothing: the table, asked to, paints
// the row's first cell again all the same, though nothing of it changed. Known for a plain
// grid (no hidden rows, no joined cells) with its first column in view.
bool ReceiptView::alreadyAtTop(int viewRow) const {
  const QHeaderView& rows = *verticalHeader();
  const QHeaderView& columns = *horizontalHeader();
  if (rows.sectionsHidden() || isColumnHidden(0) || rowSpan(viewRow, 0) != 1 || columnSpan(viewRow, 0) != 1)
    return false;
  const QScrollBar& bar = *verticalScrollBar();
  const int wanted =
      verticalScrollMode() == ScrollPerItem ? rows.visualIndex(viewRow) : rows.sectionPosition(viewRow);
  const int left = columns.sectionPosition(0) - columns.offset();
  return std::clamp(wanted, bar.minimum(), bar.maximum()) == bar.value() && left >= 0 &&
         left + columns.sectionSize(0) <= viewport()->width();
}

void ReceiptView::SetTopRow(int row) {
  if (row <= 1) {
    scrollToTop();
    return;
  }
  const int viewRow = std::min(row, ReceiptModel::kRows - 1) - 1;
  if (alreadyAtTop(viewRow)) return;
  scrollTo(receipt_.index(viewRow, 0), PositionAtTop);
}

int ReceiptView::TopRow() const { return std::max(rowAt(0), 0) + 1; }

}  // namespace Vendal
