#include "core/Database.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <exception>

#include "core/VbError.h"
#include "platform/PathMapper.h"

namespace {

std::atomic<int> g_busyTimeout{3000};
std::atomic<quint64> g_nextConnection{0};

// SQLite's primary result codes, as the driver reports them.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteNotADb = 26;

[[noreturn]] void raise(const QSqlError& error) {
  switch (error.nativeErrorCode().toInt()) {
    case kSqliteCorrupt:
    case kSqliteNotADb:
      throw VbError(kDbDamaged);
    case kSqliteBusy:
    case kSqliteLocked:
      throw VbError(kDbLocked, QStringLiteral("La base de datos está bloqueada por otro usuario"));
    case kSqliteCantOpen:
      throw VbError(kDbFileMissing);
    default:
      throw VbError(kDbFailed, error.text());
  }
}

QSqlQuery run(const QString& connection, const QString& sql, const QVariantList& values) {
  QSqlQuery query(QSqlDatabase::database(connection, false));
  if (!query.prepare(sql)) raise(query.lastError());
  for (const QVariant& value : values) query.addBindValue(value);
  if (!query.exec()) raise(query.lastError());
  return query;
}

}  // namespace

Database::Database(const QString& platformPath, const QStringList& schema, bool createMissing)
    : connection_(QStringLiteral("vendal-db-%1").arg(g_nextConnection++)) {
  const QString local = PathMapper::ToLocal(platformPath);
  if (!createMissing && !QFileInfo(local).isFile()) throw VbError(kDbFileMissing);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(local);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(g_busyTimeout.load()));
    if (!db.open()) {
      const QSqlError error = db.lastError();
      db = QSqlDatabase();
      QSqlDatabase::removeDatabase(connection_);
      raise(error);
    }
  }
  try {
    // A damaged file or a foreign one shows itself at its first statement.
    Select(QStringLiteral("PRAGMA schema_version"));
    for (const QString& statement : schema) Exec(statement);
  } catch (...) {
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
    throw;
  }
}

Database::~Database() {
  QSqlDatabase::database(connection_, false).close();
  QSqlDatabase::removeDatabase(connection_);
}

void Database::Exec(const QString& sql, const QVariantList& values) { run(connection_, sql, values); }

QList<QSqlRecord> Database::Select(const QString& sql, const QVariantList& values) {
  QSqlQuery query = run(connection_, sql, values);
  QList<QSqlRecord> rows;
  while (query.next()) rows.append(query.record());
  return rows;
}

QList<QSqlRecord> Database::SelectReadOnly(const QString& platformPath, const QString& sql,
                                           const QVariantList& values) {
  const QString local = PathMapper::ToLocal(platformPath);
  if (!QFileInfo(local).isFile()) throw VbError(kDbFileMissing);
  const QString connection = QStringLiteral("vendal-ro-%1").arg(g_nextConnection++);
  QList<QSqlRecord> rows;
  std::exception_ptr failure;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(local);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(g_busyTimeout.load()));
    try {
      if (!db.open()) raise(db.lastError());
      QSqlQuery query = run(connection, sql, values);
      while (query.next()) rows.append(query.record());
    } catch (...) {
      failure = std::current_exception();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(connection);
  if (failure) std::rethrow_exception(failure);
  return rows;
}

void Database::SetBusyTimeout(int milliseconds) { g_busyTimeout = milliseconds; }

int Database::BusyTimeout() { return g_busyTimeout; }
