/*
 * Edits the supplier file one record at a time. Choosing a tab fills the list, the list's current
 * line brings its supplier into the controls, and current_ keeps that supplier as it was read.
 * Before another one is shown, writePending compares the controls, gathered by typed(), with
 * current_ and saves only a difference. While adding_ is set, a new record occupies the controls
 * and this automatic writing is off; endNew saves or drops it. The balance box has its own path:
 * its value on entry is remembered, and leaving the box checks, dates and records a new one.
 */
#include "books/FrmProv.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <algorithm>

#include "books/FrmCalc2.h"
#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/Rounding.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbDate.h"
#include "mainwindow/PictureClick.h"
#include "office/FrmPhone.h"
#include "office/PhoneBook.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyHold.h"
#include "platform/KeyPreview.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;
using SupplierFile::Supplier;

namespace {

constexpr int kWidth = 8355, kHeight = 6345;
// Positions in SSFrame1, which the captions and places in buildWindow follow.
constexpr int kVisits = 0, kDeliveries = 1, kBalance = 2, kReturns = 3, kNotes = 4, kInformation = 5,
              kFrequency = 6;
constexpr int kDelete = 0, kNew = 1, kClose = 2, kSave = 3;
constexpr int kCompany = 0, kLastBox = 6;
// The first 14 boxes of Chk are two weeks of 7 days, visits and then deliveries; the three
// frequencies follow at 14, 15 and 16.
constexpr int kFirstFrequency = 14;
const QString kBalanceFormat = u"0.00"_s;
const TypedNumber::Field kBalanceField{u"Saldo"_s};
// The boxes F5 to F8 dial.
constexpr std::array<int, 4> kPhoneBoxes = {1, 2, 5, 6};

// Multi-line fields keep the platform's line ends; the boxes show plain ones.
QString shownText(const QString& stored) { return QString(stored).replace(u"\r\n"_s, u"\n"_s); }
// Expects plain line ends, as the text boxes give them; a text that already has \r\n would get a
// second \r. It must undo shownText exactly, or writePending would take an untouched multi-line
// text for a change.
QString storedText(const QString& shown) { return QString(shown).replace(u"\n"_s, u"\r\n"_s); }

// The default is 31. Val reads the setting as a number, so a text that does not begin with one
// counts as 0.
int keptHistoryLines() { return static_cast<int>(Vb::Val(MODULE1::GetSett(u"DaysReminderProv"_s, 31))); }

// A phone regrouped from its digits alone, as the phone organizer does; a grouping longer
// than the box keeps the bare digits, so that a number is never cut. A text without
// digits stays as typed.
void regroupPhone(QLineEdit& box) {
  // Works on the digits alone, so a number already grouped can pass through here each time its box
  // loses the focus.
  const QString digits = PhoneBook::ExtractNum(box.text());
  if (digits.isEmpty()) return;
  const QString grouped = MODULE1::FormatPhone(digits);
  box.setText(grouped.size() <= box.maxLength() ? grouped : digits);
}

}  // namespace

FrmProv::FrmProv(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(u"FrmProv"_s);
  setWindowTitle(u"Proveedores"_s);
  setFixedSize(px(kWidth), px(kHeight));
  buildWindow();
  WindowRegistry::Load(this);
  if (MODULE1::FromMaster(6)) MODULE1::WarnNetDown();
  MODULE1::CenterForm(this);
  SupplierFile::All();  // a file that cannot be opened is told at once
  // The frames stay disabled until a supplier is shown or a new one is started; the first
  // activation fills the list.
  setFramesEnabled(false);
}

FrmProv& FrmProv::Open(QWidget* parent) {
  auto* window = qobject_cast<FrmProv*>(WindowRegistry::Find("FrmProv"));
  // A window already loaded is used again, so a new record half typed in it is still there.
  if (!window) window = new FrmProv(parent);
  window->QDialog::show();
  window->raise();
  KeyHold::BroughtForward(*window);
  return *window;
}

