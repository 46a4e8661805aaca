/*
 * Turns keys and button clicks into steps of the accumulator calc_ and shows the result. A key
 * goes from eventFilter to Form_KeyDown, and a button joins there through key_Click; handleKey
 * does the work, refresh copies the display, and commonEnding closes the keys for which handleKey
 * returns true. The tape is loaded by the constructor and saved once, at closing or destruction.
 * The mode is read from M1.ParamStr at activation, so a caller must set it before showing the
 * window. While the window is active, the sales window's TmrCnslt stands still.
 */
#include "books/FrmCalc2.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include "catalogue/FrmBusq.h"
#include "core/Amounts.h"
#include "core/DateText.h"
#include "core/Module1State.h"
#include "core/Rounding.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbColor.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "office/FrmNotas.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyHold.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "windows/KeyboardHelp.h"
#include "windows/WindowLook.h"

using namespace KeyCodes;
using namespace Qt::StringLiterals;
using Twips::Place;

namespace {

constexpr int16_t kKeyF2 = vbKeyF1 + 1, kKeyF5 = vbKeyF1 + 4, kKeyF8 = vbKeyF1 + 7, kKeyF9 = vbKeyF1 + 8,
                  kKeyF10 = vbKeyF1 + 9, kKeyF11 = vbKeyF1 + 10;
constexpr int16_t kKeyFive = 53;    // the "5" of the main keyboard: the percent key
constexpr int16_t kKeySlash = 191;  // "/" of the main keyboard: the catalogue
constexpr int kEqualsButton = 11;
constexpr int kFirstMemoryButton = 29;  // F5 lights button 29, F6 30, ... F12 36
constexpr int kSoundNotFound = 5;
constexpr int kSoundHidden = 14;
constexpr int kVisibleTapeLines = 7;
const QString kSpecialMode = u"especial"_s;

// The View menu items the Ctrl keys open.
constexpr int16_t kViewDebtBook = 2, kViewShortages = 4, kViewPhoneOrganizer = 5, kViewFixedExpenses = 7,
                  kViewCustomerRegister = 8;

// The buttons of the design stand 15 twips into their neighbours; one pixel less keeps
// each button's frame whole.
struct KeyButton {
  int index;
  const char16_t* caption;
  QRect place;  // twips
  const char16_t* hint;
  int16_t code;  // the key it stands for
};

const KeyButton keyTable[] = {
    {0, u"0", {180, 6120, 1200, 600}, u"", vbKeyNumpad0},
    {1, u"1", {180, 5520, 600, 600}, u"", vbKeyNumpad0 + 1},
    {2, u"2", {780, 5520, 600, 600}, u"", vbKeyNumpad0 + 2},
    {3, u"3", {1380, 5520, 600, 600}, u"", vbKeyNumpad0 + 3},
    {4, u"4", {180, 4920, 600, 600}, u"", vbKeyNumpad0 + 4},
    {5, u"5", {780, 4920, 600, 600}, u"", vbKeyNumpad0 + 5},
    {6, u"6", {1380, 4920, 600, 600}, u"", vbKeyNumpad0 + 6},
    {7, u"7", {180, 4320, 600, 600}, u"", vbKeyNumpad0 + 7},
    {8, u"8", {780, 4320, 600, 600}, u"", vbKeyNumpad0 + 8},
    {9, u"9", {1380, 4320, 600, 600}, u"", vbKeyNumpad9},
    {10, u"·", {1380, 6120, 600, 600}, u"", vbKeyDecimal},
    {11, u"=", {2100, 5520, 600, 1200}, u"", vbKeyReturn},
    {12, u"+", {2100, 4320, 600, 1200}, u"", vbKeyAdd},
    {13, u"-", {2100, 3600, 600, 600}, u"", vbKeySubtract},
    {14, u"X", {1380, 3600, 600, 600}, u"", vbKeyMultiply},
    {15, u"÷", {780, 3600, 600, 600}, u"", vbKeyDivide},
    {16, u"%", {180, 3600, 600, 600}, u"5", vbKeyDelete},  // the clear key; percent is the key 5
    {29, u"M +", {180, 3240, 600, 315}, u"F5", kKeyF5},
    {30, u"M -", {780, 3240, 600, 315}, u"F6", kKeyF5 + 1},
    {31, u"MC", {1380, 3240, 600, 315}, u"F7", kKeyF5 + 2},
    {32, u"MR", {2100, 3240, 600, 315}, u"F8", kKeyF8},
    {33, u"OFF", {180, 2880, 600, 315}, u"Esc", vbKeyEscape},
    {34, u"F", {780, 2880, 600, 315}, u"F10", kKeyF10},
    {35, u"M in", {1380, 2880, 600, 315}, u"F11", kKeyF11},
    {36, u"+Iva", {2100, 2880, 600, 315}, u"F12", vbKeyF12},
};

QLabel* displayLabel(QWidget* parent, const QString& name, const QRect& twips, const QFont& font) {
  auto* label = Place(new QLabel(parent), name, twips);
  label->setFont(font);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

void setTextColour(QWidget* widget, QRgb vbColour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, Vb::ColorFromVb(vbColour));
  widget->setPalette(palette);
}

// The memory lives in the settings as text, not in the window, so it outlasts an unloaded
// calculator; with nothing stored it is 0.
double memoryValue() { return Vb::Val(MODULE1::GetSett(u"MemCalc"_s, u"0"_s)); }

// Whether the combination (shift state x 256 + key code) is the sales window's
// second-price key.
bool isSecondPriceKey(int16_t KeyCode, int16_t Shift) {
  // Ctrl+F1, for instance, is 2 x 256 + 112 = 624. A setting that is not a number matches no key.
  const QString setting = M1.KeyAsign[5];
  return Vb::IsNumeric(setting) && Vb::Val(setting) == Shift * 256 + KeyCode;
}

}  // namespace

