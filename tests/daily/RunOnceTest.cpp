// The run-once migrations: which steps a recorded number lets run, what each leaves in
// the day's totals, the settings, the history database and the folders, and what a
// failing step keeps.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlRecord>
#include <QtEndian>

#include "core/Database.h"
#include "core/DayTotalsFile.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "daily/HistoryDatabases.h"
#include "daily/RunOnce.h"
#include "fiscal/FiscalState.h"
#include "support/SaleWindow.h"
#include "support/TestEnvironment.h"

namespace {

Vb::Currency money(double amount) { return Vb::Currency::fromDouble(amount); }

// The last four bytes of the day's totals record on disk; -1 when the record is short.
int32_t migratedMark() {
  // Read as raw bytes, not through DiarioRecord, so the place of the mark in the file is checked
  // as well as its value. A record of the wrong length gives -1, which cannot pass for the 1 the
  // tests look for.
  const QByteArray day = TestEnvironment::readDataFile("Diario.dbe");
  return day.size() == DiarioRecord::kLength ? qFromLittleEndian<int32_t>(day.constData() + 1904) : -1;
}

const QString kOldHistory = QString::fromUtf8("Registro Histórico.dbe");
const QString kDepartments = QStringLiteral("Venta por Departamentos.mdb");
// The tests pick folders by index: stepsSeen watches the first, and the backup layout test fills
// the second and third.
const QStringList kOldBackupFolders = {QString::fromUtf8("Día anterior"), QString::fromUtf8("Dos días antes"),
                                       QString::fromUtf8("Última semana"), QString::fromUtf8("Último inicio")};

// A station that an old version left: a day with account sales and cash movements, the
// old department history, the old backup folders and pictures with leading zeros.
class RunOnceTest : public VendalTest {
 protected:
  void SetUp() override {
    ResetFiscalState();
    // The second entry decides whether the old history is imported. With 0 it is; the test of a
    // station that prints elsewhere sets other values and expects the file to stay.
    FS.PrinterKind = {1, 0};
    M1.BackupPath = M1.DataPath + QStringLiteral("Copias de Seguridad\\");
    // The five account and cash movement amounts are the ones a run must clear, so they start
    // non-zero. The receipt number, GranTotal and Efectivo are there to show that the rest
    // survives.
    DiarioRecord day;
    day.NumeroComprobante = 1234;
    day.GranTotal = money(27.6);
    day.Efectivo = money(27.6);
    day.CuentaCorrienteVenta = money(3);
    day.CuentaCorrienteRecibido = money(1);
    day.IngresoEfectivo = money(5);
    day.RetiroEfectivo = money(2);
    day.PagoProveedores = money(7);
    TestEnvironment::writeDataFile("Diario.dbe", day.ToBytes());
    // The file has to exist with a full record before it is opened and reloaded. Later saves in
    // the tests go through this open file.
    OpenFiles::Open(DayTotalsFile::kDiarioFile, M1.DataPath + "Diario.dbe", DiarioRecord::kLength);
    DayTotalsFile::Reload();
    dayBefore = TestEnvironment::readDataFile("Diario.dbe");
  }

  QByteArray dayBefore;

  static QString local(const QString& relative) { return TestEnvironment::localDataDir() + '/' + relative; }
  static void write(const QString& relative, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(local(relative)).path());
    QFile file(local(relative));
    // A failed ASSERT returns from this helper only. The calling test carries on, already marked
    // as failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  static bool exists(const QString& relative) { return QFileInfo::exists(local(relative)); }

  static void set(const QString& key, const QString& value) { MODULE1::SaveSett(key, value); }
  // The default tells a missing key apart from one that holds an empty text.
  static QString setting(const QString& key) { return MODULE1::GetSett(key, QStringLiteral("(none)")); }

  static DiarioRecord dayOnFile() { return DiarioRecord::FromBytes(TestEnvironment::readDataFile("Diario.dbe")); }

