/*
 * Runs a time clock window with two tab widgets in the same place: one where a chosen employee's
 * password records an entry or an exit, and one, raised over it, where that employee's shifts and
 * pay are managed. Keys pressed in the list and the text fields pass through eventFilter to the
 * KeyDown handlers, which lead from nick to password to result. Once a nick is taken the list
 * stays disabled, so selectedId() keeps naming the same employee. In the second view fillShifts
 * rebuilds the grid from the stored events and ends in Calc_Totals, which works from the grid's
 * own text.
 */
#include "office/FrmPersonal.h"

#include <QCloseEvent>
#include <algorithm>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTabWidget>
#include <QTimer>

#include "core/Module1State.h"
#include "core/Passwords.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbFormat.h"
#include "office/PasswordChange.h"
#include "office/Personnel.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

namespace {

constexpr int kWidth = 4980, kHeight = 4275;
// Column numbers in Grd, in the order of its header labels. Column 0, the date, is filled but
// cannot be corrected.
constexpr int kEntrada = 1, kSalida = 2, kHoras = 3;
// Each value is both an index into Command1 and the Index its click hands to Command1_Click, so
// the array and the switch must change together.
enum ClockButton { kClose = 0, kPassword = 1, kAdministration = 2 };
const QString kIn = QStringLiteral("INGRESO REGISTRADO");
const QString kOut = QStringLiteral("SALIDA REGISTRADA");
const QString kClockFormat = QStringLiteral("hh:mm");

QLabel* panel(QWidget* parent, const QString& caption, const QRect& place) {
  QLabel* made = Twips::Place(new QLabel(caption, parent), QString(), place);
  made->setFrameStyle(QFrame::Panel | QFrame::Raised);
  made->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return made;
}

QLabel* value(QWidget* parent, const QString& name, const QRect& place) {
  QLabel* made = Twips::Place(new QLabel(parent), name, place);
  made->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  made->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return made;
}

QPushButton* button(QWidget* parent, const QString& caption, const QString& name, const QRect& place, bool bold) {
  QPushButton* made = Twips::Place(new QPushButton(caption, parent), name, place);
  QFont font = made->font();
  font.setBold(bold);
  made->setFont(font);
  return made;
}

void setTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

// A time typed as "8:30", "08:30" or "8:30:00".
QTime readTime(const QString& text) {
  // The formats are tried in order and the first that fits wins: "8.30" fails the two with colons
  // and is read by "H.mm", while "25:00" fits none.
  for (const char* format : {"H:mm", "H:mm:ss", "H.mm"}) {
    const QTime time = QTime::fromString(Vb::Trim(text), QLatin1String(format));
    if (time.isValid()) return time;
  }
  // A default QTime is invalid, which is how correctTime learns that the text was no time.
  return {};
}

}  // namespace

// The pages are built before Form_Load because it fills List1 and Clock. The window flags leave a
// title bar without a close button, so the window offers its own buttons and Esc for leaving.
FrmPersonal::FrmPersonal(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("FrmPersonal"));
  setWindowTitle(QStringLiteral("  Control de Horario"));
  setMinimumSize(px(kWidth), px(kHeight));
  resize(px(kWidth), px(kHeight));
  buildClockPage();
  buildAdministration();
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, &FrmPersonal::Timer1_Timer);
  WindowRegistry::Load(this);
  Form_Load();
  Timer1->start();
}

// ---- Layout ---------------------------------------------------------------------------

