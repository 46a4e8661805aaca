/*
 * Tests four small windows: the busy strip, the reconnection notice, the about window and the lock
 * notice. Timer handlers are called directly and the clock is fixed and advanced by hand, so time
 * limits are checked without waiting. Windows that may unload themselves are created with new or
 * through Instance(), and afterwards the registry is asked whether they are still loaded. Process
 * ends arrive as exceptions and are also recorded, with a flag that tells a restart from a plain
 * end.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "windows/FrmBusy.h"
#include "windows/FrmHist.h"
#include "windows/FrmReconect.h"
#include "windows/FrmSystemBloq.h"
#include "core/Module1State.h"
#include "core/Twips.h"
#include "platform/Clock.h"
#include "platform/SystemTools.h"
#include "platform/WindowRegistry.h"
#include "support/RecordingSound.h"
#include "support/TestEnvironment.h"

namespace {

class SmallWindowsTest : public VendalTest {
 protected:
  static void press(QWidget* target, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
  }
};

// ---- Busy window

struct IdleCase {
  // ISO date and time at which the window is created and its idle time begins.
  const char* start;
  int idleSeconds;
  bool staysLoaded;
};

// GoogleTest finds this by the argument's type and prints it for a failing case instead of the raw
// bytes.
void PrintTo(const IdleCase& c, std::ostream* os) { *os << c.start << " + " << c.idleSeconds << " s"; }

class FrmBusyIdle : public SmallWindowsTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(FrmBusyIdle, UnloadsItselfAfterMoreThan300SecondsWithoutProgress) {
  Clock::Fix(QDateTime::fromString(QString::fromLatin1(GetParam().start), Qt::ISODate));
  // Created with new because the timer handler may unload it. After that the pointer serves only
  // for the registry lookup, and Unload is called just when the window is still there.
  auto* busy = new FrmBusy;
  Clock::Advance(GetParam().idleSeconds * 1000LL);
  busy->Timer1_Timer();
  EXPECT_EQ(WindowRegistry::IsLoaded(busy), GetParam().staysLoaded);
  if (GetParam().staysLoaded) WindowRegistry::Unload(busy);
}

// The limit is exclusive: 300 seconds stay, 301 unload. The last case runs from 23:58 to 00:08,
// and there the window stays although 600 seconds have passed.
INSTANTIATE_TEST_SUITE_P(Idle, FrmBusyIdle,
                         ::testing::Values(IdleCase{"2024-03-04T10:00:00", 299, true},
                                           IdleCase{"2024-03-04T10:00:00", 300, true},
                                           IdleCase{"2024-03-04T10:00:00", 301, false},
                                           IdleCase{"2024-03-04T23:58:00", 600, true}));  // past midnight

TEST_F(SmallWindowsTest, ABusyWindowWhoseBarKeepsMovingStaysOpen) {
  Clock::Fix(QDateTime(QDate(2024, 3, 4), QTime(9, 0)));
  FrmBusy& busy = FrmBusy::Instance();
  EXPECT_EQ(&FrmBusy::Instance(), &busy) << "one busy window while it is loaded";
  busy.Bar->setValue(0);
  busy.Bar->setMax(10);
  // Ten steps of 250 seconds make 2500 in total, far beyond the limit, but the bar moves before
  // each tick and the idle time starts again. Only the following 301 seconds without movement
  // unload the window.
  for (int step = 1; step <= 10; ++step) {
    Clock::Advance(250 * 1000);
    busy.Bar->setValue(step);
    busy.Timer1_Timer();
  }
  EXPECT_TRUE(WindowRegistry::IsLoaded(&busy));
  Clock::Advance(301 * 1000);
  busy.Timer1_Timer();
  EXPECT_FALSE(WindowRegistry::IsLoaded(&busy));
  EXPECT_NE(&FrmBusy::Instance(), &busy) << "the next caller loads it afresh";
  // Instance() loaded a new window for the comparison above, so it is unloaded here and not left
  // behind.
  WindowRegistry::Unload(&FrmBusy::Instance());
}

TEST_F(SmallWindowsTest, TheBusyWindowIsAStripWithItsBar) {
  FrmBusy busy;
  EXPECT_EQ(busy.windowTitle(), "Espere por favor...");
  EXPECT_EQ(busy.size(), QSize(px(3420), px(420)));
  EXPECT_EQ(busy.Bar->geometry(), QRect(px(60), px(60), px(3315), px(315)));
  EXPECT_FALSE(busy.Bar->Random());
  // One check a minute means an idle window goes at the first tick after its 300 seconds are over,
  // not at the exact second.
  EXPECT_EQ(busy.Timer1->interval(), 60000);
  EXPECT_TRUE(busy.Timer1->isActive());
}

// ---- Reconnection notice

TEST_F(SmallWindowsTest, TheReconnectionNoticeCountsDownAndRestartsOnTheNineteenthTick) {
  FrmReconect notice;
  EXPECT_EQ(notice.windowTitle(), "Notificación de Red");
  EXPECT_EQ(notice.bar->value(), 20);
  EXPECT_TRUE(notice.Label2->text().isEmpty());
  // Each tick lowers the bar by one from 20, and the text shows half of it, rounded down: 19 and
  // 18 give 9, 17 and 16 give 8, and 3 and 2 give 1. Eighteen ticks leave the bar at 2.
  const QStringList expected = {"9", "9", "8", "8", "7", "7", "6", "6", "5", "5", "4", "4", "3", "3", "2", "2", "1", "1"};
  for (const QString& seconds : expected) {
    notice.Timer1_Timer();
    EXPECT_EQ(notice.Label2->text(), "Reconectando en " + seconds + " seg.");
  }
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  EXPECT_EQ(notice.bar->value(), 2);
  // The nineteenth tick brings the bar to its minimum of 1, which shows as 0 seconds. The text is
  // set before the restart throws, so it can still be read afterwards.
  EXPECT_THROW(notice.Timer1_Timer(), Process::ProcessEnded);
  EXPECT_EQ(notice.Label2->text(), "Reconectando en 0 seg.");
  ASSERT_EQ(TestEnvironment::processEnds().size(), 1);
  EXPECT_TRUE(TestEnvironment::processEnds()[0].restarted);
}

TEST_F(SmallWindowsTest, TheReconnectionNoticeOffersBothChoices) {
  FrmReconect notice;
  EXPECT_EQ(notice.size(), QSize(px(5610), px(1515)));
  EXPECT_TRUE(notice.windowFlags() & Qt::Tool) << "not shown in the task bar";
  EXPECT_EQ(notice.Label1->text(), "La conexión de Red está nuevamente disponible...");
  EXPECT_EQ(notice.Label1->font().pointSizeF(), 9.75);
  EXPECT_TRUE(notice.Label1->font().bold());
  EXPECT_EQ(notice.Command1[0]->text(), "&Re-conectar");
  EXPECT_EQ(notice.Command1[1]->text(), "&Seguir trabajando con los Archivos locales");
  EXPECT_EQ(notice.bar->minimum(), 1);
  EXPECT_EQ(notice.bar->maximum(), 20);
  EXPECT_EQ(notice.bar->toolTip(), "Time Out");
  // Two ticks a second match a bar that counts in half seconds, so the notice restarts the program
  // after 9.5 seconds.
  EXPECT_EQ(notice.Timer1->interval(), 500);
  EXPECT_TRUE(notice.Timer1->isActive());
}

TEST_F(SmallWindowsTest, ReconnectRestartsAtOnce) {
  FrmReconect notice;
  // Calling the handler directly brings the exception straight to EXPECT_THROW without passing
  // through Qt's signal delivery.
  EXPECT_THROW(notice.Command1_Click(0), Process::ProcessEnded);
  ASSERT_EQ(TestEnvironment::processEnds().size(), 1);
  EXPECT_TRUE(TestEnvironment::processEnds()[0].restarted);
}

TEST_F(SmallWindowsTest, EscKeepsTheLocalFiles) {
  auto* notice = new FrmReconect;
  // Enter would reconnect, as that button is the default, while Esc takes the other choice: the
  // notice unloads and the process goes on.
  EXPECT_TRUE(notice->Command1[0]->isDefault());
  press(notice, Qt::Key_Escape);
  EXPECT_FALSE(WindowRegistry::IsLoaded(notice));
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
}

// ---- About window

class FrmHistTest : public SmallWindowsTest {
 protected:
  void SetUp() override {
    // The recorder takes the requests in place of the system tools, so no real program or folder
    // is opened while the tests run.
    SystemTools::SetRecorder([this](const QString& request, const QString& argument) {
      requests.append(request + ":" + argument);
      return false;  // as on a machine without the tools
    });
    M1.SoundFiles[0] = "beep.wav";
    M1.BeepPending = true;
  }
  // The recorder captures this fixture, so it has to be removed before the fixture is destroyed; a
  // later request would otherwise reach a dead object.
  void TearDown() override {
    SystemTools::SetRecorder(nullptr);
    SmallWindowsTest::TearDown();
  }

  QStringList requests;
  RecordingSound sound;
};

TEST_F(FrmHistTest, ShowsTheVersionAndTheSizeOfTheProgramFile) {
  QFile program(TestEnvironment::localDataFile("vendal"));
  ASSERT_TRUE(program.open(QIODevice::WriteOnly));
  // 3 * 1024 + 512 is 3584 bytes, and 3584 / 1024 gives the "3.5 Kb." expected below. The file is
  // written and closed before the window is created, so its full size can be read.
  program.write(QByteArray(3 * 1024 + 512, 'x'));
  program.close();
  auto* about = new FrmHist;
  EXPECT_EQ(about->windowTitle(), "Acerca de Vendal");
  EXPECT_EQ(about->Label5[7]->text(), "Versión:");
  EXPECT_EQ(about->Label5[2]->text(), "3.4");
  EXPECT_EQ(about->Label5[4]->text(), "0");
  EXPECT_EQ(about->Label5[11]->text(), "3.5 Kb.");
  // Only the length is compared, because nothing in the test fixes the text itself.
  EXPECT_EQ(about->Label5[10]->text().size(), 19) << about->Label5[10]->text().toStdString();
  WindowRegistry::Unload(about);
}

TEST_F(FrmHistTest, TheAboutWindowNamesItsRowsAndButtons) {
  auto* about = new FrmHist;
  EXPECT_EQ(about->size(), QSize(px(7410), px(3390)));
  const std::pair<int, const char*> captions[] = {{7, "Versión:"}, {3, "Revisión:"}, {8, "Fecha:"}, {9, "Tamaño EXE:"}};
  for (const auto& [index, caption] : captions) EXPECT_EQ(about->Label5[index]->text(), QString::fromUtf8(caption)) << index;
  EXPECT_EQ(about->Command1[0]->text(), "Información del Sistema...");
  EXPECT_EQ(about->Command1[1]->text(), "Explorar la carpeta Vendal...");
  for (QLabel* name : about->Label3) {
    EXPECT_EQ(name->text(), "Vendal");
    EXPECT_EQ(name->font().family(), "Arial Black");
    EXPECT_TRUE(name->font().bold() && name->font().italic());
  }
  // Both labels carry the same text; the second is offset by 60 twips to the right and 15 down.
  EXPECT_EQ(about->Label3[1]->pos() - about->Label3[0]->pos(), QPoint(px(60), px(15))) << "the shadow";
  WindowRegistry::Unload(about);
}

TEST_F(FrmHistTest, TheButtonsOpenTheSystemInformationAndTheInstallFolder) {
  // A data path different from the install folder separates the two: the folder button must still
  // open c:\vendal\, while the sound file is taken from the data path. Two clicks are expected to
  // give a single beep.
  M1.DataPath = "d:\\datos\\";
  auto* about = new FrmHist;
  about->Command1[0]->click();
  about->Command1[1]->click();
  EXPECT_EQ(requests, QStringList({"sysinfo:", "explore:c:\\vendal\\"}));
  EXPECT_EQ(sound.played(), QStringList{"d:\\datos\\beep.wav"});
  EXPECT_TRUE(prompts().shown().isEmpty()) << "a missing tool shows nothing";
  WindowRegistry::Unload(about);
}

TEST_F(FrmHistTest, EscBeepsAndUnloads) {
  auto* about = new FrmHist;
  press(about, Qt::Key_Escape);
  EXPECT_FALSE(WindowRegistry::IsLoaded(about));
  EXPECT_EQ(sound.played(), QStringList{"c:\\vendal\\beep.wav"});
}

// ---- Lock notice

TEST_F(SmallWindowsTest, TheLockNoticeStaysOnTopWithTheSkinsTextColour) {
  // The skin is set before the window is created, since the label colour is checked without any
  // later call.
  M1.SkinNo = 12;
  FrmSystemBloq lock;
  EXPECT_TRUE(lock.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(lock.Label1->text().startsWith("    Esta PC ha sido bloqueada desde la red"));
  EXPECT_EQ(lock.Label1->palette().color(QPalette::WindowText), QColor(192, 255, 255));
  EXPECT_EQ(lock.size(), QSize(px(7470), px(2100)));
  // The window is centred on the point 4800, 3600 in twips, at 15 twips to a pixel. With 7470 by
  // 2100 twips that gives (4800 - 3735) / 15 = 71 and (3600 - 1050) / 15 = 170.
  EXPECT_EQ(lock.pos(), QPoint(qRound((4800 - twips(lock.width()) / 2.0) / 15), qRound((3600 - twips(lock.height()) / 2.0) / 15)));
  EXPECT_TRUE(WindowRegistry::Find("FrmSystemBloq") == &lock);
}

}  // namespace
