/*
 * Keeps the grid's encoded bytes in two layers: a piece for each table row, and a running join of
 * the rows from 0 on with the offset where each ends. Rows() extends both as far as it is asked,
 * and the model's signals cut them back.
 */
#include "sale/EncodedGridRows.h"

#include <QAbstractItemModel>
#include <algorithm>

#include "sale/ReceiptGridFile.h"

EncodedGridRows& EncodedGridRows::Of(QAbstractItemModel& model) {
  if (auto* rows = model.findChild<EncodedGridRows*>(QString(), Qt::FindDirectChildrenOnly)) return *rows;
  return *new EncodedGridRows(model);
}

EncodedGridRows::EncodedGridRows(QAbstractItemModel& model) : QObject(&model), model_(model) {
  using Model = QAbstractItemModel;
  connect(&model, &Model::dataChanged, this, [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    if (topLeft.isValid() && bottomRight.isValid()) dropRows(topLeft.row(), bottomRight.row());
    else dropAll();
  });
  for (const auto signal : {&Model::rowsInserted, &Model::rowsRemoved, &Model::columnsInserted, &Model::columnsRemoved})
    connect(&model, signal, this, &EncodedGridRows::dropAll);
  connect(&model, &Model::rowsMoved, this, &EncodedGridRows::dropAll);
  connect(&model, &Model::columnsMoved, this, &EncodedGridRows::dropAll);
  connect(&model, &Model::modelReset, this, &EncodedGridRows::dropAll);
  connect(&model, &Model::layoutChanged, this, &EncodedGridRows::dropAll);
}

QByteArray EncodedGridRows::Rows(int count) {
  if (count <= 0) return {};
  if (encoded_.size() < count) encoded_.resize(count);
  // With three ends known, a count of 5 joins rows 3 and 4; a count of 2 joins nothing and is cut
  // at ends_[1].
  while (ends_.size() < count) {
    joined_ += row(int(ends_.size()));
    ends_.append(joined_.size());
  }
  return joined_.left(ends_[count - 1]);
}

const QByteArray& EncodedGridRows::row(int tableRow) {
  QByteArray& bytes = encoded_[tableRow];
  if (bytes.isEmpty()) {
    ReceiptGridFile::Row cells;
    for (int col = 0; col < ReceiptGridFile::kColumns; ++col)
      cells[col] = model_.data(model_.index(tableRow, col), Qt::DisplayRole).toString();
    bytes = ReceiptGridFile::EncodeRow(cells);
  }
  return bytes;
}

void EncodedGridRows::dropRows(int first, int last) {
  first = std::max(first, 0);
  for (int r = first; r <= last && r < encoded_.size(); ++r) encoded_[r].clear();
  // Rows after the changed one leave the join but keep their own bytes. A change in row 2 of 5
  // cuts joined_ at ends_[1], and the next Rows(5) encodes row 2 alone again.
  if (first < ends_.size()) {
    ends_.resize(first);
    joined_.truncate(first == 0 ? 0 : ends_.last());
  }
}

void EncodedGridRows::dropAll() {
  encoded_.clear();
  joined_.clear();
  ends_.clear();
}
