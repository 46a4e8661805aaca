// The sales window's ways into the office tools: the notes book, the phone organizer, the
// to-do lists, the dialer, the clock, the year calendar, the reminders of a day, the time
// control and the personnel records.
#include <QAction>
#include <QCalendarWidget>
#include <QLabel>

#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/Trapped.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/PictureClick.h"
#include "mainwindow/RestrictedFunction.h"
#include "office/FrmCalendar.h"
#include "office/FrmClock.h"
#include "office/FrmNotas.h"
#include "office/FrmPhone.h"
#include "office/FrmToDo.h"
#include "office/OrgTel.h"
#include "office/FrmPersonAdmin.h"
#include "office/FrmPersonal.h"
#include "office/FrmReminder.h"
#include "platform/Modal.h"

namespace {

// The numbers are positions in mnuVer and also the cases of mnuVerOffice_Click. A new item needs
// both a place in the list that AddOfficeWindowItems connects and a case there, since an unmatched
// index does nothing.
constexpr int kNotes = 3, kPhoneOrganizer = 5, kToDo = 6, kYearCalendar = 10, kTimeControl = 11, kClock = 15,
              kDialer = 18;
// The restricted functions that guard the notes book, the organizer and the to-do lists.
constexpr int kNotesFunction = 1, kOrganizerFunction = 2, kToDoFunction = 4;
constexpr int kPlainOpening = 3;  // the clock opened with no alarm to raise


}  // namespace

// Every handler connected here runs through Trapped, with a text that names it: where("Lbl_Click")
// gives " en frmmain.Lbl_Click".
void FrmMain::AddOfficeWindowItems() {
  const auto where = [](const char* handler) { return QStringLiteral(" en frmmain.") + QLatin1String(handler); };
  // The lambdas run long after this function has returned, so index and where are captured by
  // copy; a reference to either would dangle.
  for (int index : {kNotes, kPhoneOrganizer, kToDo, kYearCalendar, kTimeControl, kClock, kDialer})
    connect(mnuVer[index], &QAction::triggered, this,
            [=, this] { Trapped(where("mnuVer_Click"), [this, index] { mnuVerOffice_Click(index); }); });
  connect(mnuSistema[3], &QAction::triggered, this,
          [=, this] { Trapped(where("mnuSistema_Click"), [this] { mnuSistemaPersonAdmin_Click(); }); });
  for (int i = 0; i < static_cast<int>(Lbl.size()); ++i)
    PictureClick::OnClick(Lbl[i], [=, this] { Trapped(where("Lbl_Click"), [this, i] { Lbl_Click(i); }); });
  // All the calendars share one handler, which receives only the day and not which calendar was
  // clicked.
  for (QCalendarWidget* calendar : Calendar1)
    connect(calendar, &QCalendarWidget::clicked, this, [=, this](const QDate& day) {
      Trapped(where("Calendar1_DayClick"), [this, day] { Calendar1_DayClick(day); });
    });
}

// The restricted tools ask for permission first, so a refusal leaves the shared M1 fields
// untouched and plays no sound.
void FrmMain::mnuVerOffice_Click(int Index) {
  switch (Index) {
    case kNotes:
      if (!RestrictedFunction::Granted(kNotesFunction)) return;
      FrmNotas::OpenBook(this);
      break;
    case kPhoneOrganizer:
      if (!RestrictedFunction::Granted(kOrganizerFunction)) return;
      // M1.DialogResult is shared between windows, so the value left by an earlier one is cleared
      // before this one is built.
      M1.DialogResult = 0;
      MODULE1::Play_Sound(0);
      Modal::ShowModal(new OrgTel(this));
      break;
    case kToDo:
      if (!RestrictedFunction::Granted(kToDoFunction)) return;
      MODULE1::Play_Sound(0);
      Modal::ShowModal(new FrmToDo(this));
      break;
    case kDialer:
      MODULE1::Play_Sound(0);
      // Unlike the other tools here, the dialer is opened with show(), which returns at once and
      // leaves the sales window usable.
      M1.ParamStr.clear();
      (new FrmPhone(this))->show();
      break;
    case kYearCalendar:
      MODULE1::Play_Sound(0);
      Modal::ShowModal(new FrmCalendar(this));
      break;
    case kTimeControl:
      MODULE1::Play_Sound(0);
      Modal::ShowModal(new FrmPersonal(this));
      break;
    case kClock:
      MODULE1::Play_Sound(0);
      M1.DialogResult = kPlainOpening;
      // The clock is one lasting instance shown again at each opening, where the other windows are
      // created anew.
      Modal::ShowModal(&FrmClock::Instance());
      break;
    default: break;
  }
}

// The wait cursor belongs to the sales window and stays set until the modal showing has ended.
void FrmMain::mnuSistemaPersonAdmin_Click() {
  setCursor(Qt::WaitCursor);
  Modal::ShowModal(new FrmPersonAdmin(this));
  unsetCursor();
}

// Labels 3 and 4 do nothing, while index 0 and those from 5 up open the clock. The calendar and
// the clock go through the menu handler, so both ways in behave alike.
void FrmMain::Lbl_Click(int Index) {
  switch (Index) {
    case 1: MnuReportes_Click(13); break;
    case 2: mnuVerOffice_Click(kYearCalendar); break;
    case 3:
    case 4: break;
    default: mnuVerOffice_Click(kClock); break;
  }
}

void FrmMain::Calendar1_DayClick(const QDate& day) {
  // The day is stored, as midnight, before the reminder window is built, because the constructor
  // is handed only its parent.
  M1.CalendarDate = QDateTime(day, QTime(0, 0));
  Modal::ShowModal(new FrmReminder(this));
}