  // A close already in the history database, which no step may touch.
  static void earlierClose() {
    // Opening with the schema provides the Main table when the database is new, so the insert
    // works on an empty station. Amounts are stored as whole ten-thousandths: D1 = 10000 is 1.
    Database history(M1.DataPath + kDepartments, HistoryDatabases::kDepartamentosSchema);
    history.Exec("INSERT INTO Main (Fecha, FechaStr, D1) VALUES ('2020-01-02T00:00:00', '02/01/2020', 10000)");
  }
  static QList<QSqlRecord> departmentRows() {
    // A missing database counts as no rows and is not opened at all.
    if (!exists(kDepartments)) return {};
    Database history(M1.DataPath + kDepartments, {}, false);
    // Fecha is text with the year first, so sorting it as text gives date order and the close of
    // 2020 comes before the imported ones.
    return history.Select("SELECT * FROM Main ORDER BY Fecha");
  }

  // Leaves one trace for each step that stepsSeen looks for. The history has a single line, so a
  // completed import shows as exactly one row.
  void legacyStation() {
    set("VersionExe", "3.3.9");
    set("sonido8", "Viejo8.wav");
    set("sonido9", "Viejo9.wav");
    write(kOldHistory, "11/03/2024\t10.5\t0\t3.25\r\n");
    for (const QString& folder : kOldBackupFolders) write("Copias de Seguridad/" + folder + "/plu.dbe", "old");
    write("Copias de Seguridad/Hora anterior/Ready.dbe", "r");
    write("Img/01.vdl", "old picture");
  }

