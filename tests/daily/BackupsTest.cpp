// The weekday backup, the copy list, a slave's copies from the master and the readers of
// the backups' Fecha.inf.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "windows/frmIntro.h"
#include "fiscal/FiscalState.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "support/TestEnvironment.h"

namespace {

// Relative to the data folder. The tests join it with forward slashes for local paths, while
// `M1.BackupPath` ends in a backslash.
const QString kBackups = QStringLiteral("Copias de Seguridad");

// Each test has its own main window and a clock fixed on Monday, so the weekday folder, the date
// line and the stored day can be compared exactly.
class BackupsTest : public VendalTest {
 protected:
  void SetUp() override {
    VendalTest::SetUp();
    Clock::Fix(QDateTime(QDate(2024, 3, 4), QTime(10, 20, 30)));  // a Monday
    M1.BackupPath = M1.DataPath + kBackups + QLatin1Char('\\');
    // Just the root is made. The weekday and manual folders are left for the code under test to
    // create, or for a test to block.
    QDir().mkpath(local(kBackups));
  }

  static QString local(const QString& relative) { return TestEnvironment::localDataFile(relative); }
  static void write(const QString& localPath, const QByteArray& bytes) { TestEnvironment::writeFile(localPath, bytes); }
  static QByteArray read(const QString& localPath) { return TestEnvironment::readFile(localPath); }
  // The start-up form's status line texts while `work` runs, from `base` on.
  static QStringList statusesOf(const QString& base, const std::function<void()>& work) {
    // The base text is shown before the signal is connected, so the result holds only what `work`
    // causes. Deleting the form ends the connection before the local list goes out of scope.
    auto* intro = new frmIntro;
    QStringList shown;
    frmIntro::ShowStatus(base);
    QObject::connect(intro, &frmIntro::statusChanged, [&shown](const QString& text) { shown << text; });
    work();
    delete intro;
    return shown;
  }

  // Built with the fixture and so before `SetUp` runs; the paths and the clock set there take
  // effect through the calls a test makes afterwards.
  FrmMain main;
};

TEST_F(BackupsTest, TheFirstStartOfTheDayCopiesTheDataFilesIntoTheWeekdaysFolder) {
  TestEnvironment::writeDataFile("Plu.dbe", "ARTICULOS");
  TestEnvironment::writeDataFile("Diario.dbe", "DIA");
  TestEnvironment::writeDataFile("Pagos.mdb", "PAGOS");
  // Last week's copy of a file that the data folder does not hold today. The backup overwrites
  // file by file and does not clear the folder first.
  write(local(kBackups + "/Lunes/Cli.mdb"), "CLIENTES DE LA SEMANA PASADA");
  write(local("Pedidos Eliminados/pedido1.ped"), "x");
  write(local("Pedidos Eliminados/pedido2.ped"), "y");

  const QStringList statuses = statusesOf("", [&] { main.DayBackup(); });

  // The date line stops at the minute: 10:20:30 is written as 10:20.
  EXPECT_EQ(read(local(kBackups + "/Lunes/Fecha.inf")), "Lunes 04-Mar-2024 10:20\r\n");
  EXPECT_EQ(read(local(kBackups + "/Lunes/Plu.dbe")), "ARTICULOS");
  EXPECT_EQ(read(local(kBackups + "/Lunes/Diario.dbe")), "DIA");
  EXPECT_EQ(read(local(kBackups + "/Lunes/Pagos.mdb")), "PAGOS");
  EXPECT_EQ(read(local(kBackups + "/Lunes/Cli.mdb")), "CLIENTES DE LA SEMANA PASADA") << "a file missing here stays";
  EXPECT_FALSE(QFile::exists(local(kBackups + "/Lunes/Cupones.dbe")));
  EXPECT_FALSE(QDir(local(kBackups + "/Martes")).exists());
  // The first backup of the day also empties the folder of deleted orders.
  EXPECT_TRUE(QDir(local("Pedidos Eliminados")).isEmpty());
  // This stored day is what makes a later start on the same date skip the backup.
  EXPECT_EQ(MODULE1::GetSett("DayBackup", "none"), "04/03/2024");

  // The plain text comes first, then steps of 5 up to 100, which makes 21 texts in order.
  QStringList expected = {"Realizando copias de seguridad."};
  for (int percent = 5; percent <= 100; percent += 5)
    expected << QStringLiteral("Realizando copias de seguridad. [%1%]").arg(percent);
  EXPECT_EQ(statuses, expected);
}

// A connection of the test's own to a database file, as another program or station holds one.
class Connection {
 public:
  // Qt keeps connections by name, so two that live at the same time need different names. Opening
  // does not report failure here; a failed open shows in the first statement run.
  explicit Connection(const QString& name, const QString& localFile) : name_(name) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(localFile);
    db.open();
  }
  ~Connection() {
    // The temporary handle is gone by the end of this statement. Qt wants no handle in use when
    // the connection is removed by name on the next one.
    QSqlDatabase::database(name_).close();
    QSqlDatabase::removeDatabase(name_);
  }
  QVariantList column(const QString& sql) {
    QSqlQuery query(QSqlDatabase::database(name_));
    QVariantList values;
    // A failed query returns its error text as a value, so a comparison fails with the reason in
    // view and not with an empty list.
    if (!query.exec(sql)) values << query.lastError().text();
    while (query.next()) values << query.value(0);
    return values;
  }
  bool exec(const QString& sql) { return QSqlQuery(QSqlDatabase::database(name_)).exec(sql); }

