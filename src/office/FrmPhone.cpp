/*
 * Dials telephone numbers through a modem from an on-screen keypad, the keyboard, a menu of
 * service numbers or a number handed over at load. Clicks are turned into key codes, so
 * Form_KeyDown holds the rules for both; the menu goes straight to Dial. Dial opens the port,
 * sends the command and sets waiting_, after which either the port's Received signal brings "OK"
 * or TmrDial counts until it gives up. An answered call keeps the port open until the window
 * closes, while a wait that runs out hangs up at once.
 */
#include "office/FrmPhone.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "office/PhoneBook.h"
#include "platform/CommPort.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/Prompt.h"
#include "platform/TopMost.h"
#include "platform/VbColor.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;

// The number must come first in each caption, because mnuFreq_Click reads it from there. The
// positions are the menu indexes, the separator included.
const std::array<const char*, 13> FrmPhone::kServiceNumbers = {
    "100 - Bomberos",         "101 - Policía",     "102 - Ayuda al Niño",        "103 - Defensa Civil",
    "105 - Emergencia Ambiental", "106 - Emergencia Náutica", "107 - SAME",       "-",
    "110 - Información",      "112 - Comercial",   "113 - Hora Oficial",         "114 - Reparaciones",
    "115 - Prueba Camopanilla"};

namespace {

constexpr int kWidth = 1860, kHeight = 4035;
// Indexes into key after the digits, whose index is the digit itself.
constexpr int kDot = 10, kTone = 11, kOper = 12, kMarcar = 13, kColgar = 14, kClear = 15, kRedial = 16, kMem = 17;
// Colours follow the VB order with red in the lowest byte, so 0x80 is a dark red and 0xFF a bright
// one.
constexpr uint32_t kLampOff = 0x80;
// The wait ends when the count exceeds 50, so on the 51st tick: 51 x 250 ms is 12.75 seconds from
// a count of 0.
constexpr int kBlinkMs = 250, kAnsweredBlinkMs = 700, kTicksToGiveUp = 50;
const QByteArray kHangUp = "ATH\r";
const QString kPortRefused = u"Otro dispositivo está utilizando el módem o éste no está conectado."_s;

// Keypad places: the digit keys in three columns of four rows, as a telephone's.
constexpr int kKeyLeft = 90, kKeyPitchX = 570, kKeyWidth = 480, kKeyHeight = 360;
constexpr int kRowTop = 660, kRowPitch = 600, kLetterHeight = 195;
QRect keypadPlace(int column, int row) {
  // Column 1, row 3 gives x = 90 + 570 = 660 and y = 660 + 1800 = 2460, the place of the 0 key.
  return {kKeyLeft + column * kKeyPitchX, kRowTop + row * kRowPitch, kKeyWidth, kKeyHeight};
}

// The digit key at `index`: column and row on the keypad.
QPoint digitCell(int digit) {
  if (digit == 0) return {1, 3};
  // For 5, (5 - 1) % 3 = 1 and (5 - 1) / 3 = 1, the middle of the pad. 0 does not fit the formula
  // and is placed by hand under the 8.
  return {(digit - 1) % 3, (digit - 1) / 3};
}

QString styleFor(uint32_t background) {
  return u"QPushButton { background-color: %1; }"_s.arg(Vb::ColorFromVb(background).name());
}
constexpr uint32_t kKeyGrey = 0x808080, kKeyWhite = 0xFFFFFF;

}  // namespace

FrmPhone::FrmPhone(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(u"FrmPhone"_s);
  setWindowTitle(u"Marcador Telefónico"_s);
  setFixedSize(px(kWidth), px(kHeight));
  buildWindow();
  WindowRegistry::Load(this);
  Form_Load();
}

FrmPhone::~FrmPhone() = default;