void FrmProv::buildWindow() {
  setFont(Fonts::Font(u"MS Sans Serif"_s, 8));
  SSTab1 = Twips::Place(new QTabBar(this), u"SSTab1"_s, {60, 60, 8235, 375});
  for (const QString& day : {u"&Todos"_s, u"&Domingo"_s, u"&Lunes"_s, u"&Martes"_s, u"M&iércoles"_s, u"&Jueves"_s,
                             u"&Viernes"_s, u"&Sábado"_s})
    SSTab1->addTab(day);
  SSTab1->setExpanding(true);
  // Connected only after the tabs are in: adding the first tab makes it current, and the signal
  // would run fillList before List1 exists.
  connect(SSTab1, &QTabBar::currentChanged, this, &FrmProv::SSTab1_Click);
  List1 = Twips::Place(new QListWidget(this), u"List1"_s, {60, 480, 2640, 5340});
  connect(List1, &QListWidget::currentRowChanged, this, &FrmProv::List1_Click);
  const std::array<QString, 7> captions = {u"Visita de Corredor:"_s,     u"Entrega de Mercadería:"_s,
                                           u"Saldo pendiente:"_s,        u"Cambios y Devoluciones:"_s,
                                           u"Notas:"_s,                  u"Información:"_s,
                                           u"Frecuencia:"_s};
  const std::array<QRect, 7> places = {QRect{2760, 3000, 2745, 810},  QRect{5550, 3000, 2745, 810},
                                       QRect{6300, 1650, 1995, 1290}, QRect{2760, 3870, 2745, 1950},
                                       QRect{5550, 3870, 2745, 1950}, QRect{2760, 480, 3480, 2460},
                                       QRect{6300, 480, 1995, 1110}};
  for (int i = 0; i < 7; ++i)
    SSFrame1[i] = Twips::Place(new QGroupBox(captions[i], this), u"SSFrame1_%1"_s.arg(i), places[i]);
  buildInformation();
  buildDays(kVisits, 0);
  buildDays(kDeliveries, 7);
  buildBalance();
  const std::array<QString, 3> frequencies = {u"Diara"_s, u"Semanal"_s, u"Quincenal"_s};
  for (int i = 0; i < 3; ++i) {
    // A reference to the array's element, so that the assignment below stores the box in Chk.
    QCheckBox*& check = Chk[kFirstFrequency + i];
    check = Twips::Place(new QCheckBox(frequencies[i], SSFrame1[kFrequency]), u"Chk_%1"_s.arg(kFirstFrequency + i),
                         {120, 240 + 270 * i, 1755, 255});
    connect(check, &QCheckBox::toggled, this, [this, i] { Chk_Click(kFirstFrequency + i); });
  }
  Text2 = Twips::Place(new QPlainTextEdit(SSFrame1[kReturns]), u"Text2"_s, {90, 240, 2565, 1620});
  Text1 = Twips::Place(new QPlainTextEdit(SSFrame1[kNotes]), u"Text1"_s, {90, 240, 2565, 1620});
  const std::array<QString, 4> buttons = {u"&Eliminar"_s, u"&Nuevo"_s, u"&Cerrar"_s, u"&Guardar"_s};
  const std::array<int, 4> lefts = {60, 5955, 7140, 4770};
  for (int i = 0; i < 4; ++i) {
    Command1[i] = Twips::Place(new QPushButton(buttons[i], this), u"Command1_%1"_s.arg(i), {lefts[i], 5910, 1125, 375});
    // In a dialog an auto-default button is pressed by Enter, which here moves from box to box
    // instead.
    Command1[i]->setAutoDefault(false);
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  QFont bold = Command1[kClose]->font();
  bold.setBold(true);
  Command1[kClose]->setFont(bold);
  Command1[kSave]->setEnabled(false);
  LblId = Twips::Place(new QLabel(this), u"LblId"_s, {0, 0, 0, 0});
  LblId->hide();
  new KeyPreview(this, [this](int16_t& code, int16_t& shift) { Form_KeyDown(code, shift); });
}

void FrmProv::buildInformation() {
  QGroupBox* frame = SSFrame1[kInformation];
  const std::array<QString, 7> captions = {u"Empresa:"_s, u"Tel.:"_s, QString(), u"Nro. Cliente:"_s,
                                           u"Corredor:"_s, u"Tel:"_s, QString()};
  // The limits are those of the supplier file. 0 means that no limit is set, which is the case for
  // the representative's name.
  const std::array<int, 7> lengths = {SupplierFile::kEmpresaLength, SupplierFile::kPhoneLength,
                                      SupplierFile::kPhoneLength,   SupplierFile::kPhoneLength,
                                      0,                            SupplierFile::kPhoneLength,
                                      SupplierFile::kPhoneLength};
  // Counts phone boxes only: rows 1, 2, 5 and 6 get the labels F5, F6, F7 and F8.
  int key = 5;
  for (int i = 0; i < 7; ++i) {
    const int top = 270 + 300 * i;
    if (!captions[i].isEmpty())
      Twips::Place(new QLabel(captions[i], frame), u"Label1_%1"_s.arg(i), {90, top + 30, 1050, 240});
    const bool phone = std::find(kPhoneBoxes.begin(), kPhoneBoxes.end(), i) != kPhoneBoxes.end();
    Text6[i] = Twips::Place(new QLineEdit(frame), u"Text6_%1"_s.arg(i), {1170, top, phone ? 1800 : 2220, 285});
    if (lengths[i] > 0) Text6[i]->setMaxLength(lengths[i]);
    Text6[i]->installEventFilter(this);
    if (phone)
      Twips::Place(new QLabel(u"F%1"_s.arg(key++), frame), u"LblKey_%1"_s.arg(i), {3030, top + 30, 360, 240});
  }
}

// Builds one week of boxes from Chk[firstCheck] on, Sunday first. For the deliveries firstCheck is
// 7, so Wednesday, day 3, is Chk[10] and stands at 135 + 345 * 3 = 1170 twips.
void FrmProv::buildDays(int frame, int firstCheck) {
  QGroupBox* box = SSFrame1[frame];
  auto* sunday = Twips::Place(new QLabel(u"Do"_s, box), u"LblDo_%1"_s.arg(frame), {135, 225, 300, 210});
  sunday->setStyleSheet(u"color: red;"_s);
  Twips::Place(new QLabel(u"Lu  Ma  Mi   Ju    Vi   Sa"_s, box), u"LblDays_%1"_s.arg(frame), {495, 225, 2205, 210});
  for (int day = 0; day < SupplierFile::kDays; ++day)
    Chk[firstCheck + day] =
        Twips::Place(new QCheckBox(box), u"Chk_%1"_s.arg(firstCheck + day), {135 + 345 * day, 465, 255, 255});
}

void FrmProv::buildBalance() {
  QGroupBox* frame = SSFrame1[kBalance];
  MaskEdBox1 = Twips::Place(new QLineEdit(frame), u"MaskEdBox1"_s, {120, 300, 1200, 315});
  MaskEdBox1->setAlignment(Qt::AlignRight);
  MaskEdBox1->installEventFilter(this);
  Image1 = Twips::Place(new QLabel(frame), u"Image1"_s, {1440, 240, 420, 420});
  Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(px(420), px(420)));
  Image1->setToolTip(u"Saldos Anteriores"_s);
  PictureClick::OnClick(Image1, [this] { Image1_Click(); });
  Twips::Place(new QLabel(u"al:"_s, frame), u"Label2_0"_s, {120, 780, 300, 255});
  Label3 = Twips::Place(new QLabel(frame), u"Label3"_s, {450, 780, 1440, 255});
  // A child of the window and not of the balance frame, because it lies over the delivery and
  // notes frames. setFramesEnabled therefore does not touch it.
  Frame1 = Twips::Place(new QGroupBox(this), u"Frame1"_s, {5550, 2940, 2745, 2880});
  Text3 = Twips::Place(new QPlainTextEdit(Frame1), u"Text3"_s, {90, 120, 2565, 2670});
  Text3->setReadOnly(true);
  Text3->setFont(Fonts::Font(u"Courier New"_s, 8));
  Text3->setToolTip(u"Historial de Saldos"_s);
  Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Text3->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text3->installEventFilter(this);
  // Focus changes reach the text box but mouse presses reach its viewport; eventFilter needs both
  // to hide the history.
  Text3->viewport()->installEventFilter(this);
  Frame1->hide();
}

