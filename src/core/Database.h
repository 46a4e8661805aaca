#pragma once
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

#include "core/DataFileCheck.h"

class QSqlQuery;

// Failure numbers of the database layer, raised as VbError.
constexpr int kDbFileMissing = 3024;  // a database that must exist does not
constexpr int kDbDamaged = 3049;      // the file is damaged or is no database at all
constexpr int kDbLocked = 3260;       // another station holds the database
constexpr int kDbFailed = 3146;       // any other failure of a statement

struct DatabaseConnection;

// One SQLite database of the till, named by its platform path ("c:\vendal\PluLog.mdb").
// Every statement takes bound values, never text pasted into SQL; byte images travel as
// QByteArray (BLOB).
//
// A database file is opened once per run: the first handle opens a connection, checks
// the file (an empty file, or one whose pages do not hold together, is kDbDamaged; a file
// on another station's share is left to that station's own check, which reads it whole
// on its own disk) and creates its tables, and the connection is kept for the handles that come
// after. A kept connection is opened again when its file was replaced, removed or written
// by someone else since this station last used it. A handle opened while another handle
// of the same file is alive gets a connection of its own, closed with it, as another
// station's would be. A transaction a handle begins itself ends with the handle: what it
// has not committed is rolled back.
class Database {
 public:
  // Opens the file and runs `schema` (CREATE TABLE IF NOT EXISTS ...). A missing database
  // is created with its tables whole: made under a temporary name beside it ("Diario.mdb.nueva")
  // and renamed into place, so that a process end leaves no file or a whole one. With
  // `createMissing` false a missing file is error kDbFileMissing and nothing is created.
  explicit Database(const QString& platformPath, const QStringList& schema = {}, bool createMissing = true);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void Exec(const QString& sql, const QVariantList& values = {});
  QList<QSqlRecord> Select(const QString& sql, const QVariantList& values = {});
  // The rows handed to `row` one at a time, each read on the query itself (`value`,
  // `isNull`) while it is the current row: a long report makes no record of each row.
  void SelectEach(const QString& sql, const std::function<void(const QSqlQuery&)>& row,
                  const QVariantList& values = {});
  // The pages of the file that the handle's connection keeps in memory given back, but
  // for those a statement still holds: a kept connection keeps what a long table read once
  // left in its cache for the rest of the run.
  void ReleaseCache();
  // A row that nobody reads back while an operation runs (an audit-tape line): within an
  // operation it is written with the operation's other rows of this database when the
  // operation commits, or before any other statement on this database, so that no lock
  // is held while the operation waits on a printer. A failure to write it is logged and
  // passed over. Outside an operation it is Exec.
  void Append(const QString& sql, const QVariantList& values = {});

  // Whether the database at the Linux path `localPath` (the station's own file or a backup
  // copy) is whole: empty, cut short of the pages its header counts, or otherwise damaged.
  // A file that cannot be reached now (locked, missing) is no damage: its open tells.
  static DataFileCheck::Damage Check(const QString& localPath);

  // What the creation of a database left in the folder `localFolder` (a Linux path) when
  // the process ended while making it, the file under its temporary name, removed: the
  // database is made anew whole when it is first needed. A database another station is
  // making now stays; no other file is touched.
  static void RemoveUnfinished(const QString& localFolder);

  // The handle's file can take this station's writes: the connection is not read-only and
  // the folder takes the rollback journal.
  bool Writable() const;

  // One query on a database opened read-only for that query alone, on a connection of
  // the calling thread closed before the call returns: another station's database, read
  // from a worker thread. A missing file is kDbFileMissing; nothing is created.
  static QList<QSqlRecord> SelectReadOnly(const QString& platformPath, const QString& sql,
                                          const QVariantList& values = {});

  // How long a statement waits for another connection's lock before it fails with
  // kDbLocked (the default is a few seconds; tests shorten it).
  static void SetBusyTimeout(int milliseconds);
  static int BusyTimeout();

  // Closes every kept connection (handles still alive keep theirs until they go); each
  // file is checked again at its next open, as in a new run.
  static void CloseAll();

  // While an operation lives, the statements run on each database through its kept
  // connection go in one transaction per database file, begun at the first write
  // (BEGIN IMMEDIATE) and committed all together at Commit() or when the operation ends,
  // however it ends: a failure part way keeps what was written before it, as statements
  // that committed one by one would have. Operations nest: an inner one joins the outer.
  // A statement's own BEGIN or COMMIT has no place inside an operation.
  //
  // An operation that a restart may run again names itself by a key: each database it
  // writes keeps, in the same transaction as the rows, the last key this station applied
  // there (table `Asentado`), and an operation run again with that key passes over the
  // statements that would write a database already holding it, so each database gets
  // its rows once. Reads still run.
  class Operation {
   public:
    Operation();
    // `station` tells apart the stations that write one shared database.
    Operation(const QString& station, const QString& key);
    ~Operation();
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;
    // Commits now; later statements commit one by one again. A commit that fails is
    // rolled back and logged, and raises kDbFailed once the others have committed (an
    // operation left to its end only logs it).
    void Commit();

   private:
    bool open_ = true;
  };

 private:
  // False when the statement is to be passed over: its database holds the running
  // operation's key already.
  bool prepareWrite();
  const QString platformPath_;
  std::shared_ptr<DatabaseConnection> connection_;
};
