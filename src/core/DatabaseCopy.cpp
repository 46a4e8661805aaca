#include "core/DatabaseCopy.h"

#include <QAtomicInt>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace DatabaseCopy {
namespace {

// How long a copy waits for a writer to finish its commit.
constexpr int kBusyTimeoutMs = 10000;

bool vacuumInto(const QString& connection, const QString& localSource, const QString& localTarget) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
  db.setDatabaseName(localSource);
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
  if (!db.open()) return false;
  bool copied = false;
  {
    QSqlQuery vacuum(db);
    if (vacuum.prepare(QStringLiteral("VACUUM INTO ?"))) {
      vacuum.addBindValue(localTarget);
      copied = vacuum.exec();
    }
  }
  db.close();
  return copied;
}

}  // namespace

bool IsDatabase(const QString& localPath) {
  QFile file(localPath);
  return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
}

bool CopyInto(const QString& localSource, const QString& localTarget) {
  // A connection of its own, opened and closed for this copy: the program's connections
  // keep their transactions to themselves.
  static QAtomicInt copies;
  const QString connection = QStringLiteral("database-copy-%1").arg(copies.fetchAndAddRelaxed(1));
  const bool copied = vacuumInto(connection, localSource, localTarget);
  QSqlDatabase::removeDatabase(connection);
  if (!copied) QFile::remove(localTarget);
  return copied;
}

}  // namespace DatabaseCopy
