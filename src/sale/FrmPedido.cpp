/*
 * Runs one order note: a small tool window with a list of lines, an entry box, an optional alarm
 * and an idle lock, mirrored in a file of its own. Keys from the controls pass through eventFilter
 * to Form_KeyDown first, and what is left reaches the entry box or the list. Entered lines go
 * through addLine, which sells a trailing article code on the sales window and saves the rest by
 * SavePedido. AlarmSet, the interval of Timer1 and the text of cmdAlarm together hold the alarm
 * state, so they have to change in step. Printing borrows the sales window's receipt, parking the
 * current sale in a file meanwhile.
 */
#include "sale/FrmPedido.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "catalogue/FrmBusq.h"
#include "controls/ReceiptView.h"
#include "core/Amounts.h"
#include "core/ArticleFile.h"
#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "core/Sounds.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/KeyHold.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/Twips.h"
#include "sale/OrderNoteFile.h"
#include "sale/SaleEntry.h"
#include "sale/KeyTableCodes.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;
using namespace KeyCodes;

namespace {

// Limits the entry box and sets the width of the closing rule on the printed note.
constexpr int kLineWidth = 20;
// Milliseconds. The timer's interval doubles as its state: Timer1_Timer takes this value to mean
// waiting and any other to mean ringing, so the two intervals must differ.
constexpr int kArmedInterval = 60000;
constexpr int kRingingInterval = 250;
constexpr int kSnoozeSeconds = 5 * 60;
constexpr int kLockAfterSeconds = 180;
// The note's rows and its two rules fit the receipt's 98 lines.
constexpr int kMostPrintedLines = 96;
const QString kNoAlarm = u"00:00"_s;

// Feeds only the window title. The file is named by Tag, which comes from
// OrderNoteFile::TakeNumber, so the two numbers can differ.
int g_sequence = 0;  // notes opened in this run

QFont fixedPitch() {
  QFont font(u"Courier New"_s);
  font.setPointSizeF(9);
  return font;
}

bool isDigitKey(int16_t key) { return (key >= vbKey0 && key <= vbKey9) || (key >= vbKeyNumpad0 && key <= vbKeyNumpad9); }
bool isArrowKey(int16_t key) { return key >= vbKeyLeft && key <= vbKeyDown; }

void showSalesWindow() {
  FrmMain& main = FrmMain::Instance();
  main.show();
  KeyHold::BroughtForward(main);
  main.Factura->setFocus();
}

}  // namespace

FrmPedido::FrmPedido(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(u"FrmPedido"_s);
  // close() also destroys the note, so a method that calls it must not use the object once control
  // is back in the event loop.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(px(3060 - 90), px(2700 - 390));
  List1 = Twips::Place(new QListWidget(this), u"List1"_s, {60, 60, 2850, 1080});
  List1->setFont(fixedPitch());
  Text1 = Twips::Place(new QLineEdit(this), u"Text1"_s, {60, 1170, 2850, 315});
  Text1->setFont(fixedPitch());
  Text1->setMaxLength(kLineWidth);
  Text1->setAutoFillBackground(true);
  // Lies over the right end of Text1 (2550 + 360 = 60 + 2850) and stays hidden until Form_Activate
  // locks the note. Its visibility is the lock state that Form_KeyDown tests.
  cmdLock = Twips::Place(new QPushButton(u"X"_s, this), u"cmdLock"_s, {2550, 1170, 360, 315});
  cmdLock->setToolTip(u"Desbloquear el Pedido"_s);
  cmdLock->hide();
  DTPicker1 = Twips::Place(new QDateTimeEdit(this), u"DTPicker1"_s, {60, 1545, 1080, 315});
  DTPicker1->setDisplayFormat(u"HH:mm"_s);
  cmdAlarm = Twips::Place(new QPushButton(QString::fromUtf8("¿"), this), u"cmdAlarm"_s, {1200, 1545, 420, 315});
  cmdAlarm->setFont(QFont(u"Wingdings"_s, 12));
  cmdAlarm->setToolTip(u"Cancelar alarma"_s);
  cmdPrint = Twips::Place(new QPushButton(u"&Imprimir"_s, this), u"cmdPrint"_s, {60, 1920, 1380, 345});
  cmdDelete = Twips::Place(new QPushButton(u"&Eliminar"_s, this), u"cmdDelete"_s, {1530, 1920, 1380, 345});
  Timer1 = new QTimer(this);
  Timer1->setObjectName(u"Timer1"_s);
  Timer1->setInterval(kRingingInterval);

  // Each control is filtered, so the note's shortcuts work whichever of them has the focus.
  for (QWidget* control : std::initializer_list<QWidget*>{List1, Text1, DTPicker1, cmdAlarm, cmdPrint, cmdDelete, cmdLock})
    control->installEventFilter(this);
  connect(cmdAlarm, &QPushButton::clicked, this, &FrmPedido::cmdAlarm_Click);
  connect(cmdPrint, &QPushButton::clicked, this, &FrmPedido::cmdPrint_Click);
  connect(cmdDelete, &QPushButton::clicked, this, &FrmPedido::cmdDelete_Click);
  connect(cmdLock, &QPushButton::clicked, this, &FrmPedido::cmdLock_Click);
  connect(Timer1, &QTimer::timeout, this, &FrmPedido::Timer1_Timer);
  // A time changed by the cashier arms the alarm. Code that sets the picker without wanting this
  // blocks its signals first.
  connect(DTPicker1, &QDateTimeEdit::dateTimeChanged, this, [this] {
    if (!AlarmSet) armAlarm();
  });
  connect(DTPicker1, &QDateTimeEdit::editingFinished, this, &FrmPedido::SavePedido);
  Form_Load();
}