  // The steps whose work shows on a legacy station after a run.
  QSet<int> stepsSeen() {
    // Judges by results, not by the recorded number. It only means something after legacyStation:
    // without the old picture, for example, step 42 would look done before any run.
    QSet<int> seen;
    if (dayOnFile().CuentaCorrienteVenta == Vb::Currency{}) seen << 32;
    if (migratedMark() == 1) seen << 33;
    if (setting("VersionExe") == "0") seen << 35;
    if (setting("sonido8") == "Alarma2.wav" && setting("sonido9") == "Cukoo.wav") seen << 36;
    // The file is tested first. While it still exists the database is not opened, which lets the
    // failure tests call this with a damaged one.
    if (!exists(kOldHistory) && departmentRows().size() == 1) seen << 40;
    if (!exists("Copias de Seguridad/" + kOldBackupFolders[0]) && !exists("Copias de Seguridad/Hora anterior/Ready.dbe"))
      seen << 41;
    if (!exists("Img/01.vdl")) seen << 42;
    return seen;
  }
};

struct StepCase {
  const char* recorded;  // nullptr: a new installation, no setting
  QSet<int> expected;
};
// Names the case in the test output. The null check is needed because streaming a null char
// pointer is undefined.
void PrintTo(const StepCase& c, std::ostream* os) { *os << (c.recorded ? c.recorded : "(no setting)"); }

class RunOnceSteps : public RunOnceTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(RunOnceSteps, TheRecordedNumberChoosesTheStepsAndIsLeftAt42) {
  legacyStation();
  // For nullptr the key is left unwritten, which is how a new installation looks.
  if (GetParam().recorded) set("RunOnceId", GetParam().recorded);
  RunOnce::Run();
  EXPECT_EQ(stepsSeen(), GetParam().expected);
  // Expected for every case, so a recorded number above the last step, such as 50, is also brought
  // back to 42.
  EXPECT_EQ(setting("RunOnceId"), "42");
  // Steps 32 and 33 are the ones that write the day's record. When neither is due, the file must
  // match byte for byte.
  if (!GetParam().expected.contains(32) && !GetParam().expected.contains(33)) {
    EXPECT_EQ(TestEnvironment::readDataFile("Diario.dbe"), dayBefore) << "the day's totals are untouched";
  }
}

// Holds just the numbers stepsSeen can detect, since its result is compared with this set.
const QSet<int> kAllSteps = {32, 33, 35, 36, 40, 41, 42};
// A step runs when its number is above the recorded one: 35 leaves 36, 40, 41 and 42. Text without
// a number counts as 0, and "39 beta" counts as 39. The halves fix the rounding: 31.5 becomes 32,
// so step 32 is skipped, while 32.5 also becomes 32, so step 33 still runs; rounding it up to 33
// would lose that step.
INSTANTIATE_TEST_SUITE_P(Recorded, RunOnceSteps,
                         ::testing::Values(StepCase{nullptr, kAllSteps}, StepCase{"0", kAllSteps},
                                           StepCase{"abc", kAllSteps},
                                           StepCase{"31.5", {33, 35, 36, 40, 41, 42}},  // half to even: 32
                                           StepCase{"32.5", {33, 35, 36, 40, 41, 42}},  // half to even: 32
                                           StepCase{"35", {36, 40, 41, 42}}, StepCase{"39 beta", {40, 41, 42}},
                                           StepCase{"41", {42}}, StepCase{"42", {}}, StepCase{"50", {}}));

TEST_F(RunOnceTest, TheDayKeepsEverythingButTheOldFiguresAndGetsItsMark) {
  // Built from the bytes before the run, with only the five amounts and the mark changed, so an
  // unexpected change anywhere else in the record fails the comparison.
  DiarioRecord expected = DiarioRecord::FromBytes(dayBefore);
  for (Vb::Currency* amount : {&expected.CuentaCorrienteVenta, &expected.CuentaCorrienteRecibido,
                               &expected.IngresoEfectivo, &expected.RetiroEfectivo, &expected.PagoProveedores})
    *amount = {};
  expected.Migrado = 1;
  RunOnce::Run();
  const QByteArray day = TestEnvironment::readDataFile("Diario.dbe");
  EXPECT_EQ(day, expected.ToBytes());
  EXPECT_EQ(migratedMark(), 1) << "the record's last four bytes";
  EXPECT_EQ(dayOnFile().GranTotal, money(27.6));
  // A later Save writes the record in memory, so a stale copy there would bring the cleared
  // amounts back into the file.
  EXPECT_EQ(M1.DiarioRec.ToBytes(), day) << "memory and file agree";
}

// After the first run, the test puts back something for the steps to act on: an amount, a history
// file, a picture and a version. Each must survive the second run.
TEST_F(RunOnceTest, ASecondStartRunsNothing) {
  legacyStation();
  RunOnce::Run();
  // The new day's figures, a history file written again and a new old-style picture.
  M1.DiarioRec.CuentaCorrienteVenta = money(4);
  DayTotalsFile::Save();
  // Taken after Save, so the bytes to compare with already hold the new amount of 4.
  const QByteArray day = TestEnvironment::readDataFile("Diario.dbe");
  write(kOldHistory, "12/03/2024\t1\r\n");
  write("Img/02.vdl", "p");
  set("VersionExe", "3.4.0");
  RunOnce::Run();
  EXPECT_EQ(TestEnvironment::readDataFile("Diario.dbe"), day);
  EXPECT_TRUE(exists(kOldHistory));
  // Still the row from the first run; importing the rewritten file would make it two.
  EXPECT_EQ(departmentRows().size(), 1);
  EXPECT_TRUE(exists("Img/02.vdl"));
  EXPECT_EQ(setting("VersionExe"), "3.4.0");
  EXPECT_EQ(setting("RunOnceId"), "42");
}

TEST_F(RunOnceTest, TheOldHistoryBecomesRowsBesideTheEarlierOnes) {
  earlierClose();
  // Two lines carry data. The empty line and the one with only spaces must be passed over, which
  // gives three rows together with the earlier close.
  write(kOldHistory, QByteArray("11/03/2024\t10.5\t0\t3.25\r\n"
                                "\r\n"
                                "12/03/2024\t1\t7abc\t\t2\r\n"
                                "   \r\n"));
  set("RunOnceId", "39");
  RunOnce::Run();
  const QList<QSqlRecord> rows = departmentRows();
  // An ASSERT, because the checks below index three rows.
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].value("FechaStr").toString(), "02/01/2020");
  EXPECT_EQ(rows[1].value("Fecha").toString(), "2024-03-11T00:00:00");
  EXPECT_EQ(rows[1].value("FechaStr").toString(), "11/03/2024");
  // 10.5 is stored as 105000 and 3.25 as 32500, in ten-thousandths.
  EXPECT_EQ(rows[1].value("D1").toLongLong(), 105000);
  EXPECT_EQ(rows[1].value("D2").toLongLong(), 0);
  // toLongLong also gives 0 for a null, so this check is what tells a written 0 from an empty
  // column.
  EXPECT_FALSE(rows[1].value("D2").isNull());
  EXPECT_EQ(rows[1].value("D3").toLongLong(), 32500);
  EXPECT_TRUE(rows[1].value("D4").isNull()) << "columns past the line's values stay empty";
  EXPECT_TRUE(rows[1].value("D30").isNull());
  EXPECT_EQ(rows[2].value("FechaStr").toString(), "12/03/2024");
  EXPECT_EQ(rows[2].value("D2").toLongLong(), 70000) << "the leading number of the value";
  EXPECT_EQ(rows[2].value("D3").toLongLong(), 0) << "an empty value is 0";
  EXPECT_EQ(rows[2].value("D4").toLongLong(), 20000);
  EXPECT_FALSE(exists(kOldHistory));
}

