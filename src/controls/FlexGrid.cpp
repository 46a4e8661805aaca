/*
 * Maps a grid numbered from a heading row and an optional label column onto a QTableWidget, where
 * those two live in the headers and data cells start at 0. Data row r is thus table row r - 1, and
 * column c is table column c minus fixedCols_. Items are made on first write, and an absent one
 * reads as empty. Alignments are kept per column in alignments_, so cells made later take the
 * alignment set earlier. The grid has to be sized before it is filled, since SetTextMatrix drops
 * writes outside Rows() and Cols().
 */
#include "controls/FlexGrid.h"

#include <QHeaderView>

#include "core/Twips.h"

namespace {

// Each character of a heading counts this wide, and a column keeps a margin besides.
int textWidth(const QFontMetrics& metrics, const QString& text) {
  return metrics.horizontalAdvance(QString(text.size(), QLatin1Char('0'))) + 8;
}

}  // namespace

// A request for more than one fixed column is cut to one, because the single vertical header can
// hold just one label column.
FlexGrid::FlexGrid(QWidget* parent, const QString& name, int fixedCols)
    : QTableWidget(parent), fixedCols_(qBound(0, fixedCols, 1)) {
  setObjectName(name);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setHighlightSections(false);
  verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  horizontalHeader()->setMinimumSectionSize(4);
  verticalHeader()->setVisible(fixedCols_ == 1);
}

// `rows` includes the heading, so 4 leaves three data rows, and 1 or 0 leaves none.
void FlexGrid::SetRows(int rows) { setRowCount(qMax(0, rows - 1)); }

void FlexGrid::SetCols(int cols) {
  setColumnCount(qMax(0, cols - fixedCols_));
  while (alignments_.size() < cols) alignments_ << (Qt::AlignLeft | Qt::AlignVCenter);
}

// Returns the item behind a grid position, or null when it is absent and `create` is off. The
// corner, row 0 of a fixed column, has no item in either header and stays null even with `create`.
QTableWidgetItem* FlexGrid::cell(int row, int col, bool create) {
  const int c = col - fixedCols_;
  if (row == 0) {
    if (c < 0) return nullptr;
    if (!horizontalHeaderItem(c) && create) setHorizontalHeaderItem(c, new QTableWidgetItem);
    return horizontalHeaderItem(c);
  }
  if (c < 0) {
    if (!verticalHeaderItem(row - 1) && create) setVerticalHeaderItem(row - 1, new QTableWidgetItem);
    return verticalHeaderItem(row - 1);
  }
  if (!item(row - 1, c) && create) {
    auto* fresh = new QTableWidgetItem;
    fresh->setTextAlignment(alignmentOf(col));
    setItem(row - 1, c, fresh);
  }
  return item(row - 1, c);
}

QString FlexGrid::TextMatrix(int row, int col) const {
  const QTableWidgetItem* found = nullptr;
  const int c = col - fixedCols_;
  if (row == 0)
    found = c >= 0 ? horizontalHeaderItem(c) : nullptr;
  else if (c < 0)
    found = verticalHeaderItem(row - 1);
  else
    found = item(row - 1, c);
  return found ? found->text() : QString();
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text) {
  if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return;
  if (QTableWidgetItem* target = cell(row, col, true)) target->setText(text);
}

Qt::Alignment FlexGrid::alignmentOf(int col) const {
  return alignments_.value(col, Qt::AlignLeft | Qt::AlignVCenter);
}

void FlexGrid::SetColAlignment(int col, Qt::Alignment alignment) {
  while (alignments_.size() <= col) alignments_ << (Qt::AlignLeft | Qt::AlignVCenter);
  alignments_[col] = alignment;
  if (col < fixedCols_) {
    verticalHeader()->setDefaultAlignment(alignment);
    return;
  }
  // Cells already made are realigned here; those still absent pick the alignment up in cell().
  for (int r = 0; r < rowCount(); ++r)
    if (QTableWidgetItem* it = item(r, col - fixedCols_)) it->setTextAlignment(alignment);
}