// An empty M1.ParamStr opens a blank note with the alarm off; otherwise it names the file in the
// data folder to restore. Runs last in the constructor, since it needs the controls and
// connections in place.
void FrmPedido::Form_Load() {
  MODULE1::CenterForm(this);
  Tag = OrderNoteFile::TakeNumber();
  ++g_sequence;
  const QDateTime now = Clock::Now();
  QString created = now.toString(u"hh:mm"_s);
  if (M1.ParamStr.isEmpty()) {
    // Without the blocker, setting midnight would fire dateTimeChanged and arm the alarm of a
    // blank note.
    const QSignalBlocker quiet(DTPicker1);
    DTPicker1->setDateTime(QDateTime(now.date(), QTime(0, 0)));
    DTPicker1->setEnabled(false);
  } else {
    const OrderNoteFile::Note note = OrderNoteFile::Read(M1.DataPath + M1.ParamStr);
    created = note.Created;
    const QDateTime alarm = note.Alarm.isNull() ? now : note.Alarm;
    {
      const QSignalBlocker quiet(DTPicker1);
      // Only hour and minute are taken over, on today's date: an alarm kept as 18:30 yesterday is
      // set for 18:30 today.
      DTPicker1->setDateTime(QDateTime(now.date(), QTime(alarm.time().hour(), alarm.time().minute())));
    }
    // Midnight stands for no alarm, the value cmdAlarm_Click sets on cancelling.
    if (DTPicker1->time() != QTime(0, 0)) armAlarm();
    List1->addItems(note.Lines);
    List1->setCurrentRow(List1->count() - 1);
  }
  setWindowTitle(u"Nota de Pedido #"_s + QString::number(g_sequence) + QString(10, u' ') + created);
  // A restored note is written at once under its newly taken number. This must follow
  // setWindowTitle, because SavePedido reads the creation time back from the title.
  if (!M1.ParamStr.isEmpty()) SavePedido();
  entryClock_ = now;
  Text1->setFocus();  // what the cashier types goes on the note's next line
}

// Rewrites the whole note from the window. Text still in the entry box is not included; it is kept
// only once appendLine has made it a line.
void FrmPedido::SavePedido() {
  OrderNoteFile::Note note;
  // The title ends in the creation time as hh:mm, so its last five characters, such as 09:05, are
  // that time. Any change to the title must keep this ending.
  note.Created = windowTitle().right(5);
  note.Alarm = DTPicker1->dateTime();
  for (int i = 0; i < List1->count(); ++i) note.Lines << List1->item(i)->text();
  OrderNoteFile::Write(OrderNoteFile::Path(Tag), note);
}

// ---- Lines --------------------------------------------------------------------------

void FrmPedido::appendLine(const QString& line) {
  List1->addItem(line);
  List1->setCurrentRow(List1->count() - 1);
  SavePedido();
  Text1->clear();
}