bool FrmProv::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return QDialog::event(event);
}

// Today's weekday tab, which fills the list when it changes. A new record being typed
// stays: the tab strip is not the user's to change then.
void FrmProv::Form_Activate() {
  // fillList would load another supplier over the text being typed.
  if (adding_) return;
  try {
    // Weekday counts Sunday as 1 and Saturday as 7, which are the tab positions, 0 being all days.
    // When today's tab is already current, no signal comes and the list is not filled again. A
    // failure while filling must not leave through Qt's event handling, hence the catch.
    SSTab1->setCurrentIndex(Vb::Weekday(Clock::Today()));
  } catch (const std::exception&) {
  }
}

void FrmProv::SSTab1_Click() { fillList(); }

void FrmProv::fillList() {
  // Must come first: the edits live only in the controls, which are about to receive another
  // supplier.
  writePending();
  const QList<Supplier> suppliers = SupplierFile::All();
  // With an empty file the list is left as it is, so the deletion of the last supplier takes its
  // line out and disables the frames itself.
  if (suppliers.isEmpty()) return;
  // Clearing and filling would report row changes and load suppliers on the way. The signals stay
  // blocked to the end, and List1_Click is called once by hand.
  const QSignalBlocker quiet(List1);
  List1->clear();
  for (const auto& [line, id] : SupplierFile::ListLines(suppliers, SSTab1->currentIndex())) {
    auto* item = new QListWidgetItem(line, List1);
    item->setData(Qt::UserRole, id);
  }
  if (List1->count() == 0) {
    // No supplier belongs to this day. Without the reset, the one still in the controls would
    // count as shown and could be written later.
    current_.reset();
    setFramesEnabled(false);
    return;
  }
  setFramesEnabled(true);
  List1->setCurrentRow(0);
  List1_Click();
  List1->setFocus();
}

