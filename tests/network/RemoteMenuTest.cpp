// The network items of the system menu: remote control of the stations from the master,
// cloning another station's settings, and the reconnection popup.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimer>

#include "NetFixture.h"
#include "core/Ansi.h"
#include "core/Settings.h"

namespace {

const QString kWarning =
    "ADVERTENCIA: Esta operación puede provocar que Vendal funcione incorrectamente o quede fuera de servicio. "
    "Está Ud. seguro de que desea continuar?";
const QString kDone =
    "Esta operación se ha realizado exitosamente. Vendal se reiniciará con la nueva configuración.";
// Starts with a space because the station's name, in capitals, is put before it: "CAJA 7 no
// responde...".
const QString kNoAnswer =
    " no responde. Asegúrese de que esté encendida y que Vendal se esté ejecutando en esa máquina.";
const QString kStillDown = "La conexión de red aún no está disponible";

// The size is checked first, so the entry is read only when there is exactly one; a program that
// ended twice does not count as restarted.
bool restarted() {
  return TestEnvironment::processEnds().size() == 1 && TestEnvironment::processEnds()[0].restarted;
}

struct RemoteCase {
  int item;
  QString word;  // empty: nothing is sent
};

// GoogleTest finds this by its name and argument type and uses it to describe the parameter when a
// case fails.
void PrintTo(const RemoteCase& c, std::ostream* os) { *os << "mnuRemote " << c.item; }

class RemoteControl : public NetTest, public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteControl, SendsItsWordToEveryStationWithoutAWord) {
  openMaster();
  main.SetMenuStatesAtStart();
  ASSERT_TRUE(main.mnuSistema[6]->isEnabled());
  auto caja2 = join("Caja 2");
  auto caja3 = join("Caja 3");
  flushTo(*caja2);  // the second station's registration was told to the first
  ASSERT_TRUE(caja3->WaitFor("Flushed"));
  // Cleared only after both stations have received the marker, so none of the registration traffic
  // is counted below.
  caja2->records.clear();
  caja3->records.clear();
  main.mnuRemote[GetParam().item]->trigger();
  // The marker is sent after the menu's word, so the list shows everything that came before it.
  // For an item that sends nothing, the marker alone proves that nothing went out.
  const QStringList expected =
      GetParam().word.isEmpty() ? QStringList{"Flushed"} : QStringList{GetParam().word, "Flushed"};
  for (RawStation* station : {caja2.get(), caja3.get()}) {
    flushTo(*station);
    EXPECT_EQ(station->Words(), expected);
    if (!GetParam().word.isEmpty()) {
      EXPECT_EQ(station->records[0].bytes, NetPeer::Record(GetParam().word, "Master"));
    }
  }
  // These items act at once: no question, no message and no sound.
  EXPECT_TRUE(prompts().shown().isEmpty());
  EXPECT_TRUE(sound.played().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Items, RemoteControl,
                         ::testing::Values(RemoteCase{0, "ExecZ1"}, RemoteCase{1, "ListRefr"},
                                           RemoteCase{2, "UpdatExe"}, RemoteCase{4, ""}, RemoteCase{5, "CloseVdl"},
                                           RemoteCase{6, "CloseSys"}));

// The master clones from its stations; a raw slave sees the request go by.
class CloneSettings : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    // With the clock fixed, the tests can measure how long a clone waited; those that need time to
    // pass advance it from a timer.
    Clock::Fix(QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
    openMaster();
    caja2 = join("Caja 2");
  }

  // What a station leaves in its shared folder when asked, in Windows-1252.
  static void answerAs(const QString& station, const QString& line) {
    QFile file(TestEnvironment::localShareDir(station) + "/Settings.dbp");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Encoded so that a letter such as the ñ of "Año" is one byte, as the reader expects, and not
    // the two of UTF-8.
    file.write(Ansi::encode(line));
  }

  // True when the click ended the program, which the tests see as an exception, and false when it
  // returned normally. The slot is called directly because Qt does not support exceptions passing
  // through its signal delivery.
  bool clone(int item) {
    try {
      main.mnuClon_Click(item);
    } catch (const Process::ProcessEnded&) {
      return true;
    }
    return false;
  }

  // Flushes first, so that whatever was sent to the station earlier has been read; the list
  // therefore ends with "Flushed".
  QStringList words() {
    flushTo(*caja2);
    return caja2->Words();
  }

