/*
 * Reads back the activity log and the document archive from the data folder with plain queries,
 * opening the database for each call.
 */
#include "support/SaleRecordRows.h"

#include <QFile>

#include "core/Database.h"
#include "core/Module1State.h"
#include "platform/PathMapper.h"

namespace SaleRecordRows {
namespace {

QList<QSqlRecord> rowsOf(const QString& file, const QString& sql) {
  const QString path = M1.DataPath + file;
  // A file not yet created means no rows, not an error. The path is mapped to its local form for
  // this check, while Database takes it unmapped.
  if (!QFile::exists(PathMapper::ToLocal(path))) return {};
  Database db(path);
  return db.Select(sql);
}

}  // namespace

QStringList Activities() {
  QStringList texts;
  for (const QSqlRecord& row :
       rowsOf(QStringLiteral("Actividades.mdb"), QStringLiteral("SELECT Actividad FROM Main ORDER BY rowid")))
    texts << row.value(0).toString();
  return texts;
}

QList<QSqlRecord> Archive() {
  return rowsOf(QStringLiteral("Comprobantes.mdb"),
                QStringLiteral("SELECT Serial, Fecha, Detalle, Cli, Importe, Data FROM Main ORDER BY Serial"));
}

}  // namespace SaleRecordRows
