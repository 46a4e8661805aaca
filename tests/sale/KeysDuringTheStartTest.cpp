// A scan typed while the till starts, to the start-up form that has the keyboard (held at a
// write of the start for as long as the scan takes: the day's backup, or the activity log
// when there is no backup to make), is the first sale's: once the sales window has the
// keyboard it sells there, as typed, and the start-up form is gone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

#include "core/Database.h"
#include "core/Module1State.h"
#include "core/Passwords.h"
#include "fiscal/FrmFConnect.h"
#include "platform/KeyboardHandover.h"
#include "platform/Modal.h"
#include "platform/Process.h"
#include "platform/WindowRegistry.h"
#include "windows/FrmCode.h"
#include "support/FileCalls.h"
#include "support/Keyboard.h"
#include "support/RunModally.h"
#include "support/SaleWindow.h"
#include "windows/frmIntro.h"

namespace {

// Keys typed to the window that has the keyboard while the till does not run its events.
void queueToTheActiveWindow(const QString& keys) {
  QWindow* window = QGuiApplication::focusWindow();
  ASSERT_NE(window, nullptr) << "no window has the keyboard";
  QueueKeysThroughTheWindowSystem(window, keys);
}

struct StartCase {
  const char* name;
  const char* dayBackup;              // the day of the last one, as stored
  bool (*duringTheWriteOf)(const QString& path);
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

bool dayBackupDate(const QString& path) { return path.contains("Copias de Seguridad") && path.endsWith("Fecha.inf"); }
bool activityLog(const QString& path) { return path.endsWith("Actividades.mdb"); }

// The start as the program runs it: the start-up form up, with the keyboard, before the
// sales window loads.
class TheStart : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    intro = new frmIntro;
  }
  void TearDown() override {
    FileCalls::BeforeWriteTo({}, {});
    delete intro.data();
    SaleWindowTest::TearDown();
  }

  QPointer<frmIntro> intro;
};

class KeysDuringTheStart : public TheStart, public ::testing::WithParamInterface<StartCase> {};

TEST_P(KeysDuringTheStart, SellOnceTheSalesWindowHasTheKeyboard) {
  set("DayBackup", GetParam().dayBackup);
  ASSERT_TRUE(WaitForKeyboard(intro));
  const QString scan = QStringLiteral("2112345\r");
  bool typed = false;
  FileCalls::BeforeWriteTo(GetParam().duringTheWriteOf, [&] {
    typed = QApplication::activeWindow() == intro;
    queueToTheActiveWindow(scan);
  });

  load();

  ASSERT_TRUE(typed) << "the scan was not typed to the start-up form during the start";
  EXPECT_EQ(QApplication::activeWindow(), &main);
  EXPECT_FALSE(WindowRegistry::IsLoaded(intro)) << "the start-up form is gone once the start is over";
  ASSERT_TRUE(QTest::qWaitFor([this] { return main.Linea == 2; })) << "the scan did not reach the sale";
  EXPECT_EQ(cell(1, 0), "2112345");
  EXPECT_EQ(cell(1, 2).trimmed(), "ACEITUNAS");
  QCoreApplication::processEvents();
  EXPECT_EQ(main.Linea, 2) << "sold once";
  EXPECT_FALSE(sounds.join(',').contains("error.wav")) << "no key was refused";
}

INSTANTIATE_TEST_SUITE_P(Start, KeysDuringTheStart,
                         ::testing::Values(StartCase{"DuringTheDayBackup", "", dayBackupDate},
                                           StartCase{"WithNoBackupToMake", "04/03/2024", activityLog}),
                         [](const auto& info) { return std::string(info.param.name); });

// A scan typed as the sales window comes up: its first digits to the start-up form during a
// write of the start, the rest to the sales window as it shows, before the start is over.
// It is one scan, in the order typed, sold once the sales window has the keyboard.
TEST_F(TheStart, AScanTypedAsTheSalesWindowComesUpKeepsItsOrder) {
  ASSERT_TRUE(WaitForKeyboard(intro));
  bool typedToTheForm = false;
  FileCalls::BeforeWriteTo(activityLog, [&] {
    if (typedToTheForm || QApplication::activeWindow() != intro) return;
    typedToTheForm = true;
    queueToTheActiveWindow(QStringLiteral("211"));
  });
  struct AsItShows : QObject {
    std::function<void()> type;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Show && type) std::exchange(type, {})();
      return false;
    }
  } asTheSalesWindowShows;
  asTheSalesWindowShows.type = [this] { QueueKeysThroughTheWindowSystem(main.windowHandle(), QStringLiteral("2345\r")); };
  main.installEventFilter(&asTheSalesWindowShows);

  load();

  ASSERT_TRUE(typedToTheForm) << "no key was typed to the start-up form during the start";
  ASSERT_FALSE(asTheSalesWindowShows.type) << "the sales window did not show during the start";
  ASSERT_TRUE(QTest::qWaitFor([this] { return main.Linea == 2; })) << "the scan did not reach the sale";
  EXPECT_EQ(cell(1, 0), "2112345");
  QCoreApplication::processEvents();
  EXPECT_EQ(main.Linea, 2) << "sold once";
  EXPECT_FALSE(sounds.join(',').contains("error.wav")) << "no key was refused";
}

