#include "core/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <exception>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QScopeGuard>

#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/RecordFile.h"
#include "core/VbError.h"
#include "platform/PathMapper.h"

namespace {

std::atomic<int> g_busyTimeout{3000};
std::atomic<quint64> g_nextConnection{0};

// SQLite's primary result codes, the low byte of those the driver reports.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteIoErr = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteNotADb = 26;

// Prepared statements a connection keeps for the statements it runs again.
constexpr size_t kMostStatements = 32;

// The name a new database is made under beside its place: "Cli.mdb.nueva".
constexpr char kTemporarySuffix[] = ".nueva";

// The failure of a statement on the database at the Linux path `local`.
VbError errorOf(const QSqlError& error, const QString& local) {
  switch (error.nativeErrorCode().toInt() & 0xFF) {  // the primary code of an extended one
    case kSqliteCorrupt:
    case kSqliteNotADb:
      return VbError(kDbDamaged);
    case kSqliteBusy:
    case kSqliteLocked:
      return VbError(kDbLocked, QStringLiteral("La base de datos está bloqueada por otro usuario"));
    case kSqliteCantOpen:
      return VbError(kDbFileMissing);
    case kSqliteFull:
      return DiskFull(local);
    case kSqliteIoErr:  // a read, write or flush the system refused (a share tells a full disk at the flush)
      return VbError(kDbFailed, error.text() + QStringLiteral(" (") + QFileInfo(local).fileName() + QLatin1Char(')'));
    default:
      return VbError(kDbFailed, error.text());
  }
}

[[noreturn]] void raise(const QSqlError& error, const QString& local) { throw errorOf(error, local); }

// The file as a connection last left it: a file replaced, removed or written by someone
// else since then shows as a different stamp.
struct FileStamp {
  dev_t device;
  ino_t inode;
  off_t size;
  timespec modified;
  bool operator==(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
  }
};

std::optional<FileStamp> stampOf(const QString& local) {
  struct stat info {};
  if (::stat(QFile::encodeName(local).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

struct Row {
  QString sql;
  QVariantList values;
};

}  // namespace

struct DatabaseConnection {
  DatabaseConnection(const QString& localPath, bool keep);
  ~DatabaseConnection();
  DatabaseConnection(const DatabaseConnection&) = delete;
  DatabaseConnection& operator=(const DatabaseConnection&) = delete;

  QList<QSqlRecord> run(const QString& sql, const QVariantList& values, bool wantRows);
  // The statement run, each of its rows handed to `row` (none read without one).
  void each(const QString& sql, const QVariantList& values, const std::function<void(const QSqlQuery&)>& row);
  void makeTables(const QStringList& schema);
  void applyBusyTimeout();
  bool inOwnTransaction() const { return handle && sqlite3_get_autocommit(handle) == 0; }
  // The operation's transaction begun, and the rows appended so far written in it.
  void beginWrites();
  // The failure that kept the operation's rows from the database; nothing when they reached it.
  std::optional<VbError> commitOperation();
  // The operation's rows dropped and its transaction rolled back.
  void abandonOperation();
  // Whether this database holds the running operation's key (read within its transaction).
  bool holdsOperationKey();

  const QString name = QStringLiteral("vendal-db-%1").arg(g_nextConnection++);
  const QString local;
  const bool kept;
  QSqlDatabase db;
  sqlite3* handle = nullptr;
  int busyTimeout = g_busyTimeout;
  std::unordered_map<QString, std::unique_ptr<QSqlQuery>> statements;
  QSet<QString> tablesMade;  // schema statements already run on this connection
  std::optional<FileStamp> stamp;
  int handles = 0;
  bool joined = false;         // part of the running operation
  bool inTransaction = false;  // the operation's transaction is open
  bool applied = false;        // holds the running operation's key: its writes are passed over
  std::optional<VbError> lost;  // the operation's transaction lost to this failure
  QList<Row> appended;

 private:
  QSqlQuery& statement(const QString& sql);
  void drop();
};

namespace {

// Never destroyed with the other statics: the application's end closes the connections
// while the SQL layer is still there.
std::map<QString, std::shared_ptr<DatabaseConnection>>& g_kept = *new std::map<QString, std::shared_ptr<DatabaseConnection>>;
int g_operationDepth = 0;
// The key of the running operation that a restart may run again, and the station's name.
QString g_operationStation;
QString g_operationKey;
// The exceptions in flight when the keyed operation began: more at its end is a failure
// that cut it short.
int g_unwindingAtStart = 0;
std::vector<std::shared_ptr<DatabaseConnection>> g_joined;
// The files found whole this run: each is checked once, at its first open.
QSet<QString>& g_checked = *new QSet<QString>;
// The running operation's connections by the platform path their handles were opened
// with: a handle opened again on one of them (an audit-tape line after another) takes it
// without mapping the path and looking at the file, which could change nothing while the
// operation holds the connection.
QHash<QString, std::shared_ptr<DatabaseConnection>> g_joinedByPath;

void join(const std::shared_ptr<DatabaseConnection>& connection, const QString& platformPath) {
  g_joinedByPath.insert(platformPath, connection);
  if (connection->joined) return;
  connection->joined = true;
  g_joined.push_back(connection);
}

// A file of another station, reached over its share: that station checks it on its own disk.
bool onShare(const QString& platformPath) { return platformPath.startsWith(QLatin1String("\\\\")); }

// Reading every page (a quick check, once per file and run) finds a file whose pages do
// not hold together before a sale is written into it.
void readEveryPage(DatabaseConnection& connection) {
  const QList<QSqlRecord> verdict = connection.run(QStringLiteral("PRAGMA quick_check(1)"), {}, true);
  if (verdict.isEmpty() || verdict[0].value(0).toString() != QLatin1String("ok")) throw VbError(kDbDamaged);
}

// What is wrong with a file that failed its check: a header that counts more pages than
// the file holds was cut short.
DataFileCheck::Damage damageOf(const QString& local) {
  QFile file(local);
  if (!file.open(QIODevice::ReadOnly)) return DataFileCheck::Damage::Implausible;
  const QByteArray header = file.read(100);
  const QByteArray magic("SQLite format 3", 16);
  if (!header.startsWith(magic)) return DataFileCheck::Damage::Implausible;
  if (header.size() < 100) return DataFileCheck::Damage::Cut;
  const auto byteAt = [&](int i) { return static_cast<quint32>(static_cast<uchar>(header[i])); };
  const quint32 pageSize = byteAt(16) << 8 | byteAt(17);
  const quint64 pages = byteAt(28) << 24 | byteAt(29) << 16 | byteAt(30) << 8 | byteAt(31);
  const quint64 expected = pages * (pageSize == 1 ? 65536 : pageSize);
  return expected > static_cast<quint64>(file.size()) ? DataFileCheck::Damage::Cut
                                                       : DataFileCheck::Damage::Implausible;
}

// The folder's entries (a file renamed into it) reach the disk.
void syncFolder(const QString& local) {
  const int folder = ::open(QFile::encodeName(QFileInfo(local).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
  if (folder < 0) return;
  ::fsync(folder);
  ::close(folder);
}

// Whether the file open on `fd` is still the one named `name`: not removed, nor replaced.
bool namedBy(int fd, const QByteArray& name) {
  struct stat held {}, named {};
  return ::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 && held.st_ino == named.st_ino &&
         held.st_dev == named.st_dev;
}

// The temporary file of a new database, open and locked by this station: the one under its
// name, which a start may have removed while this station waited for its lock.
int lockedTemporary(const QByteArray& name) {
  for (;;) {
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) throw VbError(kDbFileMissing);
    if (::flock(fd, LOCK_EX) != 0) {
      const int refused = errno;
      ::close(fd);
      throw VbError(kDbFailed, QString::fromLocal8Bit(strerror(refused)));
    }
    if (namedBy(fd, name)) return fd;
    ::close(fd);
  }
}

// A new database is made under a temporary name beside its place and renamed into place
// once its tables are on the disk, so that a process end while it is made leaves no
// database or a whole one, never an empty or half-made file that the next start would
// tell as damaged. What an ended run left under the temporary name is made anew, or
// removed by the next start (RemoveUnfinished). The temporary file is locked while it is
// made: two stations making one database take turns, and the second finds the first one's.
// False when another one made it meanwhile.
bool createWhole(const QString& local, const QStringList& schema) {
  const QString temporary = local + QString::fromLatin1(kTemporarySuffix);
  const QByteArray temporaryName = QFile::encodeName(temporary);
  const int fd = lockedTemporary(temporaryName);
  const auto closed = qScopeGuard([fd] { ::close(fd); });
  if (stampOf(local)) {
    // Made meanwhile: the temporary name goes when it is still the file locked here.
    if (namedBy(fd, temporaryName)) ::unlink(temporaryName.constData());
    return false;
  }
  if (::ftruncate(fd, 0) != 0) throw VbError(kDbFailed, QString::fromLocal8Bit(strerror(errno)));
  try {
    // No journal and no flush of its own: until the rename the file is nobody's, and one
    // flush before the rename puts it on the disk whole.
    DatabaseConnection fresh(temporary, false);
    fresh.run(QStringLiteral("PRAGMA journal_mode = OFF"), {}, true);
    fresh.run(QStringLiteral("PRAGMA synchronous = OFF"), {}, false);
    fresh.run(QStringLiteral("BEGIN"), {}, false);
    for (const QString& statement : schema) fresh.run(statement, {}, false);
    fresh.run(QStringLiteral("PRAGMA user_version = 0"), {}, false);  // the first page, also without tables
    fresh.run(QStringLiteral("COMMIT"), {}, false);
  } catch (const VbError& e) {
    if (e.number() == 61) throw DiskFull(local);  // the database that could not be made, not its temporary name
    throw;
  }
  if (::fdatasync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
    const int refused = errno;
    if (refused == ENOSPC || refused == EDQUOT) throw DiskFull(local);
    throw VbError(kDbFailed, QString::fromLocal8Bit(strerror(refused)));
  }
  // A journal left beside a database that is gone has nothing to roll back into the new one.
  if (QFile::exists(local + QStringLiteral("-journal"))) QFile::remove(local + QStringLiteral("-journal"));
  // Never over a database another station made meanwhile without this lock.
  if (!QFile::rename(temporary, local)) {
    ::unlink(temporaryName.constData());
    if (!stampOf(local)) throw VbError(kDbFailed, QStringLiteral("No se puede crear la base de datos ") + local);
    return false;
  }
  syncFolder(local);
  return true;
}

void logFailure(const DatabaseConnection& connection, const VbError& e) {
  ResumeNext([&] { MODULE1::WriteAppLog(e.number(), QStringLiteral("Database ") + connection.local); });
}

// The kept connection of the file when it can serve one more handle; a connection of its
// own for a handle opened while another one of the file is alive.
std::shared_ptr<DatabaseConnection> connectionFor(const QString& local, const std::optional<FileStamp>& stamp) {
  const auto found = g_kept.find(local);
  if (found != g_kept.end()) {
    const std::shared_ptr<DatabaseConnection> kept = found->second;
    if (kept->joined) return kept;  // in the running operation, which holds the file's lock
    if (kept->handles > 0) return std::make_shared<DatabaseConnection>(local, false);
    if (stamp && kept->stamp == stamp) return kept;
    g_kept.erase(found);
  }
  static const bool closedWithTheApplication = [] {
    qAddPostRoutine(Database::CloseAll);
    return true;
  }();
  Q_UNUSED(closedWithTheApplication);
  auto fresh = std::make_shared<DatabaseConnection>(local, true);
  g_kept.emplace(local, fresh);
  return fresh;
}

}  // namespace

DatabaseConnection::DatabaseConnection(const QString& localPath, bool keep) : local(localPath), kept(keep) {
  db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
  db.setDatabaseName(local);
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout));
  if (!db.open()) {
    const QSqlError error = db.lastError();
    drop();
    raise(error, local);
  }
  const QVariant driverHandle = db.driver()->handle();
  if (driverHandle.isValid() && qstrcmp(driverHandle.typeName(), "sqlite3*") == 0)
    handle = *static_cast<sqlite3* const*>(driverHandle.constData());
  try {
    // A damaged file or a foreign one shows itself at its first statement.
    run(QStringLiteral("PRAGMA schema_version"), {}, true);
    // The rollback journal is flushed once per commit, its record count going with its
    // pages (whose checksums tell a torn journal), not a second time for the count alone;
    // the file is flushed before the journal goes, as before. On a journaling file system
    // (ext4) a commit stays whole across a power cut, one flush cheaper.
    run(QStringLiteral("PRAGMA synchronous = NORMAL"), {}, false);
  } catch (...) {
    drop();
    throw;
  }
}

DatabaseConnection::~DatabaseConnection() { drop(); }

void DatabaseConnection::drop() {
  statements.clear();
  db.close();
  db = QSqlDatabase();
  QSqlDatabase::removeDatabase(name);
}

QSqlQuery& DatabaseConnection::statement(const QString& sql) {
  const auto found = statements.find(sql);
  if (found != statements.end()) return *found->second;
  if (statements.size() >= kMostStatements) statements.clear();
  auto query = std::make_unique<QSqlQuery>(db);
  query->setForwardOnly(true);
  if (!query->prepare(sql)) raise(query->lastError(), local);
  return *statements.emplace(sql, std::move(query)).first->second;
}

QList<QSqlRecord> DatabaseConnection::run(const QString& sql, const QVariantList& values, bool wantRows) {
  QList<QSqlRecord> rows;
  const auto keep = [&](const QSqlQuery& query) { rows.append(query.record()); };
  each(sql, values, wantRows ? std::function<void(const QSqlQuery&)>(keep) : nullptr);
  return rows;
}

void DatabaseConnection::each(const QString& sql, const QVariantList& values,
                              const std::function<void(const QSqlQuery&)>& row) {
  QSqlQuery& query = statement(sql);
  for (int i = 0; i < values.size(); ++i) query.bindValue(i, values[i]);
  // A statement is reset as soon as it has run, so that it holds no lock in between.
  struct Reset {
    QSqlQuery& query;
    ~Reset() { query.finish(); }
  } reset{query};
  if (!query.exec()) {
    const VbError failure = errorOf(query.lastError(), local);
    // A transaction that a full disk cut into, or that the failure rolled back, holds none
    // of the operation's rows for sure: nothing more is written in it, and it commits nothing.
    if (inTransaction && (failure.number() == 61 || !inOwnTransaction())) lost = failure;
    throw failure;
  }
  if (row)
    while (query.next()) row(query);
}

void DatabaseConnection::makeTables(const QStringList& schema) {
  for (const QString& statement : schema) {
    if (tablesMade.contains(statement)) continue;
    run(statement, {}, false);
    tablesMade.insert(statement);
  }
}

void DatabaseConnection::applyBusyTimeout() {
  const int wanted = g_busyTimeout;
  if (wanted == busyTimeout || !handle) return;
  sqlite3_busy_timeout(handle, wanted);
  busyTimeout = wanted;
}

void DatabaseConnection::beginWrites() {
  if (lost) throw *lost;
  if (applied) {
    appended.clear();
    return;
  }
  if (!inTransaction) {
    // Immediate: the write lock is taken now, so two stations never deadlock part way.
    run(QStringLiteral("BEGIN IMMEDIATE"), {}, false);
    inTransaction = true;
    if (holdsOperationKey()) {
      run(QStringLiteral("ROLLBACK"), {}, false);
      inTransaction = false;
      applied = true;
      appended.clear();
      return;
    }
  }
  // A row nobody reads back is passed over when it fails, but not on a full disk or with
  // the transaction lost: the operation's other rows never go without it.
  for (const Row& row : std::exchange(appended, {})) {
    try {
      run(row.sql, row.values, false);
    } catch (const VbError& e) {
      if (lost) throw;
      Guard::NoteSkipped(std::source_location::current(), QString::number(e.number()) + QLatin1Char(' ') + e.description());
    }
  }
}

bool DatabaseConnection::holdsOperationKey() {
  if (g_operationKey.isEmpty()) return false;
  run(QStringLiteral("CREATE TABLE IF NOT EXISTS Asentado (Puesto TEXT PRIMARY KEY, Clave TEXT)"), {}, false);
  const QList<QSqlRecord> rows =
      run(QStringLiteral("SELECT Clave FROM Asentado WHERE Puesto = ?"), {g_operationStation}, true);
  return !rows.isEmpty() && rows[0].value(0).toString() == g_operationKey;
}

std::optional<VbError> DatabaseConnection::commitOperation() {
  joined = false;
  std::optional<VbError> failure;
  try {
    if (!appended.isEmpty()) beginWrites();
  } catch (const VbError& e) {
    logFailure(*this, e);
    appended.clear();
    failure = e;
  }
  // Only now: the appended rows of an operation run again find its key there, and the
  // next operation's rows are its own.
  applied = false;
  if (lost) {
    failure = std::exchange(lost, std::nullopt);
    if (inTransaction) ResumeNext([&] { run(QStringLiteral("ROLLBACK"), {}, false); });
    inTransaction = false;
  }
  if (inTransaction) {
    inTransaction = false;
    try {
      // The key goes with the rows: both are on disk, or neither.
      if (!g_operationKey.isEmpty())
        run(QStringLiteral("INSERT OR REPLACE INTO Asentado (Puesto, Clave) VALUES (?, ?)"),
            {g_operationStation, g_operationKey}, false);
      run(QStringLiteral("COMMIT"), {}, false);
    } catch (const VbError& e) {
      logFailure(*this, e);
      lost.reset();
      if (inOwnTransaction()) ResumeNext([&] { run(QStringLiteral("ROLLBACK"), {}, false); });
      failure = e;
    }
  }
  if (handles == 0) stamp = stampOf(local);
  return failure;
}

void DatabaseConnection::abandonOperation() {
  joined = false;
  applied = false;
  appended.clear();
  lost.reset();
  if (inTransaction) {
    inTransaction = false;
    if (inOwnTransaction()) ResumeNext([&] { run(QStringLiteral("ROLLBACK"), {}, false); });
  }
  if (handles == 0) stamp = stampOf(local);
}

Database::Database(const QString& platformPath, const QStringList& schema, bool createMissing)
    : platformPath_(platformPath) {
  const auto joined = g_joinedByPath.constFind(platformPath);
  if (createMissing && joined != g_joinedByPath.constEnd() && (*joined)->joined) {
    connection_ = *joined;
  } else {
    const QString local = PathMapper::ToLocal(platformPath);
    std::optional<FileStamp> stamp = stampOf(local);
    bool created = false;
    if (!stamp) {
      if (!createMissing) throw VbError(kDbFileMissing);
      created = createWhole(local, schema);
      stamp = stampOf(local);
    }
    // An empty file is no database the till made (a new one gets its first page at once),
    // and is told at any open: it costs nothing to see.
    if (stamp && stamp->size == 0) throw VbError(kDbDamaged);
    connection_ = connectionFor(local, stamp);
    if (!g_checked.contains(local)) {
      try {
        if (!onShare(platformPath)) readEveryPage(*connection_);
      } catch (...) {
        if (connection_->kept && !connection_->joined && connection_->handles == 0) g_kept.erase(local);
        throw;
      }
      g_checked.insert(local);
    }
    if (created) connection_->tablesMade.unite(QSet<QString>(schema.begin(), schema.end()));  // made with the file
  }
  try {
    connection_->makeTables(schema);
  } catch (...) {
    if (connection_->kept && !connection_->joined && connection_->handles == 0) g_kept.erase(connection_->local);
    throw;
  }
  ++connection_->handles;
}

Database::~Database() {
  DatabaseConnection& connection = *connection_;
  --connection.handles;
  if (!connection.kept || connection.joined || connection.handles > 0) return;
  // What this handle began and did not commit goes with it, as when its connection closed.
  if (connection.inOwnTransaction()) ResumeNext([&] { connection.run(QStringLiteral("ROLLBACK"), {}, false); });
  connection.stamp = stampOf(connection.local);
}

bool Database::prepareWrite() {
  connection_->applyBusyTimeout();
  if (g_operationDepth == 0 || !connection_->kept) return true;
  join(connection_, platformPath_);
  connection_->beginWrites();
  return !connection_->applied;
}

void Database::Exec(const QString& sql, const QVariantList& values) {
  if (prepareWrite()) connection_->run(sql, values, false);
}

QList<QSqlRecord> Database::Select(const QString& sql, const QVariantList& values) {
  connection_->applyBusyTimeout();
  if (!connection_->appended.isEmpty()) connection_->beginWrites();
  return connection_->run(sql, values, true);
}

void Database::SelectEach(const QString& sql, const std::function<void(const QSqlQuery&)>& row,
                          const QVariantList& values) {
  connection_->applyBusyTimeout();
  if (!connection_->appended.isEmpty()) connection_->beginWrites();
  connection_->each(sql, values, row);
}

void Database::ReleaseCache() {
  if (connection_->handle) sqlite3_db_release_memory(connection_->handle);
}

void Database::Append(const QString& sql, const QVariantList& values) {
  if (g_operationDepth == 0 || !connection_->kept) {
    Exec(sql, values);
    return;
  }
  connection_->applyBusyTimeout();
  join(connection_, platformPath_);
  if (!connection_->applied) connection_->appended.append({sql, values});
}

void Database::RemoveUnfinished(const QString& localFolder) {
  const QDir folder(localFolder);
  const QString pattern = QStringLiteral("*") + QString::fromLatin1(kTemporarySuffix);
  for (const QString& entry : folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System)) {
    const QByteArray name = QFile::encodeName(folder.filePath(entry));
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    // One that a station makes now is locked by it, and stays.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && namedBy(fd, name)) ::unlink(name.constData());
    ::close(fd);
  }
}

DataFileCheck::Damage Database::Check(const QString& localPath) {
  const QFileInfo file(localPath);
  if (!file.isFile()) return DataFileCheck::Damage::None;
  if (file.size() == 0) return DataFileCheck::Damage::Empty;
  try {
    // A connection of its own: a file left with a journal by an ended run is rolled
    // back first, as its first open would.
    DatabaseConnection connection(localPath, false);
    readEveryPage(connection);
  } catch (const VbError& e) {
    return e.number() == kDbDamaged ? damageOf(localPath) : DataFileCheck::Damage::None;
  }
  g_checked.insert(localPath);
  return DataFileCheck::Damage::None;
}

bool Database::Writable() const {
  if (!connection_->handle || sqlite3_db_readonly(connection_->handle, "main") != 0) return false;
  return QFileInfo(QFileInfo(connection_->local).absolutePath()).isWritable();
}

QList<QSqlRecord> Database::SelectReadOnly(const QString& platformPath, const QString& sql,
                                           const QVariantList& values) {
  const QString local = PathMapper::ToLocal(platformPath);
  if (!stampOf(local)) throw VbError(kDbFileMissing);
  const QString name = QStringLiteral("vendal-ro-%1").arg(g_nextConnection++);
  QList<QSqlRecord> rows;
  std::exception_ptr failure;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(local);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(g_busyTimeout.load()));
    try {
      if (!db.open()) raise(db.lastError(), local);
      QSqlQuery query(db);
      query.setForwardOnly(true);
      if (!query.prepare(sql)) raise(query.lastError(), local);
      for (int i = 0; i < values.size(); ++i) query.bindValue(i, values[i]);
      if (!query.exec()) raise(query.lastError(), local);
      while (query.next()) rows.append(query.record());
    } catch (...) {
      failure = std::current_exception();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  if (failure) std::rethrow_exception(failure);
  return rows;
}

void Database::SetBusyTimeout(int milliseconds) { g_busyTimeout = milliseconds; }

int Database::BusyTimeout() { return g_busyTimeout; }

void Database::CloseAll() {
  g_kept.clear();
  g_checked.clear();
}

Database::Operation::Operation() { ++g_operationDepth; }

Database::Operation::Operation(const QString& station, const QString& key) {
  if (g_operationDepth++ > 0) return;  // an inner operation joins the outer one as it is
  g_operationStation = station;
  g_operationKey = key;
  g_unwindingAtStart = std::uncaught_exceptions();
}

// A keyed operation that a failure cuts short writes none of its rows: committed with its
// key, the rows it did write would mark as done those it never reached, and a run again
// would pass over them.
Database::Operation::~Operation() {
  if (!open_ || g_operationDepth != 1 || g_operationKey.isEmpty() || std::uncaught_exceptions() <= g_unwindingAtStart) {
    try {
      Commit();
    } catch (const VbError&) {
      // Logged by the commit; a caller that must know commits before the end.
    }
    return;
  }
  open_ = false;
  --g_operationDepth;
  g_joinedByPath.clear();
  for (const std::shared_ptr<DatabaseConnection>& connection : std::exchange(g_joined, {}))
    connection->abandonOperation();
  g_operationStation.clear();
  g_operationKey.clear();
}

void Database::Operation::Commit() {
  if (!open_) return;
  open_ = false;
  if (--g_operationDepth > 0) return;
  g_joinedByPath.clear();
  std::optional<VbError> failure;
  for (const std::shared_ptr<DatabaseConnection>& connection : std::exchange(g_joined, {})) {
    std::optional<VbError> failed = connection->commitOperation();
    if (failed && !failure) failure = failed;
  }
  g_operationStation.clear();
  g_operationKey.clear();
  // The caller learns that rows it wrote are not on the disk, and why (a full disk names
  // the database): a keyed operation is run again until every database holds its key,
  // and any other keeps what it posts.
  if (failure) throw *failure;
}