void FrmPhone::buildWindow() {
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  LblIntro = Twips::Place(new QLabel(u"."_s, this), u"LblIntro"_s, {90, 90, 1455, 450});
  LblIntro->setFont(Fonts::Font(u"Arial Narrow"_s, 14.25, true));
  LblIntro->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LblIntro->setAutoFillBackground(true);
  Led = Twips::Place(new QLabel(u"●"_s, this), u"Led"_s, {1575, 150, 210, 330});
  Led->setAlignment(Qt::AlignCenter);
  const QFont keyFont = Fonts::Font(u"Arial"_s, 9.75, true);
  const QFont letterFont = Fonts::Font(u"Arial"_s, 6);
  auto makeKey = [&](int index, const QString& caption, const QRect& place) {
    key[index] = Twips::Place(new QPushButton(caption, this), u"key_%1"_s.arg(index), place);
    key[index]->setFont(keyFont);
    // A clicked key does not take the focus, so Enter or the space bar cannot press it again by
    // accident.
    key[index]->setFocusPolicy(Qt::NoFocus);
    key[index]->setStyleSheet(styleFor(kKeyGrey));
    connect(key[index], &QPushButton::clicked, this, [this, index] { key_Click(index); });
  };
  for (int digit = 0; digit <= 9; ++digit) {
    const QPoint cell = digitCell(digit);
    makeKey(digit, QString::number(digit), keypadPlace(cell.x(), cell.y()));
  }
  // Outside the visible area, left of it: a window widened to hold its title shows more on its right.
  makeKey(kDot, u"·"_s, {-kKeyWidth - 300, 0, kKeyWidth, kKeyHeight});
  makeKey(kTone, u"*"_s, keypadPlace(0, 3));
  makeKey(kOper, u"#"_s, keypadPlace(2, 3));
  // Works out at 660 + 2400 - 120 = 2940; the second row of controls, 465 lower, ends at 3810,
  // within the height of 4035.
  const int controlTop = kRowTop + 4 * kRowPitch - 120;
  makeKey(kMarcar, u"Marcar"_s, {kKeyLeft, controlTop, 735, 405});
  // The narrow key between the two says what it does: it clears the number (Delete).
  makeKey(kClear, u"C"_s, {kKeyLeft + 765, controlTop, 150, 405});
  key[kClear]->setToolTip(u"Borrar el número (Supr)"_s);
  makeKey(kColgar, u"Colgar"_s, {kKeyLeft + 945, controlTop, 735, 405});
  makeKey(kRedial, u"ReDial"_s, {kKeyLeft, controlTop + 465, 915, 405});
  makeKey(kMem, u"Mem"_s, {kKeyLeft + 945, controlTop + 465, 735, 405});
  for (int index : {kMarcar, kColgar, kRedial, kMem}) key[index]->setFont(Fonts::Font(u"Arial"_s, 8.25, true));
  const std::array<const char*, 10> letters = {"ABC", "DEF", "GHI", "JKL", "MNO", "PQRS", "TUV", "WXYZ", "TONE", "OPER"};
  for (int i = 0; i < static_cast<int>(Label2.size()); ++i) {
    // The first eight labels belong to the digits 2 to 9; the last two sit over "*" and "#" in the
    // bottom row.
    const QPoint cell = i < 8 ? digitCell(i + 2) : QPoint(i == 8 ? 0 : 2, 3);
    const QRect keyPlace = keypadPlace(cell.x(), cell.y());
    Label2[i] = Twips::Place(new QLabel(QString::fromLatin1(letters[i]), this), u"Label2_%1"_s.arg(i),
                             {keyPlace.x(), keyPlace.y() - kLetterHeight, keyPlace.width(), kLetterHeight});
    Label2[i]->setFont(letterFont);
    Label2[i]->setAlignment(Qt::AlignCenter);
    Label2[i]->setStyleSheet(u"color: white;"_s);
  }
  mnuMain = new QMenu(this);
  mnuMain->setObjectName(u"mnuMain"_s);
  for (int i = 0; i < static_cast<int>(kServiceNumbers.size()); ++i) {
    const QString caption = QString::fromUtf8(kServiceNumbers[i]);
    if (caption == u"-"_s) {
      mnuMain->addSeparator();
      // The loop index still advances, so the later entries keep the index of their caption in
      // kServiceNumbers.
      continue;
    }
    QAction* item = mnuMain->addAction(caption);
    item->setObjectName(u"mnuFreq_%1"_s.arg(i));
    connect(item, &QAction::triggered, this, [this, i] { mnuFreq_Click(i); });
  }
  MSComm1 = new CommPort(this);
  connect(MSComm1, &CommPort::Received, this, [this] {
    // Data that arrives outside a wait is left unread; Dial clears the input before the next
    // command.
    if (!waiting_) return;
    // The answer is gathered because it may come in pieces, such as "O" and then "K".
    answer_ += MSComm1->Input();
    if (answer_.contains("OK")) modemAnswered();
  });
  Tmr = new QTimer(this);
  Tmr->setInterval(500);
  connect(Tmr, &QTimer::timeout, this, &FrmPhone::Tmr_Timer);
  TmrDial = new QTimer(this);
  TmrDial->setInterval(kBlinkMs);
  connect(TmrDial, &QTimer::timeout, this, &FrmPhone::TmrDial_Timer);
  new KeyPreview(this, [this](int16_t& code, int16_t& shift) { Form_KeyDown(code, shift); });
}

