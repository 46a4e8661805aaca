#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include "core/PluRecord.h"

// The article file seen as a map of records, 50 to a row: what each record is, how many
// of each kind there are, and how large the file would be without its dead records.
namespace PluMap {

constexpr int kPerRow = 50;

enum class Cell { Outside, Normal, Deleted, Orphan, Slave };

struct Counts {
  int normal = 0;
  int deleted = 0;
  int orphans = 0;
  int slaves = 0;
};

// Whether the article of a slave code's master can still be found.
using MasterFound = std::function<bool(Vb::Currency master)>;

// Rows of the map for next free record `nextFree`: nextFree / 50 + 1, rounded to the
// nearest whole number, an exact half to the even one.
int Rows(int nextFree);
// The label of row `row` (from 0): its first record number in five digits.
QString RowLabel(int row);
// The record a cell stands for: row from 0, column from 1 to 50.
inline int RecordAt(int row, int column) { return row * kPerRow + column; }

// What record `number` is. Outside the article range (record 1, and from `nextFree` on) it
// is not read at all. A code below 1 is a deleted article; a record naming a master is a
// slave code, an orphan when its master cannot be found.
Cell KindOf(int number, int nextFree, const PluRecord& rec, const MasterFound& masterFound);

Counts Count(const QList<Cell>& cells);
// The four counter texts: normal, deleted, orphans, slaves.
QStringList CountTexts(const Counts& counts);

// "1239 Plu's  350.0 Kb. (Compactado: 301.7 Kb.).": the articles the header counts, the
// file's size and the size of its normal and slave records alone.
QString SizeLine(int nextFree, qint64 fileBytes, const Counts& counts);
// The detail line of a record of the article range.
QString Details(int number, const PluRecord& rec);

}  // namespace PluMap
