/*
 * Drives a combo box that completes what is typed from its sorted list, and checks the text,
 * selection, insert point and change count that result. Keys go through the keyboard helpers to
 * the widget that has the focus, so a test that types depends on the window having the keyboard
 * first. The inner box and its line edit are reached through the control's children, because the
 * selection and tool tip can be read only there.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QLineEdit>

#include "controls/ComboAuto.h"
#include "core/SupplierList.h"
#include "support/Keyboard.h"
#include "support/TestEnvironment.h"

namespace {

class ComboAutoTest : public VendalTest {
 protected:
  void SetUp() override {
    // Added out of order on purpose: the list holds them as ACEITE, AGUA, AZUCAR, and the
    // completion and arrow key tests count on that order.
    for (const char* item : {"AZUCAR", "AGUA", "ACEITE"}) combo.AddItem(QString::fromLatin1(item));
    QObject::connect(&combo, &Vendal::ComboAuto::Change, [this] { ++changes; });
    combo.show();
    ASSERT_TRUE(WaitForKeyboard(&combo));
    focus();
  }

  // Found by object name, so renaming the child makes this null and the tests crash instead of
  // failing.
  QComboBox* inner() const { return combo.findChild<QComboBox*>(QStringLiteral("Combo1")); }
  QLineEdit* edit() const { return inner()->lineEdit(); }

  // The control takes the keyboard as Tab gives it.
  void focus() { combo.setFocus(Qt::TabFocusReason); }
  // One key pressed and released where the keyboard sends it.
  static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { PressKey(key, modifiers); }
  static void type(const QString& letters) { TypeKeys(letters); }

  Vendal::ComboAuto combo;
  int changes = 0;
};

TEST_F(ComboAutoTest, TheListKeepsItselfSortedWithoutRegardToCase) {
  combo.AddItem(QStringLiteral("agua mineral"));
  combo.AddItem(QStringLiteral("Banana"));
  // A number is listed as its text, and "12.5" sorts ahead of the letters.
  combo.AddItem(12.5);
  QStringList items;
  for (int16_t i = 0; i < combo.ListCount(); ++i) items << combo.List(i);
  EXPECT_EQ(items, QStringList({"12.5", "ACEITE", "AGUA", "agua mineral", "AZUCAR", "Banana"}));
  EXPECT_EQ(combo.text(), "") << "adding items leaves the text alone";
  combo.RemoveItem(0);
  EXPECT_EQ(combo.List(0), "ACEITE");
  combo.Clear();
  EXPECT_EQ(combo.ListCount(), 0);
  EXPECT_EQ(changes, 0);
}

TEST_F(ComboAutoTest, EachLetterCompletesWithTheFirstItemAndSelectsTheTail) {
  type(QStringLiteral("a"));
  EXPECT_EQ(combo.text(), "ACEITE");
  EXPECT_EQ(edit()->selectedText(), "CEITE");
  EXPECT_EQ(combo.InsertPoint(), 1);
  // The "g" replaces the selected "CEITE", which leaves "Ag"; AGUA is the first item to continue
  // it, and "UA" becomes the new tail.
  type(QStringLiteral("g"));
  EXPECT_EQ(combo.text(), "AGUA");
  EXPECT_EQ(edit()->selectedText(), "UA");
  EXPECT_EQ(combo.InsertPoint(), 2);
  EXPECT_EQ(changes, 2);
}

TEST_F(ComboAutoTest, BackspaceDeletesTheCompletionWithoutCompletingAgain) {
  type(QStringLiteral("ag"));
  changes = 0;
  // The text is AGUA with "UA" selected, so Backspace removes just that tail. Completing "AG"
  // again would bring it straight back and the user could never shorten the text.
  key(Qt::Key_Backspace);
  EXPECT_EQ(combo.text(), "AG");
  EXPECT_FALSE(edit()->hasSelectedText());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(combo.InsertPoint(), 2);
}

TEST_F(ComboAutoTest, ALetterNoItemContinuesStaysAsTyped) {
  type(QStringLiteral("ax"));
  // The capital A is left over from the completion ACEITE; the "x" that replaced the tail stays in
  // the case it was typed.
  EXPECT_EQ(combo.text(), "Ax");
  EXPECT_FALSE(edit()->hasSelectedText());
  EXPECT_EQ(changes, 2);
}

TEST_F(ComboAutoTest, DigitsDoNotAdvanceTheInsertPointButTheNextChangeCatchesUp) {
  type(QStringLiteral("1"));
  EXPECT_EQ(combo.InsertPoint(), 0);
  type(QStringLiteral("2"));
  EXPECT_EQ(combo.text(), "12");
  // The point runs one behind for digits: 0 after "1", and 1 after "12".
  EXPECT_EQ(combo.InsertPoint(), 1);
  EXPECT_EQ(inner()->toolTip(), "1");
}

TEST_F(ComboAutoTest, UcaseModeTypesCapitals) {
  combo.setUcaseMode(true);
  // With no items there is no completion, so the capitals can come only from the mode.
  combo.Clear();
  type(QStringLiteral("agua"));
  EXPECT_EQ(combo.text(), "AGUA");
  EXPECT_EQ(changes, 4);
}

TEST_F(ComboAutoTest, AnEmptyListNeverCompletesButEveryChangeIsReported) {
  combo.Clear();
  type(QStringLiteral("ac"));
  EXPECT_EQ(combo.text(), "ac");
  EXPECT_EQ(changes, 2);
}

TEST_F(ComboAutoTest, KeyReleasesMoveTheInsertPoint) {
  struct Case {
    Qt::Key key;
    int insertPoint;
  };
  // "AGUA" with the caret after "AG": the selection start is 2.
  const Case cases[] = {{Qt::Key_Left, 3}, {Qt::Key_Right, 3}, {Qt::Key_Up, 0}, {Qt::Key_Down, 0},
                        {Qt::Key_End, 2},  {Qt::Key_Delete, 2}, {Qt::Key_Home, 7}, {Qt::Key_Space, 7}};
  for (const Case& c : cases) {
    combo.setText(QStringLiteral("AGUA"));
    edit()->setCursorPosition(2);
    // 7 lies outside the four letters, so a key that leaves the point alone still shows 7, as Home
    // and Space do.
    combo.setInsertPoint(7);
    // Only the release is sent, so the caret stays at 2: Left and Right give 2 + 1, End and Delete
    // give 2, Up and Down give 0.
    QTest::keyRelease(QApplication::focusWidget(), c.key);
    EXPECT_EQ(combo.InsertPoint(), c.insertPoint) << c.key;
    EXPECT_EQ(inner()->toolTip(), QString::number(c.insertPoint));
  }
}

TEST_F(ComboAutoTest, GettingTheFocusTakesTheSelectionStart) {
  combo.setText(QStringLiteral("AGUA"));
  // The box has to lose the focus first, or setting it again would bring no focus event.
  inner()->clearFocus();
  edit()->setSelection(1, 3);
  combo.setFocus(Qt::OtherFocusReason);  // as its window gives it: Tab would select the whole text
  EXPECT_EQ(combo.InsertPoint(), 1);
}

TEST_F(ComboAutoTest, TheHostSeesEveryKeyFirstAndMayTakeIt) {
  QList<QPair<int, int>> seen;
  QObject::connect(&combo, &Vendal::ComboAuto::KeyDown, [&](int16_t& KeyCode, int16_t& Shift) {
    seen.append({KeyCode, Shift});
    // The code is passed by reference, and 0 cancels the key. Ctrl+X would otherwise cut the
    // selected "CEITE" and count a second change.
    if (KeyCode == 88) KeyCode = 0;
  });
  key(Qt::Key_A, Qt::ShiftModifier);
  key(Qt::Key_X, Qt::ControlModifier);
  key(Qt::Key_F5);
  // The keyboard sends Shift and Ctrl as keys of their own first.
  EXPECT_EQ(seen, (QList<QPair<int, int>>{{16, 1}, {65, 1}, {17, 2}, {88, 2}, {116, 0}}));
  EXPECT_EQ(combo.text(), "ACEITE");
  EXPECT_EQ(changes, 1);
}

TEST_F(ComboAutoTest, AKeyTheHostChangesReachesTheBoxAsTheNewKey) {
  QObject::connect(&combo, &Vendal::ComboAuto::KeyDown, [](int16_t& KeyCode, int16_t&) {
    if (KeyCode == 46) KeyCode = 8;  // Delete works as Backspace
  });
  combo.setText(QStringLiteral("AGUA"));
  edit()->setCursorPosition(2);
  key(Qt::Key_Delete);
  // Backspace at caret 2 removes the G; a real Delete would have removed the U and left "AGA".
  EXPECT_EQ(combo.text(), "AUA");
}

// A letter a Spanish keyboard composes with a dead key comes without a key code: the host
// is not asked about it, and the box takes it, in capitals in UcaseMode.
TEST_F(ComboAutoTest, ALetterComposedWithADeadKeyReachesTheBox) {
  int hostKeys = 0;
  QObject::connect(&combo, &Vendal::ComboAuto::KeyDown, [&](int16_t&, int16_t&) { ++hostKeys; });
  combo.Clear();
  TypeKeys(QStringLiteral("café"));
  EXPECT_EQ(combo.text(), "café");
  EXPECT_EQ(hostKeys, 4) << "three letters and the dead key";

  combo.setUcaseMode(true);
  combo.setText({});
  TypeKeys(QStringLiteral("ñandú"));
  EXPECT_EQ(combo.text(), "ÑANDÚ");
}

TEST_F(ComboAutoTest, WritingTheTextNeitherCompletesNorReportsAChange) {
  combo.setText(QStringLiteral("AG"));
  EXPECT_EQ(combo.text(), "AG");
  EXPECT_EQ(changes, 0);
}

TEST_F(ComboAutoTest, ListIndexIsTheItemTheTextShowsFromTheList) {
  EXPECT_EQ(combo.ListIndex(), -1);
  key(Qt::Key_Down);
  EXPECT_EQ(combo.text(), "ACEITE");
  EXPECT_EQ(combo.ListIndex(), 0);
  // The release of Down sets the point to 0, whatever item was chosen.
  EXPECT_EQ(combo.InsertPoint(), 0);
  key(Qt::Key_Down);
  EXPECT_EQ(combo.text(), "AGUA");
  EXPECT_EQ(combo.ListIndex(), 1);
  EXPECT_EQ(changes, 2);
  type(QStringLiteral("z"));
  EXPECT_EQ(combo.ListIndex(), -1);
}

TEST_F(ComboAutoTest, ResizingEmptiesTheTextAndKeepsTheBoxHeight) {
  type(QStringLiteral("a"));
  changes = 0;
  // Of the new size only the width is kept: the height goes back to that of the inner box, and the
  // text is emptied without a Change.
  combo.resize(300, 80);
  EXPECT_EQ(combo.text(), "");
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(combo.height(), inner()->height());
  EXPECT_EQ(inner()->width(), 300);
  EXPECT_EQ(combo.ListCount(), 3);
}

TEST_F(ComboAutoTest, TheSupplierListFillsItInUpperCase) {
  combo.Clear();
  MODULE1::Load_ProvCombo(combo);
  EXPECT_TRUE(combo.UcaseMode());
  ASSERT_EQ(combo.ListCount(), 2);
  EXPECT_EQ(combo.List(0), "DOZOR");
  EXPECT_EQ(combo.List(1), "RERARIZ");
}

}  // namespace
