/*
 * Presents a TextRows in a table view and translates between the callers' row numbers, where 0 is
 * the heading, and the model's, where 0 is the first data row. SetRows comes first: until then
 * there is one row, no column, every text is empty and an alignment is dropped.
 */
#include "controls/TextGrid.h"

#include <QHeaderView>

#include "controls/TextRows.h"
#include "core/Twips.h"

TextGrid::TextGrid(QWidget* parent, const QString& name) : QTableView(parent) {
  setObjectName(name);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setMinimumSectionSize(4);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  verticalHeader()->hide();
}

void TextGrid::SetRows(TextRows* rows) {
  rows->setParent(this);
  setModel(rows);
  // The old rows go only after setModel has moved the view to the new ones.
  if (rows_) rows_->deleteLater();
  rows_ = rows;
}

int TextGrid::Rows() const { return (rows_ ? rows_->rowCount() : 0) + 1; }

int TextGrid::Cols() const { return rows_ ? rows_->columnCount() : 0; }

QString TextGrid::TextMatrix(int row, int col) const {
  if (!rows_) return {};
  if (row == 0) return rows_->headerData(col, Qt::Horizontal).toString();
  return rows_->Text(row - 1, col).toString();
}

void TextGrid::SetColWidth(int col, int twipsWidth) { setColumnWidth(col, px(twipsWidth)); }

void TextGrid::SetColAlignment(int col, Qt::Alignment alignment) {
  if (rows_) rows_->SetAlignment(col, alignment);
}

QList<int> TextGrid::SelectedRows() const {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return {};
  int low = current.row();
  int high = current.row();
  // The span is closed over gaps: current row 2 with a selection of rows 4 to 6 gives 3, 4, 5, 6,
  // 7.
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    low = qMin(low, range.top());
    high = qMax(high, range.bottom());
  }
  QList<int> rows;
  for (int r = low; r <= high; ++r) rows << r + 1;
  return rows;
}