// ---- Load and unload ---------------------------------------------------------------------

FrmCalc2::FrmCalc2(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint),
      cinta(new QPlainTextEdit(this)),
      LblIntro(new QLabel(this)),
      DTP(new QDateEdit(this)),
      Tmr(new QTimer(this)) {
  setObjectName(u"FrmCalc2"_s);
  setFixedSize(px(2910), px(6855));
  buildControls();
  buildKeys();
  // The filter reaches only the children that exist now, so the controls and keys must be built
  // before this loop. It lets the handler see a key whichever of them has the focus.
  for (QWidget* control : findChildren<QWidget*>()) control->installEventFilter(this);
  installEventFilter(this);
  WindowRegistry::Load(this);

  FrmMain::Instance().Skin(this);
  if (MODULE1::GetSett(u"MonoCromo"_s, u"1"_s) == u"1"_s) {  // a colour monitor
    setTextColour(LblIntro, 0x0000FF00);
    setTextColour(LblM, 0x0000FFFF);
    setTextColour(LblAC, 0x00FFFF80);
    setTextColour(Op, 0x00FF80FF);
  }
  const double memory = memoryValue();
  LblM->setVisible(memory != 0);
  LblM->setToolTip(u"Memoria = "_s + Amounts::MoneyText(memory));
  place();
  loadTape();
  DTP->setDate(Clock::Today());
}

FrmCalc2::~FrmCalc2() { saveTape(); }