void FrmPhone::Form_Load() {
  // Placed relative to the main window when that is open; otherwise the position is left as it
  // was.
  if (QWidget* main = WindowRegistry::Find("FrmMain")) move(main->x() + px(7545), main->y() + px(2115));
  SetTopMost(this);
  const bool colour = MODULE1::GetSett(u"MonoCromo"_s, u"1"_s) == u"1"_s;
  LblIntro->setStyleSheet(u"background-color: #404040; color: %1;"_s.arg(colour ? u"#00FF00"_s : u"white"_s));
  LedOnColor = colour ? 0xFF : 0xFFFFFF;
  setLamp(kLampOff);
  if (!M1.ParamStr.isEmpty()) {
    display(M1.ParamStr);
    // Only remembered here; Form_Activate dials it once the window is active.
    PendingNumber = M1.ParamStr;
  }
  key[kRedial]->setToolTip(MODULE1::GetSett(u"ReDial"_s, QString()));
}

bool FrmPhone::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return QDialog::event(event);
}

// Runs at each activation. PendingNumber is emptied after use so that later activations do not
// dial it again, and the tick count starts over, which gives a wait in progress its full time.
void FrmPhone::Form_Activate() {
  if (!PendingNumber.isEmpty()) {
    int16_t enter = KeyCodes::vbKeyReturn;
    // The Ctrl mask lets this Enter through even while "Marcar" is disabled.
    Form_KeyDown(enter, KeyCodes::kCtrlMask);
    PendingNumber.clear();
  }
  DialTimedOut = false;
  DialTicks = 0;
}

// An empty text is shown as ".", which Dial recognises as nothing to dial.
void FrmPhone::display(const QString& text) { LblIntro->setText(text.isEmpty() ? u"."_s : text); }

QString FrmPhone::displayed() const { return LblIntro->text(); }

void FrmPhone::setLamp(uint32_t color) {
  Led->setStyleSheet(u"color: %1; font-size: 16px;"_s.arg(Vb::ColorFromVb(color).name()));
}

void FrmPhone::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
  if (KeyCode >= KeyCodes::vbKeyNumpad0 && KeyCode <= KeyCodes::vbKeyNumpad9) {
    const int digit = KeyCode - KeyCodes::vbKeyNumpad0;
    // At most one key is lit: the one before goes grey even if its flash has not ended.
    if (LitKey >= 0) key[LitKey]->setStyleSheet(styleFor(kKeyGrey));
    key[digit]->setStyleSheet(styleFor(kKeyWhite));
    LitKey = digit;
    Tmr->start();
    // Holds only what was typed since the last dial or clear, so the first new digit replaces a
    // message or an old number on the display.
    DialDigits += QString::number(digit);
    display(DialDigits);
  } else if (KeyCode == KeyCodes::vbKeyDelete) {
    DialDigits.clear();
    display({});
    setLamp(kLampOff);
  } else if (KeyCode == KeyCodes::vbKeyEscape) {
    MODULE1::Play_Sound(0);
    close();
  } else if (KeyCode == KeyCodes::vbKeyReturn) {
    // While "Marcar" is disabled a plain Enter is ignored, which keeps a second press from
    // dialling twice.
    if (!key[kMarcar]->isEnabled() && Shift != KeyCodes::kCtrlMask) return;
    display(MODULE1::FormatPhone(displayed()));
    DialDigits.clear();
    // Dial enables it again when there is nothing to dial, and dialTimedOut when no answer came.
    key[kMarcar]->setEnabled(false);
    // A copy, because Dial rewrites its argument into the text sent to the modem.
    QString number = displayed();
    Dial(number);
  } else if (KeyCode == KeyCodes::vbKeyR) {
    // With no number kept there is nothing to dial again: the keypad stays as it is.
    const QString kept = MODULE1::GetSett(u"ReDial"_s, QString());
    if (kept.isEmpty()) return;
    display(kept);
    int16_t enter = KeyCodes::vbKeyReturn;
    Form_KeyDown(enter, 0);
  } else {
    // Keys not used here return with KeyCode untouched.
    return;
  }
  KeyCode = 0;
}

void FrmPhone::key_Click(int Index) {
  int16_t code = 0;
  if (Index <= 9) code = static_cast<int16_t>(KeyCodes::vbKeyNumpad0 + Index);
  else if (Index == kDot) code = KeyCodes::vbKeyDecimal;
  else if (Index == kMarcar) code = KeyCodes::vbKeyReturn;
  else if (Index == kColgar) code = KeyCodes::vbKeyEscape;
  else if (Index == kClear) code = KeyCodes::vbKeyDelete;
  else if (Index == kRedial) code = KeyCodes::vbKeyR;
  else if (Index == kMem) mnuMain->popup(QCursor::pos());
  // Still 0 after "Mem", whose menu entries call mnuFreq_Click themselves.
  if (code != 0) Form_KeyDown(code, 0);
}

