/*
 * Translates by arithmetic where Qt's keys and the codes run in step (digits, letters, function
 * keys) and by table for the rest. KeyCode and ShiftState read an event, Combined packs both into
 * one number, and HandlerTakes lends them to a handler and looks at the code that comes back.
 * QtKey and Modifiers go the other way over the same tables, so a row serves both directions and
 * its place matters.
 */
#include "platform/KeyCodes.h"

namespace KeyCodes {
namespace {

struct KeyPair {
  // An int, since Qt's special keys (Key_Escape is 0x01000000) do not fit the 16 bits of a code.
  int qtKey;
  int16_t code;
};

// Keys whose code does not follow from a range of Qt keys; where two keys share a code,
// the first listed stands for it. The signs are those of the Spanish keyboard: Qt names
// the character a key types, so a sign typed with Shift stands for the key that carries
// it ("+" and "*" share one key, "/" is Shift + 7).
constexpr KeyPair kMainKeys[] = {
    {Qt::Key_Backspace, vbKeyBack},  {Qt::Key_Tab, vbKeyTab},       {Qt::Key_Backtab, vbKeyTab},
    {Qt::Key_Clear, 12},             {Qt::Key_Return, vbKeyReturn}, {Qt::Key_Enter, vbKeyReturn},
    {Qt::Key_Shift, 16},             {Qt::Key_Control, 17},         {Qt::Key_Alt, 18},
    {Qt::Key_Pause, vbKeyPause},     {Qt::Key_CapsLock, 20},        {Qt::Key_Escape, vbKeyEscape},
    {Qt::Key_Space, vbKeySpace},     {Qt::Key_PageUp, 33},          {Qt::Key_PageDown, 34},
    {Qt::Key_End, vbKeyEnd},         {Qt::Key_Home, vbKeyHome},     {Qt::Key_Left, vbKeyLeft},
    {Qt::Key_Up, vbKeyUp},           {Qt::Key_Right, vbKeyRight},   {Qt::Key_Down, vbKeyDown},
    {Qt::Key_Print, 44},             {Qt::Key_Insert, 45},          {Qt::Key_Delete, vbKeyDelete},
    {Qt::Key_Help, 47},
    {Qt::Key_Equal, 48},             {Qt::Key_Exclam, 49},          {Qt::Key_QuoteDbl, 50},
    {Qt::Key_periodcentered, 51},    {Qt::Key_Dollar, 52},          {Qt::Key_Percent, 53},
    {Qt::Key_Ampersand, 54},         {Qt::Key_Slash, 55},           {Qt::Key_ParenLeft, 56},
    {Qt::Key_ParenRight, 57},        {Qt::Key_Menu, 93},            {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},       {Qt::Key_Dead_Grave, 186},     {Qt::Key_Dead_Circumflex, 186},
    {Qt::Key_QuoteLeft, 186},        {Qt::Key_AsciiCircum, 186},    {Qt::Key_BracketLeft, 186},
    {Qt::Key_Plus, 187},             {Qt::Key_Asterisk, 187},       {Qt::Key_BracketRight, 187},
    {Qt::Key_Comma, 188},            {Qt::Key_Semicolon, 188},      {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189},       {Qt::Key_Period, 190},         {Qt::Key_Colon, 190},
    {Qt::Key_Ccedilla, 191},         {Qt::Key_BraceRight, 191},     {Qt::Key_Ntilde, 192},
    {Qt::Key_Apostrophe, 219},       {Qt::Key_Question, 219},       {Qt::Key_masculine, 220},
    {Qt::Key_ordfeminine, 220},      {Qt::Key_Backslash, 220},      {Qt::Key_exclamdown, 221},
    {Qt::Key_questiondown, 221},     {Qt::Key_Dead_Acute, 222},     {Qt::Key_Dead_Diaeresis, 222},
    {Qt::Key_acute, 222},            {Qt::Key_diaeresis, 222},      {Qt::Key_BraceLeft, 222},
    {Qt::Key_Less, 226},             {Qt::Key_Greater, 226},
};

// Searched before the main table when the event has the keypad modifier, so "+" gives 107 here and
// 187 there. Period and comma both give 110; 110 turns back into the period, listed first.
constexpr KeyPair kKeypadKeys[] = {
    {Qt::Key_Asterisk, vbKeyMultiply}, {Qt::Key_Plus, vbKeyAdd},      {Qt::Key_Minus, vbKeySubtract},
    {Qt::Key_Period, vbKeyDecimal},    {Qt::Key_Comma, vbKeyDecimal}, {Qt::Key_Slash, vbKeyDivide},
    {Qt::Key_Enter, vbKeyReturn},
};

template <size_t N>
int16_t codeIn(const KeyPair (&table)[N], int qtKey) {
  for (const KeyPair& pair : table)
    if (pair.qtKey == qtKey) return pair.code;
  // 0 can mean "not found" because no row holds that code.
  return 0;
}

template <size_t N>
int keyIn(const KeyPair (&table)[N], int16_t code) {
  for (const KeyPair& pair : table)
    if (pair.code == code) return pair.qtKey;
  return Qt::Key_unknown;
}

}  // namespace

int16_t KeyCode(const QKeyEvent& event) {
  const int key = event.key();
  const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
  // The keypad flag picks the base: 5 gives 48 + 5 = 53, or 96 + 5 = 101 on the keypad.
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return static_cast<int16_t>((keypad ? vbKeyNumpad0 : vbKey0) + (key - Qt::Key_0));
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<int16_t>(vbKeyA + (key - Qt::Key_A));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<int16_t>(vbKeyF1 + (key - Qt::Key_F1));
  if (keypad) {
    if (const int16_t code = codeIn(kKeypadKeys, key)) return code;
  }
  // Keypad keys without a row of their own end here too: its Left arrow gives 37, as the main one
  // does.
  return codeIn(kMainKeys, key);
}

// Other flags, such as Meta and the keypad's, leave no trace: Ctrl with Alt gives 2 + 4 = 6.
int16_t ShiftState(Qt::KeyboardModifiers modifiers) {
  int16_t shift = 0;
  if (modifiers.testFlag(Qt::ShiftModifier)) shift |= kShiftMask;
  if (modifiers.testFlag(Qt::ControlModifier)) shift |= kCtrlMask;
  if (modifiers.testFlag(Qt::AltModifier)) shift |= kAltMask;
  return shift;
}

// Ctrl + A gives 65 + 256 x 2 = 577.
int32_t Combined(const QKeyEvent& event) { return KeyCode(event) + 256 * ShiftState(event.modifiers()); }

bool HandlerTakes(const QKeyEvent& event, const KeyDownHandler& handler) {
  int16_t keyCode = KeyCode(event);
  // Without this return, a code that was 0 from the start would look like a key the handler took.
  if (keyCode == 0) return false;
  int16_t shift = ShiftState(event.modifiers());
  // The handler changes these local copies, not the event. It must not be empty: calling an empty
  // std::function throws.
  handler(keyCode, shift);
  return keyCode == 0;
}

Qt::Key QtKey(int16_t keyCode) {
  if (keyCode >= vbKey0 && keyCode <= vbKey0 + 9) return static_cast<Qt::Key>(Qt::Key_0 + (keyCode - vbKey0));
  // 53 and 101 both become Key_5, and Modifiers adds no keypad flag to tell them apart.
  if (keyCode >= vbKeyNumpad0 && keyCode <= vbKeyNumpad0 + 9)
    return static_cast<Qt::Key>(Qt::Key_0 + (keyCode - vbKeyNumpad0));
  if (keyCode >= vbKeyA && keyCode <= vbKeyZ) return static_cast<Qt::Key>(Qt::Key_A + (keyCode - vbKeyA));
  if (keyCode >= vbKeyF1 && keyCode < vbKeyF1 + 24) return static_cast<Qt::Key>(Qt::Key_F1 + (keyCode - vbKeyF1));
  // The main table goes first, so 13 gives Key_Return; 107, found only in the keypad's, gives
  // Key_Plus, as 187 does.
  const int key = keyIn(kMainKeys, keyCode);
  return static_cast<Qt::Key>(key != Qt::Key_unknown ? key : keyIn(kKeypadKeys, keyCode));
}

Qt::KeyboardModifiers Modifiers(int16_t shift) {
  Qt::KeyboardModifiers modifiers;
  if (shift & kShiftMask) modifiers |= Qt::ShiftModifier;
  if (shift & kCtrlMask) modifiers |= Qt::ControlModifier;
  if (shift & kAltMask) modifiers |= Qt::AltModifier;
  return modifiers;
}

}  // namespace KeyCodes