// On a station with a fiscal printer, the start shows the printer connection by itself. A
// scan typed to the start-up form as it comes up is not its: it sells once the sales window
// has the keyboard. A scan typed to the connection window once it has the keyboard is the
// cashier starting a sale it cannot take: each of its keys is refused with the error sound.
TEST_F(TheStart, ThePrinterConnectionTakesNoKeyTypedBeforeItCameUp) {
  printer();
  set("PrinterId", "1");
  ASSERT_TRUE(WaitForKeyboard(intro));
  const QString scan = QStringLiteral("2112345\r");
  const QString typedToTheConnection = QStringLiteral("2012345\r");
  bool hadTheKeyboard = false;
  QStringList heardWhileItWasUp;
  Modal::SetHandler("FrmFConnect", [&](QWidget& form) {
    auto& connection = static_cast<FrmFConnect&>(form);
    queueToTheActiveWindow(scan);
    connection.Timer1->stop();  // it connects once the test has typed to it
    QTimer::singleShot(0, &connection, [&] {
      hadTheKeyboard = WaitForKeyboard(&connection);
      const qsizetype heard = sounds.size();
      queueToTheActiveWindow(typedToTheConnection);
      QCoreApplication::processEvents();
      heardWhileItWasUp = sounds.mid(heard);
      connection.Timer1_Timer();
    });
    EXPECT_FALSE(RunModally(connection)) << "the printer did not connect";
  });

  load();

  ASSERT_TRUE(hadTheKeyboard) << "the connection window did not get the keyboard";
  EXPECT_EQ(heardWhileItWasUp.count(M1.DataPath + "error.wav"), typedToTheConnection.size())
      << heardWhileItWasUp.join(", ").toStdString() << ": one error sound for each key typed to the connection";
  EXPECT_EQ(QApplication::activeWindow(), &main);
  ASSERT_TRUE(QTest::qWaitFor([this] { return main.Linea == 2; })) << "the scan did not reach the sale";
  EXPECT_EQ(cell(1, 0), "2112345");
  QCoreApplication::processEvents();
  EXPECT_EQ(main.Linea, 2) << "sold once, and nothing typed to the connection window";
}

