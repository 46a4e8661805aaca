/*
 * Shows the reminders of one day in a dialog built around M1.CalendarDate. The arrow buttons and
 * the calendar store a new date there and call showDay, which redraws the day card and the
 * calendar and has reloadDay query the rows again. Adding and deleting go through the Reminders
 * functions, then refill the main window's calendars and reload the list. The grid also serves as
 * the store of what was read: its hidden cells carry the key and the description that deletion and
 * the status bar use later.
 */
#include "office/FrmReminder.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>

#include "core/CalendarNames.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbDate.h"
#include "core/WindowLook.h"
#include "mainwindow/FrmMain.h"
#include "office/FrmReminder2.h"
#include "office/Reminders.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"

namespace {

// Like the rectangles below, these are in twips; px() and Twips::Place turn them into pixels.
constexpr int kWidth = 4980, kHeight = 5820;
constexpr int kColumns = 4, kIndexColumn = 2, kDescriptionColumn = 3;
constexpr int kCtrl = KeyCodes::kCtrlMask;
constexpr int16_t kKeyN = 78;
// Must stay equal to the constant of the same name in FrmReminder2.cpp, because that window
// reports a cancelled entry through M1.DialogResult and AddReminder compares against this value.
constexpr int kCancelled = -1;
constexpr int kDeletedSound = 13, kCloseSound = 14;

QLabel* caption(QWidget* parent, const QString& name, const QRect& place, double points, const QColor& colour) {
  QLabel* made = Twips::Place(new QLabel(parent), name, place);
  made->setFont(Fonts::Font(QStringLiteral("Arial"), points, true));
  QPalette palette = made->palette();
  palette.setColor(QPalette::WindowText, colour);
  made->setPalette(palette);
  return made;
}

// The flags omit Qt::ItemIsEditable, so a cell can be selected but not typed into.
QTableWidgetItem* cell(const QString& text) {
  auto* made = new QTableWidgetItem(text);
  made->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return made;
}

}  // namespace

// The widgets have to exist before the tick is set and showDay writes into them, so buildWindow
// runs first.
FrmReminder::FrmReminder(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmReminder"));
  setWindowTitle(QStringLiteral("Recordatorios"));
  setFixedSize(px(kWidth), px(kHeight));
  buildWindow();
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  keys->setParent(this);
  WindowRegistry::Load(this);
  MODULE1::CenterForm(this);
  // setChecked does not emit clicked, so chk_Click stays out of this and the main window's icon is
  // not touched on opening.
  chk->setChecked(M1.RemindersOn);
  showDay();
}

// ---- Layout ---------------------------------------------------------------------------

void FrmReminder::buildWindow() {
  buildDayCard();
  Calendar1 = Twips::Place(new QCalendarWidget(this), QStringLiteral("Calendar1"), {2925, 120, 1935, 1650});
  Calendar1->setLocale(QLocale(QLocale::Spanish, QLocale::Argentina));
  Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  Calendar1->setNavigationBarVisible(false);  // the buttons below step through the months
  Calendar1->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
  Calendar1->setFont(Fonts::Font(QStringLiteral("Arial"), 7));
  // QCalendarWidget emits clicked for the mouse only, so the setSelectedDate call in showDay does
  // not come back here and start a loop.
  connect(Calendar1, &QCalendarWidget::clicked, this, &FrmReminder::Calendar1_DateClick);
  const std::array<const char*, 4> arrows = {"▲", "▼", "◄", "►"};
  const std::array<const char*, 4> tips = {"Avanza Año / Mes", "Retrocede Año / Mes", "Retrocede Día / Semana",
                                           "Avanza Día / Semana"};
  // The position in the arrays is also the Index that Command1_MouseUp switches on, so arrows,
  // tips and cases must keep one order. The left edges are 2925, 3420, 3915 and 4410; the last
  // button ends at 4860, level with the calendar's right edge.
  for (int i = 0; i < 4; ++i) {
    Command1[i] = Twips::Place(new QPushButton(QString::fromUtf8(arrows[i]), this),
                               QStringLiteral("Command1_%1").arg(i), {2925 + 495 * i, 1845, 450, 375});
    Command1[i]->setToolTip(QString::fromUtf8(tips[i]));
    connect(Command1[i], &QPushButton::clicked, this, [this, i] {
      Command1_MouseUp(i, KeyCodes::ShiftState(QApplication::keyboardModifiers()));
    });
  }
  chk = Twips::Place(new QCheckBox(this), QStringLiteral("chk"), {1995, 2205, 255, 285});
  connect(chk, &QCheckBox::clicked, this, &FrmReminder::chk_Click);
  Shape1 = Twips::Place(new QFrame(this), QStringLiteral("Shape1"), {2310, 2250, 195, 195});
  Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
  Shape1->setAutoFillBackground(true);
  QPalette cyan = Shape1->palette();
  cyan.setColor(QPalette::Window, Qt::cyan);
  Shape1->setPalette(cyan);
  buildGrid();
  StatusBar1 = Twips::Place(new QStatusBar(this), QStringLiteral("StatusBar1"), {0, 5400, kWidth, 420});
  StatusBar1->setSizeGripEnabled(false);
  for (int i = 0; i < 2; ++i) {
    Panels[i] = new QLabel(StatusBar1);
    Panels[i]->setObjectName(QStringLiteral("Panel_%1").arg(i + 1));
    Panels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusBar1->addWidget(Panels[i], 1);
  }
}