  std::unique_ptr<RawStation> caja2;
};

TEST_F(CloneSettings, AListedStationsEarlierFileIsReadAtOnceAndTheStationRestarts) {
  // The menu closes up gaps: SlaveName1 is not set, so SlaveName2 becomes item 0.
  MODULE1::SaveSett("SlaveName2", "Caja 2");
  MODULE1::SaveSett("Moneda", "u$s");
  main.SetMenuStatesAtStart();
  ASSERT_EQ(main.mnuClon[0]->text(), "Caja 2");
  // The line is cut at each bar and a pair at its first equals sign: "Formula=a=b" stores "a=b"
  // under Formula. "suelto" and the cut-off "cortad" have no equals sign and must store nothing.
  answerAs("Caja 2", "Moneda=$|Leyenda=Año nuevo|suelto|=sin clave|Formula=a=b|cortad");
  // Both answers are laid down before the click, which does not return until the dialogs are over.
  prompts().expectMsgBox(kWarning, vbYes);
  prompts().expectMsgBox(kDone, vbOK);
  const QDateTime before = Clock::Now();
  EXPECT_TRUE(clone(0));
  EXPECT_EQ(before.msecsTo(Clock::Now()), 0) << "no waiting";
  EXPECT_TRUE(restarted());
  // The second button, No, is the default, so pressing Enter without reading does not start the
  // clone.
  EXPECT_EQ(prompts().shown()[0].style, vbYesNo + vbDefaultButton2 + vbExclamation);
  EXPECT_EQ(prompts().shown()[1].style, vbInformation);
  EXPECT_EQ(MODULE1::GetSett("Moneda", ""), "$");
  EXPECT_EQ(MODULE1::GetSett("Leyenda", ""), "Año nuevo");
  EXPECT_EQ(MODULE1::GetSett("Formula", ""), "a=b");
  EXPECT_EQ(MODULE1::GetSett("suelto", "nada"), "nada");
  EXPECT_EQ(MODULE1::GetSett("cortad", "nada"), "nada") << "a pair cut short stores nothing";
  ASSERT_TRUE(caja2->WaitFor("SettnReq")) << "sent before the restart closed the links";
  EXPECT_EQ(caja2->records[0].bytes, NetPeer::Record("SettnReq", "Master", "Caja 2"));
}

TEST_F(CloneSettings, TheAnswerIsLookedForUntilItArrives) {
  prompts().expectInputBox("Introduzca el nombre de la PC desde donde desea clonar las Opciones.", "Caja 2");
  prompts().expectMsgBox(kWarning, vbYes);
  prompts().expectMsgBox(kDone, vbOK);
  int seconds = 0;
  QTimer clock;
  // Each turn of the wait lets this timer fire: a real millisecond counts as a second on the
  // clock. The file appears on the third tick, so the clone must take at least 3000 ms and still
  // end before the limit of 15000.
  QObject::connect(&clock, &QTimer::timeout, [&] {
    Clock::Advance(1000);
    if (++seconds == 3) answerAs("Caja 2", "Moneda=$|");
  });
  clock.start(1);
  const QDateTime before = Clock::Now();
  // Item 11 asks for the station's name instead of taking it from the list.
  EXPECT_TRUE(clone(11));
  EXPECT_GE(before.msecsTo(Clock::Now()), 3000);
  EXPECT_LT(before.msecsTo(Clock::Now()), 15000);
  EXPECT_EQ(MODULE1::GetSett("Moneda", ""), "$");
  EXPECT_TRUE(caja2->WaitFor("SettnReq"));
}

