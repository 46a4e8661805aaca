/*
 * Keeps a table's texts as one string and a running list of cell ends, and finds a cell by
 * arithmetic on its row and column. Add signals nothing to a view, which is why the filling comes
 * before the showing.
 */
#include "controls/TextRows.h"

// At least one column, since rowCount divides by columns_.
TextRows::TextRows(int columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::max(columns, 1)), alignments_(columns_, Qt::AlignLeft | Qt::AlignVCenter) {}

void TextRows::Add(QStringView text) {
  chars_.append(text);
  ends_.push_back(uint32_t(chars_.size()));
}

QStringView TextRows::Text(int row, int col) const {
  if (row < 0 || row >= rowCount() || col < 0 || col >= columns_) return {};
  // With 3 columns, row 2, column 1 is cell 7: its text runs from ends_[6] up to ends_[7].
  const size_t cell = size_t(row) * size_t(columns_) + size_t(col);
  const uint32_t begin = cell == 0 ? 0 : ends_[cell - 1];
  return QStringView(chars_).mid(begin, ends_[cell] - begin);
}

void TextRows::SetHeadings(const QStringList& headings) { headings_ = headings; }

void TextRows::SetAlignment(int col, Qt::Alignment alignment) {
  if (col >= 0 && col < columns_) alignments_[col] = alignment;
}

int TextRows::rowCount(const QModelIndex& parent) const {
  // The division drops an unfinished last row: 7 cells in 3 columns make 2 rows.
  return parent.isValid() ? 0 : int(ends_.size() / size_t(columns_));
}

int TextRows::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant TextRows::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return Text(index.row(), index.column()).toString();
  if (role == Qt::TextAlignmentRole) return int(alignments_.value(index.column()).toInt());
  return {};
}

QVariant TextRows::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) return QAbstractTableModel::headerData(section, orientation, role);
  return role == Qt::DisplayRole ? QVariant(headings_.value(section)) : QVariant();
}