void FrmPhone::mnuFreq_Click(int Index) {
  // Val stops at the first character that is not part of a number: "100 - Bomberos" gives 100.
  display(QString::number(static_cast<int>(Vb::Val(QString::fromUtf8(kServiceNumbers[Index])))));
  QString number = displayed();
  Dial(number);
}

void FrmPhone::Tmr_Timer() {
  if (LitKey >= 0) key[LitKey]->setStyleSheet(styleFor(kKeyGrey));
  Tmr->stop();
}

void FrmPhone::Dial(QString& N) {
  // "Nc." is what dialTimedOut leaves on the display and "." is the empty display; neither is a
  // number.
  if (N == u"Nc."_s || N == u"."_s) {
    key[kMarcar]->setEnabled(true);
    return;
  }
  // Saved before N is changed, so a redial starts from the number as shown and the prefix is not
  // added twice.
  MODULE1::SaveSett(u"ReDial"_s, N);
  key[kRedial]->setToolTip(N);
  setLamp(LedOnColor);
  N = PhoneBook::ExtractNum(N);
  if (!MSComm1->SetCommPort(Vb::CInt(Vb::Val(MODULE1::GetSett(u"ModemPort"_s, 2))))) {
    refuse(N);
    return;
  }
  const QString prefix = Vb::Trim(MODULE1::GetSett(u"Prefijo"_s, QString()));
  // The comma makes the modem pause before the number: prefix 9 and number 100 give "9,100", sent
  // as "ATDT9,100;".
  if (!prefix.isEmpty()) N = prefix + u',' + N;
  if (!MSComm1->Open()) {
    refuse(N);
    return;
  }
  // Old input and the old answer go first, so that an earlier "OK" is not taken for this one.
  MSComm1->ClearInput();
  answer_.clear();
  // Set before the command is sent, as the Received handler ignores whatever comes while it is
  // false.
  waiting_ = true;
  TmrDial->start();
  // The semicolon returns the modem to command mode after dialling, so it answers "OK" instead of
  // waiting for another modem's carrier.
  MSComm1->Output("ATDT" + N.toLatin1() + ";\r");
}

void FrmPhone::refuse(const QString& number) {
  Prompt::MsgBox(kPortRefused, vbCritical, u"Marcando el "_s + number + u"..."_s);
}

void FrmPhone::modemAnswered() {
  waiting_ = false;
  setLamp(LedOnColor);
  // The timer keeps running and the slower blink marks the call; with waiting_ false its count no
  // longer ends anything.
  TmrDial->setInterval(kAnsweredBlinkMs);
  display(u"Ok."_s);
}

void FrmPhone::TmrDial_Timer() {
  BlinkOn = !BlinkOn;
  setLamp(BlinkOn ? LedOnColor : kLampOff);
  // The count goes back to 0 here, ready for a later wait.
  if (++DialTicks > kTicksToGiveUp) {
    DialTimedOut = true;
    DialTicks = 0;
  }
  if (waiting_ && DialTimedOut) dialTimedOut();
}

void FrmPhone::dialTimedOut() {
  waiting_ = false;
  DialTimedOut = false;
  // Stopped before the lamp is put out, so no further tick lights it again.
  TmrDial->stop();
  display(u"Nc."_s);
  setLamp(kLampOff);
  hangUp();
  TmrDial->setInterval(kBlinkMs);
  key[kMarcar]->setEnabled(true);
}

void FrmPhone::hangUp() {
  // Nothing is sent when the port is closed, so closing the window without having dialled is
  // harmless.
  if (!MSComm1->IsOpen()) return;
  MSComm1->Output(kHangUp);
  MSComm1->Close();
}

// Whatever closes the window ends a wait for the modem and hangs up a call in progress.
void FrmPhone::closeEvent(QCloseEvent* event) {
  // The flag makes a further close event skip this block. The wait and the timers end before the
  // port is closed, so no late tick or answer acts on a closing window.
  if (!unloaded_) {
    unloaded_ = true;
    waiting_ = false;
    TmrDial->stop();
    Tmr->stop();
    hangUp();
    QDialog::done(QDialog::Rejected);
    WindowRegistry::Unload(this);
  }
  event->accept();
}

// Esc is the window's own key.
void FrmPhone::reject() {}
