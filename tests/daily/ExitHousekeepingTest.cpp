// The exit housekeeping of the sales window: the daily-close question and its answers,
// the network close, the shutdown line of the activity log, the closed-till text on the
// display, the jobs each kind of station runs, and the machine's shutdown.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QTcpServer>

#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/Database.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluRecord.h"
#include "core/RecordFile.h"
#include "core/Settings.h"
#include "fiscal/FiscalState.h"
#include "fiscal/SaleRecords.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "support/ArticleFixture.h"
#include "support/NetPeer.h"
#include "support/ProcessEnd.h"
#include "support/SaleWindow.h"

namespace {

// The tests compare this text whole, so its spacing and accents count as much as its words.
const QString kQuestion =
    "No se ha realizado el Resúmen Diario Z1.\n"
    "Desea hacerlo antes de Salir?\n"
    "\n"
    "SI.-              Para ejecutar el Resúmen y Salir.\n"
    "NO.-            Para Salir sin ejecutar el Resúmen.\n"
    "CANCELAR. Para retornar al programa.";
// Used as a filter on the log rows, which carry a station prefix before it and a type after it.
const QString kShutdownLine = "----------- Apagado -----------";
// The sum is 21, so the recorder notes the request as "shutdown 21".
constexpr uint32_t kForcedShutdown = 1 + 4 + 16;  // shut down, forced, forced if hung

// The requests that would act on the machine, in the order they were made.
class RecordingMachine {
 public:
  // Both hooks write into one list, which lets a test check the order of the screen change and the
  // shutdown. The display is reported as 1280x1024, a size different from the 640x480 that the
  // exit asks for.
  RecordingMachine() {
    ModShutDown::SetRecorder(
        [this](uint32_t flags, const QStringList&) { requests << QString("shutdown %1").arg(flags); });
    ModChangeRes::SetDisplay(
        [] { return QSize(1280, 1024); },
        [this](const QSize& size, double) { requests << QString("screen %1x%2").arg(size.width()).arg(size.height()); });
  }
  // The hooks hold a pointer to this object, so they must be removed before it goes.
  ~RecordingMachine() {
    ModShutDown::SetRecorder(nullptr);
    ModChangeRes::SetDisplay(nullptr, nullptr);
  }
  // A copy would remove the hooks of the original when destroyed, and the hooks would still point
  // to the original.
  RecordingMachine(const RecordingMachine&) = delete;
  RecordingMachine& operator=(const RecordingMachine&) = delete;

  QStringList requests;
};

class ExitHousekeeping : public SaleWindowTest {
 protected:
  // Notes the dialog result found when each FrmX1 opens. A value of -1 marks a daily close that
  // runs unattended, and an empty list means that no report was shown.
  void SetUp() override {
    SaleWindowTest::SetUp();
    Modal::SetHandler("FrmX1", [this](QWidget&) { reportsSeen << M1.DialogResult; });
  }

  // A station with sales since its last daily close (or none), loaded and a moment later
  // with its reminder calendars filled, as the running till is.
  void loadStation(bool salesPending = true) {
    set("z1dirty", salesPending ? "Si" : "No");
    // The order matters: z1dirty is set before the load, and the calendars and the archive must be
    // ready before the exit, which otherwise breaks off its housekeeping partway.
    load();
    main.Fill_Calend();
    archiveDocument();
    // Drops the sounds of the load, so that the first one a test sees belongs to the exit.
    sounds.clear();
  }

  // The archive of a till that has issued documents (an empty one stops the housekeeping).
  static void archiveDocument() {
    Database archive(TestEnvironment::dataPath() + "Comprobantes.mdb",
                     {"CREATE TABLE IF NOT EXISTS Main (Serial INTEGER PRIMARY KEY AUTOINCREMENT, Fecha TEXT, "
                      "Detalle TEXT, Cli TEXT, Importe TEXT, Data BLOB)"});
    // One row is enough, since trimming fails only on an archive with no rows at all.
    archive.Exec("INSERT INTO Main (Detalle) VALUES ('Tique')");
  }

