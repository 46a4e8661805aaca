#pragma once
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Failure numbers of the database layer, raised as VbError.
constexpr int kDbFileMissing = 3024;  // a database that must exist does not
constexpr int kDbDamaged = 3049;      // the file is damaged or is no database at all
constexpr int kDbLocked = 3260;       // another station holds the database
constexpr int kDbFailed = 3146;       // any other failure of a statement

// One SQLite database of the till, named by its platform path ("c:\vendal\PluLog.mdb").
// Each instance has a connection of its own, closed with it. Every statement takes bound
// values, never text pasted into SQL; byte images travel as QByteArray (BLOB).
class Database {
 public:
  // Opens the file and runs `schema` (CREATE TABLE IF NOT EXISTS ...), so a missing
  // database is created with its tables. With `createMissing` false a missing file is
  // error kDbFileMissing and nothing is created.
  explicit Database(const QString& platformPath, const QStringList& schema = {}, bool createMissing = true);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void Exec(const QString& sql, const QVariantList& values = {});
  QList<QSqlRecord> Select(const QString& sql, const QVariantList& values = {});

  // One query on a database opened read-only for that query alone, on a connection of
  // the calling thread closed before the call returns: another station's database, read
  // from a worker thread. A missing file is kDbFileMissing; nothing is created.
  static QList<QSqlRecord> SelectReadOnly(const QString& platformPath, const QString& sql,
                                          const QVariantList& values = {});

  // How long a statement waits for another connection's lock before it fails with
  // kDbLocked (the default is a few seconds; tests shorten it).
  static void SetBusyTimeout(int milliseconds);
  static int BusyTimeout();

 private:
  QString connection_;
};