void FrmPersonal::buildClockPage() {
  SSTab1 = Twips::Place(new QTabWidget(this), QStringLiteral("SSTab1"), {60, 60, kWidth - 120, kHeight - 120});
  auto* page = new QWidget;
  SSTab1->addTab(page, QStringLiteral("Control"));
  Image1 = Twips::Place(new QLabel(page), QStringLiteral("Image1"), {120, 90, 480, 480});
  Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
  Clock = Twips::Place(new QLabel(QStringLiteral("00:00"), page), QStringLiteral("Clock"), {3480, 150, 1200, 405});
  Clock->setAlignment(Qt::AlignCenter);
  Clock->setFont(Fonts::Font(QStringLiteral("Arial"), 12, true));
  Clock->setAutoFillBackground(true);
  QPalette night = Clock->palette();
  night.setColor(QPalette::Window, Qt::black);
  night.setColor(QPalette::WindowText, Qt::white);
  Clock->setPalette(night);
  const QFont fixed = Fonts::Font(QStringLiteral("Fixedsys"), 9);
  List1 = Twips::Place(new QListWidget(page), QStringLiteral("List1"), {120, 720, 1800, 2880});
  List1->setFont(fixed);
  // The filter sees Enter and Esc before the list does and sends them to List1_KeyDown.
  List1->installEventFilter(this);
  panel(page, QStringLiteral("Contraseña:"), {2040, 720, 2640, 315})->setAlignment(Qt::AlignCenter);
  Text1 = Twips::Place(new QLineEdit(page), QStringLiteral("Text1"), {2040, 1065, 2640, 345});
  Text1->setFont(fixed);
  Text1->setEchoMode(QLineEdit::Password);
  Text1->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));  // "*"
  Text1->setMaxLength(Personnel::kPasswordLength);
  // Stays disabled until List1_KeyDown has accepted a nick, so a password is always typed for a
  // known employee.
  Text1->setEnabled(false);
  Text1->installEventFilter(this);
  Label1 = Twips::Place(new QLabel(page), QStringLiteral("Label1"), {2040, 1500, 2640, 600});
  Label1->setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 12, true));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);
  Label1->hide();
  Command1[kAdministration] = button(page, QStringLiteral("&Acceso a Administración"), QStringLiteral("Command1_2"),
                                     {2040, 2205, 2640, 405}, true);
  // Shown by passwordEntered only when the typed text is an administrator's password.
  Command1[kAdministration]->hide();
  Command1[kPassword] = button(page, QStringLiteral("&Cambiar Contraseña..."), QStringLiteral("Command1_1"),
                               {2040, 2700, 2640, 405}, false);
  Command1[kPassword]->setEnabled(false);
  Command1[kClose] = button(page, QStringLiteral("Cerrar"), QStringLiteral("Command1_0"), {2040, 3195, 2640, 405}, true);
  for (int i = 0; i < static_cast<int>(Command1.size()); ++i)
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
}

