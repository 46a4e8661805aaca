/*
 * Checks the journal of article changes, which keeps an action and two article images per row, and
 * the text log of scale changes. Journal tests write through Log_PluChange and read the rows back
 * over a connection of their own. The clock is fixed because the backup folder is named after
 * yesterday's weekday and a damaged file's new name carries the date and time. The cases cover a
 * missing, a damaged and a locked journal, with and without a usable backup.
 */
#include <QDir>
#include <QFile>

#include "core/Database.h"
#include "core/Module1State.h"
#include "core/PluJournal.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "support/ArticleFixture.h"

using namespace ArticleFixture;

namespace {

const QString kJournal = QStringLiteral("c:\\vendal\\PluLog.mdb");

struct Row {
  int action;
  QByteArray plu;
  QByteArray oldPlu;
};

QList<Row> rowsOf(const QString& platformPath) {
  Database db(platformPath, {}, false);
  QList<Row> rows;
  // Ordered by rowid so that rows can be checked by position: a row from a restored copy comes
  // before the one written today.
  for (const QSqlRecord& r : db.Select("SELECT \"Acción\", \"Plu\", \"OldPlu\", \"Fecha\" FROM Main ORDER BY rowid")) {
    EXPECT_FALSE(r.value(3).toString().isEmpty());  // dated by the database
    rows.append({r.value(0).toInt(), r.value(1).toByteArray(), r.value(2).toByteArray()});
  }
  return rows;
}

class PluJournalTest : public ArticleTest {
 protected:
  void SetUp() override {
    ArticleTest::SetUp();
    Clock::Fix(QDateTime(QDate(2024, 3, 4), QTime(10, 15)));  // a Monday: yesterday is "Domingo"
    before = Article(12345, "YERBA", 900);
    // The two images differ in the price fields alone: 900 becomes 950, and the new image keeps
    // 900 as its earlier price.
    after = before;
    after.Precio = 950;
    after.PrecioAnt = 900;
  }

  // Yesterday's weekday backup of the journal, holding one row of action 7.
  void writeYesterdaysCopy() {
    QDir().mkpath(TestEnvironment::localDataDir() + "/Copias de Seguridad/Domingo");
    const QString copy = "c:\\vendal\\Copias de Seguridad\\Domingo\\PluLog.Mdb";
    // Opening with the schema gives the new file its Main table, which the insert below needs.
    Database db(copy, MODULE1::PluLogSchema());
    db.Exec("INSERT INTO Main (\"Acción\", \"Plu\", \"OldPlu\") VALUES (?, ?, ?)", {7, QByteArray(289, 'y'), QByteArray(289, 'y')});
  }

  PluRecord before;
  PluRecord after;
};

}  // namespace

TEST_F(PluJournalTest, APriceChangeJournalsBothImagesByteForByte) {
  // The new image is passed first and the old one second; they land in Plu and OldPlu in that
  // order.
  MODULE1::Log_PluChange(MODULE1::kLogPrice, after, before);
  MODULE1::Log_PluChange(MODULE1::kLogStock, before, after);
  const QList<Row> rows = rowsOf(kJournal);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].action, 2);
  EXPECT_EQ(rows[0].plu, after.ToBytes());
  EXPECT_EQ(rows[0].oldPlu, before.ToBytes());
  EXPECT_EQ(rows[0].plu.size(), 289);
  EXPECT_EQ(rows[1].action, 7);
  EXPECT_EQ(MODULE1::PluLogPath(), kJournal);
}

TEST_F(PluJournalTest, AMissingJournalIsTakenFromYesterdaysCopyAndTheRowWritten) {
  writeYesterdaysCopy();
  MODULE1::Log_PluChange(MODULE1::kLogPrice, after, before);
  const QList<Row> rows = rowsOf(kJournal);
  ASSERT_EQ(rows.size(), 2);
  // Action 7 comes from the copy and action 2 is today's change, so the copy was restored first
  // and then written to.
  EXPECT_EQ(rows[0].action, 7);
  EXPECT_EQ(rows[1].action, 2);
  EXPECT_TRUE(prompts().shown().isEmpty());
}

TEST_F(PluJournalTest, AMissingJournalWithoutACopyStartsANewOne) {
  MODULE1::Log_PluChange(MODULE1::kLogNewPlu, after, after);
  const QList<Row> rows = rowsOf(kJournal);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].plu, rows[0].oldPlu);
}