void FrmReminder::buildDayCard() {
  Picture1 = Twips::Place(new QFrame(this), QStringLiteral("Picture1"), {120, 120, 1575, 1575});
  Picture1->setFrameStyle(QFrame::Box | QFrame::Plain);
  Picture1->setAutoFillBackground(true);
  QPalette white = Picture1->palette();
  white.setColor(QPalette::Window, Qt::white);
  Picture1->setPalette(white);
  Label2 = caption(Picture1, QStringLiteral("Label2"), {15, 15, 1545, 345}, 9, Qt::black);
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setAutoFillBackground(true);
  QPalette band = Label2->palette();
  band.setColor(QPalette::Window, QColor(0xFF, 0xC0, 0xC0));
  Label2->setPalette(band);
  Label1 = caption(Picture1, QStringLiteral("Label1"), {15, 360, 1545, 1200}, 36, Qt::black);
  Label1->setAlignment(Qt::AlignCenter);
  // The grey copy is made first and placed 30 twips further right and down. Siblings created later
  // lie on top, so the dark blue text covers it and the grey shows as a shadow; swapping the two
  // lines would put the shadow in front.
  Label3[1] = caption(this, QStringLiteral("Label3_1"), {150, 1800, 2700, 375}, 12, Qt::gray);
  Label3[0] = caption(this, QStringLiteral("Label3_0"), {120, 1770, 2700, 375}, 12, Qt::darkBlue);
  Label4[1] = caption(this, QStringLiteral("Label4_1"), {150, 2205, 1500, 375}, 12, Qt::gray);
  Label4[0] = caption(this, QStringLiteral("Label4_0"), {120, 2175, 1500, 375}, 12, Qt::darkBlue);
}

void FrmReminder::buildGrid() {
  Grd = Twips::Place(new QTableWidget(kRows, kColumns, this), QStringLiteral("Grd"), {120, 2640, 4740, 2640});
  Grd->setFont(Fonts::Font(QStringLiteral("Arial"), 9.75, true));
  Grd->horizontalHeader()->hide();
  Grd->verticalHeader()->hide();
  Grd->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grd->setSelectionMode(QAbstractItemView::SingleSelection);
  Grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grd->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grd->verticalHeader()->setDefaultSectionSize(px(300));
  // The scroll bar's width is taken off before the split, so the two visible columns leave room
  // for it. An inner width of 290 gives 29 pixels to the number and 261 to the text.
  const int inner = Grd->width() - Grd->verticalScrollBar()->sizeHint().width() - 4;
  Grd->setColumnWidth(0, inner / 10);
  Grd->setColumnWidth(1, inner - inner / 10);
  Grd->setColumnHidden(kIndexColumn, true);
  Grd->setColumnHidden(kDescriptionColumn, true);
  // Every cell gets its item here, once. reloadDay, Grd_RowColChange and DeleteReminder call
  // item() without a null check and depend on that, so later code should change the items' text
  // rather than remove them.
  for (int row = 0; row < kRows; ++row) {
    QTableWidgetItem* number = cell(QString::number(row + 1));
    number->setBackground(palette().button());  // the fixed column
    number->setTextAlignment(Qt::AlignCenter);
    Grd->setItem(row, 0, number);
    for (int column = 1; column < kColumns; ++column) Grd->setItem(row, column, cell({}));
  }
  connect(Grd, &QTableWidget::currentCellChanged, this, [this] { Grd_RowColChange(); });
}

