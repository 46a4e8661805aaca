// The purges and compactions of the exit: which rows each one deletes, which databases
// it trims and compacts, the maintenance tool every few days and the year-old logs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "core/DataControl.h"
#include "core/Database.h"
#include "core/Module1State.h"
#include "core/PluJournal.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "daily/ExitPurges.h"
#include "daily/HistoryDatabases.h"
#include "fiscal/SaleRecords.h"
#include "office/Reminders.h"
#include "platform/Clock.h"
#include "sale/ArticleSales.h"
#include "support/StartupDoubles.h"
#include "support/TestEnvironment.h"

namespace {

// The boundaries below count from this day: 14 days back is 26 November, 60 is 11 October, 90 is
// 11 September and four months is 10 August.
const QDate kToday(2026, 12, 10);

QString path(const QString& name) { return TestEnvironment::dataPath() + name; }

// Opens a connection of its own, so it sees what was really stored, and closes it on return so
// that no handle stays behind to disturb a later job. Only the first column of each row is kept,
// as text.
QStringList column(const QString& name, const QString& sql) {
  Database db(path(name), {}, false);
  QStringList values;
  for (const QSqlRecord& row : db.Select(sql)) values << row.value(0).toString();
  return values;
}

// The free list holds pages that belong to the file but carry no data. Deleting rows can only add
// to it; rebuilding the file empties it, so 0 is the sign that a compaction ran.
int freePages(const QString& name) { return column(name, "PRAGMA freelist_count").value(0).toInt(); }

// Leaves free pages in the database, which only a compaction gives back.
void leaveFreePages(const QString& name) {
  // Dropping a table that held 200,000 bytes puts its pages on the free list while the file keeps
  // its size.
  Database db(path(name), {}, false);
  db.Exec("CREATE TABLE Junk (Data BLOB)");
  db.Exec("INSERT INTO Junk VALUES (zeroblob(200000))");
  db.Exec("DROP TABLE Junk");
}

// `count` rows in table Main of a new database, numbered 1 up in column `numbered`.
void fill(const QString& name, const QStringList& schema, const QString& numbered, int count) {
  // The schema is created even for a count of 0, which gives an empty table and not a missing one.
  Database db(path(name), schema);
  // Needed because the query below always yields its starting row: a count of 0 would still insert
  // a 1.
  if (count == 0) return;
  // The column name is put into the text, since SQL can bind values but not names. A count of 3
  // gives the rows 1, 2 and 3 in that order, so the number also tells the age of a row.
  db.Exec(QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                  "INSERT INTO Main (\"%1\") SELECT i FROM n")
              .arg(numbered),
          {count});
}

class ExitPurgesTest : public VendalTest {
 protected:
  void SetUp() override { Clock::Fix(QDateTime(kToday, QTime(18, 30))); }
  void TearDown() override {
    Clock::Release();
    VendalTest::TearDown();
  }
};

// ---- Rows deleted by date --------------------------------------------------------------

struct DatePurgeCase {
  // One purge by date: which rows go in, which job runs on them and which rows it has to leave.
  const char* name;
  QDate today;
  QString database;
  QStringList schema;
  QString insert;  // one row: its Fecha, then `kind`
  QList<QPair<QString, int>> rows;
  // Gets a control that already points at the database; some jobs set its name themselves and
  // others use it as it is.
  std::function<void(DataControl& control)> job;
  QString remaining;  // SELECT of what is left, in stored order
  QStringList expected;
};

void PrintTo(const DatePurgeCase& c, std::ostream* os) { *os << c.name; }

class DatePurge : public ExitPurgesTest, public ::testing::WithParamInterface<DatePurgeCase> {};

TEST_P(DatePurge, KeepsTodayAndTheDaysBefore) {
  const DatePurgeCase& c = GetParam();
  // Replaces the fixture's day, for the case that needs the end of June.
  Clock::Fix(QDateTime(c.today, QTime(18, 30)));
  {
    // The block closes this connection before the job opens the same database.
    Database db(path(c.database), c.schema);
    for (const auto& [fecha, kind] : c.rows) db.Exec(c.insert, {fecha, kind});
  }
  DataControl control("Control");
  control.DatabaseName = path(c.database);
  c.job(control);
  EXPECT_EQ(column(c.database, c.remaining), c.expected);
}