// An article code scanned at the end of the text is sold on the sales window and taken
// off the text.
bool FrmPedido::sellCode(QString& text, int length) {
  // Changes text only when the code passes both checks. The lookup works on a copy, so the code
  // put in M1.EntryBuffer stays as it was scanned.
  QString code = text.right(length);
  if (!MODULE1::IsEan(code)) return false;
  QString lookedUp = code;
  if (!MODULE1::Get_Plu(lookedUp, false)) return false;
  FrmMain& main = FrmMain::Instance();
  M1.EntryBuffer = code;
  main.Add_Plu();
  main.show();
  text.chop(length);
  return true;
}

// Tries a 13-digit code at the end, then an 8-digit one. With "pan " and 13 digits, 17 characters,
// the article is sold and "pan" becomes the line; a code alone adds no line. As the box holds 20
// characters, a sold 13-digit code leaves at most 7, too few for the second try.
void FrmPedido::addLine() {
  entryClock_ = Clock::Now();
  QString text = Vb::Trim(Text1->text());
  if (text.isEmpty()) return;
  bool sold = false;
  if (text.size() > 12) sold = sellCode(text, 13);
  if (text.size() > 7) sold = sellCode(text, 8) || sold;
  text = Vb::Trim(text);
  if (text.isEmpty()) {
    Text1->clear();
    return;
  }
  appendLine(text);
  if (!sold) MODULE1::Play_Sound(0);
}

bool FrmPedido::hasContent() const { return List1->count() > 0 || !Vb::Trim(Text1->text()).isEmpty(); }

// ---- Alarm ----------------------------------------------------------------------------

void FrmPedido::armAlarm() {
  // Starting with an interval also replaces the ringing one, so arming always begins in the
  // waiting state.
  AlarmSet = true;
  Timer1->start(kArmedInterval);
}

bool FrmPedido::alarmDue() const { return AlarmSet && DTPicker1->dateTime() < Clock::Now(); }

// The button's text tells what a click does: with "¿" it sets an alarm five minutes ahead, so
// 10:00 gives 10:05, and with "I" it cancels.
void FrmPedido::cmdAlarm_Click() {
  if (cmdAlarm->text() == QString::fromUtf8("¿")) {
    {
      const QSignalBlocker quiet(DTPicker1);
      DTPicker1->setDateTime(Clock::Now().addSecs(kSnoozeSeconds));
    }
    DTPicker1->setEnabled(true);
    cmdAlarm->setText(u"I"_s);
    armAlarm();
    DTPicker1->setFocus();
    return;
  }
  {
    const QSignalBlocker quiet(DTPicker1);
    DTPicker1->setDateTime(QDateTime(Clock::Now().date(), QTime(0, 0)));
  }
  DTPicker1->setEnabled(false);
  cmdAlarm->setText(QString::fromUtf8("¿"));
  AlarmSet = false;
  Timer1->stop();
  setEntryColour(Qt::white);
  List1->setFocus();
}

// While waiting, it checks about once a minute, so the alarm may ring up to a minute late. When
// the time has passed it brings the note forward and shortens the interval; from then on each tick
// sounds and flips the entry box between red and white, until the alarm is cancelled or
// closingSteps postpones it.
void FrmPedido::Timer1_Timer() {
  if (Timer1->interval() == kArmedInterval) {
    if (DTPicker1->dateTime() < Clock::Now()) {
      Timer1->setInterval(kRingingInterval);
      // A note already on show, under the sales window, comes forward with the keyboard too.
      show();
      raise();
      KeyHold::BroughtForward(*this);
    }
    return;
  }
  MODULE1::Play_Sound(13);
  blinkRed_ = !blinkRed_;
  setEntryColour(blinkRed_ ? QColor(Qt::red) : QColor(Qt::white));
}

void FrmPedido::setEntryColour(const QColor& colour) {
  QPalette palette = Text1->palette();
  palette.setColor(QPalette::Base, colour);
  Text1->setPalette(palette);
}

// ---- Lock -----------------------------------------------------------------------------

void FrmPedido::Form_Activate() {
  // Locks entry when the note becomes active more than 180 seconds after entryClock_: at 180 it
  // stays open, at 181 it locks. Opening, Enter in the entry box and unlocking restart that clock;
  // mere typing does not.
  if (entryClock_.secsTo(Clock::Now()) <= kLockAfterSeconds) return;
  cmdLock->show();
  setEntryColour(Qt::lightGray);
  Text1->setEnabled(false);
}

