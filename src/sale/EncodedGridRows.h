#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>

class QAbstractItemModel;

// The receipt grid's rows as the receipt grid file holds them, kept encoded while they
// are unchanged: the sale rewrites its crash-recovery file after every line, and reading
// and encoding every cell of every row again cost more than the rest of the file's work.
// Lives on the grid's model, whose every change drops what it touches: a cell's data its
// row, any other change (rows or columns added, removed or moved, a reset, a sort) all of
// them. Table row 0 is grid row 1.
class EncodedGridRows : public QObject {
  Q_OBJECT

 public:
  // The rows of `model`, attached to it on first use and gone with it.
  static EncodedGridRows& Of(QAbstractItemModel& model);

  // Table rows 0 to count - 1, one after the other, each row's twelve cells as the model
  // shows them (a row or a cell the model does not have is empty).
  QByteArray Rows(int count);

 private:
  explicit EncodedGridRows(QAbstractItemModel& model);
  const QByteArray& row(int tableRow);
  void dropRows(int first, int last);
  void dropAll();

  QAbstractItemModel& model_;
  QList<QByteArray> encoded_;  // by table row; an empty one is not known (a row always has its commas)
  QByteArray joined_;          // the known rows from row 0 on, one after the other
  QList<qsizetype> ends_;      // where each row of joined_ ends in it
};