void FrmCalc2::buildControls() {
  Place(cinta, u"cinta"_s, {180, 420, 2535, 1695});
  cinta->setReadOnly(true);
  cinta->setFocusPolicy(Qt::NoFocus);
  cinta->setFont(Fonts::Font(u"Fixedsys"_s, 9));
  cinta->setLineWrapMode(QPlainTextEdit::WidgetWidth);  // a long line (an error) wraps
  cinta->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  cinta->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QTextOption right = cinta->document()->defaultTextOption();
  right.setAlignment(Qt::AlignRight);
  cinta->document()->setDefaultTextOption(right);
  QPalette paper = cinta->palette();
  paper.setColor(QPalette::Base, Vb::ColorFromVb(0x00E0E0E0));
  paper.setColor(QPalette::Text, Qt::black);
  cinta->setPalette(paper);

  Place(LblIntro, u"LblIntro"_s, {180, 2220, 2535, 555});
  LblIntro->setFrameStyle(QFrame::Box | QFrame::Plain);
  LblIntro->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Two points less than the design's 24: the line of the platform's font would not fit
  // inside the border.
  LblIntro->setFont(Fonts::Font(u"Arial"_s, 22, true));
  LblIntro->setAutoFillBackground(true);
  QPalette dark = LblIntro->palette();
  dark.setColor(QPalette::Window, Vb::ColorFromVb(0x00202020));
  dark.setColor(QPalette::WindowText, Qt::white);
  LblIntro->setPalette(dark);
  LblIntro->setText(u"0."_s);
  // The indicators sit in the display's left part, placed from the display's corner.
  Op = displayLabel(LblIntro, u"Op"_s, {60, 45, 300, 255}, Fonts::Font(u"Arial Black"_s, 9.75, true));
  LblM = displayLabel(LblIntro, u"LblM"_s, {240, 60, 200, 225}, Fonts::Font(u"Arial"_s, 9, true));
  LblM->setText(u"M"_s);
  LblAC = displayLabel(LblIntro, u"LblAC"_s, {60, 300, 330, 225}, Fonts::Font(u"Arial"_s, 9, true));

  Place(DTP, u"DTP"_s, {780, 2880, 1515, 315});
  DTP->setDisplayFormat(u"dd/MM/yyyy"_s);
  DTP->setCalendarPopup(true);
  DTP->hide();
  // A date set while the picker is hidden, as the constructor does with today's, starts no search.
  connect(DTP, &QDateEdit::dateChanged, this, [this] {
    if (DTP->isVisible()) DTP_Change();
  });

  // Tmr_Timer stops the timer itself, so a start gives one timeout; a further start within the 500
  // ms begins the wait again.
  Tmr->setInterval(500);
  connect(Tmr, &QTimer::timeout, this, &FrmCalc2::Tmr_Timer);
}

void FrmCalc2::buildKeys() {
  const QFont font = Fonts::Font(u"Arial"_s, 9, true);
  for (const KeyButton& button : keyTable) {
    auto* pushButton =
        Place(new QPushButton(QString::fromUtf16(button.caption), this), u"key_"_s + QString::number(button.index),
              button.place);
    pushButton->setFont(font);
    pushButton->setAutoDefault(false);  // Enter belongs to the key handler
    pushButton->setToolTip(QString::fromUtf16(button.hint));
    QPalette palette = pushButton->palette();
    palette.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    pushButton->setPalette(palette);
    key[size_t(button.index)] = pushButton;
    paintKey(button.index, false);
    connect(pushButton, &QPushButton::clicked, this, [this, i = button.index] { key_Click(i); });
  }
  DTP->raise();  // the picker opens over the buttons of its row
}

void FrmCalc2::loadTape() {
  try {
    tape_.Load();
    tapeLoaded_ = true;
  } catch (const VbError& e) {
    // The file stays as it is: a tape that could not be read is not written over.
    Prompt::MsgBox(e.message(u" en FrmCalc2.Form_Load"_s), vbCritical);
  }
  const QString today = MODULE1::DateTextShort(Clock::Today());
  // FechaCalc holds the day of the last header, so a calculator loaded several times in a day
  // heads the tape once. The header goes in before the text is shown and before OnLine is set, so
  // the window does not get it twice.
  if (MODULE1::GetSett(u"FechaCalc"_s, QString()) != today) {
    tape_.AddDayHeader(today);
    MODULE1::SaveSett(u"FechaCalc"_s, today);
  }
  // With single line ends a tape line is one block of the document, which DTP_Change relies on to
  // find a line by its number.
  cinta->setPlainText(QString(tape_.Text()).replace(u"\r\n"_s, u"\n"_s));
  tape_.OnLine = [this](const QString& line) {
    cinta->appendPlainText(line);
    QScrollBar* bar = cinta->verticalScrollBar();
    bar->setValue(bar->maximum());
  };
}

// The last CintaCalcMem characters of the tape go to the file, once, when the window
// is unloaded.
void FrmCalc2::saveTape() {
  if (!tapeLoaded_ || tapeSaved_) return;
  // Marked before the writing, so that a failed save shows its message once and is not tried again
  // by the destructor.
  tapeSaved_ = true;
  try {
    tape_.Save(int(Vb::Val(MODULE1::GetSett(u"CintaCalcMem"_s, u"5000"_s))));
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(u" en FrmCalc2.Form_Unload"_s), vbCritical);
  }
}

