/*
 * Drives the alarms of the clock window through the main window's timer handler, with the time set
 * by hand instead of waited for. A test stores the alarm settings, loads the station and calls
 * tickAt; a due alarm then either opens the clock through the modal handler or, if the clock is
 * already visible, starts flashing in it. M1.DialogResult tells the clock why it is shown. Further
 * tests follow the settings through unload and restart, the hands and labels, the ways to open the
 * window, and the keys typed into it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "OfficeFixture.h"
#include "controls/TimeBox.h"
#include "core/Database.h"
#include "core/Settings.h"
#include "office/FrmCalendar.h"
#include "office/FrmClock.h"
#include "platform/Clock.h"
#include "platform/Modal.h"

namespace {

const QDate kDay(2024, 3, 4);

class ClockWindow : public OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    // The day starts at 07:30, half an hour before the 08:00 alarm that many tests use, so nothing
    // is due until a test moves the time.
    Clock::Fix(QDateTime(kDay, QTime(7, 30)));
    set(QStringLiteral("LastZ1Exec"), QStringLiteral("04/03/2024"));  // no close missed
  }

  // The station starts with alarm n set for `time` and switched on.
  void startWithAlarm(int n, const QString& time) {
    set(QStringLiteral("Timer%1").arg(n), time);
    set(QStringLiteral("TimerChk%1").arg(n), QStringLiteral("Si"));
    // Loading comes after the settings are stored, so the station finds the alarm in them when it
    // starts.
    load();
  }

  // Every modal opening of the clock window: it shows, which raises the alarm, and
  // flashes `flashes` times before the user puts it away.
  void answerOpenings(int flashes = 0) {
    // The handler stands in for the modal loop and returns by itself, so a tick that opens the
    // clock does not block the test. The cast relies on the handler being registered under the
    // clock's own name.
    Modal::SetHandler("FrmClock", [this, flashes](QWidget& form) {
      ++openings;
      auto& clock = static_cast<FrmClock&>(form);
      clock.show();
      // Calling the timer's handler directly gives an exact number of flashes without waiting for
      // real time.
      for (int i = 0; i < flashes; ++i) clock.Timer1_Timer();
    });
  }

  // The time is set first because the handler reads the fixed clock. Nothing ticks in between: a
  // jump from 08:00:03 to 08:04 is a single tick.
  void tickAt(const QTime& time) {
    Clock::Fix(QDateTime(kDay, time));
    // Raised before each tick so that they all start alike. The flag alone makes no sound 0: the
    // second tick of the daily alarm test expects none.
    M1.BeepPending = true;
    main.TmrCnslt_Timer();
  }

  static FrmClock& clock() { return FrmClock::Instance(); }
  // Shown as the view menu shows it: no alarm to raise.
  static void showClock() {
    // A ringing alarm leaves its own number here, such as 1 or 2, so 3 stands apart as the opening
    // without an alarm.
    M1.DialogResult = 3;
    clock().show();
  }
  int openings = 0;
};

TEST_F(ClockWindow, ADailyAlarmRingsOnceAndFlashesWithTheAlarmSound) {
  startWithAlarm(1, "08:00");
  answerOpenings(12);
  sounds.clear();
  tickAt(QTime(8, 0, 3));
  EXPECT_EQ(openings, 1);
  EXPECT_EQ(M1.DialogResult, 1);
  // Each alarm n has two boxes: Check1[n] switches it on, and Check1[n + 3] shows that it is
  // armed. Ringing clears box 4 for alarm 1 but leaves box 1 checked.
  EXPECT_FALSE(clock().Check1[4]->isChecked()) << "the daily alarm is disarmed";
  EXPECT_TRUE(clock().Check1[1]->isChecked());
  EXPECT_EQ(played(0), 1);
  // Twelve flashes at one sound in six give two.
  EXPECT_EQ(played(8), 2) << "every sixth flash sounds the alarm";

  sounds.clear();
  tickAt(QTime(8, 4));
  EXPECT_EQ(openings, 1) << "it does not ring again";
  EXPECT_EQ(played(0), 0);
}

TEST_F(ClockWindow, TheRepeatingAlarmRingsAtEveryTickUntilItsBoxIsCleared) {
  startWithAlarm(0, "08:00");
  answerOpenings();
  sounds.clear();
  tickAt(QTime(8, 0, 3));
  tickAt(QTime(8, 0, 7));
  tickAt(QTime(8, 4, 0));
  EXPECT_EQ(openings, 3);
  EXPECT_EQ(played(0), 3);
  EXPECT_TRUE(clock().Check1[3]->isChecked()) << "the repeating alarm stays armed";

  // Clearing the on box, not the armed box 3, is what silences alarm 0; the next tick leaves the
  // count at 3.
  clock().Check1[0]->click();
  tickAt(QTime(8, 4, 4));
  EXPECT_EQ(openings, 3);
}

TEST_F(ClockWindow, AVisibleClockRaisesTheAlarmWithoutOpeningAgain) {
  startWithAlarm(2, "08:00");
  showClock();
  tickAt(QTime(8, 1));
  EXPECT_EQ(M1.DialogResult, 2);
  // No modal handler is set here: the visible window takes the alarm over, with its number in
  // DialogResult and its flash timer running.
  EXPECT_TRUE(clock().Timer1->isActive()) << "the flashing runs";
  EXPECT_FALSE(clock().Check1[5]->isChecked());
  clock().Check1[2]->click();
  EXPECT_FALSE(clock().Timer1->isActive()) << "clearing the alarm stops the flashing";
}

TEST_F(ClockWindow, AnAlarmPastAtStartRingsAtTheFirstTick) {
  // The time is moved before loading, so the 08:00 alarm is already 75 minutes past when the
  // station starts. It still has to ring, not be skipped.
  Clock::Fix(QDateTime(kDay, QTime(9, 15)));
  startWithAlarm(1, "08:00");
  answerOpenings();
  tickAt(QTime(9, 15, 4));
  EXPECT_EQ(openings, 1);
}

TEST_F(ClockWindow, TheTickShowsTheTimeEvenWhileTheClockIsHidden) {
  load();
  tickAt(QTime(15, 7, 30));
  EXPECT_FALSE(clock().isVisible());
  EXPECT_EQ(clock().Label1->text(), "15:07:30");
}

TEST_F(ClockWindow, ClosingTheSystemKeepsTheAlarmsAndARestartArmsThemAll) {
  set("z1dirty", "No");
  load();
  {  // a till that has issued documents: its exit housekeeping runs through
    // The archive lives only inside this block, so the test's own database object is gone before
    // CloseSystem runs.
    Database archive(TestEnvironment::dataPath() + "Comprobantes.mdb",
                     {"CREATE TABLE IF NOT EXISTS Main (Serial INTEGER PRIMARY KEY AUTOINCREMENT, Fecha TEXT, "
                      "Detalle TEXT, Cli TEXT, Importe TEXT, Data BLOB)"});
    archive.Exec("INSERT INTO Main (Detalle) VALUES ('Tique')");
  }
  clock().TimeP[1]->setTime(QTime(8, 0));
  clock().Check1[1]->setChecked(true);
  clock().Text1[1]->setPlainText(QStringLiteral("Abrir la caja"));
  clock().Check1[6]->setChecked(true);
  // Clearing the armed box imitates an alarm that has rung. This state must not outlive the
  // restart, unlike the time, the text and the on box.
  clock().Check1[4]->setChecked(false);  // it has rung today
  EXPECT_TRUE(main.CloseSystem());
  EXPECT_EQ(QTime::fromString(MODULE1::GetSett("Timer1", ""), "HH:mm"), QTime(8, 0));
  EXPECT_EQ(MODULE1::GetSett("TimerChk1", ""), "Si");
  EXPECT_EQ(MODULE1::GetSett("TimerChk0", ""), "No");
  EXPECT_EQ(MODULE1::GetSett("TimerText1", ""), "Abrir la caja");
  EXPECT_EQ(MODULE1::GetSett("TimerChime", ""), "Si");

  WindowRegistry::Unload(&clock());
  // A deferred delete waits for the event loop, which this test does not run. Delivering it here
  // lets the old window go before Instance is asked for a window again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  FrmClock& restarted = FrmClock::Instance();
  // Boxes 3 to 5 are the armed ones; box 4 was cleared before the close and must come back
  // checked.
  for (int n = 3; n <= 5; ++n) EXPECT_TRUE(restarted.Check1[n]->isChecked()) << n;
  EXPECT_EQ(restarted.TimeP[1]->time(), QTime(8, 0));
  EXPECT_TRUE(restarted.Check1[1]->isChecked());
  EXPECT_EQ(restarted.Text1[1]->toPlainText(), "Abrir la caja");
  EXPECT_TRUE(restarted.Check1[6]->isChecked());
}

TEST_F(ClockWindow, UnloadingTheClockWindowWritesTheSettings) {
  load();
  clock().TimeP[2]->setTime(QTime(21, 30));
  clock().Check1[2]->setChecked(true);
  // CloseSystem is not called here: unloading the window is enough to write its settings.
  WindowRegistry::Unload(&clock());
  EXPECT_EQ(MODULE1::GetSett("Timer2", ""), "21:30");
  EXPECT_EQ(MODULE1::GetSett("TimerChk2", ""), "Si");
}

TEST_F(ClockWindow, AtSevenMinutesAndAHalfPastThreeTheSecondHandPointsDown) {
  load();
  Clock::Fix(QDateTime(kDay, QTime(15, 7, 30)));
  showClock();
  // Called directly, so the hands and labels are set for 15:07:30 without a tick.
  clock().Show_Time();
  EXPECT_NEAR(clock().Segundero.p2().x(), 0, 1e-6);
  // At 30 seconds the hand has made half a turn. Its y is +600 because y grows downward from the
  // centre at (0, 0).
  EXPECT_NEAR(clock().Segundero.p2().y(), 600, 1e-6);
  EXPECT_EQ(clock().Segundero.p1(), QPointF(0, 0));
  EXPECT_EQ(clock().Label1->text(), "15:07:30");
  EXPECT_EQ(clock().Label3->text(), "4");
}

TEST_F(ClockWindow, TheViewMenuAndTheClockLabelOpenTheClockWithoutAlarm) {
  load();
  answerOpenings();
  M1.BeepPending = true;
  sounds.clear();
  main.mnuVer[15]->trigger();
  EXPECT_EQ(openings, 1);
  EXPECT_EQ(M1.DialogResult, 3);
  EXPECT_EQ(played(0), 1);
  EXPECT_FALSE(clock().Timer1->isActive());

  // The label goes the same way as the menu item, through the modal handler, so the count rises
  // from 1 to 2.
  QTest::mouseClick(main.Lbl[0], Qt::LeftButton);
  EXPECT_EQ(openings, 2);
}

TEST_F(ClockWindow, TheTestButtonSoundsTheAlarmUntilPressedAgain) {
  load();
  showClock();
  clock().Command1->click();
  // The button's trial run keeps the value of a plain opening, so it is not taken for one of the
  // alarms.
  EXPECT_EQ(M1.DialogResult, 3);
  EXPECT_TRUE(clock().Timer1->isActive());
  clock().Command1->click();
  EXPECT_FALSE(clock().Timer1->isActive());
}

TEST_F(ClockWindow, EscHidesTheClockAndANewTimeArmsTheAlarmAgain) {
  load();
  showClock();
  clock().Check1[4]->setChecked(false);
  // Setting a different time arms the alarm again, so an alarm that has already rung can ring at
  // its new time.
  clock().TimeP[1]->setTime(QTime(9, 30));
  EXPECT_TRUE(clock().Check1[4]->isChecked());
  sounds.clear();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Esc is sent to a text box inside the window, which must pass it on to the window instead of
  // keeping it.
  QCoreApplication::sendEvent(clock().Text1[0], &esc);
  EXPECT_FALSE(clock().isVisible());
  EXPECT_EQ(played(14), 1);
  EXPECT_TRUE(WindowRegistry::IsLoaded(&clock())) << "hidden, not unloaded";
}

TEST_F(ClockWindow, TheDateLabelOpensTheYearCalendar) {
  load();
  int calendars = 0;
  Modal::SetHandler("FrmCalendar", [&calendars](QWidget&) { ++calendars; });
  QTest::mouseClick(main.Lbl[2], Qt::LeftButton);
  main.mnuVer[10]->trigger();
  EXPECT_EQ(calendars, 2);
  // Labels 3 and 4 must not open the calendar, so the count stays at the two openings from label 2
  // and the menu.
  main.Lbl_Click(3);
  main.Lbl_Click(4);
  EXPECT_EQ(calendars, 2);
}

// The alarm comes up by itself while the cashier sells, and the next scan is typed into it:
// each of its keys is refused with the error sound, as under a message box; the alarm stays
// as it was, with its text, until the cashier puts it away, and the sale is as it was.
TEST_F(ClockWindow, AScanTypedIntoAnAlarmIsRefusedWithTheErrorSound) {
  set(QStringLiteral("TimerText1"), QStringLiteral("Pedir pan"));
  // This loads the station, so the alarm's text has to be stored before it.
  startWithAlarm(1, "08:00");
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  const QString scan = QStringLiteral("2112345");
  bool upAfterTheScan = false;
  // Starting at -1 makes the test fail if the handler never gets as far as counting.
  int refused = -1;
  Modal::SetHandler("FrmClock", [&](QWidget& form) {
    form.show();
    form.activateWindow();
    // A failed ASSERT inside the handler leaves only the handler, not the test. The values set
    // before it, -1 and false, then make the checks after the tick fail.
    ASSERT_TRUE(QTest::qWaitFor([&form] { return QApplication::activeWindow() == &form; }));
    ASSERT_TRUE(QApplication::focusWidget());
    const int before = played(1);
    for (const QChar c : scan) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    refused = played(1) - before;
    // Read before Esc is sent, since Esc hides the window and would make this false in any case.
    upAfterTheScan = form.isVisible();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  tickAt(QTime(8, 0, 3));
  // The scan has seven digits, so with Enter there are eight refusals.
  EXPECT_EQ(refused, scan.size() + 1) << "each digit and the Enter sound the error";
  EXPECT_TRUE(upAfterTheScan);
  EXPECT_FALSE(clock().isVisible()) << "the cashier's Esc puts it away";
  EXPECT_EQ(clock().Text1[1]->toPlainText(), "Pedir pan");
  for (int n = 0; n < Alarms::kAlarms; ++n) EXPECT_EQ(clock().TimeP[n]->text(), n == 1 ? "08:00" : "00:00");
  // Linea stays at 1 while nothing is sold; one sold article would make it 2.
  EXPECT_EQ(main.Linea, 1) << "the scan sold nothing";
}

// Once the alarm is put away, the window is the cashier's again: opened later from the View
// menu, it takes a time typed into an alarm's box, digits and Enter, without an error sound.
TEST_F(ClockWindow, ThePlainOpeningAfterAnAlarmTakesTypedDigits) {
  startWithAlarm(1, "08:00");
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  Modal::SetHandler("FrmClock", [](QWidget& form) {
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&form] { return QApplication::activeWindow() == &form; }));
    // The opening for the alarm ends by Esc, the cashier's own way. What is tested next is that
    // the refusal of keys ends with it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  tickAt(QTime(8, 0, 3));
  ASSERT_FALSE(clock().isVisible()) << "the cashier's Esc puts the alarm away";

  showClock();
  clock().activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == &clock(); }));
  QTest::mouseClick(clock().TimeP[2], Qt::LeftButton);
  ASSERT_EQ(QApplication::focusWidget(), clock().TimeP[2]);
  // Home and then Shift+End select the whole time, so the typed digits replace it instead of being
  // inserted into it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ShiftModifier);
  // Only the difference counts here, since this test does not clear the sounds heard earlier.
  const int before = played(1);
  for (const QChar c : QStringLiteral("0930")) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(played(1), before) << "no key refused";
  EXPECT_EQ(clock().TimeP[2]->text(), "09:30");
}

}  // namespace

// A time typed in an alarm's box is read whole when the typing ends: taken and kept by
// the window's close, or refused with one message, the box showing the time it had.
TEST_F(ClockWindow, ATypedAlarmTimeIsReadWholeOrRefused) {
  // Without a separator the last two digits are the minutes, so 905 is 09:05, while 14 alone is an
  // hour. A dot serves as well as a colon. An impossible time (2575), a single minute digit (14:1)
  // or a stray letter (1418x) is refused, and the box goes back to 08:00.
  const struct {
    const char* typed;
    const char* shown;   // in the box afterwards, and stored by the close
    bool refused;
  } cases[] = {{"1418", "14:18", false}, {"14:18", "14:18", false}, {"9.05", "09:05", false},
               {"905", "09:05", false},  {"14", "14:00", false},    {"2575", "08:00", true},
               {"14:1", "08:00", true},  {"1418x", "08:00", true},  {"abc", "08:00", true}};
  startWithAlarm(1, "08:00");
  showClock();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The order matters: setting a new time arms the alarm, so the armed box is cleared only after
    // the time is back at 08:00.
    clock().TimeP[1]->setTime(QTime(8, 0));
    clock().Check1[4]->setChecked(false);  // rung today
    // The message is announced before the keys are sent, because it comes up while Enter is being
    // handled.
    if (c.refused) prompts().expectMsgBox(QStringLiteral("La hora escrita no es válida: \"%1\".").arg(c.typed));
    clock().TimeP[1]->setFocus();
    clock().TimeP[1]->selectAll();
    QTest::keyClicks(clock().TimeP[1], c.typed);
    QTest::keyClick(clock().TimeP[1], Qt::Key_Return);
    EXPECT_EQ(clock().TimeP[1]->text(), c.shown);
    // The armed box tells a new time from a refused one: 14:18 checks it, while 2575 leaves it
    // cleared.
    EXPECT_EQ(clock().Check1[4]->isChecked(), !c.refused && QString(c.shown) != "08:00") << "a new time arms it";
    // Each case ends with a real unload, so the stored setting is compared as well as the box. The
    // window is then shown again for the next case.
    WindowRegistry::Unload(&clock());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(MODULE1::GetSett("Timer1", ""), c.shown);
    showClock();
  }
}