TEST_F(PluJournalTest, ADamagedJournalIsMovedAsideAndReplacedByYesterdaysCopy) {
  writeYesterdaysCopy();
  // A file filled with one letter lacks the SQLite header, so it cannot be read as a database.
  const QByteArray garbage(4096, 'z');
  WriteFileBytes("PluLog.mdb", garbage);
  MODULE1::Log_PluChange(MODULE1::kLogPrice, after, before);

  // The name is built from the fixed clock, 10:15:00 on 4 March 2024. The damaged bytes are kept
  // under it.
  EXPECT_EQ(FileBytes("PluLog Dañado 20240304-101500.mdb"), garbage);
  const QList<Row> rows = rowsOf(kJournal);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[1].plu, after.ToBytes());
}

TEST_F(PluJournalTest, ADamagedJournalAndADamagedCopyGiveANewJournal) {
  QDir().mkpath(TestEnvironment::localDataDir() + "/Copias de Seguridad/Domingo");
  WriteFileBytes("Copias de Seguridad/Domingo/PluLog.Mdb", QByteArray(4096, 'c'));
  WriteFileBytes("PluLog.mdb", QByteArray(4096, 'z'));
  MODULE1::Log_PluChange(MODULE1::kLogPrice, after, before);
  const QList<Row> rows = rowsOf(kJournal);
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].action, 2);
  EXPECT_EQ(FileBytes("PluLog Dañado 20240304-101500.mdb"), QByteArray(4096, 'z'));
  // Both damaged files are set aside within the same fixed second, so the second needs "(2)" to
  // leave the first one alone.
  EXPECT_EQ(FileBytes("PluLog Dañado 20240304-101500 (2).mdb"), QByteArray(4096, 'c'));
}

TEST_F(PluJournalTest, ABusyJournalKeepsTodaysRows) {
  writeYesterdaysCopy();
  MODULE1::Log_PluChange(MODULE1::kLogPrice, after, before);
  MODULE1::SaveSett("LogErrors", "Si");
  const int timeout = Database::BusyTimeout();
  // The timeout is shared by the connections, so it is shortened for the locked write only and put
  // back afterwards.
  Database::SetBusyTimeout(20);
  {
    Database other(kJournal);
    // The lock lasts until the block ends and this connection closes; the rows can be read only
    // after that.
    other.Exec("BEGIN EXCLUSIVE");
    MODULE1::Log_PluChange(MODULE1::kLogStock, before, after);
  }
  Database::SetBusyTimeout(timeout);

  // A locked journal must not be taken for a damaged one, or yesterday's copy would replace
  // today's row. The stock change itself gets no row and is only noted in the error log.
  const QList<Row> rows = rowsOf(kJournal);
  ASSERT_EQ(rows.size(), 2);  // yesterday's row and today's, nothing restored over them
  EXPECT_EQ(rows[1].action, 2);
  EXPECT_TRUE(FileBytes("AppVendal.log").contains("Log_PluChange"));
  EXPECT_TRUE(prompts().shown().isEmpty());
}

TEST_F(ArticleTest, ScaleChangesAreAppendedAsAlignedLines) {
  Clock::Fix(QDateTime(QDate(2024, 3, 4), QTime(10, 15)));
  MODULE1::Log_ScalePlu("2012345", "Cambio de Precio", "12.50");
  // The leading blanks go and the text is cut to 22 characters, just after "Descripción" and its
  // blank. The price has ten characters, so its closing zero is dropped to fit nine.
  MODULE1::Log_ScalePlu("2512345", "  Cambio de Descripción y algo más", "1234567.50");
  // A price wider than its nine characters keeps its value, never its first nine.
  MODULE1::Log_ScalePlu("2012346", "Cambio de Precio", "12500000.00");
  // Without its closing zero this price still has ten characters, so the full text is written and
  // the column grows.
  MODULE1::Log_ScalePlu("2012347", "Cambio de Precio", "12345678.90");
  EXPECT_EQ(FileBytes("PluBalanza.log"),
            "04/03/24 | 2012345 | Cambio de Precio       |     12.50\r\n"
            "04/03/24 | 2512345 | Cambio de Descripci\xF3n  | 1234567.5\r\n"
            "04/03/24 | 2012346 | Cambio de Precio       |  12500000\r\n"
            "04/03/24 | 2012347 | Cambio de Precio       | 12345678.90\r\n");
}