  static QStringList activityLog() {
    Database log(TestEnvironment::dataPath() + "Actividades.mdb", {}, false);
    // Rows come back in the order they were logged, each as the activity, a bar and its type.
    QStringList rows;
    for (const QSqlRecord& r : log.Select("SELECT Actividad, Tipo FROM Main ORDER BY rowid"))
      rows << r.value(0).toString() + " | " + r.value(1).toString();
    return rows;
  }
  static bool shutdownLogged() {
    // The file is checked first, so a till that has logged nothing gives false without a query on
    // a missing log.
    return QFile::exists(TestEnvironment::localDataFile("Actividades.mdb")) &&
           !activityLog().filter(kShutdownLine).isEmpty();
  }
  // The default "(none)" tells a setting that was never stored from one stored empty.
  static QString setting(const QString& key) { return MODULE1::GetSett(key, "(none)"); }
  QString sound(int n) const { return M1.DataPath + M1.SoundFiles[n]; }

  // An audit-tape line of 20 days ago, which the exit of a station with its own printer purges.
  static void oldTapeLine() {
    // Twenty days is past the 14 days the audit tape keeps by default, so a purge that runs must
    // delete this line.
    Database tape(TestEnvironment::dataPath() + "Cinta Testigo.mdb", SaleRecords::kCintaTestigoSchema);
    tape.Exec("INSERT INTO Main (Linea, Fecha) VALUES ('vieja', ?)",
              {SaleRecords::MomentValue(Clock::Now().addDays(-20))});
  }
  static int tapeLines() {
    Database tape(TestEnvironment::dataPath() + "Cinta Testigo.mdb", {}, false);
    // Counts only the line planted by oldTapeLine, so whatever the load or the exit adds to the
    // tape does not matter.
    return tape.Select("SELECT * FROM Main WHERE Linea = 'vieja'").size();
  }

