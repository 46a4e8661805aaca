// The reminder calendars of the sales window's desk: the previous, the current and the
// next month, with every day that has a reminder marked, and the reminder light of the
// status bar while a reminder falls today.
#include <QCalendarWidget>
#include <QFrame>

#include "core/DataControl.h"
#include "core/DataFiles.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/VbError.h"
#include "mainwindow/MonthCalendar.h"
#include "office/Reminders.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"

namespace {

const QString kBook = QStringLiteral("Recordatorios.mdb");

// A damaged reminder book may be replaced by yesterday's weekday backup, and the system
// restarts. The file put back is the one the calendars read (the master's on a slave).
void offerYesterdaysBook() {
  MODULE1::Play_Sound(1);
  const int answer = Prompt::MsgBox(
      QStringLiteral("La base de datos Recordatorios.mdb está dañada, probablemente debido a un cierre incorrecto de "
                     "Windows.\nDesea Ud. sustituir el archivo dañado con la copia de seguridad del día de ayer?"),
      vbYesNo | vbExclamation);
  if (answer != vbYes) return;
  MODULE1::CopyFileTo(MODULE1::YesterdaysCopy(kBook), Reminders::DatabasePath());
  MODULE1::Restart_App();
}

QDate firstDay(const QDate& day) { return QDate(day.year(), day.month(), 1); }

}  // namespace

// The calendars change only once the book has answered: a failure leaves them as they were.
void FrmMain::Fill_Calend() {
  const QDate today = Clock::Today();
  const Reminders::ShownMonths shown = {firstDay(today.addMonths(-1)), firstDay(today), firstDay(today.addMonths(1))};
  Data1->DatabaseName = Reminders::DatabasePath();
  Data1->RecordSource = QStringLiteral("Main");
  QList<QDate> days;
  try {
    Reminders::Rebuild(shown);
    days = Reminders::DaysWithReminders(shown[0], shown[2].addMonths(1).addDays(-1));
  } catch (const VbError& e) {
    // Any other failure ends the fill: the book is as it was, and so are the calendars.
    if (e.number() == kDbDamaged) offerYesterdaysBook();
    return;
  }
  for (int i = 0; i < static_cast<int>(Calendar1.size()); ++i) MonthCalendar::ShowMonth(*Calendar1[i], shown[i]);
  MonthCalendar::HighlightToday(*Calendar1[1], today);
  // Today's reminders stay unmarked while the reminders are switched off.
  for (const QDate& day : days)
    for (QCalendarWidget* calendar : Calendar1)
      if (day != today || M1.RemindersOn) MonthCalendar::Mark(*calendar, day);
  M1.ReminderDue = M1.RemindersOn && days.contains(today);
  IconReminder->setVisible(M1.ReminderDue);
}