void FrmPedido::cmdLock_Click() {
  setEntryColour(Qt::white);
  Text1->setEnabled(true);
  cmdLock->hide();
  Text1->clear();
  Text1->setFocus();
  // Without this restart the next activation would lock the note again.
  entryClock_ = Clock::Now();
}

// ---- Keys -----------------------------------------------------------------------------

bool FrmPedido::Form_KeyDown(int16_t KeyCode, int16_t Shift) {
  // Returns true when the key is used up and must not reach the control. The shortcuts come before
  // the lock test, so they work on a locked note too.
  FrmMain& main = FrmMain::Instance();
  // The table holds shift state and key in one number: state 2 with key 69 is 2 * 256 + 69 = 581.
  if (KeyTableCodes::Code(5) == Shift * 256 + KeyCode) {
    main.OptPrecio2->setChecked(!main.OptPrecio2->isChecked());
    showSalesWindow();
    MODULE1::Play_Sound(0);
    Text1->clear();
    return true;
  }
  if (KeyCode == vbKeyEscape) {
    closingSteps();
    return true;
  }
  if (Shift == kCtrlMask && KeyCode == 'E') {
    cmdDelete_Click();
    return true;
  }
  if (Shift == kCtrlMask && KeyCode == 'C') {
    const QString line = List1->currentItem() ? List1->currentItem()->text() : QString();
    QApplication::clipboard()->setText(line);
    MODULE1::Play_Sound(0);
    Prompt::MsgBox(line + u'\n' + u"Copiado al portapapeles."_s, vbInformation);
    return true;
  }
  if (KeyCode == 'I' || KeyCode == 'E' || KeyCode == 'C') return false;
  // Everything below applies to a locked note only. isHidden tells whether the button itself was
  // hidden, whatever the state of the window.
  if (cmdLock->isHidden()) return false;
  if (isArrowKey(KeyCode)) return false;
  // On a locked note digits go to the sales window and other keys without a modifier open the
  // catalogue. The rest are swallowed, so Ctrl+Delete cannot remove a line.
  Text1->clear();
  if (isDigitKey(KeyCode)) {
    main.Form_KeyDown(KeyCode, 0);
    showSalesWindow();
  } else if (Shift == 0) {
    M1.DialogResult = KeyCode;  // the catalogue types it as its first guide letter
    FrmBusq::Instance().Show();
  }
  return true;
}

