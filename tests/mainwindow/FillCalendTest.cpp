/*
 * Drives Fill_Calend with the clock fixed on 20 May 2026 and checks what it leaves on the three
 * month calendars and in the reminder book. Tests write base rows straight into the book over a
 * connection of their own, run the fill, then read back the table and the dates that carry a
 * format. The fill also writes: it numbers the base rows and adds dated copies of the repeating
 * ones, so tests compare whole rows as well as marks. DamagedReminderBook first lets a good fill
 * run and then overwrites the file, so that its tests can tell what the failed fill left alone.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QTextCharFormat>

#include "DeskFixture.h"
#include "core/DataControl.h"
#include "mainwindow/MonthCalendar.h"
#include "office/Reminders.h"

namespace {

const QString kBook = QStringLiteral("c:\\vendal\\Recordatorios.mdb");
const QString kDamaged = QStringLiteral(
    "La base de datos Recordatorios.mdb está dañada, probablemente debido a un cierre incorrecto de Windows.\n"
    "Desea Ud. sustituir el archivo dañado con la copia de seguridad del día de ayer?");
const QDate kToday(2026, 5, 20);  // a Wednesday: April, May and June are shown

class FillCalend : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    // The fixed day decides which months are shown and which reminder counts as today's, so the
    // literal dates below hold whenever the tests run.
    fix(QDateTime(kToday, QTime(10, 0)));
  }

  // A reminder as the reminders window writes it.
  static void write(const QString& texto, const QDate& fecha, int tipo, const QString& book = kBook) {
    // The schema goes along because tests write before the first fill, when the book may not have
    // its table yet.
    Database reminders(book, Reminders::kSchema);
    // Index is quoted because it is an SQL keyword. It starts at 0 for the fill to number, and
    // Temporal 0 makes this a base row rather than a copy.
    reminders.Exec(QStringLiteral("INSERT INTO Main (Texto, Fecha, Tipo, \"Index\", Temporal, FechaReal) "
                                  "VALUES (?, ?, ?, 0, 0, '2026-01-02T09:00:00')"),
                   {texto, fecha.toString(Qt::ISODate), tipo});
  }

  // Every row: text, day, kind, number, copy, base day.
  static QStringList book() {
    QStringList out;
    // Sorting by Temporal first lists the base rows before the copies, each group by date; rows
    // then appear in an order other than the one they were written in.
    for (const QSqlRecord& r : rows(kBook, QStringLiteral("SELECT * FROM Main ORDER BY Temporal, Fecha, Texto")))
      out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                 .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                      r.value(4).toString(), r.value(5).toString().left(10));
    return out;
  }

  // A day counts as marked when the calendar holds a text format for it. Calendars 0, 1 and 2 are
  // the previous, current and next month.
  QList<QDate> marked(int calendar) const {
    QList<QDate> days = main.Calendar1[calendar]->dateTextFormat().keys();
    std::sort(days.begin(), days.end());
    return days;
  }
};

TEST_F(FillCalend, ShowsThePreviousTheCurrentAndTheNextMonthWithTodayHighlighted) {
  main.Fill_Calend();
  EXPECT_EQ(MonthCalendar::FirstDayShown(*main.Calendar1[0]), QDate(2026, 4, 1));
  EXPECT_EQ(MonthCalendar::FirstDayShown(*main.Calendar1[1]), QDate(2026, 5, 1));
  EXPECT_EQ(MonthCalendar::LastDayShown(*main.Calendar1[2]), QDate(2026, 6, 30));
  EXPECT_EQ(main.Calendar1[1]->selectedDate(), kToday);
  EXPECT_EQ(main.Data1->DatabaseName, kBook);
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("Recordatorios.mdb")));  // a new installation's book
  EXPECT_TRUE(main.IconReminder->isHidden());
  EXPECT_FALSE(M1.ReminderDue);
}

// Rows run from Monday 6 April to 13 July, 15 Mondays. The base row already stands on 11 May and
// gets no copy, so the book holds 1 base row and 14 copies; were the second fill to add its copies
// again there would be 29.
TEST_F(FillCalend, AWeeklyReminderStandsOnEveryMondayOfFifteenWeeksOnce) {
  write("Pagar luz", QDate(2026, 5, 11), Reminders::Weekly);
  main.Fill_Calend();
  main.Fill_Calend();  // a second fill leaves the same rows
  const QStringList all = book();
  ASSERT_EQ(all.size(), 15);
  EXPECT_EQ(all.first(), "Pagar luz 2026-05-11 1 2 0 2026-01-02");
  EXPECT_EQ(all[1], "Pagar luz 2026-04-06 1 2 1 2026-05-11");
  EXPECT_EQ(all.last(), "Pagar luz 2026-07-13 1 2 1 2026-05-11");
  EXPECT_EQ(marked(0), (QList<QDate>{{2026, 4, 6}, {2026, 4, 13}, {2026, 4, 20}, {2026, 4, 27}}));
  EXPECT_EQ(marked(1), (QList<QDate>{{2026, 5, 4}, {2026, 5, 11}, {2026, 5, 18}, {2026, 5, 25}}));
  // The copies of 6 and 13 July are in the book but fall outside the three calendars, so the marks
  // add up to 13, not 15.
  EXPECT_EQ(marked(2), (QList<QDate>{{2026, 6, 1}, {2026, 6, 8}, {2026, 6, 15}, {2026, 6, 22}, {2026, 6, 29}}));
}

TEST_F(FillCalend, BaseRowsAreNumberedFromTwoInTableOrderAndCopiesCarryTheirNumber) {
  write("Primero", QDate(2026, 5, 2), Reminders::Once);
  write("Segundo", QDate(2026, 1, 31), Reminders::Monthly);
  write("Tercero", QDate(2026, 6, 3), Reminders::Once);
  main.Fill_Calend();
  // Segundo was written second and has number 3, though its January date lists it first. A copy
  // repeats that number and keeps the base row's day, 31 January, in the last column.
  EXPECT_EQ(book(), (QStringList{"Segundo 2026-01-31 2 3 0 2026-01-02", "Primero 2026-05-02 0 2 0 2026-01-02",
                                 "Tercero 2026-06-03 0 4 0 2026-01-02", "Segundo 2026-05-01 2 3 1 2026-01-31",
                                 "Segundo 2026-05-31 2 3 1 2026-01-31", "Segundo 2026-07-01 2 3 1 2026-01-31"}));
  // 1 May comes from April's 31st; 1 July lies beyond the calendars.
  EXPECT_EQ(marked(1), (QList<QDate>{{2026, 5, 1}, {2026, 5, 2}, {2026, 5, 31}}));
  EXPECT_EQ(marked(2), QList<QDate>{QDate(2026, 6, 3)});
  EXPECT_TRUE(marked(0).isEmpty());
}

TEST_F(FillCalend, OneTimeRemindersBeforeThePreviousMonthGoAndTheFirstOfItIsMarked) {
  write("Vencido", QDate(2026, 3, 31), Reminders::Once);
  write("Justo", QDate(2026, 4, 1), Reminders::Once);
  write("Anual viejo", QDate(2020, 3, 31), Reminders::Yearly);
  main.Fill_Calend();
  // Vencido is gone before the numbering, so Justo gets 2 and the yearly row 3. The yearly base
  // row stays despite its 2020 date; its 2026 copy falls on 31 March, one day before the first
  // calendar, and marks nothing.
  EXPECT_EQ(book(), (QStringList{"Anual viejo 2020-03-31 3 3 0 2026-01-02", "Justo 2026-04-01 0 2 0 2026-01-02",
                                 "Anual viejo 2026-03-31 3 3 1 2020-03-31"}));
  EXPECT_EQ(marked(0), QList<QDate>{QDate(2026, 4, 1)});
}

TEST_F(FillCalend, AReminderTodayLightsTheIconWhileRemindersAreOn) {
  write("Hoy", kToday, Reminders::Once);
  write("Mañana", kToday.addDays(1), Reminders::Once);
  main.Fill_Calend();
  EXPECT_EQ(marked(1), (QList<QDate>{kToday, kToday.addDays(1)}));
  EXPECT_FALSE(main.IconReminder->isHidden());
  EXPECT_TRUE(M1.ReminderDue);

  // The second fill must undo what the first one did: today's mark, the icon and the flag all go,
  // while tomorrow's mark stays.
  M1.RemindersOn = false;
  main.Fill_Calend();
  EXPECT_EQ(marked(1), QList<QDate>{kToday.addDays(1)});
  EXPECT_TRUE(main.IconReminder->isHidden());
  EXPECT_FALSE(M1.ReminderDue);
}

TEST_F(FillCalend, ADeletedReminderLosesItsMarkAtTheNextFill) {
  write("Borrar", QDate(2026, 5, 5), Reminders::Once);
  main.Fill_Calend();
  ASSERT_EQ(marked(1), QList<QDate>{QDate(2026, 5, 5)});
  // The row is removed behind the window's back, so the mark can only go if the fill clears the
  // formats of the fill before it.
  Database(kBook).Exec(QStringLiteral("DELETE FROM Main"));
  main.Fill_Calend();
  EXPECT_TRUE(marked(1).isEmpty());
}

TEST_F(FillCalend, OnASlaveTheMastersBookIsRead) {
  M1.StationMode = 2;
  M1.MasterPath = QStringLiteral("\\\\CAJA1\\Vendal\\");
  const QString masters = QStringLiteral("\\\\CAJA1\\Vendal\\Recordatorios.mdb");
  TestEnvironment::localShareDir("CAJA1");
  write("Del master", QDate(2026, 6, 10), Reminders::Once, masters);
  main.Fill_Calend();
  EXPECT_EQ(main.Data1->DatabaseName, masters);
  EXPECT_EQ(marked(2), QList<QDate>{QDate(2026, 6, 10)});
  // Reading the master's book must not create one on the slave as well.
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Recordatorios.mdb")));
}

class DamagedReminderBook : public FillCalend {
 protected:
  void SetUp() override {
    FillCalend::SetUp();
    write("Antes", QDate(2026, 5, 5), Reminders::Once);
    // This fill sees a readable book and marks 5 May; that mark is what the tests look for after
    // the failed fill.
    main.Fill_Calend();
    TestEnvironment::writeDataFile("Recordatorios.mdb", QByteArray(4096, 'x'));
    M1.BackupPath = QStringLiteral("c:\\vendal\\Copias de Seguridad\\");
    // Only the folder is made. A test that needs yesterday's copy puts the file there itself.
    QDir().mkpath(TestEnvironment::localDataDir() + "/Copias de Seguridad/Martes");  // yesterday
  }
};

// After No the damaged bytes and the earlier marks are both still there, and the program has not
// ended.
TEST_F(DamagedReminderBook, AnsweredNoLeavesTheBookAndTheCalendarsAndGoesOn) {
  prompts().expectMsgBox(kDamaged, vbNo);
  main.Fill_Calend();
  EXPECT_EQ(prompts().shown().last().style, vbYesNo | vbExclamation);
  EXPECT_EQ(sound.played().last(), "c:\\vendal\\Error.wav");
  EXPECT_EQ(TestEnvironment::readDataFile("Recordatorios.mdb"), QByteArray(4096, 'x'));
  EXPECT_EQ(marked(1), QList<QDate>{QDate(2026, 5, 5)});
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
}

TEST_F(DamagedReminderBook, AnsweredYesPutsBackYesterdaysCopyAndRestarts) {
  // The content need not be a database: the restore is checked byte for byte, and the program ends
  // before the file would be opened again.
  const QByteArray yesterday = "yesterday's book";
  QFile copy(TestEnvironment::localDataDir() + "/Copias de Seguridad/Martes/Recordatorios.mdb");
  ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
  copy.write(yesterday);
  copy.close();
  prompts().expectMsgBox(kDamaged, vbYes);
  // The end of the program arrives here as an exception, which lets the test go on and look at the
  // restored file.
  EXPECT_THROW(main.Fill_Calend(), Process::ProcessEnded);
  EXPECT_EQ(TestEnvironment::readDataFile("Recordatorios.mdb"), yesterday);
  ASSERT_EQ(TestEnvironment::processEnds().size(), 1);
  EXPECT_TRUE(TestEnvironment::processEnds()[0].restarted);
}

// Yesterday's folder exists but is empty, so there is nothing to put back; the program must end
// all the same, and once only.
TEST_F(DamagedReminderBook, AnsweredYesWithoutACopyStillRestarts) {
  prompts().expectMsgBox(kDamaged, vbYes);
  EXPECT_THROW(main.Fill_Calend(), Process::ProcessEnded);
  EXPECT_EQ(TestEnvironment::processEnds().size(), 1);
}

TEST_F(FillCalend, ABookHeldByAnotherStationEndsTheFillQuietly) {
  write("Antes", QDate(2026, 5, 5), Reminders::Once);
  main.Fill_Calend();
  // Written before the lock is taken, so the missing mark on 6 May shows that the fill stopped at
  // the lock and kept the earlier marks.
  write("Después", QDate(2026, 5, 6), Reminders::Once);
  Database other(kBook);
  other.Exec(QStringLiteral("BEGIN EXCLUSIVE"));
  const int wait = Database::BusyTimeout();
  // The timeout is shared by all connections, so it is shortened to keep the test quick and put
  // back right after the fill for the tests that follow.
  Database::SetBusyTimeout(50);
  main.Fill_Calend();
  Database::SetBusyTimeout(wait);
  EXPECT_EQ(marked(1), QList<QDate>{QDate(2026, 5, 5)});
  EXPECT_TRUE(prompts().shown().isEmpty());
}

}  // namespace