void FrmCalc2::closeEvent(QCloseEvent* event) {
  saveTape();
  QDialog::closeEvent(event);
}

// A calculator hidden by Esc is still loaded and is found here, with its tape as it was left. The
// calculation starts afresh, since Form_Activate resets calc_.
void FrmCalc2::ShowNormal() {
  auto* calculator = qobject_cast<FrmCalc2*>(WindowRegistry::Find("FrmCalc2"));
  if (!calculator) calculator = new FrmCalc2(&FrmMain::Instance());
  calculator->show();
  calculator->raise();
  KeyHold::BroughtForward(*calculator);
}

void FrmCalc2::ShowSpecial(QWidget* caller) {
  if (QWidget* loaded = WindowRegistry::Find("FrmCalc2")) WindowRegistry::Unload(loaded);
  // Set before the window is shown, because Form_Activate copies the mode from here.
  M1.ParamStr = kSpecialMode;
  // Esc unloads the window inside the modal loop; the QPointer turns null if the window is deleted
  // there.
  QPointer<FrmCalc2> calculator = new FrmCalc2(caller);
  Modal::ShowModal(calculator);
  M1.ParamStr.clear();
  if (calculator && WindowRegistry::IsLoaded(calculator)) WindowRegistry::Unload(calculator);
}

// ---- Activation ----------------------------------------------------------------------------

void FrmCalc2::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  // A tool window counts as active while its owner is; only its own activation counts here.
  if (QApplication::activeWindow() == this) {
    // pausedTimer_ is set while the calculator counts as active, so a repeated activation event
    // does not wipe a calculation under way.
    if (!pausedTimer_) Form_Activate();
  } else {
    Form_Deactivate();
  }
}

// Takes the mode, halts the sales window's timer and clears through the Delete key's own path,
// which also brings the labels up to date by refresh. The focus goes to "=", a child under the
// event filter.
void FrmCalc2::Form_Activate() {
  mode_ = M1.ParamStr;
  place();
  QTimer* housekeeping = FrmMain::Instance().TmrCnslt;
  housekeeping->stop();
  pausedTimer_ = housekeeping;
  calc_.Reset();
  Form_KeyDown(vbKeyDelete, 0);
  key[kEqualsButton]->setFocus();
}

// Deactivation and hiding both lead here; the first call restarts the timer and forgets it, so a
// second one does nothing.
void FrmCalc2::Form_Deactivate() {
  if (pausedTimer_) pausedTimer_->start();
  pausedTimer_ = nullptr;
}

void FrmCalc2::hideEvent(QHideEvent* event) {
  Form_Deactivate();  // a hidden calculator is no longer the active window
  QDialog::hideEvent(event);
}

void FrmCalc2::place() {
  move(MODULE1::SalesAreaTopLeft().toPoint() + QPoint(px(4725), px(172)));
}

bool FrmCalc2::special() const { return mode_ == kSpecialMode; }

// ---- Keys ---------------------------------------------------------------------------------

bool FrmCalc2::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  // The picker goes when the focus leaves it, though not for its own calendar.
  if (type == QEvent::FocusOut && watched == DTP &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
    DTP->hide();
  if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const auto* pressed = static_cast<QKeyEvent*>(event);
  const int16_t code = KeyCode(*pressed);
  if (code == 0) return QDialog::eventFilter(watched, event);
  // Qt asks with ShortcutOverride before it fires a shortcut. Accepting it makes the key come back
  // as an ordinary KeyPress, which then does the work below.
  if (type == QEvent::ShortcutOverride) {  // the sales window's menu keys are not ours
    event->accept();
    return true;
  }
  Form_KeyDown(code, ShiftState(pressed->modifiers()));
  // Taken here, the key does not reach the focused control or climb to the dialog, where this same
  // filter would handle it a second time.
  return true;
}

