/*
 * Sorts article records into kinds for a map of 50 records to a row and builds the texts that go
 * with it. KindOf classifies one record, Count tallies the kinds, and CountTexts and SizeLine turn
 * the tallies into text. Nothing is kept between calls; the master lookup is handed in by the
 * caller.
 */
#include "articles/PluMap.h"

#include <cmath>

#include "core/CodeIndex.h"
#include "core/VbFormat.h"

namespace PluMap {

// A half goes to the even number: nextFree 25 gives 1.5 and so 2 rows, 75 gives 2.5 and also 2.
int Rows(int nextFree) { return int(std::nearbyint(double(nextFree) / kPerRow + 1)); }

QString RowLabel(int row) { return Vb::Format(double(row * kPerRow + 1), QStringLiteral("00000")); }

Cell KindOf(int number, int nextFree, const PluRecord& rec, const MasterFound& masterFound) {
  if (number <= 1 || number >= nextFree) return Cell::Outside;
  // Tested before the master, so a deleted record that still names one counts as deleted and its
  // master is not looked up.
  if (rec.Codigo < Vb::Currency::fromDouble(1)) return Cell::Deleted;
  if (rec.CodigoMaster.raw == 0) return Cell::Normal;
  return masterFound(rec.CodigoMaster) ? Cell::Slave : Cell::Orphan;
}

Counts Count(const QList<Cell>& cells) {
  Counts counts;
  for (Cell cell : cells) {
    if (cell == Cell::Normal) ++counts.normal;
    else if (cell == Cell::Deleted) ++counts.deleted;
    else if (cell == Cell::Orphan) ++counts.orphans;
    else if (cell == Cell::Slave) ++counts.slaves;
  }
  return counts;
}

QStringList CountTexts(const Counts& counts) {
  return {QString::number(counts.normal) + QStringLiteral(" Plu's Normales"),
          QString::number(counts.deleted) + QStringLiteral(" Plu's Eliminados"),
          QString::number(counts.orphans) + QStringLiteral(" Plu's Huérfanos"),
          QString::number(counts.slaves) + QStringLiteral(" Plu's Esclavos")};
}

QString SizeLine(int nextFree, qint64 fileBytes, const Counts& counts) {
  // Orphans are left out along with the deleted records: 1069 normal and slave records of 289
  // bytes make 301.7 Kb.
  const double compacted = double(counts.normal + counts.slaves) * PluRecord::kLength / 1024;
  return QString::number(nextFree - 1) + QStringLiteral(" Plu's  ") +
         Vb::Format(double(fileBytes) / 1024, QStringLiteral("0.0")) + QStringLiteral(" Kb. (Compactado: ") +
         Vb::Format(compacted, QStringLiteral("0.0")) + QStringLiteral(" Kb.).");
}

QString Details(int number, const PluRecord& rec) {
  const Vb::Currency code = rec.Codigo < Vb::Currency::fromDouble(1) ? Vb::Currency::fromDouble(-1) : rec.Codigo;
  return QStringLiteral("Pos.: ") + QString::number(number) + QStringLiteral("               Cód.: ") +
         MODULE1::CodeText(code) + QStringLiteral("               Máster: ") + MODULE1::CodeText(rec.CodigoMaster) +
         QStringLiteral("              Descr.: ") + rec.DescLarga.str().trimmed();
}

}  // namespace PluMap
