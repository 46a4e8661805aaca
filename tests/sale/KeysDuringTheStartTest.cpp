// A scan typed while the till starts, to the start-up form that has the keyboard (held at a
// write of the start for as long as the scan takes: the day's backup, or the activity log
// when there is no backup to make), is the first sale's: once the sales window has the
// keyboard it sells there, as typed, and the start-up form is gone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <functional>

#include "platform/WindowRegistry.h"
#include "support/FileCalls.h"
#include "support/Keyboard.h"
#include "support/SaleWindow.h"
#include "windows/frmIntro.h"

namespace {

// Keys the keyboard sent to the window that has it while the till could not run its events:
// waiting in the window system's queue, all of them, for the till's next turn.
void queueToTheActiveWindow(const QString& keys) {
  QWindow* window = QGuiApplication::focusWindow();
  ASSERT_NE(window, nullptr) << "no window has the keyboard";
  for (const QChar c : keys) {
    const bool enter = c == QLatin1Char('\r');
    const int key = enter ? int(Qt::Key_Return) : c.unicode();
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
      QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(window, type, key,
                                                                                          Qt::NoModifier, QString(c));
  }
}

struct StartCase {
  const char* name;
  const char* dayBackup;              // the day of the last one, as stored
  bool (*duringTheWriteOf)(const QString& path);
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

bool dayBackupDate(const QString& path) { return path.contains("Copias de Seguridad") && path.endsWith("Fecha.inf"); }
bool activityLog(const QString& path) { return path.endsWith("Actividades.mdb"); }

class KeysDuringTheStart : public SaleWindowTest, public ::testing::WithParamInterface<StartCase> {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    set("DayBackup", GetParam().dayBackup);
    intro = new frmIntro;  // up, as the start shows it, before the sales window loads
  }
  void TearDown() override {
    FileCalls::BeforeWriteTo({}, {});
    delete intro.data();
    SaleWindowTest::TearDown();
  }

  QPointer<frmIntro> intro;
};

TEST_P(KeysDuringTheStart, SellOnceTheSalesWindowHasTheKeyboard) {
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

}  // namespace