 private:
  QString name_;
};

TEST_F(BackupsTest, ADatabaseBeingWrittenIsBackedUpWithEveryCommittedRowAndNothingUncommitted) {
  {
    // The two rows inserted below are committed at once, as no transaction is open yet; they are
    // what the copy has to contain.
    Connection writer(QStringLiteral("writer"), local("Cinta Testigo.mdb"));
    ASSERT_TRUE(writer.exec("CREATE TABLE Main (Linea TEXT, Indice INTEGER PRIMARY KEY, Fecha TEXT)"));
    ASSERT_TRUE(writer.exec("INSERT INTO Main (Linea) VALUES ('PRIMERA'), ('SEGUNDA')"));
    ASSERT_TRUE(writer.exec("BEGIN IMMEDIATE"));  // the write lock, held through the backup
    // An added row and a changed one, both pending. A copy that took in unfinished work would show
    // three rows or CAMBIADA in place of PRIMERA.
    ASSERT_TRUE(writer.exec("INSERT INTO Main (Linea) VALUES ('SIN CONFIRMAR')"));
    ASSERT_TRUE(writer.exec("UPDATE Main SET Linea = 'CAMBIADA' WHERE Linea = 'PRIMERA'"));

    main.DayBackup();

    // The writer can still commit, so the backup neither broke its transaction nor took its lock
    // away.
    ASSERT_TRUE(writer.exec("COMMIT"));
  }
  Connection copy(QStringLiteral("copy"), local(kBackups + "/Lunes/Cinta Testigo.mdb"));
  // SQLite answers with the single row "ok" when the file is whole. Row contents alone would not
  // reveal damaged pages elsewhere in the copy.
  EXPECT_EQ(copy.column("PRAGMA integrity_check"), QVariantList{"ok"});
  EXPECT_EQ(copy.column("SELECT Linea FROM Main ORDER BY Indice"), QVariantList({"PRIMERA", "SEGUNDA"}));
}

TEST_F(BackupsTest, ASecondStartOnTheSameDayCopiesNothing) {
  TestEnvironment::writeDataFile("Plu.dbe", "MANANA");
  main.DayBackup();
  TestEnvironment::writeDataFile("Plu.dbe", "TARDE");
  write(local("Pedidos Eliminados/pedido.ped"), "x");
  // Five hours in milliseconds: 10:20:30 becomes 15:20:30, still the same Monday.
  Clock::Advance(5 * 3600 * 1000);
  main.DayBackup();
  EXPECT_EQ(read(local(kBackups + "/Lunes/Plu.dbe")), "MANANA");
  // The date line keeps the morning's time, so the second start did not rewrite it either.
  EXPECT_EQ(read(local(kBackups + "/Lunes/Fecha.inf")), "Lunes 04-Mar-2024 10:20\r\n");
  // A skipped backup leaves the deleted orders where they are.
  EXPECT_TRUE(QFile::exists(local("Pedidos Eliminados/pedido.ped")));
}