// ---- The day shown --------------------------------------------------------------------

void FrmReminder::showDay() {
  const QDate day = M1.CalendarDate.date();
  Label1->setText(QString::number(day.day()));
  Label2->setText(CalendarNames::WeekdayName(Vb::Weekday(day)));
  for (QLabel* month : Label3) month->setText(CalendarNames::MonthName(day.month()));
  for (QLabel* year : Label4) year->setText(QString::number(day.year()));
  Calendar1->setCurrentPage(day.year(), day.month());
  Calendar1->setSelectedDate(day);
  reloadDay();
}

// A failed query leaves the list as the steps before it left it.
void FrmReminder::reloadDay() {
  ResumeNext([this] {
    const QList<Reminders::DayRow> rows = Reminders::OnDay(M1.CalendarDate.date());
    // Holds the size of the whole result, while the grid shows at most kRows of it. Form_Activate
    // uses it to tell whether the day is empty.
    count_ = static_cast<int>(rows.size());
    for (int row = 0; row < kRows; ++row) {
      const bool filled = row < rows.size();
      Grd->item(row, 1)->setText(filled ? rows[row].Texto : QString());
      Grd->item(row, kIndexColumn)->setText(filled ? QString::number(rows[row].Index) : QString());
      // The database key travels in the user role of the Index cell, apart from the text shown,
      // and DeleteReminder takes it from there. Rows past the last reminder are blanked so that
      // nothing of the previous day remains.
      Grd->item(row, kIndexColumn)->setData(Qt::UserRole, filled ? QVariant(rows[row].BaseKey) : QVariant());
      Grd->item(row, kDescriptionColumn)->setText(filled ? rows[row].Description : QString());
    }
  });
  Grd->setCurrentCell(0, 1);
  Grd->scrollToTop();
  // Called directly because setCurrentCell emits no signal when row 0 was already current, and the
  // status bar would then keep the description of the day before.
  Grd_RowColChange();
}

void FrmReminder::Grd_RowColChange() {
  for (QLabel* panel : Panels) panel->clear();
  const int row = Grd->currentRow();
  if (row < 0) return;
  // The description holds the two panels' texts separated by a bar: "A|B" puts A in the first and
  // B in the second. Without a bar value(1) is empty, and a blank row splits into one empty piece,
  // so first() has something to read.
  const QStringList pieces = Grd->item(row, kDescriptionColumn)->text().split(u'|');
  if (pieces.first().isEmpty()) return;
  Panels[0]->setText(pieces.value(0));
  Panels[1]->setText(pieces.value(1));
}

// QDate shortens a day that the target month lacks: a month on from 31 January is the last day of
// February, and a month back from there does not return to the 31st. A year's step from 29
// February likewise lands on the 28th.
void FrmReminder::Command1_MouseUp(int Index, int16_t Shift) {
  const bool ctrl = Shift == kCtrl;
  QDate day = M1.CalendarDate.date();
  switch (Index) {
    case 0: day = ctrl ? day.addYears(1) : day.addMonths(1); break;
    case 1: day = ctrl ? day.addYears(-1) : day.addMonths(-1); break;
    case 2: day = day.addDays(ctrl ? -7 : -1); break;
    case 3: day = day.addDays(ctrl ? 7 : 1); break;
    default: return;
  }
  M1.CalendarDate = QDateTime(day, QTime(0, 0));
  showDay();
}

