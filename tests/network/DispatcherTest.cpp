/*
 * Drives the handling of network records on a slave and on the master, and checks what each word
 * does there and whom it is passed on to. SlaveDispatch has the test play the master, either over
 * a real link or by calling the dispatcher directly; MasterDispatch opens the master with two raw
 * slaves joined to it. Records on one link are handled in order, so tests put a record with a
 * visible effect last and take that effect as proof that the earlier ones are done. Clock, process
 * ends and program starts are recorded instead of carried out.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QFile>

#include "NetFixture.h"
#include "core/ArticleFile.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "core/VbDate.h"
#include "network/NetDispatcher.h"
#include "office/MemoBook.h"
#include "platform/WindowRegistry.h"
#include "platform/SystemTime.h"
#include "support/StartupDoubles.h"
#include "support/TestEnvironment.h"
#include "support/TestNotices.h"

using NetPeer::Record;

namespace {

// The network path of the folder that localShareDir("MASTERPC") provides locally; the two must
// name the same machine for files written there to be found.
const QString kMasterPath = "\\\\MASTERPC\\Vendal\\";

// The file is closed when the function returns, so its bytes are on disk before a record tells the
// station to read it.
void writeMasterFile(const QString& name, const QByteArray& bytes) {
  QFile file(TestEnvironment::localShareDir("MASTERPC") + "/" + name);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A slave named Caja 2 linked to a master played by the test. The central files start out as
// shared, and tests that need otherwise change them afterwards.
class SlaveDispatch : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    M1.MasterPath = kMasterPath;
    M1.CentralFiles.fill("Si");
    TestEnvironment::localShareDir("MASTERPC");
    openSlave(master);
  }

  // Skips the socket and hands over one split record as if link 0 had brought it from the master.
  // The reaction has run when this returns, and a ProcessEnded it throws reaches the test.
  void dispatch(const QString& word, const QString& param = {}) {
    NetDispatcher::Dispatch(main, 0, {word, "Master", param});
  }

  RawStation master;
};

TEST_F(SlaveDispatch, OneReadOfSeveralRecordsIsHandledInOrder) {
  writeMasterFile("Codebar.dbp", "0000000000007,\r\n");
  // ReloadCB stands last because its result, the file's line without its line end, shows that the
  // three records before it were handled.
  master.Send(Record("PluDirty", "Master") + Record("NewNetCl", "Master", "Master;Caja 4") +
              Record("NewNetCl", "Master", "Master;Caja 3") + Record("ReloadCB", "Master"));
  ASSERT_TRUE(NetPeer::PumpUntil([] { return M1.CodeIndex == "0000000000007,"; }));
  EXPECT_TRUE(M1.PluChanged);
  EXPECT_EQ(M1.NetStations, (QStringList{"Master", "Caja 3"})) << "the later list wins";
  EXPECT_TRUE(master.Words().isEmpty()) << "a slave never relays";
}

TEST_F(SlaveDispatch, ARecordSplitOverTwoReadsIsHandledOnceWhole) {
  // Filled beforehand so that its clearing by ClrLNStr shows when the first read has been handled.
  M1.LongNameIndex = "names";
  const QByteArray list = Record("NewNetCl", "Master", "Master;Caja 3");
  // The cut falls inside the parameter: 8 characters of word and 30 of sender make 38, and 7 more
  // take in "Master;". "Caja 3" and the closing "|" come with the second send.
  master.Send(Record("ClrLNStr", "Master") + list.left(45));
  ASSERT_TRUE(NetPeer::PumpUntil([] { return M1.LongNameIndex.isEmpty(); }));
  EXPECT_TRUE(M1.NetStations.isEmpty()) << "half a record is no record";
  master.Send(list.mid(45));
  ASSERT_TRUE(NetPeer::PumpUntil([] { return !M1.NetStations.isEmpty(); }));
  EXPECT_EQ(M1.NetStations, (QStringList{"Master", "Caja 3"}));
}

TEST_F(SlaveDispatch, NewNetClLeavesOutTheStationItself) {
  dispatch("NewNetCl", "Master;Caja 2;Caja 3");
  EXPECT_EQ(M1.NetStations, (QStringList{"Master", "Caja 3"}));
}

// The master registers a long name cut to the sender field's 30 characters, and the
// other stations address the station by that name.
TEST_F(SlaveDispatch, ALongNameIsAnsweredToAsTheOthersKnowIt) {
  M1.StationName = "Caja de la entrada principal norte";  // 34 characters
  // The cut leaves "Caja de la entrada principal n". Both this form and the full name must count
  // as the station's own.
  const QString known = M1.StationName.left(30);
  dispatch("NewNetCl", "Master;" + known + ";Caja 3");
  EXPECT_EQ(M1.NetStations, (QStringList{"Master", "Caja 3"}));
  master.Send(Record("EchoMsg", "Master", known) + Record("EchoMsg", "Master", M1.StationName));
  ASSERT_TRUE(master.WaitFor("EchoAnsw", 2));
  // One character more than the known form matches neither name. The flush closes the list, so a
  // third answer would show up before it.
  dispatch("EchoMsg", known + "x");
  flushTo(master);
  EXPECT_EQ(master.Words(), (QStringList{"EchoAnsw", "EchoAnsw", "Flushed"}));
}

// A refusal of remote control leaves the station's own duties in force.
TEST_F(SlaveDispatch, WithoutRemoteControlTheRemoteWordsAreIgnoredAndTheOthersObeyed) {
  M1.AllowRemoteControl = "No";
  // A value to be left alone: with this and the dialog result below, the test notices a remote
  // word that acted in spite of the refusal.
  M1.ParamStr = "kept";
  MODULE1::OpenPluFile();
  const QDateTime mastersTime(QDate(2026, 12, 10), QTime(14, 37, 20));
  // The refused words and the obeyed ones travel in one send. BlockSlv comes last, so its notice
  // on screen means that the others have been dealt with.
  master.Send(Record("ExecZ1", "Master") + Record("CloseVdl", "Master") + Record("ListRefr", "Master") +
              Record("CloseSys", "Master") +
              Record("SincTime", "Master", QString::number(Vb::ToOADate(mastersTime), 'g', 17)) +
              Record("NewNetCl", "Master", "Master;Caja 3") + Record("BlockSlv", "Master"));
  ASSERT_TRUE(NetPeer::PumpUntil([] { return WindowRegistry::Find("FrmSystemBloq") != nullptr; }));
  EXPECT_EQ(clockSet, QList<QDateTime>{mastersTime});
  EXPECT_EQ(M1.NetStations, (QStringList{"Master", "Caja 3"}));
  // Closed by BlockSlv, which lets go of the article file before the notice comes up.
  EXPECT_FALSE(OpenFiles::IsOpen(MODULE1::kPluFile));
  EXPECT_TRUE(WindowRegistry::Find("FrmSystemBloq")->isVisible());

  EXPECT_TRUE(sound.played().isEmpty());
  EXPECT_EQ(M1.ParamStr, "kept");
  EXPECT_EQ(M1.DialogResult, 0);
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  EXPECT_TRUE(prompts().shown().isEmpty());

  // The update is obeyed even without remote control. Ending the process is replaced by an
  // exception, which is why the dispatch does not return.
  EXPECT_THROW(dispatch("UpdatExe"), Process::ProcessEnded);
  EXPECT_EQ(started, QStringList{"c:\\vendal\\VendalServicio"}) << "the service tool in its update mode";
  EXPECT_EQ(startedArguments, QList<QStringList>{{"6"}});
  EXPECT_EQ(TestEnvironment::processEnds().size(), 1);
}

// The master closes a station remotely: the program, or the whole system.
TEST_F(SlaveDispatch, WithRemoteControlTheMasterClosesTheStation) {
  RecordingShutdown machine;
  M1.AllowRemoteControl = "Si";
  // Unlike an update or a restart, this word returns normally, so the end of the program is read
  // from the recorded list.
  dispatch("CloseVdl");
  ASSERT_EQ(TestEnvironment::processEnds().size(), 1);
  EXPECT_FALSE(TestEnvironment::processEnds()[0].restarted);
  EXPECT_FALSE(main.ShutDownOnExit);
  EXPECT_EQ(MODULE1::GetSett("Run", ""), "No") << "the shutdown of the sales window ran";
  EXPECT_TRUE(machine.requests.isEmpty());

  dispatch("CloseSys");
  // The list goes on from the first close: one end from CloseVdl and one from CloseSys make 2,
  // while the machine's shutdown is asked for by the second alone.
  EXPECT_EQ(TestEnvironment::processEnds().size(), 2);
  EXPECT_TRUE(main.ShutDownOnExit) << "the system closes, not only the program";
  EXPECT_EQ(machine.requests.size(), 1) << "and the machine is shut down";
}

TEST_F(SlaveDispatch, AnUpdateThatCannotStartLeavesTheStationRunning) {
  // A recorder that returns false plays a tool that could not be started. The station must then
  // not end itself, or it would be left closed with no update running.
  Companion::SetRecorder([](const QString&, const QStringList&) { return false; });
  dispatch("UpdatExe");
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  EXPECT_TRUE(prompts().shown().isEmpty());
}

// A memo written for this station opens while the cashier looks at the sales window; on
// any other window it waits for the next start.
TEST_F(SlaveDispatch, AMemoForThisStationOpensOnlyOnTheActiveSalesWindow) {
  Database memos(TestEnvironment::localDataFile("Memos.mdb"), MemoBook::kSchema);
  // The memo exists before the first dispatch, so in the cases where none opens the reason is the
  // active window or the station named, not an empty book.
  memos.Exec("INSERT INTO Main (Texto, Mode) VALUES ('Llamar al proveedor', 0)");
  QWidget other;
  other.show();
  main.show();

  QApplication::setActiveWindow(&other);
  dispatch("SendMemo", "Caja 2");
  EXPECT_TRUE(main.PendingMemos.isEmpty());

  QApplication::setActiveWindow(&main);
  dispatch("SendMemo", "Caja 3");
  EXPECT_TRUE(main.PendingMemos.isEmpty()) << "a memo for another station";
  dispatch("SendMemo", "Caja 2");
  EXPECT_EQ(main.PendingMemos.size(), 1);
}

TEST_F(SlaveDispatch, TheRemindersOfAnotherStationRefillTheCalendars) {
  // Fixes the date so that the day selected in the calendar is known.
  Clock::Fix(QDateTime(QDate(2026, 5, 18), QTime(10, 0)));
  dispatch("Calendar");
  EXPECT_EQ(main.Calendar1[1]->selectedDate(), QDate(2026, 5, 18));
  EXPECT_TRUE(QFile::exists(TestEnvironment::localShareDir("MASTERPC") + "/Recordatorios.mdb")) << "the shop's book";
}

TEST_F(SlaveDispatch, TheMastersTimeIsTakenToTheSecond) {
  const QDateTime mastersTime(QDate(2026, 12, 10), QTime(14, 37, 20));
  // The time travels as a day number with a fraction, about 46366.609259 here. Its 17 digits bring
  // the same double back; with the usual 6 it would read 46366.6, which is 14:24:00, not 14:37:20.
  dispatch("SincTime", QString::number(Vb::ToOADate(mastersTime), 'g', 17));
  ASSERT_EQ(clockSet.size(), 1);
  EXPECT_EQ(clockSet[0], mastersTime);
  EXPECT_EQ(main.Lbl[2]->text(), MODULE1::DateText(QDate(2026, 12, 10)));
  EXPECT_EQ(main.Lbl[0]->text(), "14:37");

  // An empty text, a word and a number with a decimal comma are all refused. The last would be a
  // valid moment with a point, so the separator matters.
  for (const char* notADate : {"", "ayer", "46366,5"}) dispatch("SincTime", notADate);
  EXPECT_EQ(clockSet.size(), 1) << "the clock is never set from a text that is no date value";
}

// A system that does not let the till set its clock: the cashier in the middle of a sale
// is told once, without a box to answer, and every refusal is logged.
TEST_F(SlaveDispatch, AClockTheSystemKeepsIsToldOnceWithoutStoppingTheSale) {
  MODULE1::SaveSett("LogErrors", "Si");
  // Notes each attempt and then reports a refusal, which lets the test count the attempts
  // separately from the notices.
  SystemTime::SetRecorder([this](const QDateTime& moment) {
    clockSet << moment;
    return false;
  });
  M1.EntryBuffer = "12";  // the cashier is typing a code
  const QString mastersTime = QString::number(Vb::ToOADate(QDateTime(QDate(2026, 12, 10), QTime(14, 37))), 'g', 17);
  dispatch("SincTime", mastersTime);
  dispatch("SincTime", mastersTime);
  // The second record is tried again and not skipped after the first refusal; what happens once is
  // the notice, while the log gets a line for each.
  EXPECT_EQ(clockSet.size(), 2);
  EXPECT_TRUE(prompts().shown().isEmpty()) << "no box stops the sale";
  EXPECT_EQ(TestNotices::Shown(), QStringList{"El sistema no permitió poner en hora la computadora."});
  EXPECT_EQ(M1.EntryBuffer, "12");
  // The log is read as Latin-1, one byte to a character, which the accented letter in the message
  // depends on. The empty piece after the last line end is dropped so that the count is that of
  // the lines.
  const QStringList logged = QString::fromLatin1(TestEnvironment::readDataFile("AppVendal.log")).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(logged.size(), 2);
  EXPECT_TRUE(logged[0].endsWith(":SincTime El sistema no permitió poner en hora la computadora.")) << logged[0].toStdString();
}

TEST_F(SlaveDispatch, BlockedUntilTheMasterRestartsTheStation) {
  MODULE1::OpenPluFile();
  dispatch("BlockSlv");
  EXPECT_FALSE(OpenFiles::IsOpen(MODULE1::kPluFile));
  QWidget* notice = WindowRegistry::Find("FrmSystemBloq");
  ASSERT_TRUE(notice);
  EXPECT_TRUE(notice->isVisible());
  // A repeated block must find the notice already open. The pointer comparison would fail if a
  // second one had taken its place.
  dispatch("BlockSlv");
  EXPECT_EQ(WindowRegistry::Find("FrmSystemBloq"), notice) << "one notice";

  // The restart takes the notice down before the process ends, and the end is recorded as a
  // restart, unlike the plain close.
  EXPECT_THROW(dispatch("RestartV"), Process::ProcessEnded);
  EXPECT_FALSE(WindowRegistry::IsLoaded(notice));
  ASSERT_EQ(TestEnvironment::processEnds().size(), 1);
  EXPECT_TRUE(TestEnvironment::processEnds()[0].restarted);
}

TEST_F(SlaveDispatch, SettingsAreExportedAndLoadedOnlyByTheStationNamed) {
  MODULE1::SaveSett("Banner", "viejo");
  // A request naming another station must leave no file behind; the same word with this station's
  // name then writes it.
  dispatch("SettnReq", "Caja 3");
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Settings.dbp")));
  dispatch("SettnReq", "Caja 2");
  EXPECT_TRUE(TestEnvironment::readDataFile("Settings.dbp").contains("Banner=viejo|"));

  // Replaces the exported file with one holding a new value in the same form, name, "=", value and
  // "|", so that loading it is visible in the setting.
  TestEnvironment::writeDataFile("Settings.dbp", "Banner=nuevo|\r\n");
  dispatch("SettLoad", "Caja 3");
  EXPECT_EQ(MODULE1::GetSett("Banner", ""), "viejo");
  // The station named takes over the settings, shows the blocking notice and restarts, so the
  // dispatch ends in the exception.
  EXPECT_THROW(dispatch("SettLoad", "Caja 2"), Process::ProcessEnded);
  EXPECT_EQ(MODULE1::GetSett("Banner", ""), "nuevo");
  EXPECT_TRUE(WindowRegistry::Find("FrmSystemBloq"));
  EXPECT_TRUE(TestEnvironment::processEnds()[0].restarted);
}

TEST_F(SlaveDispatch, AnEchoForThisStationIsAnsweredToItsSender) {
  // The echo for Caja 5 goes first. Had it been answered, that answer would have come ahead of the
  // one for Caja 2 and the count below would be 2.
  master.Send(Record("EchoMsg", "Master", "Caja 5") + Record("EchoMsg", "Master", "Caja 2"));
  ASSERT_TRUE(master.WaitFor("EchoAnsw"));
  master.Send(Record("PluDirty", "Master"));
  ASSERT_TRUE(NetPeer::PumpUntil([] { return M1.PluChanged; }));
  ASSERT_EQ(master.records.size(), 1);
  // In the answer the roles are swapped: this station is the sender, and the station that asked is
  // the parameter.
  EXPECT_EQ(master.records[0].bytes, Record("EchoAnsw", "Caja 2", "Master"));
}

TEST_F(SlaveDispatch, TheDebtBookIsCopiedFromTheMasterWhenItIsShared) {
  writeMasterFile("Libro de Deudas.mdb", "libro del master");
  // Entry 1 of the central files decides for the debt book. With "No" the word is ignored and no
  // local copy appears.
  M1.CentralFiles[1] = "No";
  dispatch("DeudModf");
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Libro de Deudas.mdb")));
  M1.CentralFiles[1] = "Si";
  dispatch("DeudModf");
  EXPECT_EQ(TestEnvironment::readDataFile("Libro de Deudas.mdb"), "libro del master");
}

TEST_F(SlaveDispatch, WhileArrivalIsDisabledRecordsWaitInTheSocket) {
  M1.LongNameIndex = "names";
  main.DataArrivalDisabled = true;
  master.Send(Record("PluDirty", "Master"));
  // The bytes are in the socket, so the unchanged flag below means that they were held back and
  // not merely late.
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return main.TcpNet[0]->bytesAvailable() > 0; }));
  EXPECT_FALSE(M1.PluChanged);
  main.DataArrivalDisabled = false;
  // The test sends a further record after arrival is enabled again. Both are then handled, with
  // PluDirty ahead of ClrLNStr in the stream, so the cleared index proves that the waiting record
  // was not lost.
  master.Send(Record("ClrLNStr", "Master"));
  ASSERT_TRUE(NetPeer::PumpUntil([] { return M1.LongNameIndex.isEmpty(); }));
  EXPECT_TRUE(M1.PluChanged);
}

// The master's folder out of reach makes the index reload fail: the failure is logged, the
// records after it are still handled and the link stays.
TEST_F(SlaveDispatch, AFailingReactionNeverEndsTheProgram) {
  MODULE1::SaveSett("LogErrors", "Si");
  // No Codebar.dbp is put in the master's folder here, so the reload has nothing to read. The old
  // index must stay in use, as a failed reload may not leave it empty.
  M1.CodeIndex = "0000000000001,";
  master.Send(Record("ReloadCB", "Master") + Record("PluDirty", "Master"));
  ASSERT_TRUE(NetPeer::PumpUntil([] { return M1.PluChanged; }));
  EXPECT_EQ(M1.CodeIndex, "0000000000001,");
  EXPECT_TRUE(TestEnvironment::readDataFile("AppVendal.log").contains("TcpNet_DataArrival ReloadCB"));
  EXPECT_EQ(main.TcpNet[0]->state(), QAbstractSocket::ConnectedState);
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
}

TEST_F(SlaveDispatch, ARegisterReachingASlaveIsIgnored) {
  dispatch("Register");
  // The ignored word has no effect to wait for; PluDirty sent after it shows that the link still
  // works.
  master.Send(Record("PluDirty", "Master"));
  ASSERT_TRUE(NetPeer::PumpUntil([] { return M1.PluChanged; }));
  EXPECT_TRUE(M1.NetStations.isEmpty());
  EXPECT_TRUE(master.Words().isEmpty());
}

// The master under test with two raw slaves. Caja 2 is cleared of the station list that Caja 3's
// joining sent it, so that the tests see their own records alone; if that list does not arrive,
// the test body is not run.
class MasterDispatch : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    TestEnvironment::writeDataFile("Codebar.dbp", "0000000000009,\r\n");
    openMaster();
    caja2 = join("Caja 2");
    caja3 = join("Caja 3");
    ASSERT_TRUE(caja2->WaitFor("NewNetCl"));  // told of Caja 3's registration
    caja2->records.clear();
  }

  std::unique_ptr<RawStation> caja2;
  std::unique_ptr<RawStation> caja3;
};

TEST_F(MasterDispatch, AMemoForCaja2FromCaja3ReachesCaja2Only) {
  caja3->Send(Record("SendMemo", "Caja 3", "Caja 2"));
  ASSERT_TRUE(caja2->WaitFor("SendMemo"));
  // The master relays under its own name: the sender field changes from "Caja 3" to "Master",
  // while the parameter still names the station the memo is for.
  EXPECT_EQ(caja2->records[0].bytes, Record("SendMemo", "Master", "Caja 2"));
  flushTo(*caja3);
  EXPECT_EQ(caja3->Words(), QStringList{"Flushed"});
}

// One word sent by Caja 2 and the stations that must receive it from the master.
struct RelayCase {
  const char* word;
  const char* param;
  bool toCaja3;  // the other slave
  bool toCaja2;  // the slave that sent it
};

// Found by GoogleTest when it describes a parameter, so a failure names the word and not the raw
// bytes of the struct.
void PrintTo(const RelayCase& c, std::ostream* os) { *os << c.word << " " << c.param; }

class Relay : public MasterDispatch, public ::testing::WithParamInterface<RelayCase> {};

// The sender follows the word with "NewMail", which every other station gets, so once
// that has arrived the master has dealt with the word.
TEST_P(Relay, TheMasterRelaysAsTheWordRequires) {
  const RelayCase c = GetParam();
  caja2->Send(Record(c.word, "Caja 2", c.param) + Record("NewMail", "Caja 2"));
  // When the word under test is itself NewMail, the first one to arrive is the word and the second
  // is the marker, so 2 are awaited.
  ASSERT_TRUE(caja3->WaitFor("NewMail", QString(c.word) == "NewMail" ? 2 : 1));
  flushTo(*caja2);
  // The flush reaches Caja 3 too. Waiting for it there fixes the end of both lists before they are
  // compared.
  ASSERT_TRUE(caja3->WaitFor("Flushed"));
  const QStringList word = {c.word};
  EXPECT_EQ(caja3->Words(), ((c.toCaja3 ? word : QStringList{}) + QStringList{"NewMail", "Flushed"}));
  EXPECT_EQ(caja2->Words(), (c.toCaja2 ? word : QStringList{}) + QStringList{"Flushed"});
  if (c.toCaja3) {
    EXPECT_EQ(caja3->records[0].sender, "Master");
    EXPECT_EQ(caja3->records[0].param, c.param);
  }
}

// DeudModf is the one word that also goes back to its sender. A memo for the master is still
// relayed, but a SendTkt for it stops there. Words of control over a station, such as CloseSys,
// are not relayed when a slave sends them. Unknown and empty words go nowhere, and case counts:
// "ReloadCB" is relayed, "reloadcb" is not.
INSTANTIATE_TEST_SUITE_P(
    Words, Relay,
    ::testing::Values(RelayCase{"PluDirty", "", true, false}, RelayCase{"ClrLNStr", "", true, false},
                      RelayCase{"ReloadCB", "", true, false}, RelayCase{"BlinkLed", "", true, false},
                      RelayCase{"IncNumTk", "1234", true, false}, RelayCase{"Calendar", "", true, false},
                      RelayCase{"ModLista", "Nuevo;779", true, false}, RelayCase{"NewMail", "", true, false},
                      RelayCase{"DeudModf", "", true, true}, RelayCase{"SendMemo", "Caja 3", true, false},
                      RelayCase{"SettnReq", "Caja 3", true, false}, RelayCase{"SettLoad", "Caja 3", true, false},
                      RelayCase{"SendMemo", "Master", true, false}, RelayCase{"SendTkt", "Caja 3", true, false},
                      RelayCase{"SendTkt", "Master", false, false},
                      RelayCase{"EchoMsg", "Caja 3", true, false}, RelayCase{"EchoAnsw", "Caja 3", false, false},
                      RelayCase{"ChatCall", "Caja 2", false, false},
                      RelayCase{"ExecZ1", "", false, false}, RelayCase{"CloseSys", "", false, false},
                      RelayCase{"CloseVdl", "", false, false}, RelayCase{"ListRefr", "", false, false},
                      RelayCase{"UpdatExe", "", false, false}, RelayCase{"BlockSlv", "", false, false},
                      RelayCase{"RestartV", "", false, false}, RelayCase{"NewNetCl", "Caja 2", false, false},
                      RelayCase{"Bogus", "", false, false}, RelayCase{"", "", false, false},
                      RelayCase{"reloadcb", "", false, false}));

TEST_F(MasterDispatch, TheMastersOwnReactionsRunBeforeTheRelay) {
  // Emptied so that the entry found afterwards must come from the reload of the file written in
  // SetUp.
  M1.CodeIndex.clear();
  caja2->Send(Record("ReloadCB", "Caja 2") + Record("PluDirty", "Caja 2"));
  // Caja 3 gets this second word once the master is through with the first, so both reactions can
  // be checked without further waiting.
  ASSERT_TRUE(caja3->WaitFor("PluDirty"));
  EXPECT_EQ(M1.CodeIndex, "0000000000009,");
  EXPECT_TRUE(M1.PluChanged);
  EXPECT_TRUE(started.isEmpty()) << "the master never updates itself on a slave's word";
}

TEST_F(MasterDispatch, AnEchoForTheMasterIsAnsweredNotRelayed) {
  caja2->Send(Record("EchoMsg", "Caja 2", "Master"));
  ASSERT_TRUE(caja2->WaitFor("EchoAnsw"));
  EXPECT_EQ(caja2->records[0].bytes, Record("EchoAnsw", "Master", "Caja 2"));
  // The answer goes to both slaves, so Caja 3 sees EchoAnsw. Its list has no EchoMsg, which shows
  // that the question itself was not passed on.
  ASSERT_TRUE(caja3->WaitFor("EchoAnsw"));
  EXPECT_EQ(caja3->Words(), QStringList{"EchoAnsw"});
}

TEST_F(MasterDispatch, ARecordSplitOverTwoReadsIsRelayedOnce) {
  M1.LongNameIndex = "names";
  // Ends in the middle of a word: "PluDi" here and "rty" in the next send make the 8 characters of
  // PluDirty. The cleared index shows that the first part was read before the rest is sent.
  caja2->Send(Record("ClrLNStr", "Caja 2") + "PluDi");
  ASSERT_TRUE(NetPeer::PumpUntil([] { return M1.LongNameIndex.isEmpty(); }));
  // Completes the record by hand with the sender filled up to 30 characters, no parameter and the
  // closing "|". NewMail behind it marks the end, so a PluDirty relayed twice would show in the
  // list.
  caja2->Send("rty" + QByteArray("Caja 2").leftJustified(30) + "|" + Record("NewMail", "Caja 2"));
  ASSERT_TRUE(caja3->WaitFor("NewMail"));
  EXPECT_EQ(caja3->Words(), (QStringList{"ClrLNStr", "PluDirty", "NewMail"}));
}

}  // namespace