void FrmPersonal::buildAdministration() {
  // Takes the same rectangle as SSTab1 and stays hidden until openAdministration raises it over
  // the clock page.
  SSTab2 = Twips::Place(new QTabWidget(this), QStringLiteral("SSTab2"), {60, 60, kWidth - 120, kHeight - 120});
  SSTab2->hide();
  auto* control = new QWidget;
  SSTab2->addTab(control, QStringLiteral("&Control"));
  Grd = Twips::Place(new QTableWidget(0, 4, control), QStringLiteral("Grd"), {120, 120, 4560, 2460});
  Grd->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Entrada"), QStringLiteral("Salida"),
                                  QStringLiteral("Horas")});
  Grd->verticalHeader()->hide();
  // Cells are not edited in place: Grd_Click lays Text3 over the clicked cell instead.
  Grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grd->setSelectionMode(QAbstractItemView::SingleSelection);
  Grd->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // Must follow the call that stretches all columns, since that one would otherwise overwrite this
  // setting for the date.
  Grd->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  connect(Grd, &QTableWidget::cellClicked, this, &FrmPersonal::Grd_Click);
  // Gets no place here because Grd_Click sets its geometry each time. Its parent is the grid's
  // parent, and Grd_Click maps the cell into those coordinates.
  Text3 = new QLineEdit(control);
  Text3->setObjectName(QStringLiteral("Text3"));
  Text3->setAlignment(Qt::AlignRight);
  Text3->setFont(Fonts::Font(QStringLiteral("Fixedsys"), 9));
  Text3->hide();
  Text3->installEventFilter(this);
  panel(control, QStringLiteral("Horas:"), {120, 2700, 900, 330});
  Label2[0] = value(control, QStringLiteral("Label2_0"), {1080, 2700, 1110, 330});
  panel(control, QStringLiteral("$ x Hora:"), {2310, 2700, 1050, 330});
  Text2 = Twips::Place(new QLineEdit(control), QStringLiteral("Text2"), {3420, 2700, 1260, 330});
  Text2->setAlignment(Qt::AlignRight);
  Text2->installEventFilter(this);
  panel(control, QStringLiteral("Total:"), {120, 3120, 900, 330});
  Label2[1] = value(control, QStringLiteral("Label2_1"), {1080, 3120, 1110, 330});
  Command2[0] = button(control, QStringLiteral("&Borrar todo"), QStringLiteral("Command2_0"), {2310, 3090, 1140, 405},
                       false);
  Command2[1] = button(control, QStringLiteral("&Cerrar"), QStringLiteral("Command2_1"), {3540, 3090, 1140, 405}, false);
  for (int i = 0; i < static_cast<int>(Command2.size()); ++i)
    connect(Command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
  auto* info = new QWidget;
  SSTab2->addTab(info, QStringLiteral("&Info"));
  // The order must match the info array in passwordEntered, which fills Label3 by the same index.
  const std::array<const char*, 6> captions = {"Nombre:", "Cargo:", "Dirección:", "Teléfono:", "DNI:", "$ x Hora:"};
  for (int i = 0; i < static_cast<int>(Label3.size()); ++i) {
    panel(info, QString::fromUtf8(captions[i]), {120, 180 + 450 * i, 1140, 330});
    Label3[i] = value(info, QStringLiteral("Label3_%1").arg(i), {1320, 180 + 450 * i, 3360, 330});
    // value() aligns to the right for amounts; these fields are mostly text, so the alignment is
    // replaced.
    Label3[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
}

// ---- The clock page -------------------------------------------------------------------

void FrmPersonal::Form_Load() {
  MODULE1::CenterForm(this);
  for (const Personnel::Employee& employee : Personnel::Listed()) {
    auto* item = new QListWidgetItem(employee.Nick, List1);
    // The Id travels with the item, so selectedId() does not depend on the row or on nicks being
    // unique.
    item->setData(Qt::UserRole, employee.Id);
  }
  // With a current row set, Enter works at once; an empty list leaves no current item and
  // selectedId() returns 0.
  if (List1->count() > 0) List1->setCurrentRow(0);
  List1->setFocus();  // the employee picks a nick and presses Enter, nothing first
  Clock->setText(Clock::Now().toString(kClockFormat));
}

// Returns 0 when nothing is selected, which List1_KeyDown takes as no employee.
qint64 FrmPersonal::selectedId() const {
  const QListWidgetItem* item = List1->currentItem();
  return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

// Like the other KeyDown handlers, it sets KeyCode to 0 for a key it has used and leaves it alone
// otherwise.
void FrmPersonal::List1_KeyDown(int16_t& KeyCode) {
  if (KeyCode == KeyCodes::vbKeyEscape) {
    KeyCode = 0;
    close();
  } else if (KeyCode == KeyCodes::vbKeyReturn && selectedId() != 0) {
    KeyCode = 0;
    // Comes before setFocus, as a disabled field cannot take the focus.
    Text1->setEnabled(true);
    // Fixes the choice: the password check, the corrections and the pay all ask selectedId() again
    // and must get the same employee.
    List1->setEnabled(false);
    Text1->setFocus();
  }
}

void FrmPersonal::Text1_KeyDown(int16_t& KeyCode) {
  if (KeyCode == KeyCodes::vbKeyEscape) {
    KeyCode = 0;
    close();
  } else if (KeyCode == KeyCodes::vbKeyReturn) {
    KeyCode = 0;
    passwordEntered();
  }
}

// The employee's own password is tried first: an administrator clocks in on their own entry.
void FrmPersonal::passwordEntered() {
  const QStringList administrators = Personnel::AdministratorPasswords();
  const std::optional<Personnel::Employee> employee = Personnel::Find(selectedId());
  if (!employee) return;
  // Kept now because openAdministration does not read the employee again; Calc_Totals works from
  // this field and the Info tab from the labels filled below.
  payPerHour_ = employee->SxH;
  const std::array<QString, 6> info = {employee->Nombre, employee->Cargo, employee->Dir,
                                       employee->Tel,    employee->DNI,   Vb::Format(employee->SxH, M1.MoneyFormat)};
  for (int i = 0; i < static_cast<int>(info.size()); ++i) Label3[i]->setText(info[i]);
  // The typed text is trimmed and lower-cased before both comparisons, so " Abc " is compared as
  // "abc".
  const QString typed = Vb::Trim(Text1->text()).toLower();
  if (typed == MODULE1::DecodePwd(employee->Pwd)) {
    // With the field disabled a second Enter cannot reach passwordEntered, so one window records
    // one entry or exit.
    Text1->setEnabled(false);
    Command1[kPassword]->setEnabled(true);
    // ClockInOut returns true when it recorded an entry and false for an exit.
    Label1->setText(Personnel::ClockInOut(employee->Id, Clock::Now()) ? kIn : kOut);
    Label1->show();
    Command1[kClose]->setFocus();
  } else if (administrators.contains(typed)) {
    // Nothing is clocked on this path; the administration view opens only when the button is
    // pressed.
    Command1[kAdministration]->show();
    Command1[kAdministration]->setFocus();
  } else {
    // A wrong password closes the window after the message, so another try starts again from the
    // list.
    Prompt::MsgBox(QStringLiteral("La contraseña no corresponde."), vbCritical);
    close();
  }
}

void FrmPersonal::Command1_Click(int Index) {
  switch (Index) {
    case kClose: close(); break;
    case kPassword: {
      const PasswordChange::Outcome outcome = PasswordChange::Ask(selectedId());
      // After these two outcomes the focus goes to "Cerrar"; with the others it stays where it
      // was.
      if (outcome == PasswordChange::Outcome::Mismatch || outcome == PasswordChange::Outcome::Changed)
        Command1[kClose]->setFocus();
      break;
    }
    case kAdministration: openAdministration(); break;
    default: break;
  }
}

// Each tick sets the colour and then flips blink_, so the first tick paints black, the second red,
// and a full blink takes 600 ms. Label1 is coloured even while hidden, so the message blinks as
// soon as it is shown.
void FrmPersonal::Timer1_Timer() {
  setTextColour(Label1, blink_ ? Qt::red : Qt::black);
  blink_ = !blink_;
  Clock->setText(Clock::Now().toString(kClockFormat));
}

// ---- The administration view ----------------------------------------------------------

void FrmPersonal::openAdministration() {
  // The covered page would otherwise still take the focus and answer its Alt shortcuts from
  // beneath.
  SSTab1->setEnabled(false);
  SSTab2->show();
  SSTab2->raise();
  setWindowTitle(QStringLiteral("Administración de Personal"));
  fillShifts();
}

// Reads the events anew and pairs them into shifts. Grid row and index in shifts_ are the same
// number, which Grd_Click and correctTime rely on, so the grid must not be sorted on its own.
void FrmPersonal::fillShifts() {
  shifts_ = TimeSheet::Pair(Personnel::Events(selectedId()));
  Grd->setRowCount(static_cast<int>(shifts_.size()));
  for (int row = 0; row < shifts_.size(); ++row) {
    const TimeSheet::Shift& shift = shifts_[row];
    const std::array<QString, 3> cells = {shift.Fecha(), shift.Entrada(), shift.Salida()};
    // Fills the first three columns; the hours are left to Calc_Totals, which needs the entry and
    // exit cells in place.
    for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      if (column != 0) item->setTextAlignment(Qt::AlignCenter);
      Grd->setItem(row, column, item);
    }
  }
  Calc_Totals();
}

// Works out the hours of each row and the totals from the text in the grid, so each row must
// already have its entry and exit items. It is run again when only the pay per hour changes.
void FrmPersonal::Calc_Totals() {
  const QString payText = Vb::Format(payPerHour_, M1.MoneyFormat);
  Text2->setText(payText);
  QStringList hours;
  for (int row = 0; row < Grd->rowCount(); ++row) {
    const QString worked = TimeSheet::Hours(Grd->item(row, kEntrada)->text(), Grd->item(row, kSalida)->text());
    auto* cell = new QTableWidgetItem(worked);
    cell->setTextAlignment(Qt::AlignCenter);
    // The grid owns its items and deletes the one replaced here, so repeated calls do not pile up
    // cells.
    Grd->setItem(row, kHoras, cell);
    hours << worked;
  }
  const int minutes = TimeSheet::TotalMinutes(hours);
  Label2[0]->setText(TimeSheet::HoursText(minutes));
  // The pay is read back from the formatted text, so the total agrees with the rate shown in
  // Text2: under a format with two decimals, 2.504 counts as 2.50.
  Label2[1]->setText(Vb::Format(TimeSheet::Pay(TypedNumber::Leading(payText), minutes), M1.MoneyFormat));
}

void FrmPersonal::Grd_Click(int row, int column) {
  // Clicks on the date or the hours are ignored, since neither is stored as an event of its own.
  if ((column != kEntrada && column != kSalida) || row < 0 || row >= shifts_.size()) return;
  editedRow_ = row;
  editedColumn_ = column;
  const QRect cell = Grd->visualItemRect(Grd->item(row, column));
  // visualItemRect is relative to the viewport, below the header, while Text3 is placed in the
  // parent's coordinates.
  const QPoint corner = Grd->viewport()->mapTo(Grd->parentWidget(), cell.topLeft());
  Text3->setGeometry(corner.x(), corner.y(), cell.width(), std::max(cell.height(), px(225)));
  Text3->setText(Vb::Trim(Grd->item(row, column)->text()));
  Text3->show();
  Text3->raise();
  Text3->setFocus();
  Text3->selectAll();
  // Done once Text3 has the focus; disabling the grid while it held the focus would pass it to
  // some other widget.
  setCorrecting(true);
}

void FrmPersonal::Text3_KeyDown(int16_t& KeyCode) {
  // Other keys go on to Text3 as ordinary typing.
  if (KeyCode != KeyCodes::vbKeyReturn && KeyCode != KeyCodes::vbKeyEscape) return;
  // Read before KeyCode is set to 0, which would lose the difference between Enter and Esc.
  const bool enter = KeyCode == KeyCodes::vbKeyReturn;
  KeyCode = 0;
  // Enter on an empty field ends the correction like Esc, without a sound and without a change.
  if (enter && !Vb::Trim(Text3->text()).isEmpty()) correctTime(editedRow_, editedColumn_, Text3->text());
  endCorrection();
}

// The corrected time moves the event behind the cell, on the shift's day; an exit that
// was never recorded is added. A time that is no time, or that would put the exit
// before the entry, changes nothing.
void FrmPersonal::correctTime(int row, int column, const QString& text) {
  const QTime time = readTime(text);
  if (!time.isValid() || row < 0 || row >= shifts_.size()) {
    MODULE1::Play_Sound(1);
    return;
  }
  // Refers into shifts_, so it must not be used after fillShifts has replaced the list.
  const TimeSheet::Shift& shift = shifts_[row];
  // Takes the day from the entry and drops typed seconds: "8:30:45" becomes 08:30:00 on that day.
  const QDateTime moved(shift.Entry.date(), QTime(time.hour(), time.minute()));
  if (column == kEntrada) {
    // ExitKey 0 means that no exit is recorded, so there is nothing to compare with and the entry
    // may move freely. An entry equal to the exit is allowed.
    if (shift.ExitKey != 0 && moved > shift.Exit) {
      MODULE1::Play_Sound(1);
      return;
    }
    Personnel::MoveEvent(shift.EntryKey, moved);
  } else {
    // With an entry at 08:30, an exit typed as "8:15" falls before it and is refused; "8:30" is
    // accepted.
    if (moved < shift.Entry) {
      MODULE1::Play_Sound(1);
      return;
    }
    // A recorded exit is moved by its key; without one a new event is added, where false marks an
    // exit.
    if (shift.ExitKey != 0)
      Personnel::MoveEvent(shift.ExitKey, moved);
    else
      Personnel::AddEvent(selectedId(), moved, false);
  }
  // Reached only after a change. Reading again brings in the key of an added exit, the new hours
  // and the totals.
  fillShifts();
}

// The grid has to be enabled again before it can take the focus. This also runs after a refused
// time, so a new try needs another click on the cell.
void FrmPersonal::endCorrection() {
  Text3->hide();
  setCorrecting(false);
  Grd->setFocus();
}

// While a time is corrected, the grid, the buttons and the pay per hour wait.
void FrmPersonal::setCorrecting(bool on) {
  for (QWidget* widget : std::initializer_list<QWidget*>{Grd, Command2[0], Command2[1], Text2}) widget->setEnabled(!on);
}

void FrmPersonal::Text2_KeyDown(int16_t& KeyCode) {
  if (KeyCode != KeyCodes::vbKeyReturn) return;
  KeyCode = 0;
  // An empty result leaves the pay, the stored value and the totals as they were.
  const std::optional<double> pay = TypedNumber::Take(Text2, {QStringLiteral("$ x Hora")});
  if (!pay) return;
  // Set before Calc_Totals, which reads the field and writes it back into Text2 in the money
  // format.
  payPerHour_ = *pay;
  Personnel::SetPay(selectedId(), payPerHour_);
  Calc_Totals();
  Command2[1]->setFocus();
}

void FrmPersonal::Command2_Click(int Index) {
  if (Index == 1) {
    close();
    return;
  }
  Personnel::ClearEvents(selectedId());
  // Cleared together with the rows, so that shifts_ and the grid still agree. The pay per hour is
  // kept.
  shifts_.clear();
  Grd->setRowCount(0);
  Label2[0]->setText(TimeSheet::HoursText(0));
  Label2[1]->setText(Vb::Format(0.0, M1.MoneyFormat));
}

// ---- Keys and closing -----------------------------------------------------------------

bool FrmPersonal::eventFilter(QObject* watched, QEvent* event) {
  // Queued so that it runs after the mouse press that gave the focus; that press would place the
  // cursor and drop the selection.
  if (event->type() == QEvent::FocusIn && watched == Text2)
    QMetaObject::invokeMethod(Text2, &QLineEdit::selectAll, Qt::QueuedConnection);
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  if (watched != List1 && watched != Text1 && watched != Text2 && watched != Text3)
    return QDialog::eventFilter(watched, event);
  // The result becomes the filter's own: true keeps the key from the widget and from QDialog,
  // where Enter could press a default button.
  return KeyCodes::HandlerTakes(*static_cast<QKeyEvent*>(event), [&](int16_t& code, int16_t&) {
    if (watched == List1)
      List1_KeyDown(code);
    else if (watched == Text1)
      Text1_KeyDown(code);
    else if (watched == Text2)
      Text2_KeyDown(code);
    else
      Text3_KeyDown(code);
  });
}

// Esc closes the window, from the clock page's buttons and the administration view.
void FrmPersonal::reject() { close(); }

void FrmPersonal::closeEvent(QCloseEvent* event) {
  // The flag is set before the rest, so a further close event does not end or unload the window
  // twice.
  if (!unloaded_) {
    unloaded_ = true;
    Timer1->stop();
    QDialog::done(QDialog::Rejected);  // ends a modal showing
    WindowRegistry::Unload(this);
  }
  event->accept();
}

void FrmPersonal::resizeEvent(QResizeEvent* event) {
  // The base class goes first; the texture is then painted again for the new size.
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}