// In these statements the second value serves as a marker, by which the remaining rows are
// recognised.
const QString kTapeRow = "INSERT INTO Main (Fecha, Linea) VALUES (?, ?)";
const QString kRegisterRow = "INSERT INTO ListaDocs (Fecha, Numero) VALUES (?, ?)";
// Here the number is Tipo, which decides the outcome. With 1 November as the limit, the row of 31
// October with Tipo 0 goes, while those with 1 and 3 stay although they are just as old. The limit
// day itself is kept.
const QString kReminderRow = "INSERT INTO Main (Fecha, Tipo, Temporal) VALUES (?, ?, 0)";
const QString kHistoryRow = "INSERT INTO Main (Fecha, Plu) VALUES (?, ?)";

// Most cases put one row just before the limit and one on the limit day. The time of the exit,
// 18:30, plays no part: the tape row of 26 November at midnight stays and the one a second earlier
// goes. Temporary reminders ignore the date, so even the one of 5 January 2027 is deleted. Four
// months before 30 June would be 30 February, which runs over to 2 March in 2026; the row of 1
// March therefore goes.
INSTANTIATE_TEST_SUITE_P(
    Jobs, DatePurge,
    ::testing::Values(
        DatePurgeCase{"AuditTapeOf14Days",
                      kToday,
                      "Cinta Testigo.mdb",
                      SaleRecords::kCintaTestigoSchema,
                      kTapeRow,
                      {{"2026-11-25T23:59:59", 1}, {"2026-11-26T00:00:00", 2}, {"2026-12-10T08:00:00", 3}},
                      [](DataControl& control) { ExitPurges::PurgeAuditTape(control); },
                      "SELECT Linea FROM Main ORDER BY Indice",
                      {"2", "3"}},
        DatePurgeCase{"AuditTapeOfTheDaysSet",
                      kToday,
                      "Cinta Testigo.mdb",
                      SaleRecords::kCintaTestigoSchema,
                      kTapeRow,
                      {{"2026-12-06T12:00:00", 1}, {"2026-12-07T09:00:00", 2}},
                      [](DataControl& control) {
                        // The setting replaces the default of 14 days. Three days before 10
                        // December is the 7th, so the row of the 6th goes.
                        MODULE1::SaveSett("DiasCintaTest", "3");
                        ExitPurges::PurgeAuditTape(control);
                      },
                      "SELECT Linea FROM Main ORDER BY Indice",
                      {"2"}},
        DatePurgeCase{"DepartmentHistoryOf60Days",
                      kToday,
                      "Venta por Departamentos.mdb",
                      HistoryDatabases::kDepartamentosSchema,
                      "INSERT INTO Main (Fecha, D1) VALUES (?, ?)",
                      {{"2026-10-10T22:00:00", 1}, {"2026-10-11T00:00:00", 2}},
                      [](DataControl& control) { ExitPurges::PurgeDepartmentHistory(control); },
                      "SELECT D1 FROM Main ORDER BY rowid",
                      {"2"}},
        DatePurgeCase{"DocumentRegisterOf90Days",
                      kToday,
                      "Cinta Testigo.mdb",
                      SaleRecords::kCintaTestigoSchema,
                      kRegisterRow,
                      {{"2026-09-10T23:00:00", 1}, {"2026-09-11T08:00:00", 2}},
                      [](DataControl& control) { ExitPurges::PurgeDocumentRegister(control); },
                      "SELECT Numero FROM ListaDocs ORDER BY rowid",
                      {"2"}},
        DatePurgeCase{"DocumentRegisterOfTheDaysSet",
                      kToday,
                      "Cinta Testigo.mdb",
                      SaleRecords::kCintaTestigoSchema,
                      kRegisterRow,
                      {{"2026-11-29T23:00:00", 1}, {"2026-11-30T08:00:00", 2}},
                      [](DataControl& control) {
                        // The register has its own setting, apart from that of the tape. Ten days
                        // back is 30 November, whose row stays.
                        MODULE1::SaveSett("DiasCintaTestFact", "10");
                        ExitPurges::PurgeDocumentRegister(control);
                      },
                      "SELECT Numero FROM ListaDocs ORDER BY rowid",
                      {"2"}},
        DatePurgeCase{"TemporaryReminders",
                      kToday,
                      "Recordatorios.mdb",
                      Reminders::kSchema,
                      "INSERT INTO Main (Fecha, Temporal, Tipo) VALUES (?, ?, 1)",
                      {{"2026-12-01", 1}, {"2026-12-01", 0}, {"2027-01-05", 1}},
                      [](DataControl& control) { ExitPurges::DeleteTemporaryReminders(control); },
                      "SELECT Temporal FROM Main ORDER BY rowid",
                      {"0"}},
        DatePurgeCase{"PastOneTimeReminders",
                      kToday,
                      "Recordatorios.mdb",
                      Reminders::kSchema,
                      kReminderRow,
                      {{"2026-10-31", 0}, {"2026-10-31", 1}, {"2026-10-31", 3}, {"2026-11-01", 0}},
                      [](DataControl& control) { ExitPurges::DeletePastReminders(control, QDate(2026, 11, 1)); },
                      "SELECT Fecha || ' ' || Tipo FROM Main ORDER BY rowid",
                      {"2026-10-31 1", "2026-10-31 3", "2026-11-01 0"}},
        DatePurgeCase{"ArticleHistoryOfFourMonths",
                      kToday,
                      "PluSales.mdb",
                      ArticleSales::kHistorySchema,
                      kHistoryRow,
                      {{"2026-08-09T23:59:59", 1}, {"2026-08-10T00:00:00", 2}},
                      [](DataControl& control) { ExitPurges::PurgeArticleHistory(control); },
                      "SELECT Plu FROM Main ORDER BY Id",
                      {"2"}},
        DatePurgeCase{"ArticleHistoryFromTheEndOfJune",
                      QDate(2026, 6, 30),
                      "PluSales.mdb",
                      ArticleSales::kHistorySchema,
                      kHistoryRow,
                      {{"2026-03-01T12:00:00", 1}, {"2026-03-02T00:00:00", 2}},
                      [](DataControl& control) { ExitPurges::PurgeArticleHistory(control); },
                      "SELECT Plu FROM Main ORDER BY Id",
                      {"2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One control is handed from job to job, and each must set the database name itself, whatever the
// control pointed at before.
TEST_F(ExitPurgesTest, TheAuditTapeJobsPointTheControlAtTheirDatabases) {
  DataControl control("DataZ1");
  ExitPurges::PurgeAuditTape(control);
  EXPECT_EQ(control.DatabaseName, "c:\\vendal\\Cinta Testigo.mdb");
  ExitPurges::PurgeDepartmentHistory(control);
  EXPECT_EQ(control.DatabaseName, "c:\\vendal\\Venta por Departamentos.mdb");
  // Nothing created this database beforehand, so the purge has to do it.
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("Venta por Departamentos.mdb")))
      << "a new installation gets the history before its first daily close";
}

// A control without a database name is what the exit finds when the calendars were never filled.
// The job must raise an error, not pass it over quietly, because that error is what stops the
// housekeeping.
TEST_F(ExitPurgesTest, RemindersNotOpenYetAreAFailure) {
  DataControl unbound("Data1");
  EXPECT_EQ(TestEnvironment::errorNumberOf([&] { ExitPurges::DeleteTemporaryReminders(unbound); }), kDbFileMissing);
}

// ---- Trimmed to the newest rows ----------------------------------------------------------

struct TrimCase {
  const char* name;
  QString database;
  QStringList schema;
  QString numbered;
  int rows;
  std::function<void()> job;
  int remaining;
  QString firstKept;
  bool compacted;
};

void PrintTo(const TrimCase& c, std::ostream* os) { *os << c.name; }

class Trim : public ExitPurgesTest, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(Trim, KeepsTheRowsAddedLast) {
  const TrimCase& c = GetParam();
  fill(c.database, c.schema, c.numbered, c.rows);
  // Trimming may delete a single row, too little to show whether the file was compacted. The free
  // pages planted here remain unless it was.
  leaveFreePages(c.database);
  ASSERT_GT(freePages(c.database), 0);
  c.job();
  // Ordered by rowid, so the first value belongs to the oldest row that is left.
  const QStringList kept = column(c.database, QString("SELECT \"%1\" FROM Main ORDER BY rowid").arg(c.numbered));
  EXPECT_EQ(kept.size(), c.remaining);
  // For the empty journal value(0) gives an empty string, which is what that case expects.
  EXPECT_EQ(kept.value(0), c.firstKept);
  // Checked both ways: the free pages must be gone after a compaction and must still be there
  // without one.
  EXPECT_EQ(freePages(c.database) == 0, c.compacted);
}

const QStringList kArchive = {
    "CREATE TABLE IF NOT EXISTS Main (Serial INTEGER PRIMARY KEY AUTOINCREMENT, Fecha TEXT, Detalle TEXT, Cli TEXT, "
    "Importe TEXT, Data BLOB)"};
// The table has no key of its own, so the order of insertion is known only through rowid.
const QStringList kActivities = {"CREATE TABLE IF NOT EXISTS Main (Fecha TEXT, Actividad TEXT, Tipo INTEGER)"};

// A table exactly at its limit is neither trimmed nor compacted. One row over, 6001, drops row 1
// and keeps 2 onwards; 1503 activities drop three rows and start at 4; 501 journal rows keep 500.
// A single deleted row is enough to start the compaction.
INSTANTIATE_TEST_SUITE_P(Jobs, Trim,
                         ::testing::Values(TrimCase{"ArchiveOf6000", "Comprobantes.mdb", kArchive, "Detalle", 6000,
                                                    ExitPurges::TrimDocumentArchive, 6000, "1", false},
                                           TrimCase{"ArchiveOf6001", "Comprobantes.mdb", kArchive, "Detalle", 6001,
                                                    ExitPurges::TrimDocumentArchive, 6000, "2", true},
                                           TrimCase{"ActivityLogOf1500", "Actividades.mdb", kActivities, "Actividad",
                                                    1500, ExitPurges::TrimActivityLog, 1500, "1", false},
                                           TrimCase{"ActivityLogOf1503", "Actividades.mdb", kActivities, "Actividad",
                                                    1503, ExitPurges::TrimActivityLog, 1500, "4", true},
                                           TrimCase{"JournalOf501", "PluLog.mdb", MODULE1::PluLogSchema(), "Acción",
                                                    501, ExitPurges::TrimChangeJournal, 500, "2", true},
                                           TrimCase{"EmptyJournal", "PluLog.mdb", MODULE1::PluLogSchema(), "Acción", 0,
                                                    ExitPurges::TrimChangeJournal, 0, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the change journal, whose empty table is accepted above, these two jobs fail with 3021,
// No current record, when there is nothing to read.
TEST_F(ExitPurgesTest, AnEmptyArchiveOrActivityLogIsAFailure) {
  fill("Comprobantes.mdb", kArchive, "Detalle", 0);
  fill("Actividades.mdb", kActivities, "Actividad", 0);
  EXPECT_EQ(TestEnvironment::errorNumberOf(ExitPurges::TrimDocumentArchive), 3021);
  EXPECT_EQ(TestEnvironment::errorNumberOf(ExitPurges::TrimActivityLog), 3021);
}

TEST_F(ExitPurgesTest, AStaleCompactedCopyGoesBeforeTheCompaction) {
  // One row over the limit, so that the job does go on to the compaction.
  fill("Comprobantes.mdb", kArchive, "Detalle", 6001);
  // The leftover is plain text, not a database, so it cannot be reused as the target: it has to be
  // deleted first. The finished copy must not remain under this name either.
  TestEnvironment::writeDataFile("Comprobantes Compacto.mdb", "left by an earlier exit");
  ExitPurges::TrimDocumentArchive();
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Comprobantes Compacto.mdb")));
}

// ---- Compacted whole -----------------------------------------------------------------------

struct CompactCase {
  // One compaction of a whole database: its name, the name of the copy made on the way and the job
  // that does it.
  const char* name;
  QString database;
  QString copy;
  std::function<void(DataControl& first, DataControl& second)> job;
};

void PrintTo(const CompactCase& c, std::ostream* os) { *os << c.name; }

class Compaction : public ExitPurgesTest, public ::testing::WithParamInterface<CompactCase> {
 protected:
  // Builds a database with one row to preserve and free pages to give back, leaves a stale copy in
  // the way and points both controls at the file.
  void prepare() {
    { Database db(path(GetParam().database), {"CREATE TABLE Main (Texto TEXT)", "INSERT INTO Main VALUES ('x')"}); }
    leaveFreePages(GetParam().database);
    TestEnvironment::writeDataFile(GetParam().copy, "stale");
    first.DatabaseName = second.DatabaseName = path(GetParam().database);
  }
  DataControl first{"First"};
  DataControl second{"Second"};
};

TEST_P(Compaction, GivesBackTheFreeSpaceAndLetsGoOfTheControls) {
  prepare();
  // The job has to release the controls, replace the file and remove the copy, and the row must
  // come through unchanged.
  GetParam().job(first, second);
  EXPECT_EQ(freePages(GetParam().database), 0);
  EXPECT_EQ(column(GetParam().database, "SELECT Texto FROM Main"), QStringList{"x"});
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile(GetParam().copy)));
  // The debt book's job takes no control, so the names set by prepare stay. The conversion to
  // std::string makes this a comparison of text and not of pointers.
  if (GetParam().name != std::string("DebtBook")) {
    EXPECT_TRUE(first.DatabaseName.isEmpty());
    EXPECT_TRUE(second.DatabaseName.isEmpty());
  }
}

// A database another station holds cannot be compacted: the debt book's failure reaches
// the housekeeping, the others pass it over and stay as they were.
TEST_P(Compaction, ADatabaseHeldElsewhereStaysAsItWas) {
  prepare();
  // Keeps the wait for the lock short; the usual value is restored below, since it holds for all
  // connections.
  Database::SetBusyTimeout(50);
  Database holder(path(GetParam().database));
  holder.Exec("BEGIN EXCLUSIVE");
  // An error number of 0 means that the job returned normally.
  const int error = TestEnvironment::errorNumberOf([&] { GetParam().job(first, second); });
  // The lock must go before freePages can read the database.
  holder.Exec("ROLLBACK");
  Database::SetBusyTimeout(3000);
  EXPECT_EQ(error, GetParam().name == std::string("DebtBook") ? kDbLocked : 0);
  // The free pages are still there, so the file was not rebuilt behind the lock.
  EXPECT_GT(freePages(GetParam().database), 0);
}

// Without prepare there is neither a file nor a name in the controls. The job must return without
// creating an empty database.
TEST_P(Compaction, AMissingDatabaseHasNothingToCompact) {
  GetParam().job(first, second);
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile(GetParam().database)));
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, Compaction,
    ::testing::Values(CompactCase{"DebtBook", "Libro de Deudas.mdb", "Libro de Deudas Compacta.mdb",
                                  [](DataControl&, DataControl&) { ExitPurges::CompactDebtBook(); }},
                      CompactCase{"Reminders", "Recordatorios.mdb", "Recordatorios Compacto.mdb",
                                  [](DataControl& data1, DataControl& other) {
                                    // This job takes one control only, so the other is cleared
                                    // here to satisfy the check that both were let go.
                                    other.DatabaseName.clear();
                                    ExitPurges::CompactReminders(data1);
                                  }},
                      CompactCase{"AuditTape", "Cinta Testigo.mdb", "Cinta Testigo Compacto.mdb",
                                  [](DataControl& z1, DataControl& z1b) { ExitPurges::CompactAuditTape(z1, z1b); }},
                      CompactCase{"SalesByArticle", "Ventas por Artículo.mdb", "Ventas por artículo Compacto.mdb",
                                  [](DataControl& sales, DataControl& other) {
                                    // Cleared by hand for the same reason as in the reminders
                                    // case.
                                    other.DatabaseName.clear();
                                    ExitPurges::CompactSalesByArticle(sales);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// The article history is compacted only while it stays above 1,000,000 bytes.
TEST_F(ExitPurgesTest, TheArticleHistoryIsCompactedOnlyWhenLarge) {
  // Two sizes, one on each side of the limit: 20 rows bring about 80,000 bytes of padding and 300
  // rows about 1,200,000, plus the 200,000 of the junk table in both.
  for (const int rows : {20, 300}) {
    // The second round must start from a new file, without the rows of the first.
    QFile::remove(TestEnvironment::localDataFile("PluSales.mdb"));
    {
      Database db(path("PluSales.mdb"), ArticleSales::kHistorySchema);
      db.Exec(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
          "INSERT INTO Main (Fecha, Plu, Qty) SELECT '2026-01-01T10:00:00', i, 1 FROM n",
          {rows});
      // The upper half gets a date inside the four months and the lower half stays in January, so
      // the purge leaves 10 of 20 rows and 150 of 300.
      db.Exec("UPDATE Main SET Fecha = '2026-12-01T10:00:00' WHERE Plu > ?", {rows / 2});
      db.Exec("CREATE TABLE Padding (Data BLOB)");
      // The padding sits in a table the purge does not touch. The large file therefore stays above
      // the limit after its old rows have gone.
      db.Exec("INSERT INTO Padding SELECT randomblob(4000) FROM Main");
    }
    leaveFreePages("PluSales.mdb");
    const qint64 before = QFileInfo(TestEnvironment::localDataFile("PluSales.mdb")).size();
    DataControl history("DataPluSales");
    ExitPurges::PurgeArticleHistory(history);
    EXPECT_EQ(column("PluSales.mdb", "SELECT COUNT(*) FROM Main"), QStringList{QString::number(rows / 2)});
    const qint64 after = QFileInfo(TestEnvironment::localDataFile("PluSales.mdb")).size();
    // Free pages must be gone for the large file and still present for the small one, although
    // rows were purged from both.
    EXPECT_EQ(before > 1000000, freePages("PluSales.mdb") == 0) << rows << " rows, " << before << " bytes";
    // The file itself must shrink only when it was compacted, since deleting rows alone does not
    // return space to the disk.
    EXPECT_EQ(before > 1000000, after < before) << rows;
  }
}

// ---- The maintenance tool ------------------------------------------------------------------

struct ToolCase {
  // One exit with its stored date and interval. `asked` and `installed` are separate, because a
  // tool that is not there is still asked for.
  const char* name;
  QString lastRun;  // empty: never stored
  QString everyDays;
  QDate today;
  bool installed;
  bool asked;
  QString storedAfter;
};

void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.name; }

class MaintenanceTool : public ExitPurgesTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(MaintenanceTool, StartsEveryFewDays) {
  const ToolCase& c = GetParam();
  // Stands in for starting programs, so nothing is really launched. It notes each request, whether
  // the tool counts as installed or not.
  RecordingCompanion companion;
  companion.installed = c.installed;
  Clock::Fix(QDateTime(c.today, QTime(20, 0)));
  if (!c.lastRun.isEmpty()) MODULE1::SaveSett("LastDateCompactDB", c.lastRun);
  if (!c.everyDays.isEmpty()) MODULE1::SaveSett("CompactEveryDays", c.everyDays);
  ExitPurges::StartMaintenanceTool();
  // Asserted, since the lines below read the first request.
  ASSERT_EQ(companion.started.size(), c.asked ? 1 : 0);
  if (c.asked) {
    EXPECT_EQ(companion.started[0].first, "c:\\vendal\\VendalServicio");
    EXPECT_EQ(companion.started[0].second, QStringList{"4"});
  }
  // The date moves on only when the tool did start. If it is not installed the old date stays, so
  // the next exit tries again.
  EXPECT_EQ(MODULE1::GetSett("LastDateCompactDB", "(none)"), c.storedAfter);
}

// More days than the interval must have passed. From 1 December with 7, the 8th is too early and
// the 9th is due; with 3, the 5th is due. From 28 December to 5 January is 8 days, enough for the
// default interval. With no stored date the tool is not asked for and no date is written.
INSTANTIATE_TEST_SUITE_P(
    Days, MaintenanceTool,
    ::testing::Values(ToolCase{"OnTheNinth", "01/12/2026", "7", QDate(2026, 12, 9), true, true, "09/12/2026"},
                      ToolCase{"NotOnTheEighth", "01/12/2026", "7", QDate(2026, 12, 8), true, false, "01/12/2026"},
                      ToolCase{"EveryThreeDays", "01/12/2026", "3", QDate(2026, 12, 5), true, true, "05/12/2026"},
                      ToolCase{"AcrossTheYear", "28/12/2025", "", QDate(2026, 1, 5), true, true, "05/01/2026"},
                      ToolCase{"NeverStored", "", "", QDate(2026, 12, 9), true, false, "(none)"},
                      ToolCase{"NotInstalled", "01/12/2026", "7", QDate(2026, 12, 9), false, true, "01/12/2026"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Year-old account-movement logs --------------------------------------------------------

TEST_F(ExitPurgesTest, TheLogsOfTheMonthOneYearBackGo) {
  const QString folder = TestEnvironment::localDataDir() + "/Copias de Seguridad/Movimientos en Cta.Cte";
  QDir().mkpath(folder);
  // With the clock at 10 December 2026, the whole of December 2025 goes, from the 1st to the 31st,
  // even the days less than a year back. The older log of November stays, since only that one
  // month is covered. So do the file with another extension and the log of this year.
  const QStringList logs = {"2025-11-30.txt", "2025-12-01.txt", "2025-12-31.txt", "2025-12-15.log", "2026-12-01.txt"};
  // The files are left empty: their names alone carry the date.
  for (const QString& log : logs) {
    QFile file(folder + "/" + log);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ExitPurges::DeleteOldAccountLogs();
  EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
            (QStringList{"2025-11-30.txt", "2025-12-15.log", "2026-12-01.txt"}));
}

// The folder is not created here, as on a till that never wrote such a log. The job must take that
// as nothing to do, because an error would stop the rest of the housekeeping.
TEST_F(ExitPurgesTest, NoLogFolderIsNothingToDelete) { EXPECT_NO_THROW(ExitPurges::DeleteOldAccountLogs()); }

}  // namespace