// Runs one key from start to end; memoryKey calls it again for a Return inside its own key.
// handleKey may delete the window, as Esc can in special mode, so no member is touched until
// `alive` has been checked. refresh comes before commonEnding, so the labels already show the
// result when EndKey runs.
void FrmCalc2::Form_KeyDown(int16_t KeyCode, int16_t Shift) {
  const QPointer<FrmCalc2> alive(this);
  const bool ending = handleKey(KeyCode, Shift);
  if (!alive) return;
  refresh();
  if (ending) commonEnding(KeyCode, Shift);
}

// One key; true when the common ending follows.
bool FrmCalc2::handleKey(int16_t KeyCode, int16_t Shift) {
  // While an error shows, Delete is the one code let through; Backspace and Esc are ignored too.
  if (calc_.ShowsError() && KeyCode != vbKeyDelete) return false;
  // Plain B to Z open the catalogue. A plain A falls through to otherKey, which does nothing with
  // it.
  if (KeyCode > vbKeyA && KeyCode <= vbKeyZ && Shift == 0) {
    openCatalogue(KeyCode, true);
    return false;
  }
  // Digits come from the numeric pad codes alone: the pad's 7 is 103 - 96 = 7. The main keyboard's
  // 5 is taken below as percent.
  if (KeyCode >= vbKeyNumpad0 && KeyCode <= vbKeyNumpad9) {
    MODULE1::Play_Sound(0);
    highlightDigit(KeyCode - vbKeyNumpad0);
    Tmr->start();
    calc_.Digit(KeyCode - vbKeyNumpad0);
    return true;
  }
  if (DecimalPointKey(KeyCode, Shift)) {
    if (calc_.Point()) MODULE1::Play_Sound(0);
    return true;
  }
  switch (KeyCode) {
    case vbKeyDelete:
    case vbKeyBack: clearKey(); return false;
    case vbKeyReturn: equalsKey(); return true;
    case vbKeyMultiply:
      MODULE1::Play_Sound(0);
      // No timer is started for an operator, so its key stays lit while the second number is
      // awaited; the timeout after the next digit puts it out.
      highlightFunction(14);
      calc_.Times();
      return true;
    case vbKeyDivide:
      MODULE1::Play_Sound(0);
      highlightFunction(15);
      calc_.Divide();
      return true;
    case vbKeyAdd:
    case vbKeySubtract:
      MODULE1::Play_Sound(0);
      highlightFunction(KeyCode == vbKeyAdd ? 12 : 13);
      if (KeyCode == vbKeyAdd) calc_.Plus();
      else calc_.Minus();
      return true;
    case kKeyF2: recall(); return true;
    case kKeyFive:
      MODULE1::Play_Sound(0);
      highlightFunction(14);
      calc_.Percent();
      return true;
    default: break;
  }
  if (KeyCode >= kKeyF5 && KeyCode <= kKeyF8) {
    memoryKey(KeyCode);
    return true;
  }
  if (KeyCode >= kKeyF9 && KeyCode <= vbKeyF12) {
    functionKey(KeyCode);
    return true;
  }
  return otherKey(KeyCode, Shift);
}

// Clearing has no common ending: commonEnding would empty LblAC, and the mark that refresh puts
// there must stay readable. A clear that leaves an operator pending keeps that operator's key lit.
void FrmCalc2::clearKey() {
  MODULE1::Play_Sound(0);
  calc_.Clear();
  if (calc_.Operator().isEmpty()) highlightFunction(-1);
}

void FrmCalc2::equalsKey() {
  MODULE1::Play_Sound(0);
  calc_.Equals();
  highlightFunction(-1);
}

// The sale in progress, rounded as billed, or else the previous receipt.
void FrmCalc2::recall() {
  const FrmMain& sales = FrmMain::Instance();
  if (sales.Total != 0) calc_.ShowValue(Amounts::MoneyText(Vb::Val(MODULE1::RoundBilling(sales.Total))));
  else calc_.ShowValue(Amounts::MoneyText(sales.LastDocTotal));
}

