// A scan typed while the till starts, to the start-up form that has the keyboard (held at a
// write of the start for as long as the scan takes: the day's backup, or the activity log
// when there is no backup to make), is the first sale's: once the sales window has the
// keyboard it sells there, as typed, and the start-up form is gone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <functional>

#include "core/Database.h"
#include "core/Module1State.h"
#include "core/Passwords.h"
#include "platform/Modal.h"
#include "platform/Process.h"
#include "platform/WindowRegistry.h"
#include "windows/FrmCode.h"
#include "support/FileCalls.h"
#include "support/Keyboard.h"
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