// The rows of the old history went in and the start ended before the file went and the
// step was recorded: the next start adds none of them twice, removes the file and says so.
TEST_F(RunOnceTest, AnImportEndedBeforeItsFileWentAddsNoCloseTwice) {
  earlierClose();
  const QByteArray old("11/03/2024\t10.5\t0\t3.25\r\n12/03/2024\t1\r\n");
  write(kOldHistory, old);
  set("RunOnceId", "39");
  RunOnce::Run();
  // The earlier close and two imported lines. This must hold before the interrupted state is set
  // up, or the count at the end would prove nothing.
  ASSERT_EQ(departmentRows().size(), 3);
  // What that process end leaves: the file as it was, the step not recorded.
  write(kOldHistory, old);
  set("RunOnceId", "39");

  // The message has to be expected before the run that shows it.
  prompts().expectMsgBox(QString::fromUtf8("Vendal se cerró durante la importación del historial de ventas por "
                                           "departamento (Registro Histórico.dbe).\nLa operación se completó al "
                                           "iniciar: todos sus cambios quedaron guardados."));
  RunOnce::Run();
  // Importing the same two lines again would make five rows.
  EXPECT_EQ(departmentRows().size(), 3);
  EXPECT_FALSE(exists(kOldHistory));
  EXPECT_EQ(setting("RunOnceId"), "42");
}

// A four-digit first part is read as the year, otherwise the day comes first: "1/2/99" is 1
// February 1999. Two-digit years land in either century, 99 in 1999 and 24 in 2024. A time is kept
// in Fecha but does not appear in FechaStr.
TEST_F(RunOnceTest, TheDatesOfTheOldHistoryAreReadDayFirstOrYearFirst) {
  const struct {
    const char* written;
    const char* fecha;
    const char* fechaStr;
  } cases[] = {
      {"11/03/2024", "2024-03-11T00:00:00", "11/03/2024"},
      {"1/2/99", "1999-02-01T00:00:00", "01/02/1999"},
      {"05-06-24", "2024-06-05T00:00:00", "05/06/2024"},
      {"05.06.2024 08:15:30", "2024-06-05T08:15:30", "05/06/2024"},
      {"2024-03-12 21:30", "2024-03-12T21:30:00", "12/03/2024"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    // Each case starts without a database, so the single row found is its own.
    QFile::remove(local(kDepartments));
    write(kOldHistory, QByteArray(c.written) + "\t1\r\n");
    set("RunOnceId", "39");
    RunOnce::Run();
    const QList<QSqlRecord> rows = departmentRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("Fecha").toString(), c.fecha);
    EXPECT_EQ(rows[0].value("FechaStr").toString(), c.fechaStr);
  }
}

TEST_F(RunOnceTest, AStationThatPrintsElsewhereLeavesTheOldHistoryAlone) {
  for (const int16_t share : {-1, 1, 2, 3}) {
    SCOPED_TRACE(share);
    FS.PrinterKind[1] = share;
    write(kOldHistory, "11/03/2024\t10.5\r\n");
    set("RunOnceId", "39");
    RunOnce::Run();
    EXPECT_TRUE(exists(kOldHistory));
    // Not even an empty database may be created.
    EXPECT_FALSE(exists(kDepartments));
    // The step counts as done although nothing was imported, so later starts do not come back to
    // it.
    EXPECT_EQ(setting("RunOnceId"), "42");
  }
}

