/*
 * Turns the record source into a SELECT and runs it on a Database made anew in each call from the
 * current DatabaseName, so a change of either field takes effect at the next call.
 */
#include "core/DataControl.h"

#include "core/Database.h"

namespace {

// Only a text starting with "select " in either case is taken as a statement. Another is quoted as
// a table name, its quotes doubled: a"b gives "a""b".
QString selectOf(const QString& recordSource) {
  if (recordSource.startsWith(QLatin1String("select "), Qt::CaseInsensitive)) return recordSource;
  QString table = recordSource;
  return QStringLiteral("SELECT * FROM \"%1\"").arg(table.replace(QLatin1Char('"'), QStringLiteral("\"\"")));
}

}  // namespace

DataControl::DataControl(const QString& name, QObject* parent) : QObject(parent) { setObjectName(name); }

void DataControl::Refresh() {
  Database database(DatabaseName, {}, false);
  database.Select(QStringLiteral("SELECT 1 FROM (%1) LIMIT 1").arg(selectOf(RecordSource)));
}

QList<QSqlRecord> DataControl::Recordset() const {
  Database database(DatabaseName, {}, false);
  return database.Select(selectOf(RecordSource));
}

void DataControl::EachRecord(const std::function<void(const QSqlQuery&)>& record) const {
  Database database(DatabaseName, {}, false);
  database.SelectEach(selectOf(RecordSource), record);
  database.ReleaseCache();  // the database stays open for the till's bindings, without the table's pages
}
