// The database layer: one connection per file kept for the run, opened again when the
// file changes under it, and one transaction per database for the rows of an operation.
// What the till wrote is looked at through a connection of SQLite's own, as another
// station would see it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>

#include "core/Database.h"
#include "core/Module1State.h"
#include "core/VbError.h"
#include "support/TestEnvironment.h"

namespace {

const QStringList kSchema = {QStringLiteral("CREATE TABLE IF NOT EXISTS Main (Linea TEXT)")};
const QString kInsert = QStringLiteral("INSERT INTO Main (Linea) VALUES (?)");

QString platformPath(const QString& name) { return M1.DataPath + name; }
QByteArray localPath(const QString& name) { return QFile::encodeName(TestEnvironment::localDataFile(name)); }

// Another station's connection.
class OtherStation {
 public:
  explicit OtherStation(const QString& name) { sqlite3_open_v2(localPath(name).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr); }
  ~OtherStation() { sqlite3_close(db_); }
  QStringList lines() {
    QStringList found;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT Linea FROM Main ORDER BY rowid", -1, &statement, nullptr) != SQLITE_OK)
      return {QStringLiteral("(no table)")};
    while (sqlite3_step(statement) == SQLITE_ROW)
      found << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return found;
  }
  int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

 private:
  sqlite3* db_ = nullptr;
};

void insert(const QString& name, const QString& line) { Database(platformPath(name), kSchema).Exec(kInsert, {line}); }

QStringList lines(const QString& name) {
  QStringList found;
  for (const QSqlRecord& row : Database(platformPath(name), kSchema).Select(QStringLiteral("SELECT Linea FROM Main ORDER BY rowid")))
    found << row.value(0).toString();
  return found;
}

class DatabaseTest : public VendalTest {
 protected:
  void TearDown() override {
    Database::SetBusyTimeout(3000);
    VendalTest::TearDown();
  }
};

TEST_F(DatabaseTest, AFileReplacedOrRemovedSinceTheLastUseIsOpenedAgain) {
  insert("A.mdb", "uno");
  insert("B.mdb", "otro");
  ASSERT_EQ(lines("A.mdb"), QStringList{"uno"});
  ASSERT_EQ(std::rename(localPath("B.mdb").constData(), localPath("A.mdb").constData()), 0);  // a restored copy
  EXPECT_EQ(lines("A.mdb"), QStringList{"otro"});
  QFile::remove(TestEnvironment::localDataFile("A.mdb"));
  EXPECT_EQ(lines("A.mdb"), QStringList{}) << "created again, with its table";
  EXPECT_THROW(Database(platformPath("B.mdb"), {}, false), VbError);
}

TEST_F(DatabaseTest, AFileDamagedElsewhereIsReportedWhenItIsOpened) {
  insert("A.mdb", "uno");
  QFile file(TestEnvironment::localDataFile("A.mdb"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(4096, 'x'));
  file.close();
  try {
    Database damaged(platformPath("A.mdb"));
    FAIL() << "opened";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number(), kDbDamaged);
  }
}

TEST_F(DatabaseTest, WritesOfAnotherStationAreSeen) {
  insert("A.mdb", "uno");
  OtherStation other("A.mdb");
  ASSERT_EQ(other.exec("INSERT INTO Main (Linea) VALUES ('de otro')"), SQLITE_OK);
  EXPECT_EQ(lines("A.mdb"), QStringList({"uno", "de otro"}));
}

TEST_F(DatabaseTest, AHandleOpenedWhileAnotherIsAliveHasAConnectionOfItsOwn) {
  insert("A.mdb", "uno");
  Database::SetBusyTimeout(20);
  {
    Database holder(platformPath("A.mdb"));
    holder.Exec(QStringLiteral("BEGIN EXCLUSIVE"));
    try {
      insert("A.mdb", "dos");
      FAIL() << "written through the holder's transaction";
    } catch (const VbError& e) {
      EXPECT_EQ(e.number(), kDbLocked);
    }
    holder.Exec(kInsert, {QStringLiteral("no confirmada")});
  }
  insert("A.mdb", "tres");  // the holder's transaction went with it
  EXPECT_EQ(lines("A.mdb"), QStringList({"uno", "tres"}));
}

TEST_F(DatabaseTest, AnOperationsRowsReachTheDiskTogetherAtItsEnd) {
  insert("A.mdb", "antes");
  insert("B.mdb", "antes");
  OtherStation otherA("A.mdb");
  OtherStation otherB("B.mdb");
  Database::Operation operation;
  insert("A.mdb", "uno");
  insert("B.mdb", "uno");
  insert("A.mdb", "dos");
  EXPECT_EQ(lines("A.mdb"), QStringList({"antes", "uno", "dos"})) << "the station sees its own rows";
  EXPECT_EQ(otherA.lines(), QStringList{"antes"});
  EXPECT_EQ(otherB.lines(), QStringList{"antes"});
  operation.Commit();
  EXPECT_EQ(otherA.lines(), QStringList({"antes", "uno", "dos"}));
  EXPECT_EQ(otherB.lines(), QStringList({"antes", "uno"}));
  insert("A.mdb", "después");  // on its own again
  EXPECT_EQ(otherA.lines().last(), "después");
}

TEST_F(DatabaseTest, AnOperationEndedByAFailureKeepsWhatWasWrittenBeforeIt) {
  insert("A.mdb", "antes");
  try {
    Database::Operation operation;
    insert("A.mdb", "uno");
    RaiseError(57);
  } catch (const VbError&) {
  }
  EXPECT_EQ(OtherStation("A.mdb").lines(), QStringList({"antes", "uno"}));
}

// A keyed operation (a close that a restart may run again) that a failure cuts short
// writes none of its rows: its key would mark as done the rows it never reached. Run
// again, it writes them all, once.
TEST_F(DatabaseTest, AKeyedOperationCutShortWritesNothingAndRunsWholeAgain) {
  insert("A.mdb", "antes");
  insert("B.mdb", "antes");
  const auto post = [](bool fail) {
    Database::Operation operation(QStringLiteral("CAJA"), QStringLiteral("clave-1"));
    insert("A.mdb", "uno");
    if (fail) RaiseError(57);
    insert("B.mdb", "uno");
  };
  EXPECT_THROW(post(true), VbError);
  EXPECT_EQ(OtherStation("A.mdb").lines(), QStringList{"antes"});
  post(false);
  post(false);  // a second run passes over what the first wrote
  EXPECT_EQ(OtherStation("A.mdb").lines(), QStringList({"antes", "uno"}));
  EXPECT_EQ(OtherStation("B.mdb").lines(), QStringList({"antes", "uno"}));
}

// A keyed operation run again whose only rows in a database are appended ones (an audit
// tape's lines) passes over them there, and the next operation writes its own.
TEST_F(DatabaseTest, AnOperationRunAgainWithOnlyAppendedRowsLeavesTheNextOneItsRows) {
  const auto append = [](const QString& key, const QString& line) {
    Database::Operation operation(QStringLiteral("CAJA"), key);
    Database(platformPath("A.mdb"), kSchema).Append(kInsert, {line});
  };
  append(QStringLiteral("clave-1"), QStringLiteral("uno"));
  append(QStringLiteral("clave-1"), QStringLiteral("uno"));
  append(QStringLiteral("clave-2"), QStringLiteral("dos"));
  EXPECT_EQ(OtherStation("A.mdb").lines(), QStringList({"uno", "dos"}));
}

TEST_F(DatabaseTest, AppendedRowsHoldNoLockUntilTheOperationEnds) {
  insert("A.mdb", "antes");
  OtherStation other("A.mdb");
  {
    Database::Operation operation;
    Database(platformPath("A.mdb"), kSchema).Append(kInsert, {QStringLiteral("uno")});
    ASSERT_EQ(other.exec("INSERT INTO Main (Linea) VALUES ('de otro')"), SQLITE_OK) << "no lock held";
    Database tape(platformPath("A.mdb"), kSchema);
    tape.Append(QStringLiteral("INSERT INTO Falta (Linea) VALUES (?)"), {QStringLiteral("perdida")});
    tape.Append(kInsert, {QStringLiteral("dos")});
    EXPECT_EQ(other.lines(), QStringList({"antes", "de otro"}));
  }
  EXPECT_EQ(other.lines(), QStringList({"antes", "de otro", "uno", "dos"})) << "a row that fails is passed over";
}

TEST_F(DatabaseTest, AppendedRowsAreWrittenBeforeAnyOtherStatementOnTheirDatabase) {
  Database::Operation operation;
  Database tape(platformPath("A.mdb"), kSchema);
  tape.Append(kInsert, {QStringLiteral("uno")});
  EXPECT_EQ(lines("A.mdb"), QStringList{"uno"});
  tape.Append(kInsert, {QStringLiteral("dos")});
  tape.Exec(QStringLiteral("UPDATE Main SET Linea = upper(Linea)"));
  EXPECT_EQ(lines("A.mdb"), QStringList({"UNO", "DOS"}));
}

}  // namespace