TEST_F(BackupsTest, TheNextDaysStartFillsItsOwnFolderInTheDataFilesCodePage) {
  TestEnvironment::writeDataFile("Plu.dbe", "LUNES");
  main.DayBackup();
  TestEnvironment::writeDataFile("Plu.dbe", "MIERCOLES");
  // Wednesday is chosen for its accent, which tests the folder name and the file contents in their
  // different encodings.
  Clock::Fix(QDateTime(QDate(2024, 3, 6), QTime(7, 5)));
  main.DayBackup();
  // The folder name is Unicode, but inside the file the é is the single byte E9. The escape ends
  // before the r because r is not a hexadecimal digit.
  EXPECT_EQ(read(local(kBackups + QString::fromUtf8("/Miércoles/Fecha.inf"))), "Mi\xe9rcoles 06-Mar-2024 07:05\r\n");
  EXPECT_EQ(read(local(kBackups + QString::fromUtf8("/Miércoles/Plu.dbe"))), "MIERCOLES");
  EXPECT_EQ(read(local(kBackups + "/Lunes/Plu.dbe")), "LUNES");
  EXPECT_EQ(MODULE1::GetSett("DayBackup", "none"), "06/03/2024");
}

TEST_F(BackupsTest, ABackupFolderThatCannotBeWrittenLeavesTheDayToTheNextStart) {
  TestEnvironment::writeDataFile("Plu.dbe", "ARTICULOS");
  // A plain file under the folder's name keeps the folder from being created.
  write(local(kBackups + "/Lunes"), "a file where the folder should be");
  main.DayBackup();
  // The day is not stored after a failure; with it stored, later starts that day would skip the
  // backup.
  EXPECT_EQ(MODULE1::GetSett("DayBackup", "none"), "none");
}

TEST_F(BackupsTest, TheManualCopyListShowsNoProgressAndPassesOverMissingFiles) {
  TestEnvironment::writeDataFile("Rubr.dbe", "RUBROS");
  const QString dest = M1.BackupPath + "Copia Manual\\";
  // With the last argument true the copy runs without progress texts, even though the start-up
  // form is there to show them.
  const QStringList statuses = statusesOf("Guardando", [&] { main.CopyFiles(M1.DataPath, dest, true); });
  EXPECT_TRUE(statuses.isEmpty());
  EXPECT_EQ(read(local(kBackups + "/Copia Manual/Rubr.dbe")), "RUBROS");
  // The exact listing shows that missing sources leave no empty files behind, and that `CopyFiles`
  // writes no Fecha.inf.
  EXPECT_EQ(QDir(local(kBackups + "/Copia Manual")).entryList(QDir::Files), QStringList{"Rubr.dbe"});
}

TEST_F(BackupsTest, ASourceFolderThatListsNothingCopiesNothing) {
  main.CopyFiles("c:\\no existe\\", M1.BackupPath + "Copia Manual\\", true);
  EXPECT_TRUE(QDir(local(kBackups + "/Copia Manual")).isEmpty()) << "the destination is made all the same";
}

TEST_F(BackupsTest, TheManualBackupFromTheFileMenuSaysWhereTheCopyIs) {
  TestEnvironment::writeDataFile("Rubr.dbe", "RUBROS");
  // The expectation is set before the click because the box appears while it is handled. The
  // folder is shown as the local path, between doubled single quotes.
  prompts().expectMsgBox(QString::fromUtf8("   Se ha realizado la Copia de Seguridad de los archivos importantes de "
                                           "Vendal.\n   La copia se encuentra en la carpeta ''") +
                         local(kBackups + "/Copia Manual/''"));
  main.MnuFile_Click(9);
  EXPECT_EQ(prompts().shown().last().style, vbInformation);
  EXPECT_EQ(read(local(kBackups + "/Copia Manual/Rubr.dbe")), "RUBROS");
  // The menu action adds the date line to the copied files, in the same form as the weekday
  // backup.
  EXPECT_EQ(read(local(kBackups + "/Copia Manual/Fecha.inf")), "Lunes 04-Mar-2024 10:20\r\n");
}

