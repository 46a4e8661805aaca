// A database is checked at its first open of the run: an empty file, one cut short and
// one of foreign bytes are never written into, a new one is created whole, and a sound
// one, however it was left, opens as it is.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "core/Database.h"
#include "core/Module1State.h"
#include "core/VbError.h"
#include "support/ProcessEnd.h"
#include "support/TestEnvironment.h"

namespace {

using DataFileCheck::Damage;

const QStringList kSchema = {QStringLiteral("CREATE TABLE IF NOT EXISTS Main (Linea TEXT)")};

QString platformPath(const QString& name) { return M1.DataPath + name; }
QString localPath(const QString& name) { return TestEnvironment::localDataFile(name); }

// A database of a few hundred lines over several pages.
QByteArray soundDatabase() {
  {
    Database scratch(platformPath(QStringLiteral("scratch.mdb")), kSchema);
    Database::Operation written;
    for (int i = 0; i < 400; ++i)
      scratch.Exec(QStringLiteral("INSERT INTO Main (Linea) VALUES (?)"), {QStringLiteral("linea %1").arg(i).repeated(4)});
  }
  Database::CloseAll();
  const QByteArray bytes = TestEnvironment::readDataFile(QStringLiteral("scratch.mdb"));
  QFile::remove(localPath(QStringLiteral("scratch.mdb")));
  return bytes;
}

struct DamageCase {
  const char* name;
  std::function<QByteArray(const QByteArray& sound)> damage;
  Damage expected;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DatabaseCheck : public VendalTest {};

class DamagedDatabase : public VendalTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedDatabase, IsToldAndNeverWrittenInto) {
  const QByteArray bytes = GetParam().damage(soundDatabase());
  TestEnvironment::writeDataFile(QStringLiteral("Diario.mdb"), bytes);
  EXPECT_EQ(Database::Check(localPath(QStringLiteral("Diario.mdb"))), GetParam().expected);
  try {
    Database{platformPath(QStringLiteral("Diario.mdb")), kSchema};
    ADD_FAILURE() << "the damaged database opened";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number(), kDbDamaged);
  }
  EXPECT_EQ(TestEnvironment::readDataFile(QStringLiteral("Diario.mdb")), bytes) << "not one byte written";
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedDatabase,
    ::testing::Values(DamageCase{"empty", [](const QByteArray&) { return QByteArray(); }, Damage::Empty},
                      DamageCase{"cut", [](const QByteArray& sound) { return sound.left(sound.size() / 2 + 100); },
                                 Damage::Cut},
                      DamageCase{"cutInItsHeader", [](const QByteArray& sound) { return sound.left(60); }, Damage::Cut},
                      DamageCase{"random", [](const QByteArray& sound) { return TestEnvironment::RandomBytes(sound.size(), 23); },
                                 Damage::Implausible},
                      DamageCase{"pagesOverwritten",
                                 [](const QByteArray& sound) {
                                   QByteArray bytes = sound;
                                   bytes.replace(4096, 4096, TestEnvironment::RandomBytes(4096, 23));
                                   return bytes;
                                 },
                                 Damage::Implausible}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatabaseCheck, ASoundDatabaseOpensAsItIs) {
  TestEnvironment::writeDataFile(QStringLiteral("Diario.mdb"), soundDatabase());
  EXPECT_EQ(Database::Check(localPath(QStringLiteral("Diario.mdb"))), Damage::None);
  const QList<QSqlRecord> rows = Database(platformPath(QStringLiteral("Diario.mdb")), kSchema)
                                     .Select(QStringLiteral("SELECT COUNT(*) FROM Main"));
  EXPECT_EQ(rows.value(0).value(0).toInt(), 400);
}

// A brand-new installation has no file at all, which is no damage: the file is made, and
// is whole at the next run, also when the first open wrote nothing into it.
TEST_F(DatabaseCheck, ANewDatabaseIsWholeAtTheNextRun) {
  EXPECT_EQ(Database::Check(localPath(QStringLiteral("Nueva.mdb"))), Damage::None) << "missing is no damage";
  Database{platformPath(QStringLiteral("Nueva.mdb"))};
  Database::CloseAll();
  EXPECT_GT(QFileInfo(localPath(QStringLiteral("Nueva.mdb"))).size(), 0);
  EXPECT_EQ(Database::Check(localPath(QStringLiteral("Nueva.mdb"))), Damage::None);
  EXPECT_NO_THROW(Database(platformPath(QStringLiteral("Nueva.mdb")), kSchema));
}

// The process ends in the middle of making a database, once the statement that
// `fatalStatement` starts with has run on a file being made: a real end, at a real write.
const char* g_fatalStatement = nullptr;

int endAfterFatalStatement(unsigned, void*, void* statement, void*) {
  const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
  if (sql && qstrncmp(sql, g_fatalStatement, qstrlen(g_fatalStatement)) == 0) _exit(ProcessEnd::kEnded);
  return 0;
}

int watchFilesBeingMade(sqlite3* db, const char**, const sqlite3_api_routines*) {
  const char* file = sqlite3_db_filename(db, "main");
  if (file && !QByteArray(file).endsWith(".mdb"))  // not the database's own name yet
    sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, endAfterFatalStatement, nullptr);
  return SQLITE_OK;
}