  QList<int16_t> reportsSeen;
  // Being a member, it is in place before SetUp loads anything, so no request of a test can reach
  // the real machine or screen.
  RecordingMachine machine;
};

// ---- The daily-close question ------------------------------------------------------------

struct AnswerCase {
  const char* name;
  int answer;
  bool exits;
  bool closes;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class DailyCloseQuestion : public ExitHousekeeping, public ::testing::WithParamInterface<AnswerCase> {};

// Yes closes the day and leaves, No leaves without closing, and Cancel does neither. The checks
// after the call follow from those two flags.
TEST_P(DailyCloseQuestion, TheAnswerDecides) {
  const AnswerCase& c = GetParam();
  loadStation();
  prompts().expectMsgBox(kQuestion, c.answer);
  EXPECT_EQ(main.CloseSystem(), c.exits);
  // Asserted, because the lines below index the first message.
  ASSERT_EQ(prompts().shown().size(), 1);
  EXPECT_EQ(prompts().shown()[0].text, kQuestion);
  EXPECT_EQ(prompts().shown()[0].style, vbQuestion | vbYesNoCancel);
  EXPECT_EQ(prompts().shown()[0].title, "Vendal");
  // value(0) gives an empty string when no sound was played, so a silent exit fails the check
  // instead of crashing it.
  EXPECT_EQ(sounds.value(0), sound(7)) << "the curtain comes down with the exit sound";
  EXPECT_EQ(reportsSeen, c.closes ? QList<int16_t>{-1} : QList<int16_t>{}) << "an unattended daily close";
  // The date is the fixture's day; the setting stays unstored unless the close has run.
  EXPECT_EQ(setting("LastZ1Exec"), c.closes ? "04/03/2024" : "(none)");
  EXPECT_EQ(shutdownLogged(), c.exits);
  EXPECT_EQ(main.PctCortina->isVisible(), c.exits) << "the curtain stays down while the till ends";
}

INSTANTIATE_TEST_SUITE_P(Answers, DailyCloseQuestion,
                         ::testing::Values(AnswerCase{"Si", vbYes, true, true}, AnswerCase{"No", vbNo, true, false},
                                           AnswerCase{"Cancelar", vbCancel, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Z1_Disabled makes the daily close refuse with a message of its own. Two boxes are therefore
// answered in turn, and the refusal does not hold back the exit or its log line.
TEST_F(ExitHousekeeping, YesGoesOnEvenWhenTheDailyCloseRefuses) {
  set("Z1_Disabled", "Si");
  loadStation();
  prompts().expectMsgBox(kQuestion, vbYes);
  prompts().expectMsgBox("No se puede ejecutar el resúmen Z1", vbOK);
  EXPECT_TRUE(main.CloseSystem());
  EXPECT_TRUE(shutdownLogged());
}

struct QuietCase {
  const char* name;
  bool salesPending;
  QString messages;
};

void PrintTo(const QuietCase& c, std::ostream* os) { *os << c.name; }

class NoQuestion : public ExitHousekeeping, public ::testing::WithParamInterface<QuietCase> {};

// Two separate reasons keep the question away: no sales are pending, or sales are pending but
// messages are turned off. In the second case no daily close runs either, as the empty report list
// shows.
TEST_P(NoQuestion, TheExitRunsStraightThrough) {
  set("mostrarmensajes", GetParam().messages);
  loadStation(GetParam().salesPending);
  EXPECT_TRUE(main.CloseSystem());
  EXPECT_TRUE(prompts().shown().isEmpty());
  EXPECT_TRUE(shutdownLogged());
  EXPECT_TRUE(reportsSeen.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, NoQuestion,
                         ::testing::Values(QuietCase{"NoSalesSinceTheLastClose", false, "Si"},
                                           QuietCase{"MessagesOff", true, "No"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExitHousekeeping, CancelLeavesEverythingAsItWas) {
  loadStation();
  // An open sale with one line, which the cancelled exit must not lose. Linea is then 2.
  sell("5678");
  RawStation station;
  ASSERT_TRUE(station.DialMaster(NetPeer::StationAddress(), "Caja 2"));
  ASSERT_TRUE(station.WaitFor("NewNetCl"));
  // Drops what the station received while registering, so that only words sent from here on are
  // judged.
  station.records.clear();
  main.ShutDownOnExit = true;  // the exit came from "Cerrar el Sistema"
  // The value before the attempt is kept for comparison, since the cancelled exit must leave it
  // unchanged.
  const QString run = setting("Run");
  prompts().expectMsgBox(kQuestion, vbCancel);
  EXPECT_FALSE(main.CloseSystem());

  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(Vb::Trim(cell(1, 0)), "5678");
  EXPECT_TRUE(main.TcpNetListener->isListening());
  // A marker. Words arrive in the order they were sent, so once this one is in, a CloseSys sent
  // earlier would be there too. Its absence is thus shown without waiting for a timeout.
  main.CommandToNet("Flushed");
  ASSERT_TRUE(station.WaitFor("Flushed"));
  EXPECT_FALSE(station.Words().contains("CloseSys"));
  EXPECT_FALSE(shutdownLogged());
  EXPECT_EQ(setting("Run"), run);
  EXPECT_TRUE(main.PctCortina->isHidden());
  EXPECT_NE(main.cursor().shape(), Qt::WaitCursor);
  EXPECT_TRUE(machine.requests.isEmpty());
  EXPECT_TRUE(main.ShutDownOnExit) << "a later exit still closes the system";

  // The cancelled exit must leave the window able to run a whole exit afterwards, shutdown
  // included.
  prompts().expectMsgBox(kQuestion, vbNo);
  EXPECT_TRUE(main.CloseSystem()) << "the next exit asks again";
  // When the housekeeping runs to its end, the screen is switched first and the shutdown is
  // requested after it.
  EXPECT_EQ(machine.requests, (QStringList{"screen 640x480", QString("shutdown %1").arg(kForcedShutdown)}));
}

// ---- The network ---------------------------------------------------------------------------

TEST_F(ExitHousekeeping, AMasterClosingTheSystemClosesItsStationsFirst) {
  loadStation(false);
  RawStation station;
  ASSERT_TRUE(station.DialMaster(NetPeer::StationAddress(), "Caja 2"));
  ASSERT_TRUE(station.WaitFor("NewNetCl"));
  station.records.clear();
  main.ShutDownOnExit = true;
  EXPECT_TRUE(main.CloseSystem());
  // Asserted, so that the first record can be read below. The list was cleared after registering,
  // hence that record is the first word the exit sent.
  ASSERT_TRUE(station.WaitFor("CloseSys"));
  EXPECT_EQ(station.records[0].sender, M1.StationName);
  EXPECT_EQ(station.records[0].param, "");
  EXPECT_EQ(machine.requests, (QStringList{"screen 640x480", QString("shutdown %1").arg(kForcedShutdown)}));
}

TEST_F(ExitHousekeeping, AMasterLeavingAloneClosesOnlyItsListener) {
  loadStation(false);
  RawStation station;
  ASSERT_TRUE(station.DialMaster(NetPeer::StationAddress(), "Caja 2"));
  ASSERT_TRUE(station.WaitFor("NewNetCl"));
  station.records.clear();
  EXPECT_TRUE(main.CloseSystem());
  // Only new connections are refused from now on. The marker sent next proves that the existing
  // link still carries words.
  EXPECT_FALSE(main.TcpNetListener->isListening());
  main.CommandToNet("Flushed");
  ASSERT_TRUE(station.WaitFor("Flushed")) << "the stations stay connected";
  EXPECT_FALSE(station.Words().contains("CloseSys"));
  EXPECT_TRUE(machine.requests.isEmpty()) << "the machine is shut down only when the system closes";
}

TEST_F(ExitHousekeeping, ASlaveNeverSendsCloseSys) {
  RawStation master;
  // The master has to listen before the slave loads, because the slave registers with it during
  // the load.
  ASSERT_TRUE(master.ListenAsMaster(NetPeer::StationAddress()));
  set("MasterSlave", "2");
  set("MiNombre", "Caja 2");
  set("ServidorRemoto", NetPeer::StationAddress());
  set("Vdl_Path_R", "\\\\MASTER\\Vendal\\vendal.exe");
  // The master's shared folder, with the files a slave's load reads there.
  for (const auto& [name, bytes] :
       {std::pair{"Dpt.dbe", QByteArray(52 * 30, '\0')}, std::pair{"Codebar.dbp", QByteArray()}}) {
    // These files must exist in the share before loadStation below, since the load reads them.
    QFile file(TestEnvironment::localShareDir("MASTER") + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  loadStation(false);
  ASSERT_TRUE(master.WaitFor("Register"));
  // Without this check a till that came up as a master would make the rest of the test
  // meaningless.
  ASSERT_EQ(M1.StationMode, 2);
  main.ShutDownOnExit = true;
  EXPECT_TRUE(main.CloseSystem());
  // Waits until the link has ended. Nothing more can arrive over it then, so the check for
  // CloseSys needs no marker word.
  EXPECT_TRUE(NetPeer::PumpUntil([&] { return master.Links() == 0; })) << "the slave let go of its link";
  EXPECT_FALSE(master.Words().contains("CloseSys"));
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("BestSeller.dbe"))) << "only a master keeps statistics";
  // The same two requests as on a master: a slave that closes the system shuts down its own
  // machine.
  EXPECT_EQ(machine.requests.size(), 2);
}

// ---- The log, the display, the setting Run ----------------------------------------------------

TEST_F(ExitHousekeeping, TheShutdownIsLoggedEvenWithActivitiesOff) {
  set("RegistrarActividades", "No");
  loadStation(false);
  EXPECT_TRUE(main.CloseSystem());
  // The comparison is with a list of one row, so the line must be logged exactly once, with type
  // 0, although activities are turned off.
  EXPECT_EQ(activityLog().filter(kShutdownLine), QStringList{"PV0-?? " + kShutdownLine + " | 0"});
  EXPECT_EQ(setting("Run"), "No");
  EXPECT_NE(main.cursor().shape(), Qt::WaitCursor);
}

TEST_F(ExitHousekeeping, TheDisplayShowsTheTillClosed) {
  set("z1dirty", "No");
  // Takes the place of loadStation, which has no display, so the preparations around it are
  // repeated here.
  loadWithDisplay();
  main.Fill_Calend();
  archiveDocument();
  EXPECT_TRUE(main.CloseSystem());
  // The padding is part of the expected text: it places the two words on the two lines of the
  // display.
  EXPECT_EQ(printer()->DisplayLine(0), "      CAJA");
  EXPECT_EQ(printer()->DisplayLine(1), "CERRADA    ");
}

// ---- The jobs of each station -----------------------------------------------------------------

TEST_F(ExitHousekeeping, AMasterRebuildsTheBestSellersWhenDue) {
  loadStation(false);
  // No BestSellerDate was ever stored, so the first exit of this master finds the rebuild due. The
  // date stored afterwards is the fixture's clock.
  EXPECT_TRUE(main.CloseSystem());
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("BestSeller.dbe")));
  EXPECT_EQ(setting("BestSellerDate"), "04/03/2024 10:20:30");
}

// An operation's journal waiting for the next start when the master closes: the
// best-sellers rebuild due at the close leaves it alone and the period open, and the next
// start finishes the waiting operation.
TEST_F(ExitHousekeeping, TheBestSellersRebuildLeavesAWaitingJournalAlone) {
  loadStation(false);
  // The child dies once the journal is written. That leaves a price change recorded in full but
  // not finished, exactly what a start would have to complete.
  ProcessEnd::InChild([] {
    BulkWrite bulk("el cambio de precios del grupo 7");
    RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
    PluRecord article = ArticleFixture::Article(4321);
    article.Precio = 2.5f;
    // The Put is made while the BulkWrite exists, so it becomes part of the journalled operation.
    // Record 2 is the first article.
    plu.Put(2, article.ToBytes());
    ProcessEnd::AtBulkStep("journal");
    bulk.Commit();
  });
  const QByteArray journal = TestEnvironment::readDataFile(BulkJournal::FileName());
  // An empty journal would let the comparison after the exit pass without proving anything.
  ASSERT_FALSE(journal.isEmpty());
  // The exit still succeeds. The rebuild gives way to the waiting operation, and because the
  // period stays open a later exit can do it.
  EXPECT_TRUE(main.CloseSystem());
  EXPECT_EQ(TestEnvironment::readDataFile(BulkJournal::FileName()), journal);
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("BestSeller.dbe")));
  EXPECT_EQ(setting("BestSellerDate"), "(none)") << "the period stays open";

  const std::optional<BulkJournal::Pending> pending = BulkJournal::FinishPending({});
  ASSERT_TRUE(pending && pending->finished);
  // Both the code and the price come from the child's record, so the whole record was written and
  // not just a field of it.
  EXPECT_EQ(ArticleFixture::RecordOf("Plu.dbe", 2).Codigo, ArticleFixture::Code(4321));
  EXPECT_FLOAT_EQ(ArticleFixture::RecordOf("Plu.dbe", 2).Precio, 2.5f);
}

// The audit tape, the register, the department history and the archive belong to the
// station that owns the printer.
class PrinterRoute : public ExitHousekeeping, public ::testing::WithParamInterface<int16_t> {};

TEST_P(PrinterRoute, OnlyAStationWithItsOwnPrinterPurgesTheAuditTape) {
  const int16_t share = GetParam();
  loadStation(false);
  oldTapeLine();
  // Set after the load, so that the value under test is the one the exit reads.
  FS.PrinterKind[1] = share;
  EXPECT_TRUE(main.CloseSystem());
  // With 0 the old line is purged, while with 1 it stays. The shutdown is logged either way.
  EXPECT_EQ(tapeLines(), share > 0 ? 1 : 0);
  EXPECT_TRUE(shutdownLogged());
}

INSTANTIATE_TEST_SUITE_P(Shares, PrinterRoute, ::testing::Values(int16_t{0}, int16_t{1}));

// Two tests below use the same file as a sign of how far the housekeeping got: if it is still
// there, the steps that would remove it did not run.
TEST_F(ExitHousekeeping, TheSettingsTransferIsRemoved) {
  loadStation(false);
  TestEnvironment::writeDataFile("Settings.dbp", "PrinterId=1|");
  EXPECT_TRUE(main.CloseSystem());
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Settings.dbp")));
}

// ---- Failures end the housekeeping, never the exit ------------------------------------------------

TEST_F(ExitHousekeeping, RemindersNotOpenYetSkipEveryJobAfterThem) {
  deferredStartupWork = false;  // the first key-timer tick is this test's to run
  set("z1dirty", "No");
  load();  // the calendars are filled a moment after the load
  TestEnvironment::writeDataFile("Settings.dbp", "PrinterId=1|");
  EXPECT_TRUE(main.CloseSystem());
  EXPECT_TRUE(shutdownLogged());
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("BestSeller.dbe")));
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("Settings.dbp")));
  EXPECT_EQ(main.cursor().shape(), Qt::WaitCursor) << "the pointer is not reset after a failure";
}