void FrmProv::List1_Click() {
  QListWidgetItem* item = List1->currentItem();
  if (!item || adding_) return;
  // The list already stands on the new line, but the controls and current_ still hold the previous
  // supplier, and that is the one written.
  writePending();
  // Read from the file again by Id, not taken from the list, which holds only the line's text and
  // the Id.
  if (const std::optional<Supplier> supplier = SupplierFile::Find(item->data(Qt::UserRole).toLongLong()))
    showSupplier(*supplier);
}

void FrmProv::showSupplier(const Supplier& s) {
  const std::array<QString, 7> texts = {s.Empresa, s.TelE1, s.TelE2, s.Cli, s.Corredor, s.TelC1, s.TelC2};
  for (int i = 0; i < 7; ++i) Text6[i]->setText(texts[i]);
  for (int day = 0; day < SupplierFile::kDays; ++day) {
    Chk[day]->setChecked(s.DiaPedido[day]);
    Chk[7 + day]->setChecked(s.DiaEntrega[day]);
  }
  const std::array<bool, 3> frequency = {s.FreqDiaria, s.FreqSemanal, s.FreqQuincenal};
  for (int i = 0; i < 3; ++i) {
    // Chk_Click would clear the other two frequencies, so a record stored with more than one
    // ticked would change merely by being shown.
    const QSignalBlocker quiet(Chk[kFirstFrequency + i]);
    Chk[kFirstFrequency + i]->setChecked(frequency[i]);
  }
  Text2->setPlainText(shownText(s.Mermas));
  Text1->setPlainText(shownText(s.Notas));
  MaskEdBox1->setText(Vb::Format(s.Saldo, kBalanceFormat));
  Label3->setText(s.FechaSaldo);
  Text3->setPlainText(shownText(s.Historial));
  LblId->setText(s.Id > 0 ? QString::number(s.Id) : QString());
  Frame1->hide();
  // Set last, as the state that writePending compares with. From here on, a difference in the
  // controls is the user's change.
  current_ = s;
}