// A failing import keeps the file and the database as they were, the steps before it stay
// done, and the next start with the file mended imports it without repeating them.
struct FailureCase {
  // Printed as the case's name; it plays no part in the run.
  const char* name;
  QByteArray history;
  // True puts 4096 bytes that are no database in its place; false puts a sound one holding the
  // earlier close.
  bool damagedDatabase;
  int error;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class RunOnceFailure : public RunOnceTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RunOnceFailure, KeepsTheDataAndResumesAtTheImport) {
  const FailureCase& c = GetParam();
  legacyStation();
  // Replaces the good history that legacyStation wrote. No number is recorded, so the run starts
  // from the first step and reaches the import with the others before it done.
  write(kOldHistory, c.history);
  if (c.damagedDatabase)
    write(kDepartments, QByteArray(4096, 'x'));
  else
    earlierClose();
  // Compared byte for byte after the failure. Where a good line comes before the bad one, this
  // shows that its row was not kept.
  const QByteArray database = TestEnvironment::readDataFile(kDepartments);

  EXPECT_EQ(TestEnvironment::errorNumberOf([] { RunOnce::Run(); }), c.error);
  EXPECT_EQ(TestEnvironment::readDataFile(kOldHistory), c.history);
  EXPECT_EQ(TestEnvironment::readDataFile(kDepartments), database);
  // Steps 41 and 42 are missing because the failed import stops the run.
  EXPECT_EQ(stepsSeen(), (QSet<int>{32, 33, 35, 36}));
  // The number is that of the last step completed, so progress is recorded along the way and not
  // only at the end.
  EXPECT_EQ(setting("RunOnceId"), "36");

  // The day goes on; then the file is mended.
  M1.DiarioRec.CuentaCorrienteVenta = money(9);
  DayTotalsFile::Save();
  // Clears away the damaged file or the earlier close, so the one row counted below can only come
  // from the mended history.
  QFile::remove(local(kDepartments));
  write(kOldHistory, "11/03/2024\t1\r\n");
  RunOnce::Run();
  // Clearing the amounts again would wipe the 9 booked since the failure.
  EXPECT_EQ(dayOnFile().CuentaCorrienteVenta, money(9)) << "step 32 is not repeated";
  EXPECT_EQ(departmentRows().size(), 1);
  EXPECT_FALSE(exists(kOldHistory));
  EXPECT_EQ(setting("RunOnceId"), "42");
}

// The second line has 31 values, one too many for the columns D1 to D30. The good line before it
// must not stay in the database either.
QByteArray tooWide() {
  QByteArray line = "13/03/2024";
  for (int n = 1; n <= 31; ++n) line += "\t1";
  return "11/03/2024\t1\r\n" + line + "\r\n";
}

// Error 13 is the type mismatch of Visual Basic, used here both for text that is no date and for a
// day the calendar lacks, 31 February.
INSTANTIATE_TEST_SUITE_P(
    Import, RunOnceFailure,
    ::testing::Values(FailureCase{"a value that is no date", "11/03/2024\t1\r\nayer\t2\r\n", false, 13},
                      FailureCase{"an impossible date", "31/02/2024\t1\r\n", false, 13},
                      FailureCase{"more values than departments", tooWide(), false, kDbFailed},
                      FailureCase{"a damaged database", "11/03/2024\t1\r\n", true, kDbDamaged}));

TEST_F(RunOnceTest, ALockedDatabaseKeepsTheOldHistory) {
  // The timeout is shared by all connections and outlives the test, so it is kept here and put
  // back below. The short one makes the run give up on the lock quickly.
  const int busyTimeout = Database::BusyTimeout();
  Database::SetBusyTimeout(50);
  earlierClose();
  write(kOldHistory, "11/03/2024\t1\r\n");
  set("RunOnceId", "39");
  {
    // This second connection holds the exclusive lock during the run. It closes at the end of the
    // block, before departmentRows reads the file.
    Database other(M1.DataPath + kDepartments);
    other.Exec("BEGIN EXCLUSIVE");
    EXPECT_EQ(TestEnvironment::errorNumberOf([] { RunOnce::Run(); }), kDbLocked);
  }
  Database::SetBusyTimeout(busyTimeout);
  EXPECT_TRUE(exists(kOldHistory));
  EXPECT_EQ(departmentRows().size(), 1);
  // The number stays at 39, so the next start tries the import again.
  EXPECT_EQ(setting("RunOnceId"), "39");
}