// A debt book held by another station stops the housekeeping at its compaction; the
// machine is still shut down, and the screen is switched after that request.
TEST_F(ExitHousekeeping, ADebtBookHeldElsewhereStopsTheHousekeepingButTheSystemStillCloses) {
  loadStation(false);
  TestEnvironment::writeDataFile("Settings.dbp", "PrinterId=1|");
  // A short wait makes the locked database fail quickly. The setting is shared, so it is put back
  // to 3000 below.
  Database::SetBusyTimeout(50);
  Database debtBook(TestEnvironment::dataPath() + "Libro de Deudas.mdb", {"CREATE TABLE IF NOT EXISTS Main (x)"});
  // An exclusive transaction keeps every other connection from writing, as another station using
  // the book would.
  debtBook.Exec("BEGIN EXCLUSIVE");
  main.ShutDownOnExit = true;
  EXPECT_TRUE(main.CloseSystem());
  // Released before the checks, so that a failing one cannot leave the book locked.
  debtBook.Exec("ROLLBACK");
  Database::SetBusyTimeout(3000);
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("Settings.dbp"))) << "the steps after it did not run";
  EXPECT_EQ(machine.requests, (QStringList{QString("shutdown %1").arg(kForcedShutdown), "screen 640x480"}));
}

}  // namespace