// The supplier as the controls show it now.
Supplier FrmProv::typed() const {
  // Starting from current_ keeps what the controls do not edit, above all the Id that Save needs.
  // A new record has no current_ and starts from an empty Supplier.
  Supplier s = current_.value_or(Supplier{});
  s.Empresa = Text6[0]->text();
  s.TelE1 = Text6[1]->text();
  s.TelE2 = Text6[2]->text();
  s.Cli = Text6[3]->text();
  s.Corredor = Text6[4]->text();
  s.TelC1 = Text6[5]->text();
  s.TelC2 = Text6[6]->text();
  for (int day = 0; day < SupplierFile::kDays; ++day) {
    s.DiaPedido[day] = Chk[day]->isChecked();
    s.DiaEntrega[day] = Chk[7 + day]->isChecked();
  }
  s.FreqDiaria = Chk[kFirstFrequency]->isChecked();
  s.FreqSemanal = Chk[kFirstFrequency + 1]->isChecked();
  s.FreqQuincenal = Chk[kFirstFrequency + 2]->isChecked();
  s.Mermas = storedText(Text2->toPlainText());
  s.Notas = storedText(Text1->toPlainText());
  // The balance box was checked when it lost the focus; a text it still holds that is no
  // number keeps the balance of the file.
  s.Saldo = TypedNumber::Figure(MaskEdBox1->text(), kBalanceField).value_or(balanceOnEntry_.toDouble());
  s.FechaSaldo = Label3->text();
  s.Historial = storedText(Text3->toPlainText());
  return s;
}

// What the user changed in the shown supplier goes to the file.
void FrmProv::writePending() {
  if (!current_ || adding_) return;
  const Supplier now = typed();
  // An untouched supplier is not written, so browsing through the list leaves the file alone.
  if (now == *current_) return;
  SupplierFile::Save(now);
  // Makes a second call harmless: the close button writes, and closeEvent then finds no
  // difference.
  current_ = now;
}

void FrmProv::setFramesEnabled(bool on) {
  for (QGroupBox* frame : SSFrame1) frame->setEnabled(on);
}

// Browsing: the list, the tabs, "&Eliminar" and "&Cerrar"; otherwise a new record with
// "&Guardar" and "Cancelar".
void FrmProv::setBrowsing(bool on) {
  Command1[kDelete]->setEnabled(on);
  Command1[kClose]->setEnabled(on);
  SSTab1->setEnabled(on);
  List1->setEnabled(on);
  Command1[kSave]->setEnabled(!on);
  Command1[kNew]->setText(on ? u"&Nuevo"_s : u"Cancelar"_s);
}

void FrmProv::Command1_Click(int Index) {
  switch (Index) {
    case kDelete:
      if (!current_ || adding_) return;
      SupplierFile::Remove(current_->Id);
      // Reset before the line goes: taking it out moves the current row, List1_Click runs, and
      // writePending would save the deleted supplier again.
      current_.reset();
      delete List1->takeItem(List1->currentRow());
      if (SupplierFile::All().isEmpty()) setFramesEnabled(false);
      fillList();
      return;
    case kNew:
      // The same button cancels while a record is being added.
      if (adding_) endNew(false);
      else startNew();
      return;
    case kSave: {
      const QString name = Text6[kCompany]->text();
      // A blank company, or one still called kNewName, is not saved: the record is dropped as if
      // cancelled.
      endNew(!Vb::Trim(name).isEmpty() && name != SupplierFile::kNewName);
      return;
    }
    case kClose:
      writePending();
      close();
      return;
    default: return;
  }
}

