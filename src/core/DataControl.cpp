#include "core/DataControl.h"

#include "core/Database.h"

namespace {

QString selectOf(const QString& recordSource) {
  if (recordSource.startsWith(QLatin1String("select "), Qt::CaseInsensitive)) return recordSource;
  QString table = recordSource;
  return QStringLiteral("SELECT * FROM \"%1\"").arg(table.replace(QLatin1Char('"'), QStringLiteral("\"\"")));
}

}  // namespace

DataControl::DataControl(const QString& name, QObject* parent) : QObject(parent) { setObjectName(name); }

void DataControl::Refresh() {
  records_.clear();
  Database database(DatabaseName, {}, false);
  records_ = database.Select(selectOf(RecordSource));
}