TEST_F(BackupsTest, AManualBackupThatCannotBeWrittenIsNeverReportedAsMade) {
  write(local(kBackups + "/Copia Manual"), "a file where the folder should be");
  prompts().expectMsgBox("en MnuFile_Click");
  main.MnuFile_Click(9);
  EXPECT_EQ(prompts().shown().size(), 1) << "no message of a copy made";
  // The pointer must be back to the arrow after a failure too, or the window would go on looking
  // busy.
  EXPECT_EQ(main.cursor().shape(), Qt::ArrowCursor);
}

// ---- A slave's copies from the master -----------------------------------------------

class FromMaster : public BackupsTest {
 protected:
  void SetUp() override {
    BackupsTest::SetUp();
    // A network path as the program sees it; `master` gives the local folder that stands behind
    // the share.
    M1.MasterPath = "\\\\MASTER\\Vendal\\";
    M1.StationMode = 2;
    // Starting from "No" everywhere lets a test switch on the one flag it is about.
    for (QString& flag : M1.CentralFiles) flag = "No";
    // The second value is 0 for a station with its own printer; a later test sets 2 for a printer
    // on another station.
    FS.PrinterKind = {1, 0};
  }
  static QString master(const QString& name) { return TestEnvironment::localShareDir("MASTER") + "/" + name; }
  static void setTime(const QString& localPath, const QDateTime& time) {
    // The file has to be open for its time to be set. This mode does not truncate, so the contents
    // stay as they were.
    QFile file(localPath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
  }
  // Every file of the master's list, each holding its own name.
  static void masterHoldsEveryFile() {
    // With its own name as contents, a file copied under a wrong name would be noticed. There are
    // 26 names: 12 governed by flags, 8 common, 5 fiscal and Pagos.mdb.
    for (const char* name : {"plu.dbe", "Libro de Deudas.mdb", "Notas.mdb", "Faltantes.mdb", "Organizador Telefónico.mdb",
                             "To_Do.dbe", "Proveedores.mdb", "Pagos.mdb", "Cli.mdb", "Banner.txt", "Mensajes.txt",
                             "Rubr.dbe", "Dpt.dbe", "BestSeller.dbe", "KeybProf.dbe", "PluSales.mdb", "Cuentas.mdb",
                             "Banner.dbe", "Ventas por artículo.mdb", "PluLog.mdb", "Recordatorios.mdb",
                             "Comprobantes.mdb", "Cinta Testigo.mdb", "Diario.mdb", "Venta por Departamentos.mdb",
                             "Registro Histórico.mdb"})
      write(master(QString::fromUtf8(name)), name);
  }
  static QStringList localFiles() {
    // Subfolders such as the backups are left out. The list is sorted so that it can be compared
    // with an expected list sorted the same way.
    QStringList files = QDir(TestEnvironment::localDataDir()).entryList(QDir::Files);
    files.sort();
    return files;
  }
};

// Pairs an index in `M1.CentralFiles` with the file that this flag governs.
struct FlagCase {
  int flag;
  const char* file;
};

class SharedFlag : public FromMaster, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(SharedFlag, AFileIsCopiedOnlyWhileItsFlagMakesItTheMasters) {
  masterHoldsEveryFile();
  const QString file = QString::fromUtf8(GetParam().file);
  // The first run, with the flags at "No", shows that the file stays away. The second changes one
  // flag, so the copy can be put down to that flag.
  main.BackUpFilesFromMaster(false);
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile(file)));
  M1.CentralFiles[GetParam().flag] = "Si";
  main.BackUpFilesFromMaster(false);
  EXPECT_EQ(TestEnvironment::readDataFile(file), GetParam().file);
}

// There is no case for flag 7. Pagos.mdb is not copied even with the flags set to "Si", as the
// next test shows.
INSTANTIATE_TEST_SUITE_P(Flags, SharedFlag,
                         ::testing::Values(FlagCase{0, "plu.dbe"}, FlagCase{1, "Libro de Deudas.mdb"},
                                           FlagCase{2, "Notas.mdb"}, FlagCase{3, "Faltantes.mdb"},
                                           FlagCase{4, "Organizador Telefónico.mdb"}, FlagCase{5, "To_Do.dbe"},
                                           FlagCase{6, "Proveedores.mdb"}, FlagCase{8, "Cli.mdb"},
                                           FlagCase{9, "Banner.txt"}, FlagCase{10, "Mensajes.txt"},
                                           FlagCase{11, "Rubr.dbe"}, FlagCase{12, "Dpt.dbe"}));