void FrmCalc2::memoryKey(int16_t KeyCode) {
  MODULE1::Play_Sound(0);
  // The distance from F5 gives the button: F7 is 118 - 116 + 29 = 31, "MC".
  highlightFunction(KeyCode - kKeyF5 + kFirstMemoryButton);
  Tmr->start();
  double memory = memoryValue();
  switch (KeyCode - kKeyF5) {
    case 0:
    case 1:  // "M +" and "M -" finish the pending operation first
      // The nested Return runs a whole key, ending included, so Value() below is the finished
      // result. With 100 in the memory and a result of 60, "M +" stores 160 and "M -" stores 40.
      Form_KeyDown(vbKeyReturn, 0);
      memory += KeyCode == kKeyF5 ? calc_.Value() : -calc_.Value();
      break;
    case 2: memory = 0; break;
    default:  // "MR": the memory completes the pending operation
      calc_.Enter(Amounts::MoneyText(memory));
      Form_KeyDown(vbKeyReturn, 0);
      break;
  }
  MODULE1::SaveSett(u"MemCalc"_s, Vb::CStr(memory));
  showMemory(memory, false);
}

void FrmCalc2::functionKey(int16_t KeyCode) {
  MODULE1::Play_Sound(0);
  highlightFunction(KeyCode - kKeyF5 + kFirstMemoryButton);
  Tmr->start();
  if (KeyCode == kKeyF10) {
    // For F10 commonEnding returns before it hides the picker, so the picker stays open with the
    // focus.
    DTP->show();
    DTP->setFocus();
  } else if (KeyCode == kKeyF11) {
    const double memory = calc_.Value();
    MODULE1::SaveSett(u"MemCalc"_s, Vb::CStr(memory));
    // "M in" replaces the memory instead of adding to it, and shows "M" even for a stored 0,
    // unlike the other memory keys.
    showMemory(memory, true);
  } else if (KeyCode == vbKeyF12) {
    calc_.AddVat(M1.VatFactor);
  }
}

void FrmCalc2::showMemory(double memory, bool always) {
  LblM->setVisible(always || memory != 0);
  LblIntro->setToolTip(u"Memoria = "_s + Amounts::MoneyText(memory));
}

// Esc, Ctrl keys, "/" and letters with a modifier; true when the common ending follows.
bool FrmCalc2::otherKey(int16_t KeyCode, int16_t Shift) {
  const bool ctrl = Shift == kCtrlMask;
  if (KeyCode == vbKeyEscape) {
    if (special()) {
      WindowRegistry::Unload(this);
    } else {
      hide();
      MODULE1::Play_Sound(kSoundHidden);
    }
    return false;
  }
  if (KeyCode == kKeySlash) {
    if (special()) return false;
    MODULE1::Play_Sound(0);
    M1.DialogResult = 0;
    FrmBusq::Instance().Show();
    return false;
  }
  if (KeyCode == vbKeyA) {
    if (ctrl) MODULE1::ShowKeyHelp(u"frmcalc"_s);
    return false;
  }
  // Keys with no meaning here still get the common ending, which is where the second-price key is
  // recognised.
  if (KeyCode < vbKeyA || KeyCode > vbKeyZ) return true;
  const bool officeKey = QStringView(u"CDFGJOQ").contains(QChar(KeyCode));
  // With Shift or Alt these seven letters do nothing but end the key; the other letters after A go
  // on to the catalogue whatever the modifier.
  if (officeKey && !ctrl) return true;
  switch (KeyCode) {
    case 'C': calc_.ClearAllQuiet(); return true;
    case 'D': openViewItem(kViewDebtBook); return false;
    case 'F': openViewItem(kViewShortages); return false;
    case 'G': openViewItem(kViewFixedExpenses); return true;
    case 'J': {
      const QString mode = M1.ParamStr;
      FrmNotas::OpenBook(this);  // the notes, without the View menu's access check
      M1.ParamStr = mode;
      return true;
    }
    case 'O': openViewItem(kViewPhoneOrganizer); return false;
    case 'Q': openViewItem(kViewCustomerRegister); return true;
    default: openCatalogue(KeyCode, false); return false;
  }
}

// M1.ParamStr is shared by the windows and read again by the next Form_Activate, so the value from
// before the call is put back. Ctrl+J does the same for the notes.
void FrmCalc2::openViewItem(int16_t item) {
  const QString mode = M1.ParamStr;
  FrmMain::Instance().mnuVer_Click(item);
  M1.ParamStr = mode;
}