bool FrmPedido::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const int16_t code = KeyCodes::KeyCode(*key);
  const int16_t shift = KeyCodes::ShiftState(key->modifiers());
  if (Form_KeyDown(code, shift)) return true;
  if (watched == Text1) {
    if (code == vbKeyReturn) {
      addLine();
      return true;
    }
    if (code == vbKeyUp) {
      List1->setFocus();
      return true;
    }
    MODULE1::Play_Sound(15);
  } else if (watched == List1) {
    if (code == vbKeyDelete && shift == kCtrlMask) {
      // takeItem hands the item over to the caller, hence the delete. With no current row it
      // returns null, which delete accepts.
      delete List1->takeItem(List1->currentRow());
      if (List1->count() > 0) List1->setCurrentRow(List1->count() - 1);
      SavePedido();
      Text1->setFocus();
      return true;
    }
    // Down on the last line, or in an empty list, leads back to the entry box, the reverse of Up
    // there.
    if (code == vbKeyDown && (List1->count() == 0 || List1->currentRow() == List1->count() - 1)) {
      Text1->setFocus();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---- Closing, printing, deleting ------------------------------------------------------

void FrmPedido::closingSteps() {
  // Esc on a due alarm postpones it by five minutes and ends the ringing. This comes first, so
  // that a save made by appendLine below already holds the new time.
  if (alarmDue()) {
    DTPicker1->setDateTime(Clock::Now().addSecs(kSnoozeSeconds));
    Timer1->setInterval(kArmedInterval);
    setEntryColour(Qt::white);
  }
  if (List1->count() == 0 && Vb::Trim(Text1->text()).isEmpty()) {
    close();
    return;
  }
  // Added as typed, without addLine's search for an article code.
  if (!Text1->text().isEmpty()) appendLine(Text1->text());
  MODULE1::Play_Sound(0);
  // A hidden note keeps its timer running and is shown again by Timer1_Timer. One without an alarm
  // just stays open behind the sales window.
  if (AlarmSet) hide();
  showSalesWindow();
}

void FrmPedido::cmdPrint_Click() {
  if (!hasContent()) return;
  // Pending text is made a line first so that it is printed too; a code at its end is sold as
  // usual.
  if (!Vb::Trim(Text1->text()).isEmpty()) addLine();
  PrintPedido();
  if (Text1->isEnabled()) Text1->setFocus();
  else List1->setFocus();
}

void FrmPedido::PrintPedido() {
  // The note is printed as a receipt of its own in the sale's place.
  if (SaleEntry::ClosePending(FrmMain::Instance())) return;
  const int lines = List1->count();
  if (lines > kMostPrintedLines) {
    Prompt::MsgBox(u"El pedido tiene más de "_s + QString::number(kMostPrintedLines) +
                       u" líneas y no entra en un comprobante.\nDivídalo en dos pedidos para imprimirlo."_s,
                   vbExclamation);
    return;
  }
  FrmMain& main = FrmMain::Instance();
  const QString parked = M1.DataPath + u"Pedido.tmp"_s;
  // The sale must be on file before Anular, as the receipt grid is then filled with the note's
  // rows.
  main.Factura_Save(parked);
  main.Anular(-1);
  QStringList rows{u"-------PEDIDO-------"_s};
  for (int i = 0; i < lines; ++i) rows << List1->item(i)->text();
  rows << QString(kLineWidth, u'-');
  const QString time = Clock::Now().toString(u"hh:mm:ss"_s);
  for (int r = 0; r < rows.size(); ++r) {
    const QStringList cells{{}, u"1"_s, rows[r], {}, u"0.01"_s, u"1"_s, u"12"_s, time};
    // Grid rows count from 1, so row r of the note goes to r + 1.
    for (int c = 0; c < cells.size(); ++c) main.Receipt->SetTextMatrix(r + 1, c, cells[c]);
  }
  // One past the last filled row: three lines and two rules make 5 rows, so Linea is 6.
  main.Linea = int16_t(rows.size() + 1);
  main.Total = Amounts::ReceiptTotal(*main.Receipt, main.Linea).toDouble();
  // Raised only around CashTend and lowered on an exception as well, so later sales do not run
  // with it set.
  M1.OrderNotePrinting = true;
  try {
    main.CashTend();
  } catch (...) {
    M1.OrderNotePrinting = false;
    throw;
  }
  M1.OrderNotePrinting = false;
  main.Anular(-1);
  main.Factura_Load(parked, false);
  // The parked file is removed only after the sale has been loaded from it.
  QFile::remove(PathMapper::ToLocal(parked));
  main.show();
}

void FrmPedido::cmdDelete_Click() {
  // Only a note with lines or text asks for confirmation; an empty one goes straight on.
  if (hasContent()) {
    MODULE1::Play_Sound(0);
    if (Prompt::MsgBox(u"Confirma que desea eliminar este Pedido?"_s, vbYesNo) == vbNo) {
      if (Text1->isEnabled()) Text1->setFocus();
      return;
    }
  }
  const QString folder = OrderNoteFile::DeletedFolder();
  QDir().mkpath(PathMapper::ToLocal(folder));
  const QString file = OrderNoteFile::Path(Tag);
  // The note leaves the data folder only once its copy is safe.
  if (MODULE1::CopyFileTo(file, folder + u"\\Pedido "_s + Tag + u".dbe"_s)) QFile::remove(PathMapper::ToLocal(file));
  close();
}

// ---- Window ---------------------------------------------------------------------------

void FrmPedido::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // ActivationChange comes on losing the focus as well, so only gaining it may run the lock check.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

// The note leaves the open notes; the others come back on show, or the order icon goes.
void FrmPedido::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // A repeated close event must not run these steps twice, as IconPedido_Click would then be
  // called again.
  if (unloaded_) return;
  unloaded_ = true;
  Timer1->stop();
  // Has to precede the test below, or this note would still count as open.
  M1.PedidosAbiertos.removeOne(this);
  FrmMain& main = FrmMain::Instance();
  if (M1.PedidosAbiertos.isEmpty()) main.IconPedido->hide();
  else main.IconPedido_Click();
}

void FrmPedido::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

void FrmPedido::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  MODULE1::DragForm(this, *event);
}
