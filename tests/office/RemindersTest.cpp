/*
 * Checks the reminder rules and the reminder window against a real reminder database. The window
 * tests share one pinned moment, Monday 15 April 2024 at 10:00, and M1.CalendarDate decides which
 * day a new window opens on. Keys are delivered synchronously, so a dialog or message box opened
 * by a key is answered before the call returns; its handler or expected answer must therefore be
 * registered first. Results are then read twice, from the window's grid and from the stored rows
 * through a separate Database object.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "OfficeFixture.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "office/FrmReminder.h"
#include "office/FrmReminder2.h"
#include "office/Reminders.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "support/NetPeer.h"

namespace {

// Several expected texts hang on this date being a Monday and the 15th: "Lunes" on the day card,
// "El 15 de cada mes." in the dialog.
const QDate kMonday(2024, 4, 15);

// The position in the list is also the stored kind: picking row 2 in the dialog gives Tipo 2,
// monthly. 5 April 2024 was a Friday, hence "Los Viernes".
TEST(ReminderSentences, TheFourWaysOfRepeatingADay) {
  EXPECT_EQ(Reminders::Sentences(QDate(2024, 4, 5)),
            (QStringList{"El 5 de Abril de 2024 por única vez.", "Los Viernes de cada semana.", "El 5 de cada mes.",
                         "El 5 de Abril de cada año."}));
}

// An empty text has no first character to test and comes back unchanged.
TEST(ReminderText, ADigitFirstGetsABlankInFront) {
  EXPECT_EQ(Reminders::StoredText("3 facturas"), " 3 facturas");
  EXPECT_EQ(Reminders::StoredText("Pagar luz"), "Pagar luz");
  EXPECT_EQ(Reminders::StoredText(""), "");
}

TEST(ReminderDescription, KindAndCreation) {
  // The bar parts the two pieces; the window's first panel shows just the piece before it.
  EXPECT_EQ(Reminders::Description(2, QDateTime(kMonday, QTime(9, 30))),
            "Recordar:  Mensualmente.|Creado:  " + MODULE1::DayDateText(kMonday));
  // Qt turns an invalid QTime beside a valid date into midnight, so this is still a valid creation
  // time.
  EXPECT_TRUE(Reminders::Description(1, QDateTime(kMonday, QTime())).startsWith("Recordar:  Semanalmante."));
}

class ReminderWindow : public OfficeTest {
 protected:
  // The clock is pinned before load(), so loading already runs at the fixed time. CalendarDate is
  // set after it, so nothing done by load() can replace the chosen day.
  void SetUp() override {
    OfficeTest::SetUp();
    Clock::Fix(QDateTime(kMonday, QTime(10, 0)));
    load();
    M1.CalendarDate = QDateTime(kMonday, QTime(0, 0));
  }

  // sendEvent neither queues nor takes ownership, which is why the event can live on the stack. It
  // goes straight to the target, so the widget needs no focus and need not be visible.
  static void key(QWidget* target, Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, pressed, modifiers);
    QCoreApplication::sendEvent(target, &event);
  }

  // The new-reminder dialog answered with `text` and the sentence `choice`.
  void answerNewReminder(const QString& text, int choice) {
    // The handler runs later, when a key opens the dialog, so text and choice are captured by
    // value. A test that calls this twice counts on the later handler taking over.
    Modal::SetHandler("FrmReminder2", [text, choice, this](QWidget& form) {
      auto& dialog = static_cast<FrmReminder2&>(form);
      dialog.Text1->setPlainText(text);
      // The first Return ends the text and the second, in the list, confirms the sentence. The
      // sentences are collected between the two, and offered is emptied first so that it holds
      // those of the latest dialog alone.
      key(dialog.Text1, Qt::Key_Return);
      offered = {};
      for (int i = 0; i < dialog.List1->count(); ++i) offered << dialog.List1->item(i)->text();
      dialog.List1->setCurrentRow(choice);
      key(dialog.List1, Qt::Key_Return);
    });
  }

  // The default condition "1" is true for each row. Temporal = 0 picks the reminders themselves,
  // any other value their generated occurrences. Dates are stored as year-month-day text, so
  // ordering by Fecha is ordering by time.
  static QList<QSqlRecord> book(const QString& where = "1") {
    Database reminders(Reminders::DatabasePath(), Reminders::kSchema);
    return reminders.Select("SELECT Texto, Fecha, Tipo, \"Index\", Temporal FROM Main WHERE " + where +
                            " ORDER BY Fecha");
  }

  static QString text(const FrmReminder& window, int row) { return window.Grd->item(row, 1)->text(); }

  QStringList offered;
};

// A monthly reminder made on 15 April is stored once under that day, with occurrences on 15 March
// and 15 May beside it. The text typed in lower case is stored with a capital.
TEST_F(ReminderWindow, CtrlNAddsAMonthlyReminderWithItsOccurrences) {
  FrmReminder& window = *new FrmReminder;
  answerNewReminder("pagar luz", 2);
  // Cleared after the window is built, so the count at the end covers what the key sets off and
  // not the opening.
  sounds.clear();
  M1.BeepPending = true;
  key(&window, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(offered[2], "El 15 de cada mes.");
  const QList<QSqlRecord> base = book("Temporal = 0");
  ASSERT_EQ(base.size(), 1);
  EXPECT_EQ(base[0].value("Texto").toString(), "Pagar luz");
  EXPECT_EQ(base[0].value("Tipo").toInt(), 2);
  EXPECT_EQ(base[0].value("Fecha").toString(), "2024-04-15");
  QStringList days;
  for (const QSqlRecord& row : book("Temporal <> 0")) days << row.value("Fecha").toString();
  EXPECT_EQ(days, (QStringList{"2024-03-15", "2024-05-15"}));
  EXPECT_EQ(text(window, 0), "Pagar luz");
  EXPECT_EQ(window.Panels[0]->text(), "Recordar:  Mensualmente.");
  EXPECT_EQ(played(0), 1);
}

TEST_F(ReminderWindow, CtrlDelOnAnOccurrenceDeletesTheReminderAndAllItsOccurrences) {
  FrmReminder& window = *new FrmReminder;
  answerNewReminder("pagar luz", 2);
  key(&window, Qt::Key_N, Qt::ControlModifier);
  // A second, yearly reminder serves as the control: deleting the first must leave its base row in
  // place.
  answerNewReminder("cumpleaños de Ana", 3);
  key(&window, Qt::Key_N, Qt::ControlModifier);
  window.Command1_MouseUp(0, 0);  // a month on: the occurrence
  EXPECT_EQ(M1.CalendarDate.date(), QDate(2024, 5, 15));
  ASSERT_EQ(text(window, 0), "Pagar luz");
  prompts().expectMsgBox("Confirma que desea eliminar este Recordatorio?", vbYes);
  sounds.clear();
  M1.BeepPending = true;
  // The key goes to the grid here and to the window in other tests; both routes have to delete.
  key(window.Grd, Qt::Key_Delete, Qt::ControlModifier);
  // With Yes and No shown, the second button is No, so a stray Enter keeps the reminder.
  EXPECT_EQ(prompts().shown().last().style, vbYesNo | vbDefaultButton2 | vbQuestion);
  EXPECT_TRUE(book("Texto = 'Pagar luz'").isEmpty());
  EXPECT_EQ(book("Temporal = 0").size(), 1) << "the other reminder stays";
  EXPECT_EQ(text(window, 0), "");
  EXPECT_EQ(played(13), 1);
}

// The window must not rely on the Index it read when it was filled, since another station can
// renumber the rows meanwhile.
TEST_F(ReminderWindow, ADeletionReachesTheReminderShownWhateverItsIndexBecame) {
  Reminders::Add("Primero", kMonday, Reminders::Once, Clock::Now());
  Reminders::Add("Segundo", kMonday.addDays(1), Reminders::Once, Clock::Now());
  main.Fill_Calend();
  FrmReminder& window = *new FrmReminder;
  ASSERT_EQ(text(window, 0), "Primero");
  {  // another station's fill numbered the reminders the other way round
    Database reminders(Reminders::DatabasePath(), Reminders::kSchema);
    // Subtracting from 5 reverses the order whatever the numbers are: 1 and 2 would become 4 and
    // 3. A deletion by remembered number could then miss "Primero" or hit "Segundo".
    reminders.Exec("UPDATE Main SET \"Index\" = 5 - \"Index\"");
  }
  prompts().expectMsgBox("Confirma que desea eliminar este Recordatorio?", vbYes);
  key(&window, Qt::Key_Delete, Qt::ControlModifier);
  ASSERT_EQ(book("Temporal = 0").size(), 1);
  EXPECT_EQ(book("Temporal = 0")[0].value("Texto").toString(), "Segundo");
}

TEST_F(ReminderWindow, NoAnswerKeepsTheReminderAndAnEmptyRowAsksNothing) {
  Reminders::Add("Primero", kMonday, Reminders::Once, Clock::Now());
  FrmReminder& window = *new FrmReminder;
  prompts().expectMsgBox("Confirma", vbNo);
  key(&window, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(book().size(), 1);
  // Row 1 is empty because the day has one reminder. No further answer is queued, so neither key,
  // with or without Shift, may bring up a question.
  window.Grd->setCurrentCell(1, 1);
  key(&window, Qt::Key_Delete, Qt::ControlModifier);
  key(&window, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(book().size(), 1);
}

// The second activation finds the day still empty and yet does not ask again, so a user who
// cancels is not asked each time the window regains focus. A window on a day that has a reminder
// does not ask at all.
TEST_F(ReminderWindow, ADayWithoutRemindersAsksForOneOnItsFirstActivation) {
  int asked = 0;
  Modal::SetHandler("FrmReminder2", [&asked](QWidget& form) {
    ++asked;
    key(static_cast<FrmReminder2&>(form).Text1, Qt::Key_Escape);
  });
  FrmReminder& empty = *new FrmReminder;
  sounds.clear();
  empty.Form_Activate();
  empty.Form_Activate();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(book().isEmpty());
  EXPECT_EQ(played(0), 0) << "a cancelled dialog plays nothing";

  Reminders::Add("Primero", kMonday, Reminders::Once, Clock::Now());
  FrmReminder& busy = *new FrmReminder;
  busy.Form_Activate();
  EXPECT_EQ(asked, 1);
}

// Each step starts from the day the previous one left. Button 3 goes forward and 2 back by a day,
// or by a week when shift is exactly 2: 16 to 23 April, but with shift 3 just 23 to 22. Button 1
// goes back a year here and 0 forward a month.
TEST_F(ReminderWindow, TheDayCardAndTheNavigation) {
  FrmReminder& window = *new FrmReminder;
  EXPECT_EQ(window.Label1->text(), "15");
  EXPECT_EQ(window.Label2->text(), "Lunes");
  EXPECT_EQ(window.Label3[0]->text(), "Abril");
  EXPECT_EQ(window.Label4[0]->text(), "2024");
  const struct {
    int button;
    int16_t shift;
    QDate day;
  } steps[] = {{3, 0, {2024, 4, 16}}, {3, 2, {2024, 4, 23}}, {2, 3, {2024, 4, 22}},
               {1, 2, {2023, 4, 22}}, {0, 0, {2023, 5, 22}}, {2, 2, {2023, 5, 15}}};
  for (const auto& step : steps) {
    window.Command1_MouseUp(step.button, step.shift);
    EXPECT_EQ(M1.CalendarDate.date(), step.day) << step.button << " " << step.shift;
  }
  // 31 January plus one month has no 31st to land on, so the day is cut to 29 February, 2024 being
  // a leap year.
  M1.CalendarDate = QDateTime(QDate(2024, 1, 31), QTime());
  window.Command1_MouseUp(0, 0);
  EXPECT_EQ(M1.CalendarDate.date(), QDate(2024, 2, 29)) << "the last day of a shorter month";
  window.Calendar1_DateClick(QDate(2024, 7, 9));
  EXPECT_EQ(window.Label1->text(), "9");
  EXPECT_EQ(window.Calendar1->selectedDate(), QDate(2024, 7, 9));
}

TEST_F(ReminderWindow, ADayClickOpensTheDayAndClosingTellsTheOtherStations) {
  RawStation station;
  ASSERT_TRUE(station.DialMaster(NetPeer::StationAddress(), "Caja 2"));
  // Waiting for this message makes sure the station has joined before the window closes; otherwise
  // the later "Calendar" message could go out with nobody listening.
  ASSERT_TRUE(station.WaitFor("NewNetCl"));
  QDate shown;
  Modal::SetHandler("FrmReminder", [&shown](QWidget& form) {
    auto& window = static_cast<FrmReminder&>(form);
    // Read inside the handler, while the window is still open: it must already stand on the
    // clicked 20 April and not on the 15th set in SetUp.
    shown = window.Calendar1->selectedDate();
    window.close();
  });
  sounds.clear();
  emit main.Calendar1[2]->clicked(QDate(2024, 4, 20));
  EXPECT_EQ(shown, QDate(2024, 4, 20));
  EXPECT_EQ(M1.CalendarDate.date(), QDate(2024, 4, 20));
  EXPECT_TRUE(station.WaitFor("Calendar"));
  EXPECT_EQ(played(14), 1);
}

TEST_F(ReminderWindow, TheCheckBoxSwitchesTheReminderSignal) {
  FrmReminder& window = *new FrmReminder;
  EXPECT_TRUE(window.chk->isChecked());
  window.chk->click();
  EXPECT_FALSE(M1.RemindersOn);
  // isHidden reads the widget's own flag, so the check holds even if the main window itself is not
  // on screen.
  EXPECT_TRUE(main.IconReminder->isHidden());
  window.chk->click();
  EXPECT_TRUE(M1.RemindersOn);
  EXPECT_FALSE(main.IconReminder->isHidden());
}

TEST_F(ReminderWindow, ADigitFirstIsStoredWithABlankAndTheDayListIsInOrderOfMaking) {
  FrmReminder& window = *new FrmReminder;
  answerNewReminder("3 cajas de leche", 0);
  key(&window, Qt::Key_N, Qt::ControlModifier);
  // An hour later, the second reminder gets a later creation time, and it is expected in the
  // second row.
  Clock::Fix(QDateTime(kMonday, QTime(11, 0)));
  answerNewReminder("llamar al proveedor", 1);
  key(&window, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(text(window, 0), " 3 cajas de leche");
  EXPECT_EQ(text(window, 1), "Llamar al proveedor");
  EXPECT_EQ(text(window, 2), "");
  EXPECT_EQ(window.Grd->item(0, 0)->text(), "1");
  // The row numbers run on past the two reminders; the twentieth row is numbered although it is
  // empty.
  EXPECT_EQ(window.Grd->item(19, 0)->text(), "20");
}

}  // namespace