void FrmProv::startNew() {
  // Before adding_ is set, since writePending does nothing once it is.
  writePending();
  setFramesEnabled(true);
  setBrowsing(false);
  showSupplier(Supplier{});
  // showSupplier has just made the blank record current. With current_ empty, typed() starts fresh
  // and the record can reach the file only through endNew.
  current_.reset();
  adding_ = true;
  Text6[kCompany]->setFocus();
  // Selects the text the box starts with, so that typing replaces it.
  Text6[kCompany]->setSelection(0, SupplierFile::kEmpresaLength);
}

// Saved under the Id the file gives it, or dropped; then the list is filled again.
void FrmProv::endNew(bool save) {
  if (save) {
    // The controls must be read before fillList shows another supplier in them.
    lastId_ = SupplierFile::Insert(typed(), lastId_);
    LblId->setText(QString::number(lastId_));
  }
  // Cleared before fillList, because List1_Click ignores the list while adding_ is set.
  adding_ = false;
  setBrowsing(true);
  fillList();
}

void FrmProv::Chk_Click(int Index) {
  // Clearing a box calls this method again, and the check for a ticked box ends that call at once.
  // At most one frequency stays ticked, and none is allowed.
  if (Index < kFirstFrequency || !Chk[Index]->isChecked()) return;
  for (int i = kFirstFrequency; i < kFirstFrequency + 3; ++i)
    if (i != Index) Chk[i]->setChecked(false);
}

void FrmProv::Image1_Click() {
  // isHidden tells whether the frame itself was hidden, whatever the state of the window around
  // it.
  if (Frame1->isHidden()) {
    Frame1->show();
    Frame1->raise();
    Text3->setFocus();
    Text3->moveCursor(QTextCursor::Start);
  } else {
    Frame1->hide();
    MaskEdBox1->setFocus();
  }
}

void FrmProv::MaskEdBox1_GotFocus() {
  // Selected once the event is over: the mouse press that gives the focus would otherwise place
  // the cursor and undo the selection.
  QTimer::singleShot(0, MaskEdBox1, &QLineEdit::selectAll);
  // Kept as text to restore after a refusal, and as an amount to tell whether the balance really
  // changed.
  balanceTextOnEntry_ = MaskEdBox1->text();
  balanceOnEntry_ = Vb::Currency::fromDouble(TypedNumber::Figure(balanceTextOnEntry_, kBalanceField).value_or(0));
}

// Enter works out an expression, 100+50 becoming 150, and moves to the list. Losing the focus then
// runs MaskEdBox1_LostFocus, where the balance is checked and recorded.
void FrmProv::MaskEdBox1_KeyDown(int16_t& KeyCode) {
  if (KeyCode != KeyCodes::vbKeyReturn) return;
  KeyCode = 0;
  MaskEdBox1->setText(MODULE1::EvalExpr(MaskEdBox1->text()));
  List1->setFocus();
}

// A new balance dates itself today and goes on top of the history. One that is no
// number, or too wide for the history's column, leaves the balance as it was.
void FrmProv::MaskEdBox1_LostFocus() {
  const QString text = MODULE1::EvalExpr(MaskEdBox1->text());
  // An emptied box is no balance either.
  std::optional<QString> refusal = TypedNumber::Refusal(text, kBalanceField);
  if (!refusal && Vb::Trim(text).isEmpty()) refusal = TypedNumber::RefusalText(text, kBalanceField.name);
  if (refusal) {
    Prompt::MsgBox(*refusal + u" Se conserva el anterior."_s, vbExclamation);
    MaskEdBox1->setText(balanceTextOnEntry_);
    return;
  }
  // Relies on the refusals above having turned away a blank text and one that is no number.
  const double balance = *TypedNumber::Read(text);
  // Compared as amounts: 150 typed over 150.00 is no new balance, and neither the date nor the
  // history moves.
  if (Vb::Currency::fromDouble(balance) == balanceOnEntry_) {
    MaskEdBox1->setText(text);
    return;
  }
  // Builds on the history in the box, not on the one in the file, so two changes made before the
  // supplier is written both leave their line.
  const std::optional<SupplierFile::BalanceChange> change =
      SupplierFile::ChangeBalance(storedText(Text3->toPlainText()), balance, Clock::Today(), keptHistoryLines());
  if (!change) {
    Prompt::MsgBox(u"El Saldo %1 es demasiado grande: se conserva el anterior."_s.arg(text), vbExclamation);
    MaskEdBox1->setText(balanceTextOnEntry_);
    return;
  }
  MaskEdBox1->setText(text);
  Label3->setText(change->FechaSaldo);
  Text3->setPlainText(shownText(change->Historial));
  // The new balance becomes the one to compare with and to fall back on, so leaving the box again
  // does not record it twice.
  balanceTextOnEntry_ = text;
  balanceOnEntry_ = Vb::Currency::fromDouble(balance);
}

