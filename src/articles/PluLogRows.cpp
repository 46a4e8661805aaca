/*
 * Steps through the change journal by row id. Refresh loads the ids in ascending order, the moves
 * shift an index within that list, and the row's contents are fetched by id when asked for. The
 * list is therefore a snapshot: a row may be gone by the time it is read, which the readers treat
 * as no row. Each database access opens its own connection object.
 */
#include "articles/PluLogRows.h"

#include <QFileInfo>
#include <QSqlRecord>

#include "core/BulkWrite.h"
#include "core/Database.h"
#include "core/PluJournal.h"
#include "platform/PathMapper.h"

namespace {

// Opened only when it exists: the journal is the writer's to create.
bool exists(const QString& path) { return QFileInfo::exists(PathMapper::ToLocal(path)); }

}  // namespace

PluLogRows::PluLogRows(const QString& journalPath) : path_(journalPath) {}

void PluLogRows::Refresh() {
  // The id is remembered, not the index, because rows removed ahead of it would shift the index.
  const qint64 current = position_ >= 0 ? rowIds_.at(position_) : -1;
  rowIds_.clear();
  position_ = -1;
  if (!exists(path_)) return;
  Database db(path_, MODULE1::PluLogSchema(), false);
  for (const QSqlRecord& row : db.Select(QStringLiteral("SELECT rowid FROM Main ORDER BY rowid")))
    rowIds_.append(row.value(0).toLongLong());
  // indexOf gives -1 for a row that has gone, and qMax turns that into 0, the first row.
  position_ = rowIds_.isEmpty() ? -1 : qMax(0, int(rowIds_.indexOf(current)));
}

void PluLogRows::MoveFirst() {
  if (!rowIds_.isEmpty()) position_ = 0;
}

void PluLogRows::MovePrevious() {
  if (position_ > 0) --position_;
}

void PluLogRows::MoveNext() {
  if (position_ >= 0 && position_ < Count() - 1) ++position_;
}

// With no rows this gives -1, the mark for no current row.
void PluLogRows::MoveLast() { position_ = Count() - 1; }

QString PluLogRows::Caption() const {
  if (position_ < 0) return {};
  return QString::number(position_ + 1) + QStringLiteral(" de ") + QString::number(Count());
}

std::optional<PluLogRow> PluLogRows::Current() const {
  if (position_ < 0) return std::nullopt;
  Database db(path_, MODULE1::PluLogSchema(), false);
  const QList<QSqlRecord> rows = db.Select(
      QStringLiteral("SELECT \"Acción\", Plu, OldPlu, Fecha FROM Main WHERE rowid = ?"), {rowIds_.at(position_)});
  if (rows.isEmpty()) return std::nullopt;
  const QSqlRecord& row = rows.first();
  PluLogRow found;
  found.action = int16_t(row.value(0).toInt());
  found.newImage = PluRecord::FromBytes(row.value(1).toByteArray());
  found.oldImage = PluRecord::FromBytes(row.value(2).toByteArray());
  found.when = QDateTime::fromString(row.value(3).toString(), Qt::ISODate);
  return found;
}

void PluLogRows::SwapImages(BulkWrite& bulk) {
  if (position_ < 0) return;
  const qint64 rowId = rowIds_.at(position_);
  Database db(path_, MODULE1::PluLogSchema(), false);
  const QList<QSqlRecord> rows = db.Select(QStringLiteral("SELECT Plu, OldPlu FROM Main WHERE rowid = ?"), {rowId});
  if (rows.isEmpty()) return;
  // The values are bound crosswise from the row just read, so running the statement a second time
  // writes the same images instead of swapping them back.
  bulk.Executes(path_, QStringLiteral("UPDATE Main SET Plu = ?, OldPlu = ? WHERE rowid = ?"),
                {rows.first().value(1), rows.first().value(0), rowId});
}