struct SplitCase {
  const char* name;
  bool begunOnTheStartUpForm;  // else on the connection window, once it has the keyboard
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class AScanAcrossThePrinterConnection : public TheStart, public ::testing::WithParamInterface<SplitCase> {};

// A scan typed as the printer connection comes up, or as it goes, is one scan: all of it
// goes the way its first key went. Begun on the start-up form, it sells once the sales
// window has the keyboard, its last keys typed to the connection window included; begun on
// the connection window, which refuses a scan, each of its keys is refused with the error
// sound, those typed once the window has gone included, and nothing of it reaches the sale.
TEST_P(AScanAcrossThePrinterConnection, GoesWholeTheWayItsFirstKeyWent) {
  printer();
  set("PrinterId", "1");
  ASSERT_TRUE(WaitForKeyboard(intro));
  const bool begunOnTheForm = GetParam().begunOnTheStartUpForm;
  const ulong at = 1000000;  // the window system's time of the scan's first key; the keys 8 ms apart
  const QString head = QStringLiteral("211");
  const QString tail = QStringLiteral("2345\r");
  const ulong tailAt = at + 8 * head.size();
  bool hadTheKeyboard = false;
  Modal::SetHandler("FrmFConnect", [&](QWidget& form) {
    auto& connection = static_cast<FrmFConnect&>(form);
    if (begunOnTheForm) QueueKeysThroughTheWindowSystemAt(QGuiApplication::focusWindow(), head, at);
    connection.Timer1->stop();  // it connects once the test has typed to it
    QTimer::singleShot(0, &connection, [&] {
      hadTheKeyboard = WaitForKeyboard(&connection);
      QueueKeysThroughTheWindowSystemAt(connection.windowHandle(), begunOnTheForm ? tail : head,
                                        begunOnTheForm ? tailAt : at);
      QCoreApplication::processEvents();
      connection.Timer1_Timer();
    });
    EXPECT_FALSE(RunModally(connection)) << "the printer did not connect";
    if (!begunOnTheForm) QueueKeysThroughTheWindowSystemAt(QGuiApplication::focusWindow(), tail, tailAt);
  });

  load();

  ASSERT_TRUE(hadTheKeyboard) << "the connection window did not get the keyboard";
  EXPECT_EQ(QApplication::activeWindow(), &main);
  const qsizetype refused = sounds.count(M1.DataPath + "error.wav");
  if (begunOnTheForm) {
    ASSERT_TRUE(QTest::qWaitFor([this] { return main.Linea == 2; }))
        << "the scan did not reach the sale; typed: " << main.LblIntro->text().toStdString() << ", " << refused
        << " keys refused";
    EXPECT_EQ(cell(1, 0), "2112345");
    EXPECT_EQ(refused, 0);
  } else {
    ASSERT_TRUE(QTest::qWaitFor([&] { return sounds.count(M1.DataPath + "error.wav") >= 8; }))
        << sounds.join(", ").toStdString() << ": one error sound for each key of the scan";
    QCoreApplication::processEvents();
    EXPECT_EQ(sounds.count(M1.DataPath + "error.wav"), 8);
    EXPECT_EQ(main.LblIntro->text(), "");
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(main.Linea, begunOnTheForm ? 2 : 1) << "the scan sold whole once, or not at all";
}

INSTANTIATE_TEST_SUITE_P(Start, AScanAcrossThePrinterConnection,
                         ::testing::Values(SplitCase{"BegunOnTheStartUpForm", true},
                                           SplitCase{"BegunOnTheConnectionWindow", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The start of the run a restart began: once its sales window has the keyboard it tells the
// run that started it again, which refused the keys typed to it until then, and goes.
TEST_F(TheStart, OfARestartTellsTheOldRunOnceTheSalesWindowHasTheKeyboard) {
  const char* offerVariable = "VENDAL_KEYBOARD_HANDOVER";
  KeyboardHandover::Offer oldRun;
  qputenv(offerVariable, oldRun.Environment().value(offerVariable).toLocal8Bit());

  load();

  EXPECT_EQ(QApplication::activeWindow(), &main);
  QElapsedTimer waited;
  waited.start();
  const int patience = 20000;  // ms
  oldRun.AwaitTheNewRun(QCoreApplication::applicationPid(), patience);
  EXPECT_LT(waited.elapsed(), patience) << "the new run did not tell the old one";
  qunsetenv(offerVariable);
}

// A start refused at its access code ends the program. The scan typed once the code window
// is answered reaches no window of this run: each of its keys is refused with the error
// sound before the program ends.
TEST_F(TheStart, EndedAtItsAccessCodeRefusesTheKeysWithTheErrorSoundFirst) {
  Database personnel(M1.DataPath + "Personal.mdb", {"CREATE TABLE Empleados (Nombre TEXT, Pwd TEXT, Level INTEGER)"});
  personnel.Exec("INSERT INTO Empleados VALUES (?, ?, ?)", {"Cajera", MODULE1::EncodePwd("clave1"), 0});
  set("AccesoRestr0", "Operador");
  ASSERT_TRUE(WaitForKeyboard(intro));
  const QString scan = QStringLiteral("2112345\r");
  qsizetype heard = -1;
  Modal::SetHandler("FrmCode", [&](QWidget& form) {
    auto& code = static_cast<FrmCode&>(form);
    code.Text1->setText("clave9");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(code.Text1, &enter);  // refused, with its own sound
    heard = sounds.size();
    queueToTheActiveWindow(scan);
  });
  TestEnvironment::prompts().expectMsgBox("Acceso no Autorizado.", vbOK);
  QStringList heardAtTheEnd;
  Process::SetRecorder([&](const Process::ProcessEnded&) { heardAtTheEnd = sounds; });

  EXPECT_THROW(load(), Process::ProcessEnded);

  ASSERT_GE(heard, 0) << "no access code was asked";
  const QStringList heardSince = heardAtTheEnd.mid(heard);
  EXPECT_EQ(heardSince.count(M1.DataPath + M1.SoundFiles[1]), scan.size())
      << heardSince.join(", ").toStdString() << ": one error sound for each key of the scan";
}

}  // namespace