void FrmProv::dial(int box) {
  const QString number = Vb::Trim(Text6[box]->text());
  if (number.isEmpty()) return;
  MODULE1::Play_Sound(0);
  // The number travels in the shared M1.ParamStr, so it is set before the phone window is made.
  M1.ParamStr = number;
  QPointer<FrmPhone> phone = new FrmPhone(this);
  Modal::ShowModal(phone);
  // The QPointer turns null if the window was destroyed while it was open, and it is then not
  // unloaded again.
  if (phone) WindowRegistry::Unload(phone);
}

void FrmProv::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
  if (KeyCode == 'C' && Shift == KeyCodes::kCtrlMask) {  // the calculator, special mode
    KeyCode = 0;
    FrmCalc2::ShowSpecial(this);
    return;
  }
  // F1 gives 1, so F6 gives 6 and dials kPhoneBoxes[1], the company's second phone in box 2.
  const int function = KeyCode - KeyCodes::vbKeyF1 + 1;
  if (Shift == 0 && function >= 5 && function <= 8) {
    KeyCode = 0;
    dial(kPhoneBoxes[function - 5]);
    return;
  }
  if (KeyCode == KeyCodes::vbKeyEscape) {
    KeyCode = 0;
    // Escape acts as the button in force: cancel while adding, otherwise close.
    Command1_Click(adding_ ? kNew : kClose);
    return;
  }
  if (KeyCode != KeyCodes::vbKeyReturn || Shift != 0) return;
  QWidget* focused = focusWidget();
  if (focused == MaskEdBox1) {
    MaskEdBox1_KeyDown(KeyCode);
    return;
  }
  // Enter goes from box to box and from the last one to the list. In the multi-line texts no box
  // matches, and the key keeps its code.
  for (int i = 0; i <= kLastBox; ++i) {
    if (focused != Text6[i]) continue;
    KeyCode = 0;
    if (i < kLastBox) Text6[i + 1]->setFocus();
    else List1->setFocus();
    return;
  }
}

// Only watches: the events go on to their widgets, and each handler here runs before its widget
// sees the event.
bool FrmProv::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == MaskEdBox1 && type == QEvent::FocusIn) MaskEdBox1_GotFocus();
  if (watched == MaskEdBox1 && type == QEvent::FocusOut) MaskEdBox1_LostFocus();
  if ((watched == Text3 && type == QEvent::FocusOut) ||
      (watched == Text3->viewport() && type == QEvent::MouseButtonPress))
    Frame1->hide();
  for (int box : kPhoneBoxes)
    if (watched == Text6[box] && type == QEvent::FocusOut) regroupPhone(*Text6[box]);
  return QDialog::eventFilter(watched, event);
}

void FrmProv::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    unloaded_ = true;
    // Covers the ways of closing that do not pass through the close button. A new record still
    // being typed is not written.
    writePending();
    QDialog::done(QDialog::Rejected);
    WindowRegistry::Unload(this);
  }
  event->accept();
}

// Esc is the window's own key: the cancel button.
void FrmProv::reject() {}

void FrmProv::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}