TEST_F(FromMaster, TheCommonFilesAlwaysComeAndPaymentsNever) {
  masterHoldsEveryFile();
  // With the flags at "Si" the 12 governed files join the 8 common ones, so 20 of the master's 26
  // files are expected.
  for (QString& flag : M1.CentralFiles) flag = "Si";
  FS.PrinterKind = {1, 0};
  main.BackUpFilesFromMaster(false);
  QStringList expected = {"plu.dbe", "Libro de Deudas.mdb", "Notas.mdb", "Faltantes.mdb",
                          QString::fromUtf8("Organizador Telefónico.mdb"), "To_Do.dbe", "Proveedores.mdb", "Cli.mdb",
                          "Banner.txt", "Mensajes.txt", "Rubr.dbe", "Dpt.dbe", "BestSeller.dbe", "KeybProf.dbe",
                          "PluSales.mdb", "Cuentas.mdb", "Banner.dbe", QString::fromUtf8("Ventas por artículo.mdb"),
                          "PluLog.mdb", "Recordatorios.mdb"};
  expected.sort();
  EXPECT_EQ(localFiles(), expected) << "no fiscal database on a station whose printer is its own; never Pagos.mdb";

  FS.PrinterKind = {1, 2};  // the printer of another station
  main.BackUpFilesFromMaster(false);
  for (const char* fiscal :
       {"Comprobantes.mdb", "Cinta Testigo.mdb", "Diario.mdb", "Venta por Departamentos.mdb", "Registro Histórico.mdb"})
    EXPECT_EQ(TestEnvironment::readDataFile(QString::fromUtf8(fiscal)), fiscal);
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Pagos.mdb")));
}

TEST_F(FromMaster, AFileIsCopiedOnlyWhenItsTimeDiffers) {
  write(master("Cuentas.mdb"), "MAESTRO");
  main.BackUpFilesFromMaster(false);
  // Keeping the time is what lets the next run recognise the file as unchanged.
  EXPECT_EQ(QFileInfo(TestEnvironment::localDataFile("Cuentas.mdb")).lastModified(),
            QFileInfo(master("Cuentas.mdb")).lastModified())
      << "the copy keeps the master's time";

  TestEnvironment::writeDataFile("Cuentas.mdb", "LOCAL");
  // Different contents under an equal time: if the file were compared by contents, "LOCAL" would
  // be overwritten.
  setTime(TestEnvironment::localDataFile("Cuentas.mdb"), QFileInfo(master("Cuentas.mdb")).lastModified());
  main.BackUpFilesFromMaster(false);
  EXPECT_EQ(TestEnvironment::readDataFile("Cuentas.mdb"), "LOCAL") << "same time: not copied";

  // This time is older than that of the files just written, so what counts is that the times
  // differ, not that the master's is newer.
  setTime(master("Cuentas.mdb"), QDateTime(QDate(2024, 3, 4), QTime(9, 0)));
  main.BackUpFilesFromMaster(false);
  EXPECT_EQ(TestEnvironment::readDataFile("Cuentas.mdb"), "MAESTRO");
}

TEST_F(FromMaster, TheArticleFileIsCopiedEveryTimeAndAFailedCopyMarksItChanged) {
  M1.CentralFiles[0] = "Si";
  write(master("plu.dbe"), "MAESTRO");
  // Set beforehand so that the false below can come only from the successful copy.
  M1.PluChanged = true;
  main.BackUpFilesFromMaster(false);
  EXPECT_FALSE(M1.PluChanged);
  TestEnvironment::writeDataFile("plu.dbe", "LOCAL");
  // Equal times would spare any ordinary file, as the test before shows with Cuentas.mdb; the
  // article file is copied regardless.
  setTime(TestEnvironment::localDataFile("plu.dbe"), QFileInfo(master("plu.dbe")).lastModified());
  main.BackUpFilesFromMaster(false);
  EXPECT_EQ(TestEnvironment::readDataFile("plu.dbe"), "MAESTRO");

  // Without its source the copy fails. The flag goes up, while the article file from the earlier
  // copy remains usable.
  QFile::remove(master("plu.dbe"));
  main.BackUpFilesFromMaster(false);
  EXPECT_TRUE(M1.PluChanged);
  EXPECT_EQ(TestEnvironment::readDataFile("plu.dbe"), "MAESTRO") << "the local copy is left as it was";
}

