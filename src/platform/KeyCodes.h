#pragma once
#include <QKeyEvent>
#include <cstdint>
#include <functional>

// The one translation between Qt's key events and the platform's key codes, which every
// key table, setting and key handler of the till uses: a virtual-key code for the key
// and a shift state (1 Shift, 2 Ctrl, 4 Alt, added up). Key tables combine them as
// code + 256 x shift state. The keypad's digits and signs keep codes of their own.
namespace KeyCodes {

constexpr int16_t kShiftMask = 1;
constexpr int16_t kCtrlMask = 2;
constexpr int16_t kAltMask = 4;

constexpr int16_t vbKeyBack = 8;
constexpr int16_t vbKeyTab = 9;
constexpr int16_t vbKeyReturn = 13;
constexpr int16_t vbKeyPause = 19;
constexpr int16_t vbKeyEscape = 27;
constexpr int16_t vbKeySpace = 32;
constexpr int16_t vbKeyEnd = 35;
constexpr int16_t vbKeyHome = 36;
constexpr int16_t vbKeyLeft = 37;
constexpr int16_t vbKeyUp = 38;
constexpr int16_t vbKeyRight = 39;
constexpr int16_t vbKeyDown = 40;
constexpr int16_t vbKeyDelete = 46;
constexpr int16_t vbKey0 = 48;
constexpr int16_t vbKey9 = 57;
constexpr int16_t vbKeyA = 65;
constexpr int16_t vbKeyR = 82;
constexpr int16_t vbKeyX = 88;
constexpr int16_t vbKeyZ = 90;
constexpr int16_t vbKeyNumpad0 = 96;
constexpr int16_t vbKeyNumpad9 = 105;
constexpr int16_t vbKeyMultiply = 106;
constexpr int16_t vbKeyAdd = 107;
constexpr int16_t vbKeySubtract = 109;
constexpr int16_t vbKeyDecimal = 110;
constexpr int16_t vbKeyDivide = 111;
constexpr int16_t vbKeyF1 = 112;
constexpr int16_t vbKeyF12 = 123;
constexpr int16_t vbKeyComma = 188;   // the main keyboard's ","
constexpr int16_t vbKeyPeriod = 190;  // the main keyboard's "."

// The keys that type a figure's decimal point: the keypad's, and the main keyboard's ","
// and "." without a modifier (a comma is how a decimal is written in an Argentine shop).
constexpr bool DecimalPointKey(int16_t keyCode, int16_t shift) {
  return keyCode == vbKeyDecimal || (shift == 0 && (keyCode == vbKeyComma || keyCode == vbKeyPeriod));
}

// The key's code; 0 for a key the platform gives no code.
int16_t KeyCode(const QKeyEvent& event);
int16_t ShiftState(Qt::KeyboardModifiers modifiers);
// KeyCode + 256 x ShiftState.
int32_t Combined(const QKeyEvent& event);

// A window's key-down handler: it may change the key's code and shift state, and a code of
// 0 takes the key from the control it was pressed in.
using KeyDownHandler = std::function<void(int16_t& keyCode, int16_t& shift)>;
// Gives `event` to a key-down handler and says whether the handler took the key. A key the
// platform gives no code is a character the user types (a letter a Spanish keyboard
// composes with a dead key, "é", "ü", "Ó"): it never reaches the handler, and is the
// control's.
bool HandlerTakes(const QKeyEvent& event, const KeyDownHandler& handler);

// The other way, for a key handed back to a control under another code: the Qt key
// (Qt::Key_unknown for a code without one) and the modifiers of a shift state.
Qt::Key QtKey(int16_t keyCode);
Qt::KeyboardModifiers Modifiers(int16_t shift);

}  // namespace KeyCodes