// The catalogue, on the letter typed; `plain` for a letter typed with no modifier.
void FrmCalc2::openCatalogue(int16_t letter, bool plain) {
  if (special() || M1.ListsLoading) return;
  MODULE1::Play_Sound(0);
  M1.DialogResult = letter;
  FrmBusq& catalogue = FrmBusq::Instance();
  if (plain) catalogue.ctrl_mirror = 0;
  catalogue.Show();
}

// Ends a key that handleKey passed on. In normal mode the second-price key flips the price option
// of the sales window and brings that window forward, so the rest is skipped. Other keys close
// with EndKey and an empty LblAC; except after F10, the picker goes and the focus returns to "=".
void FrmCalc2::commonEnding(int16_t KeyCode, int16_t Shift) {
  if (!special() && isSecondPriceKey(KeyCode, Shift)) {
    FrmMain& sales = FrmMain::Instance();
    sales.OptPrecio2->setChecked(!sales.OptPrecio2->isChecked());
    hide();
    KeyHold::BroughtForward(sales);
    MODULE1::Play_Sound(0);
    return;
  }
  calc_.EndKey();
  LblAC->clear();
  if (KeyCode == kKeyF10) return;
  DTP->hide();
  key[kEqualsButton]->setFocus();
}

void FrmCalc2::key_Click(int Index) {
  for (const KeyButton& button : keyTable) {
    if (button.index != Index) continue;
    const QPointer<FrmCalc2> alive(this);
    Form_KeyDown(button.code, 0);
    // 34 is the "F" button, which has just opened the picker; hiding it here would undo the click.
    // The other buttons repeat the ending because some keys, such as clear, return without one.
    if (!alive || Index == 34) return;
    DTP->hide();
    key[kEqualsButton]->setFocus();
    return;
  }
}

// ---- Date search ----------------------------------------------------------------------------

void FrmCalc2::DTP_Change() {
  DTP->hide();
  // A negative line means the day was not found on the tape; the view then stays where it was.
  const int line = tape_.LineOf(MODULE1::DateTextShort(DTP->date()));
  if (line < 0) {
    MODULE1::Play_Sound(kSoundNotFound);
    return;
  }
  // From the end of the tape back up to the day's header, which comes to rest at the top.
  QScrollBar* bar = cinta->verticalScrollBar();
  bar->setValue(bar->maximum());
  cinta->setTextCursor(QTextCursor(cinta->document()->findBlockByNumber(line)));
  cinta->ensureCursorVisible();
  MODULE1::Play_Sound(0);
}

// ---- Display and highlights ----------------------------------------------------------------

void FrmCalc2::refresh() {
  LblIntro->setText(calc_.Display());
  Op->setText(calc_.Operator());
  LblAC->setText(calc_.ClearMark());
}

void FrmCalc2::Tmr_Timer() {
  highlightDigit(-1);
  highlightFunction(-1);
  Tmr->stop();
}

// -1 lights nothing. The key lit before goes dark first, so at most one function key is lit, and
// lighting the same key twice works.
void FrmCalc2::highlightFunction(int index) {
  if (functionLit_ >= 0) paintKey(functionLit_, false);
  functionLit_ = index;
  if (index >= 0) paintKey(index, true);
}

// Digits keep their own slot, so typing one does not at once darken the operator waiting for it.
void FrmCalc2::highlightDigit(int index) {
  if (digitLit_ >= 0) paintKey(digitLit_, false);
  digitLit_ = index;
  if (index >= 0) paintKey(index, true);
}

// `index` must be a button of keyTable: the slots 17 to 28 of `key` are null and cannot be
// painted.
void FrmCalc2::paintKey(int index, bool lit) {
  QPushButton* button = key[size_t(index)];
  QPalette palette = button->palette();
  // The resting grey is light enough to read on the dark key; the lit caption is white.
  palette.setColor(QPalette::ButtonText, lit ? QColor(Qt::white) : QColor(0xA8, 0xA8, 0xA8));
  button->setPalette(palette);
}

// ---- Window ---------------------------------------------------------------------------------

void FrmCalc2::mousePressEvent(QMouseEvent* event) {
  QDialog::mousePressEvent(event);
  // Without a title bar the window is moved by pressing on any part that leaves the press to it.
  MODULE1::DragForm(this, *event);
}

void FrmCalc2::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}