TEST_F(FromMaster, TheStartUpShowsItsProgressAndTheHourlyRunNone) {
  const QString base = QString::fromUtf8("Copiando archivos desde máster");
  QStringList expected;
  // The master's folder has no files in this test, so the percentages mark stages of the run and
  // do not depend on anything being copied.
  for (const char* percent : {" [5%]", " [25%]", " [40%]", " [60%]", " [70%]", " [80%]", " [100%]"})
    expected << base + percent;
  EXPECT_EQ(statusesOf(base, [&] { main.BackUpFilesFromMaster(true); }), expected);
  EXPECT_TRUE(statusesOf(base, [&] { main.BackUpFilesFromMaster(false); }).isEmpty());
}

// ---- Fecha.inf readers ------------------------------------------------------------------

struct FechaCase {
  // Counted from Sunday as 1, so 2 is Monday. Values outside 1 to 7 wrap round by seven: 0 gives
  // Saturday and -5 gives Monday.
  int16_t weekday;
  const char* folder;  // where a Fecha.inf is written, none when empty
  // Raw bytes as they lie in the file, where an accent is one byte; the expected line is UTF-8.
  QByteArray contents;
  const char* line;
};

class FechaInf : public BackupsTest, public ::testing::WithParamInterface<FechaCase> {};

TEST_P(FechaInf, AWeekdayBackupIsNamedByItsDateLineOrQuestionMarks) {
  const FechaCase& c = GetParam();
  // An empty folder name skips the write, which gives the case of a missing file. A named folder
  // with empty contents gives that of an empty one.
  if (*c.folder) write(local(kBackups + "/" + QString::fromUtf8(c.folder) + "/Fecha.inf"), c.contents);
  EXPECT_EQ(main.GetFechaInf(c.weekday), QString::fromUtf8(c.line));
}

// The first case has a second line that must not be returned. A missing and an empty file give the
// same answer, the weekday's name with question marks for the date. The backslashes keep sequences
// such as two question marks and a dash from being read as trigraphs.
INSTANTIATE_TEST_SUITE_P(
    Lines, FechaInf,
    ::testing::Values(FechaCase{2, "Lunes", "Lunes 04-Mar-2024 10:20\r\nresto\r\n", "Lunes 04-Mar-2024 10:20"},
                      FechaCase{4, "Miércoles", "Mi\xe9rcoles 28-Feb-2024 08:00\r\n", "Miércoles 28-Feb-2024 08:00"},
                      FechaCase{3, "", "", "Martes ?\?-?\?\?-?\?\?\? ?\?:?\?"},
                      FechaCase{3, "Martes", "", "Martes ?\?-?\?\?-?\?\?\? ?\?:?\?"},
                      FechaCase{0, "", "", "Sábado ?\?-?\?\?-?\?\?\? ?\?:?\?"},
                      FechaCase{-5, "Lunes", "Lunes 26-Feb-2024 09:00\r\n", "Lunes 26-Feb-2024 09:00"}));

TEST_F(BackupsTest, TheHourlyCopysLineIsQuestionMarkUntilTheFirstCopy) {
  // Without a file the hourly line is a lone question mark, as there is no weekday to name.
  EXPECT_EQ(main.GetFechaInfH(), "?");
  // The hourly copy has one fixed folder, so its reader takes no weekday.
  write(local(kBackups + "/Hora anterior/Fecha.inf"), "Lunes 04-Mar-2024 09:20\r\n");
  EXPECT_EQ(main.GetFechaInfH(), "Lunes 04-Mar-2024 09:20");
}

}  // namespace
