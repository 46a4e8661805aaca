/*
 * Starts the sales window on data folders prepared in different states and checks what the start
 * leaves on disk, in the settings and on the window. A test first writes its files and settings
 * and queues the answers to expected prompts, and only then calls Form_Load, which acts on them
 * all. A start that gives up shows as a Process::ProcessEnded thrown out of Form_Load. Audit tapes
 * are afterwards read through a separate SQLite connection, so that the checks do not lean on the
 * window's own data controls.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "StartupFixture.h"
#include "core/DataControl.h"
#include "core/OpenFiles.h"
#include "fiscal/FiscalState.h"

namespace {

const QString kTape = QStringLiteral("Cinta Testigo.mdb");
const QString kYesterdaysTape = QStringLiteral("Copias de Seguridad/Martes/Cinta testigo.mdb");
// An SQLite file starts with a fixed header, so these 2600 bytes of text (26 repeated 100 times)
// cannot be taken for a database.
const QByteArray kDamaged = QByteArray("this is no database at all").repeated(100);

// `work` on an audit tape through a connection of the test's own, as another station's.
template <typename Work>
void onOwnConnection(const QString& localFile, Work work) {
  {
    // The inner block destroys the query and the connection object before removeDatabase runs; Qt
    // warns of a connection still in use, and its queries stop working, when either outlives the
    // removal.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("own-connection"));
    db.setDatabaseName(localFile);
    QSqlQuery query(db);
    // When the tape does not open, `work` is not run, so a caller must start its result at the
    // value that means failure.
    if (db.open()) work(query);
  }
  QSqlDatabase::removeDatabase(QStringLiteral("own-connection"));
}

// The lines of an audit tape.
QStringList tapeLines(const QString& localFile) {
  // Stays empty when the tape cannot be opened or has no Main table, just as for a tape without
  // lines.
  QStringList lines;
  onOwnConnection(localFile, [&](QSqlQuery& query) {
    if (query.exec(QStringLiteral("SELECT Linea FROM Main ORDER BY Indice")))
      while (query.next()) lines << query.value(0).toString();
  });
  return lines;
}

// A station whose one-time migrations of older versions are done.
class StartupFiles : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    set("RunOnceId", "42");
  }
  // A sound tape of today's line whose register cannot be read.
  static void writeTapeWithoutItsRegister() {
    {
      // SQLite accepts a view on a table that does not exist and fails only when the view is read.
      // The file is therefore a valid database with a readable Main, and only ListaDocs gives an
      // error.
      Database tape(M1.DataPath + kTape, {"CREATE TABLE Main (Linea TEXT, Indice INTEGER PRIMARY KEY, Fecha TEXT)",
                                          "CREATE VIEW ListaDocs AS SELECT * FROM Gone"});
      tape.Exec("INSERT INTO Main (Linea) VALUES ('HOY')");
    }
    // Comes after the block that destroys `tape`, so that no object of this function still uses a
    // connection when they are closed.
    Database::CloseAll();
  }
};

// ---- The day's totals and the receipt number

TEST_F(StartupFiles, TheFiscalPrintersNextReceiptNumberIsWrittenIntoTheDaysTotals) {
  // The emulated printer has issued receipt 56, so the next number, which the start must take
  // over, is 57.
  write(local("EmuladorFiscal.dat"), "UltimoTique=56\r\n");
  printer();
  set("PrinterId", "1");
  // Must precede Form_Load, which opens the connection window while it runs.
  connectAtOnce();
  main.Form_Load();
  // The number is the first field of the record, four bytes with the lowest first: 57 is 0x39,
  // hence 39 00 00 00.
  EXPECT_EQ(TestEnvironment::readDataFile("Diario.dbe").left(4), QByteArray::fromHex("39000000"));
  EXPECT_EQ(TestEnvironment::readDataFile("Diario.dbe").size(), 1908);
  EXPECT_EQ(M1.DiarioRec.NumeroComprobante, 57);
  EXPECT_EQ(main.Lbl[1]->text(), "Tkt.# 00000057");
  // Stops the test when no function is set, because the next line calls it.
  ASSERT_TRUE(FS.NumeroComprobante);
  EXPECT_EQ(FS.NumeroComprobante(), 57);
}

// No file is written beforehand, so the files found afterwards were made by the load itself, and
// the receipt number starts at 0.
TEST_F(StartupFiles, ANewStationGetsItsDaysTotalsAndScaleCountersFiles) {
  main.Form_Load();
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("Personal2.dbe")));
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("Diario.dbe")));
  EXPECT_EQ(M1.DiarioRec.NumeroComprobante, 0);
  EXPECT_EQ(main.Lbl[1]->text(), "Tkt.# 00000000");
  for (int file : {1, 2, 4}) EXPECT_TRUE(OpenFiles::IsOpen(file)) << file;
  // These lengths are the layout of the files on disk. Number 1 is the article file, and number 2
  // has the 1908 bytes that Diario.dbe takes as a single record.
  EXPECT_EQ(OpenFiles::Get(1).RecordLength(), 289);
  EXPECT_EQ(OpenFiles::Get(2).RecordLength(), 1908);
  EXPECT_EQ(OpenFiles::Get(4).RecordLength(), 10);
}

// One printer kind as its setting stores it, and whether the connection window needs a handler
// during the start.
struct StoredNumberCase {
  const char* printerId;
  bool connectionWindow;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Failures then name the printer id instead of the struct's raw bytes.
void PrintTo(const StoredNumberCase& c, std::ostream* os) { *os << c.printerId; }

class StartupStoredNumber : public StartupFiles, public ::testing::WithParamInterface<StoredNumberCase> {};

// Printers that keep no receipt counter answer 0: the station's own number goes on.
TEST_P(StartupStoredNumber, APrinterWithoutACounterKeepsTheStoredNumber) {
  DiarioRecord day;
  day.NumeroComprobante = 1234;
  // A second field with a value of its own shows that the rest of the record survives the start,
  // not just the receipt number.
  day.GranTotal = Vb::Currency::fromDouble(10.5);
  TestEnvironment::writeDataFile("Diario.dbe", day.ToBytes());
  set("PrinterId", GetParam().printerId);
  if (GetParam().connectionWindow) connectAtOnce();
  main.Form_Load();
  EXPECT_EQ(FS.PrinterKind[0], QString(GetParam().printerId).toShort());
  // Compares the whole file, so a start that rewrote any field of the day's totals would fail
  // here.
  EXPECT_EQ(TestEnvironment::readDataFile("Diario.dbe"), day.ToBytes());
  EXPECT_EQ(M1.DiarioRec.NumeroComprobante, 1234);
  EXPECT_EQ(M1.DiarioRec.GranTotal, Vb::Currency::fromDouble(10.5));
  EXPECT_EQ(main.Lbl[1]->text(), "Tkt.# 00001234");
}

// Of these kinds only "3" gets the connection window's handler; "7" and "0" start without one.
INSTANTIATE_TEST_SUITE_P(Kinds, StartupStoredNumber,
                         ::testing::Values(StoredNumberCase{"3", true}, StoredNumberCase{"7", false},
                                           StoredNumberCase{"0", false}));

// ---- The audit tape

TEST_F(StartupFiles, ANewInstallationGetsItsAuditTapeBound) {
  main.Form_Load();
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile(kTape)));
  // The data controls keep the path in the till's own form, while the file itself is looked up
  // under the test's local data folder.
  EXPECT_EQ(main.DataZ1->DatabaseName, "c:\\vendal\\Cinta Testigo.mdb");
  EXPECT_EQ(main.DataZ1b->DatabaseName, "c:\\vendal\\Cinta Testigo.mdb");
  EXPECT_EQ(main.DataZ1->RecordSource, "Main");
  EXPECT_EQ(main.DataZ1b->RecordSource, "ListaDocs");
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  EXPECT_TRUE(QFileInfo(local("Copias de Seguridad/Movimientos en Cta.Cte")).isDir());
}

// The start binds the tape and its register without keeping a row of them: what the
// bindings give is read when asked, and the tape is left free for another station's
// writing (which a read left open would lock out).
TEST_F(StartupFiles, TheStartKeepsNoRowOfTheTape) {
  writeTape(M1.DataPath + kTape, "P.V.0001  -  No.T.00000012");
  main.Form_Load();
  // Stays false when the connection does not open or when one of the three statements fails, as it
  // would against a tape that is still locked.
  bool written = false;
  onOwnConnection(local(kTape), [&](QSqlQuery& query) {
    written = query.exec("DELETE FROM Main") &&
              query.exec("INSERT INTO Main (Linea) VALUES ('P.V.0001  -  No.T.00000013')") &&
              query.exec("INSERT INTO ListaDocs (Numero) VALUES (13)");
  });
  ASSERT_TRUE(written);
  // The tape held number 12 during the load and holds 13 now. Getting 13 proves that the rows are
  // read at this call and were not kept from the start.
  const QList<QSqlRecord> lines = main.DataZ1->Recordset();
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(lines[0].value(0).toString(), "P.V.0001  -  No.T.00000013");
  const QList<QSqlRecord> documents = main.DataZ1b->Recordset();
  ASSERT_EQ(documents.size(), 1);
  EXPECT_EQ(documents[0].value("Numero").toInt(), 13);
}

// A damaged tape is dealt with as any damaged database of the till: kept aside, told, and
// its backup copy offered; the till binds the tape it is left with and goes on.
TEST_F(StartupFiles, ADamagedTapeIsKeptAsideAndYesterdaysCopyOffered) {
  // The clock stands at Wednesday 6 March 2024, 09:05. That moment goes into the name of the file
  // kept aside, and it makes "Martes" the folder of yesterday's copy.
  write(local(kTape), kDamaged);
  writeTape(M1.DataPath + "Copias de Seguridad\\Martes\\Cinta Testigo.mdb", "AYER");
  prompts().expectMsgBox(QString::fromUtf8("El archivo Cinta Testigo.mdb (c:\\vendal\\Cinta Testigo.mdb) tiene valores "
                                           "que Vendal nunca escribe: no se lo puede usar. Se lo guardó aparte como "
                                           "\"Cinta Testigo dañado 2024-03-06 09.05.00.mdb\"."),
                         vbYes);
  main.Form_Load();
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty()) << "no restart";
  EXPECT_EQ(read(local(QString::fromUtf8("Cinta Testigo dañado 2024-03-06 09.05.00.mdb"))), kDamaged);
  // "AYER" is on the backup only, so finding it on the live tape shows that the accepted copy took
  // its place.
  EXPECT_EQ(tapeLines(local(kTape)), QStringList{"AYER"}) << "yesterday's copy, copied as a database";
  EXPECT_EQ(main.DataZ1->DatabaseName, "c:\\vendal\\Cinta Testigo.mdb");
  EXPECT_EQ(prompts().shown()[0].style, vbYesNo | vbExclamation);
}

// With no backup in the folder there is nothing to offer: the start tells of the new database,
// keeps the damaged bytes under the dated name and binds a tape without lines.
TEST_F(StartupFiles, ADamagedTapeWithoutACopyGivesWayToANewOne) {
  write(local(kTape), kDamaged);
  prompts().expectMsgBox("No hay una copia de seguridad sana: se comenzará una base de datos nueva, vacía.");
  main.Form_Load();
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  EXPECT_EQ(tapeLines(local(kTape)), QStringList{});
  EXPECT_EQ(main.DataZ1->DatabaseName, "c:\\vendal\\Cinta Testigo.mdb");
  EXPECT_EQ(read(local(QString::fromUtf8("Cinta Testigo dañado 2024-03-06 09.05.00.mdb"))), kDamaged);
}

// A tape that is sound but cannot be read now (here its register is broken) is never
// replaced: today's lines are on it.
TEST_F(StartupFiles, ATapeThatIsNotDamagedIsNeverOverwritten) {
  // A sound backup lies ready as well, so the test would notice a start that fell back on it
  // although the tape is not damaged.
  writeTapeWithoutItsRegister();
  writeTape(M1.DataPath + "Copias de Seguridad\\Martes\\Cinta testigo.mdb", "AYER");
  const QByteArray today = read(local(kTape));
  prompts().expectMsgBox("No se puede abrir la Cinta Testigo (c:\\vendal\\Cinta Testigo.mdb)");
  EXPECT_THROW(main.Form_Load(), Process::ProcessEnded);
  // The queued text is only a part of the message; its end, which announces the restart, is
  // checked here.
  EXPECT_TRUE(prompts().shown()[0].text.endsWith(" Vendal se reiniciará."));
  EXPECT_TRUE(restarted());
  EXPECT_EQ(read(local(kTape)), today);
  // The pattern would also match a "dañado" file, so a single entry means that nothing was set
  // aside.
  EXPECT_EQ(QDir(TestEnvironment::localDataDir()).entryList({"Cinta Testigo*"}), QStringList{kTape});
}

// A slave that uses its master's files fails on the tape in the shared folder. Its own tape and
// yesterday's copy are both sound, yet neither may be used or changed, and the master's damaged
// file also stays as it is for the master to deal with.
TEST_F(StartupFiles, TheMastersFailingTapeLeavesTheLocalTapeAlone) {
  set("PrinterShare", "1");
  set("MasterSlave", "2");
  set("Vdl_Path_R", "\\\\MASTER\\Vendal\\vendal.exe");
  write(TestEnvironment::localShareDir("MASTER") + "/" + kTape, kDamaged);
  writeTape(M1.DataPath + kTape, "HOY");
  writeTape(M1.DataPath + "Copias de Seguridad\\Martes\\Cinta testigo.mdb", "AYER");
  const QByteArray local_ = read(local(kTape));
  prompts().expectMsgBox("No se puede abrir la Cinta Testigo (\\\\MASTER\\Vendal\\Cinta Testigo.mdb)");
  EXPECT_THROW(main.Form_Load(), Process::ProcessEnded);
  EXPECT_TRUE(restarted());
  EXPECT_EQ(read(local(kTape)), local_);
  EXPECT_EQ(read(TestEnvironment::localShareDir("MASTER") + "/" + kTape), kDamaged);
}

// "Si" records that the till has already restarted because of the tape. A second failure then goes
// on without it, which keeps a tape that stays unreadable from restarting the till for ever.
TEST_F(StartupFiles, AfterItsOneRestartTheTillRunsOnWithoutTheTape) {
  set("CintaTestigoReinicio", "Si");
  writeTapeWithoutItsRegister();
  const QByteArray today = read(local(kTape));
  prompts().expectMsgBox("Vendal seguirá funcionando sin registrar la Cinta Testigo.");
  main.Form_Load();
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  EXPECT_EQ(statuses.last(), "Listo.");
  EXPECT_TRUE(main.isVisible());
  EXPECT_EQ(read(local(kTape)), today);
  // Both data controls are left unbound, so neither points at the tape that could not be read.
  EXPECT_TRUE(main.DataZ1->DatabaseName.isEmpty());
  EXPECT_TRUE(main.DataZ1b->DatabaseName.isEmpty());
}

// A successful binding puts the mark back to "No". If it stayed at "Si", a later failure would go
// straight to running without the tape instead of trying a restart.
TEST_F(StartupFiles, ATapeBoundAgainAllowsTheNextRestart) {
  set("CintaTestigoReinicio", "Si");
  main.Form_Load();
  EXPECT_EQ(setting("CintaTestigoReinicio"), "No");
}

// ---- The backup of the previous version

TEST_F(StartupFiles, TheFirstStartOfAnInstallationKeepsTheProgramAsTheOldOne) {
  // The text stands in for the program file. The version does not come from it but from the
  // program under test, which is 4.0.
  TestEnvironment::writeDataFile("vendal", "program 4.0");
  main.Form_Load();
  EXPECT_TRUE(statuses.contains(QString::fromUtf8("Guardando copia de seguridad de la versión anterior")));
  EXPECT_EQ(TestEnvironment::readDataFile("Vendal.old"), "program 4.0");
  EXPECT_EQ(setting("VersionExe"), "4.0");
  EXPECT_EQ(setting("VersionExeOld"), "-1");
  EXPECT_TRUE(QFileInfo(local(QString::fromUtf8("Copias de Seguridad/Vendal versión anterior"))).isDir());
  // The folder is made, but it stays without a program because no Vendal.old existed that could be
  // moved into it.
  EXPECT_FALSE(QFile::exists(local(QString::fromUtf8("Copias de Seguridad/Vendal versión anterior/Vendal.exe"))));
}

TEST_F(StartupFiles, ANewerVersionSavesThePreviousProgram) {
  set("VersionExe", "3.9");
  TestEnvironment::writeDataFile("Vendal.old", "program 3.9");
  TestEnvironment::writeDataFile("vendal", "program 4.0");
  main.Form_Load();
  EXPECT_EQ(read(local(QString::fromUtf8("Copias de Seguridad/Vendal versión anterior/Vendal.exe"))), "program 3.9");
  EXPECT_EQ(TestEnvironment::readDataFile("Vendal.old"), "program 4.0");
  EXPECT_EQ(setting("VersionExe"), "4.0");
  EXPECT_EQ(setting("VersionExeOld"), "3.9");
}

TEST_F(StartupFiles, TheVersionBackupIsMadeOncePerVersion) {
  TestEnvironment::writeDataFile("vendal", "first");
  {
    // The first window lives in its own block, so it is destroyed before the second start.
    FrmMain first;
    first.Form_Load();
  }
  // The numbered files are shared by the whole process and outlive the window, so they are closed
  // here for the second load to open them again.
  OpenFiles::CloseAll();
  TestEnvironment::writeDataFile("vendal", "second");
  statuses.clear();
  main.Form_Load();
  // The program file changed but the version did not, so the second start must copy nothing and
  // "first" remains.
  EXPECT_EQ(TestEnvironment::readDataFile("Vendal.old"), "first");
  EXPECT_FALSE(QFile::exists(local(QString::fromUtf8("Copias de Seguridad/Vendal versión anterior/Vendal.exe"))));
  EXPECT_FALSE(statuses.contains(QString::fromUtf8("Guardando copia de seguridad de la versión anterior")));
  EXPECT_EQ(setting("VersionExeOld"), "-1");
}

// ---- The automatic copy at start-up

class StartupAutoCopy : public StartupFiles, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

// A folder under the test's root plays the external device. Everything but the mode is set for a
// copy, so the mode alone decides whether one is made.
TEST_P(StartupAutoCopy, RunsOnlyInItsStartUpMode) {
  const QString usb = TestEnvironment::root() + "/usb/";
  QDir().mkpath(usb);
  set("CopyToDiskSelectedAuto", "Si");
  set("CopyToDiskSelectedAutoMode", GetParam().first);
  set("CopyToDiskSelectedDest", usb);
  set("CopyToDiskSelected", "1");
  TestEnvironment::writeDataFile("To_Do.dbe", "tareas");
  main.Form_Load();
  const bool copied = GetParam().second;
  EXPECT_EQ(QFile::exists(usb + QString::fromUtf8("Archivos Guardados.txt")), copied);
  EXPECT_EQ(statuses.contains(QString::fromUtf8("Realizando Copia Automática a dispositivo externo.")), copied);
  EXPECT_EQ(read(usb + "To_Do.dbe"), copied ? "tareas" : "");
}

// Of the three modes only "0" copies during the start.
INSTANTIATE_TEST_SUITE_P(Modes, StartupAutoCopy,
                         ::testing::Values(std::pair{"0", true}, std::pair{"2", false}, std::pair{"1", false}));

}  // namespace