TEST_F(CloneSettings, AStationThatDoesNotAnswerInFifteenSecondsChangesNothing) {
  // Part of the question is enough to match it; the whole text stands in the test above.
  prompts().expectInputBox("clonar las Opciones", "caja 7");
  prompts().expectMsgBox(kWarning, vbYes);
  // The message shows the name in capitals, whereas the record sent keeps it as typed.
  prompts().expectMsgBox("CAJA 7" + kNoAnswer, vbOK);
  QTimer clock;
  QObject::connect(&clock, &QTimer::timeout, [] { Clock::Advance(1000); });
  clock.start(1);
  const QDateTime before = Clock::Now();
  EXPECT_FALSE(clone(11));
  // Fifteen steps of a second give 15000, which is not yet past the limit; the sixteenth is, and
  // the upper bound allows one more.
  EXPECT_GT(before.msecsTo(Clock::Now()), 15000);
  EXPECT_LE(before.msecsTo(Clock::Now()), 17000);
  EXPECT_EQ(prompts().shown().last().style, vbCritical);
  EXPECT_EQ(sound.played(), QStringList{"c:\\vendal\\Error.wav"});
  EXPECT_EQ(main.cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  ASSERT_EQ(words(), (QStringList{"SettnReq", "Flushed"}));
  EXPECT_EQ(caja2->records[0].bytes, NetPeer::Record("SettnReq", "Master", "caja 7")) << "sent as typed";
}

TEST_F(CloneSettings, NoAtTheWarningOrNoNameDoesNothing) {
  // The answer is already in the folder, so a clone that went ahead would find it at once and
  // change Moneda. Only the refusal can keep the setting unset.
  answerAs("Caja 2", "Moneda=$|");
  prompts().expectInputBox("clonar las Opciones", "");
  EXPECT_FALSE(clone(11));
  prompts().expectInputBox("clonar las Opciones", "Caja 2");
  prompts().expectMsgBox(kWarning, vbNo);
  EXPECT_FALSE(clone(11));
  // One question for the name in the first round, then the question and the warning in the second.
  EXPECT_EQ(prompts().shown().size(), 3);
  EXPECT_EQ(MODULE1::GetSett("Moneda", "nada"), "nada");
  EXPECT_EQ(words(), QStringList{"Flushed"});
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
}

TEST_F(CloneSettings, AFileThatCannotBeReadIsNoAnswer) {
  // A directory under the file's name exists but cannot be opened for reading, so finding the name
  // is not enough to count as an answer.
  ASSERT_TRUE(QDir(TestEnvironment::localShareDir("Caja 2")).mkdir("Settings.dbp"));
  prompts().expectInputBox("clonar las Opciones", "Caja 2");
  prompts().expectMsgBox(kWarning, vbYes);
  prompts().expectMsgBox("CAJA 2" + kNoAnswer, vbOK);
  EXPECT_FALSE(clone(11));
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
}

struct ReconnectCase {
  bool pingAnswers;
  bool folderShared;
  bool restarts;
};

// Prints the two conditions as digits: "10" is a master that answers pings but whose folder is not
// shared.
void PrintTo(const ReconnectCase& c, std::ostream* os) { *os << c.pingAnswers << c.folderShared; }

class Reconnection : public NetTest, public ::testing::WithParamInterface<ReconnectCase> {};

TEST_P(Reconnection, RestartsOnlyWhenTheMasterAndItsFolderAnswer) {
  const ReconnectCase& c = GetParam();
  M1.StationMode = 2;
  M1.MasterPath = "\\\\Master\\Vendal\\";
  const QString share = TestEnvironment::localShareDir("Master");
  // The directory is there in every case; what tells a shared folder is Plu.dbe inside it, and an
  // empty file is enough.
  if (c.folderShared) {
    QFile file(share + "/Plu.dbe");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ping.answer = c.pingAnswers ? Ping::kSuccess : Ping::kTimedOut;
  // The message is expected only where the station stays as it is; a restart comes without one.
  if (!c.restarts) prompts().expectMsgBox(kStillDown, vbOK);
  // Called directly where an exception is due, since it must not travel through Qt's signals;
  // otherwise the menu action itself is triggered, which also tests its connection.
  if (c.restarts) EXPECT_THROW(main.mnuRetrayConnect_Click(), Process::ProcessEnded);
  else main.mnuRetrayConnect->trigger();
  EXPECT_EQ(restarted(), c.restarts);
  if (!c.restarts) {
    // `value` gives a default entry when no message was shown, so the check fails instead of
    // reading past the end.
    EXPECT_EQ(prompts().shown().value(0).style, vbCritical);
  }
}

// All four combinations of the two conditions; only the one with both restarts.
INSTANTIATE_TEST_SUITE_P(Cases, Reconnection,
                         ::testing::Values(ReconnectCase{true, true, true}, ReconnectCase{true, false, false},
                                           ReconnectCase{false, true, false}, ReconnectCase{false, false, false}));

}  // namespace