void FlexGrid::SetColWidth(int col, int twipsWidth) {
  if (col < fixedCols_)
    verticalHeader()->setFixedWidth(px(twipsWidth));
  else
    setColumnWidth(col - fixedCols_, px(twipsWidth));
}

void FlexGrid::SetCells(const QList<QStringList>& cells) {
  SetRows(int(cells.size()));
  // The first row sets the column count; cells a longer row has beyond it are dropped by
  // SetTextMatrix.
  SetCols(cells.isEmpty() ? 0 : int(cells[0].size()));
  for (int row = 0; row < cells.size(); ++row)
    for (int col = 0; col < cells[row].size(); ++col) SetTextMatrix(row, col, cells[row][col]);
}

void FlexGrid::WidenToContents() {
  for (int c = 0; c < columnCount(); ++c) {
    const int needed = qMax(sizeHintForColumn(c), horizontalHeader()->sectionSizeHint(c));
    if (needed > columnWidth(c)) setColumnWidth(c, needed);
  }
  if (fixedCols_ == 1 && verticalHeader()->sizeHint().width() > verticalHeader()->width())
    verticalHeader()->setFixedWidth(verticalHeader()->sizeHint().width());
}

void FlexGrid::SetFormatString(const QString& layout) {
  const QStringList headings = layout.split(QLatin1Char('|'));
  SetCols(int(headings.size()));
  const QFontMetrics metrics(font());
  for (int col = 0; col < headings.size(); ++col) {
    QString heading = headings[col];
    Qt::Alignment alignment = Qt::AlignLeft;
    if (heading.startsWith(QLatin1Char('^'))) alignment = Qt::AlignHCenter;
    if (heading.startsWith(QLatin1Char('>'))) alignment = Qt::AlignRight;
    // The mark goes before the width is measured, while trailing blanks stay: ">Ventas  " becomes
    // eight characters, hence eight zeros wide plus 8 pixels.
    if (alignment != Qt::AlignLeft) heading.remove(0, 1);
    SetColAlignment(col, alignment | Qt::AlignVCenter);
    SetTextMatrix(0, col, heading);
    const int width = textWidth(metrics, heading);
    if (col < fixedCols_)
      verticalHeader()->setFixedWidth(width);
    else
      setColumnWidth(col - fixedCols_, width);
    if (QTableWidgetItem* head = cell(0, col, false)) head->setTextAlignment(alignment | Qt::AlignVCenter);
  }
}

void FlexGrid::AddItem(const QString& cells) {
  const QStringList values = cells.split(QLatin1Char('\t'));
  // Rows() before the growth is the new row's index: with the heading and two data rows it is 3,
  // and SetRows(4) makes room for it.
  const int row = Rows();
  SetRows(row + 1);
  // Missing values become empty texts and surplus ones are ignored.
  for (int col = 0; col < Cols(); ++col) SetTextMatrix(row, col, values.value(col));
}

void FlexGrid::ClearCells() {
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c)
      if (QTableWidgetItem* it = item(r, c)) it->setText(QString());
}

void FlexGrid::SetCurrentRow(int row, int col) {
  if (row < 1 || row >= Rows() || columnCount() == 0) return;
  // Column 0 of a grid with labels gives -1 here and is moved to the first data column.
  setCurrentCell(row - 1, qBound(0, col - fixedCols_, columnCount() - 1));
}

QList<int> FlexGrid::SelectedRows() const {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return {};
  // Starting from the current row keeps it in the result even when nothing is selected. Current
  // table row 4 with a selection over table rows 2 to 4 yields 3, 4 and 5.
  int low = current.row();
  int high = current.row();
  for (const QTableWidgetSelectionRange& range : selectedRanges()) {
    low = qMin(low, range.topRow());
    high = qMax(high, range.bottomRow());
  }
  QList<int> rows;
  for (int r = low; r <= high; ++r) rows << r + 1;
  return rows;
}
