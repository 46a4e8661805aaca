/*
 * Checks the number KeyCodes makes of a Qt key event: the key code in the low byte, the shift
 * state above it. Each row of the table builds a key press from a Qt key and its modifiers and
 * compares the combined number; a separate test covers a key that has no code.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "platform/KeyCodes.h"

namespace {

struct KeyCase {
  const char* name;
  int qtKey;
  Qt::KeyboardModifiers modifiers;
  // Shift counts 1 in the state, Ctrl 2 and Alt 4: Ctrl+Shift+S is 83 + 256 x 3 = 851,
  // Alt+Backspace 8 + 256 x 4 = 1032.
  int combined;  // key code + 256 x shift state
};

// GoogleTest finds this by the argument's type and prints the name when a case fails, not the
// struct's raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyCodeOf : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyCodeOf, TheKeyAsTheKeyTablesNumberIt) {
  const QKeyEvent event(QEvent::KeyPress, GetParam().qtKey, GetParam().modifiers);
  EXPECT_EQ(KeyCodes::Combined(event), GetParam().combined);
}

// The keypad modifier can change the code but adds nothing to the state: plus is 107 on the
// keypad, 187 on the main keys. A main star counts as Shift with the plus key, 187 + 256 = 443,
// and a slash as Shift+7, 55 + 256 = 311.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCodeOf,
    ::testing::Values(KeyCase{"KeypadPlus", Qt::Key_Plus, Qt::KeypadModifier, 107},
                      KeyCase{"MainPlus", Qt::Key_Plus, Qt::NoModifier, 187},
                      KeyCase{"CtrlKeypadPlus", Qt::Key_Plus, Qt::KeypadModifier | Qt::ControlModifier, 619},
                      KeyCase{"KeypadStar", Qt::Key_Asterisk, Qt::KeypadModifier, 106},
                      KeyCase{"MainStarIsShiftPlus", Qt::Key_Asterisk, Qt::ShiftModifier, 443},
                      KeyCase{"KeypadMinus", Qt::Key_Minus, Qt::KeypadModifier, 109},
                      KeyCase{"MainMinus", Qt::Key_Minus, Qt::NoModifier, 189},
                      KeyCase{"KeypadSlash", Qt::Key_Slash, Qt::KeypadModifier, 111},
                      KeyCase{"SlashIsShift7", Qt::Key_Slash, Qt::ShiftModifier, 311},
                      KeyCase{"KeypadPoint", Qt::Key_Period, Qt::KeypadModifier, 110},
                      KeyCase{"KeypadComma", Qt::Key_Comma, Qt::KeypadModifier, 110},
                      KeyCase{"KeypadFive", Qt::Key_5, Qt::KeypadModifier, 101},
                      KeyCase{"MainFive", Qt::Key_5, Qt::NoModifier, 53},
                      KeyCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, 13},
                      KeyCase{"CtrlF1", Qt::Key_F1, Qt::ControlModifier, 624},
                      KeyCase{"CtrlShiftS", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, 851},
                      KeyCase{"CtrlBackspace", Qt::Key_Backspace, Qt::ControlModifier, 520},
                      KeyCase{"Pause", Qt::Key_Pause, Qt::NoModifier, 19},
                      KeyCase{"CtrlHelp", Qt::Key_Help, Qt::ControlModifier, 559},
                      KeyCase{"Ccedilla", Qt::Key_Ccedilla, Qt::NoModifier, 191},
                      KeyCase{"Masculine", Qt::Key_masculine, Qt::NoModifier, 220},
                      KeyCase{"InvertedExclamation", Qt::Key_exclamdown, Qt::NoModifier, 221},
                      KeyCase{"CtrlNtilde", Qt::Key_Ntilde, Qt::ControlModifier, 704},
                      KeyCase{"AltBackspace", Qt::Key_Backspace, Qt::AltModifier, 1032},
                      KeyCase{"LessThan", Qt::Key_Less, Qt::NoModifier, 226}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyCodes, AKeyWithoutACodeIsZero) {
  const QKeyEvent event(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier);
  EXPECT_EQ(KeyCodes::KeyCode(event), 0);
}

}  // namespace