void FrmReminder::Calendar1_DateClick(const QDate& day) {
  M1.CalendarDate = QDateTime(day, QTime(0, 0));
  showDay();
}

void FrmReminder::chk_Click() {
  M1.RemindersOn = chk->isChecked();
  FrmMain::Instance().IconReminder->setVisible(M1.RemindersOn);
}

void FrmReminder::fillCalendars() { FrmMain::Instance().Fill_Calend(); }

// ---- Adding and deleting --------------------------------------------------------------

void FrmReminder::AddReminder() {
  // The answer comes back in M1 and not from the window, which sets M1.DialogResult to cancelled
  // as it is constructed. Any other value is the recurrence passed on to Reminders::Add.
  Modal::ShowModal(new FrmReminder2(this));
  if (M1.DialogResult == kCancelled) return;
  Reminders::Add(M1.ParamStr, M1.CalendarDate.date(), M1.DialogResult, Clock::Now());
  fillCalendars();
  reloadDay();
  MODULE1::Play_Sound(0);
}

void FrmReminder::DeleteReminder() {
  const int row = Grd->currentRow();
  // The grid keeps its kRows rows however few reminders there are, so an empty Index cell is what
  // marks a row with nothing to delete.
  if (row < 0 || Grd->item(row, kIndexColumn)->text().isEmpty()) return;
  MODULE1::Play_Sound(0);
  // The default button is No, so Enter alone keeps the reminder.
  if (Prompt::MsgBox(QStringLiteral("Confirma que desea eliminar este Recordatorio?"),
                     vbYesNo | vbDefaultButton2 | vbQuestion) != vbYes)
    return;
  Reminders::Delete(Grd->item(row, kIndexColumn)->data(Qt::UserRole).toLongLong());
  MODULE1::Play_Sound(kDeletedSound);
  fillCalendars();
  reloadDay();
}

// ---- Keys, activation and closing -----------------------------------------------------

void FrmReminder::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
  // Copied because KeyCode is a reference that is zeroed to mark the key as used, while the choice
  // between adding and deleting is made after that.
  const int16_t key = KeyCode;
  if (key == KeyCodes::vbKeyEscape) {
    KeyCode = 0;
    close();
    return;
  }
  if (Shift != kCtrl || (key != kKeyN && key != KeyCodes::vbKeyDelete)) return;
  KeyCode = 0;
  // A VbError from either action ends in a message here and the window stays open.
  try {
    if (key == kKeyN)
      AddReminder();
    else
      DeleteReminder();
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmReminder")));
  }
}

void FrmReminder::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The zero timer puts Form_Activate off until control returns to the event loop, so the modal
  // entry window opens after this show event has finished.
  QTimer::singleShot(0, this, &FrmReminder::Form_Activate);
}

void FrmReminder::Form_Activate() {
  if (activated_) return;
  // Set before AddReminder, whose modal window runs events of its own; another show event arriving
  // meanwhile finds the flag and does not open a second entry window.
  activated_ = true;
  if (count_ > 0) return;
  ResumeNext([this] { AddReminder(); });
}

// The flag goes up before any of the work, so a close event that arrives again is merely accepted.
// The notice to the stations and the refilling have separate ResumeNext calls, so a failure in the
// first does not cost the second. The base closeEvent is not called, since it would go through
// reject() and back to close().
void FrmReminder::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    unloaded_ = true;
    FrmMain& main = FrmMain::Instance();
    ResumeNext([&main] { main.CommandToNet(QStringLiteral("Calendar")); });
    ResumeNext([&main] { main.Fill_Calend(); });
    MODULE1::Play_Sound(kCloseSound);
    activated_ = false;
    QDialog::done(QDialog::Rejected);  // ends a modal showing
    WindowRegistry::Unload(this);
  }
  event->accept();
}

// Qt calls this for Esc as well; going through close() makes that path run the same closing steps
// in closeEvent.
void FrmReminder::reject() { close(); }