const QStringList kTapeSchema = {QStringLiteral("CREATE TABLE IF NOT EXISTS Main (Linea TEXT)"),
                                 QStringLiteral("CREATE TABLE IF NOT EXISTS ListaDocs (Numero INTEGER)")};

class DatabaseMadeWhole : public VendalTest, public ::testing::WithParamInterface<const char*> {};

// Wherever the process ends while a new database is made, the next open finds no damaged
// file: it makes the database, silently, with all its tables, and nothing is left beside it.
TEST_P(DatabaseMadeWhole, AProcessEndWhileItIsMadeLeavesNoDamagedFile) {
  ProcessEnd::InChild([] {
    g_fatalStatement = GetParam();
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(watchFilesBeingMade));
    Database{platformPath(QStringLiteral("Cinta Testigo.mdb")), kTapeSchema};
  });
  const QString made = localPath(QStringLiteral("Cinta Testigo.mdb"));
  EXPECT_EQ(Database::Check(made), Damage::None);
  {
    Database tape(platformPath(QStringLiteral("Cinta Testigo.mdb")), kTapeSchema);
    EXPECT_NO_THROW(tape.Select(QStringLiteral("SELECT COUNT(*) FROM Main")));
    EXPECT_NO_THROW(tape.Select(QStringLiteral("SELECT COUNT(*) FROM ListaDocs")));
  }
  const QStringList files = QDir(QFileInfo(made).absolutePath()).entryList(QDir::Files);
  EXPECT_EQ(files.filter(QStringLiteral("Cinta Testigo")), QStringList{QStringLiteral("Cinta Testigo.mdb")});
}

INSTANTIATE_TEST_SUITE_P(Moments, DatabaseMadeWhole,
                         ::testing::Values("PRAGMA journal_mode", "CREATE TABLE IF NOT EXISTS Main",
                                           "CREATE TABLE IF NOT EXISTS ListaDocs", "COMMIT"));

// A run ended while it made a database left the file it was making under its temporary
// name: a start removes it, but for one another station is making now (its lock held), and
// touches no other file. The database is made whole at its first open.
TEST_F(DatabaseCheck, AStartRemovesADatabaseLeftInPartButNotOneBeingMade) {
  TestEnvironment::writeDataFile(QStringLiteral("Cli.mdb.nueva"), QByteArray("SQLite format 3\0", 16));
  TestEnvironment::writeDataFile(QStringLiteral("Diario.mdb.nueva"), {});
  TestEnvironment::writeDataFile(QStringLiteral("nueva.txt"), "nueva");
  const int maker = ::open(QFile::encodeName(localPath(QStringLiteral("Diario.mdb.nueva"))).constData(), O_RDWR);
  ASSERT_GE(maker, 0);
  ASSERT_EQ(::flock(maker, LOCK_EX), 0);
  Database::RemoveUnfinished(TestEnvironment::localDataDir());
  ::close(maker);
  EXPECT_FALSE(QFile::exists(localPath(QStringLiteral("Cli.mdb.nueva"))));
  EXPECT_TRUE(QFile::exists(localPath(QStringLiteral("Diario.mdb.nueva")))) << "another station is making it";
  EXPECT_EQ(TestEnvironment::readDataFile(QStringLiteral("nueva.txt")), "nueva");
  Database{platformPath(QStringLiteral("Cli.mdb")), kSchema};
  EXPECT_EQ(Database::Check(localPath(QStringLiteral("Cli.mdb"))), Damage::None);
}

// A file emptied while the till runs is told at its next open; the pages of a file are
// read whole only at its first open of the run, and a statement meets later damage.
TEST_F(DatabaseCheck, AFileEmptiedDuringTheRunIsToldAtItsNextOpen) {
  TestEnvironment::writeDataFile(QStringLiteral("Diario.mdb"), soundDatabase());
  EXPECT_NO_THROW(Database(platformPath(QStringLiteral("Diario.mdb")), kSchema));
  TestEnvironment::writeDataFile(QStringLiteral("Diario.mdb"), QByteArray());
  EXPECT_THROW(Database(platformPath(QStringLiteral("Diario.mdb")), kSchema), VbError);
  EXPECT_EQ(TestEnvironment::readDataFile(QStringLiteral("Diario.mdb")), QByteArray());
}

}  // namespace