// An old folder goes together with its files, unless it contains another folder. From "Hora
// anterior" only Ready.dbe is removed, and folders outside the old list, such as "Lunes", are left
// alone.
TEST_F(RunOnceTest, TheOldBackupLayoutGoesAndTheCurrentOneStays) {
  write("Copias de Seguridad/" + kOldBackupFolders[1] + "/plu.dbe", "old");
  write("Copias de Seguridad/" + kOldBackupFolders[1] + "/Fecha.inf", "old");
  write("Copias de Seguridad/" + kOldBackupFolders[2] + "/Sub/keep.dbe", "kept");  // a folder within: kept
  write("Copias de Seguridad/Hora anterior/Ready.dbe", "r");
  write("Copias de Seguridad/Hora anterior/plu.dbe", "hourly");
  write("Copias de Seguridad/Lunes/plu.dbe", "monday");
  set("RunOnceId", "40");
  RunOnce::Run();
  EXPECT_FALSE(exists("Copias de Seguridad/" + kOldBackupFolders[1]));
  EXPECT_TRUE(exists("Copias de Seguridad/" + kOldBackupFolders[2] + "/Sub/keep.dbe"));
  EXPECT_FALSE(exists("Copias de Seguridad/Hora anterior/Ready.dbe"));
  EXPECT_TRUE(exists("Copias de Seguridad/Hora anterior/plu.dbe"));
  EXPECT_TRUE(exists("Copias de Seguridad/Lunes/plu.dbe"));
  EXPECT_EQ(setting("RunOnceId"), "42");
}

// None of the backup or picture folders is created here, so steps 41 and 42 find nothing to remove
// and must still be recorded as done.
TEST_F(RunOnceTest, MissingFoldersArePassedOver) {
  set("RunOnceId", "40");
  RunOnce::Run();
  EXPECT_EQ(setting("RunOnceId"), "42");
}

TEST_F(RunOnceTest, OnlyPicturesWithALeadingZeroGo) {
  // The name must begin with the zero, so "10.vdl" stays, and the extension does not matter, so
  // "0.jpg" goes. Pictures in folders below Img are not touched.
  for (const char* name : {"01.vdl", "0.jpg", "1.vdl", "10.vdl", "Temas/Flores/01.vdl"}) write(QString("Img/") + name, "p");
  set("RunOnceId", "41");
  RunOnce::Run();
  EXPECT_FALSE(exists("Img/01.vdl"));
  EXPECT_FALSE(exists("Img/0.jpg"));
  for (const char* kept : {"1.vdl", "10.vdl", "Temas/Flores/01.vdl"}) EXPECT_TRUE(exists(QString("Img/") + kept)) << kept;
}

// Through the load of the sales window, after its files for the run are open.
class RunOnceAtLoad : public SaleWindowTest {};

TEST_F(RunOnceAtLoad, TheLoadMigratesANewStation) {
  load();
  EXPECT_EQ(MODULE1::GetSett("RunOnceId", ""), "42");
  EXPECT_EQ(migratedMark(), 1);
  EXPECT_TRUE(main.isVisible());
}

// The same type mismatch as in the import failures, this time shown to the user as a message
// instead of reaching the caller. The window still opens, and 36 stays recorded so that the import
// is tried again at the next start.
TEST_F(RunOnceAtLoad, AFailingStepIsReportedAndTheLoadGoesOn) {
  TestEnvironment::writeDataFile(kOldHistory, "ayer\t1\r\n");
  prompts().expectMsgBox("No coinciden los tipos");
  load();
  EXPECT_EQ(TestEnvironment::readDataFile(kOldHistory), "ayer\t1\r\n");
  EXPECT_EQ(MODULE1::GetSett("RunOnceId", ""), "36");
  EXPECT_TRUE(main.isVisible());
}

}  // namespace
