// Editing a line of the receipt grid in place: a double click opens the editor over the
// cell, Enter writes the value back and re-totals the receipt, Esc leaves it as it was.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest/QTest>

#include "controls/ReceiptView.h"
#include "core/Module1State.h"
#include "platform/Clock.h"
#include "sale/SaleEntry.h"
#include "support/FastHands.h"
#include "support/Keyboard.h"
#include "support/Mouse.h"
#include "support/RecordingMoves.h"
#include "support/SaleWindow.h"

namespace {

// Drives the in-place editor of the receipt grid with mouse and key events and checks the line,
// the totals, the recovery file and the state of the editor afterwards. Most tests start from the
// two lines of loadThreeAtTwo, open a cell with a double click, type into TxtEdit and close it
// with Enter or Esc. GridEditing is set while the box is open and the grid is disabled meanwhile,
// so one edit has to be closed before the next can begin. The later fixtures show the window and
// send keys by keyboard focus, at several speeds, to check that the box receives them.
constexpr int kQuantity = 1;
constexpr int kDescription = 2;
constexpr int kPrice = 3;

class GridEdit : public SaleWindowTest {
 protected:
  // Grid rows count from 1 for the first sale line while the model counts from 0, hence row - 1.
  // The point is in viewport coordinates, which is why the clicks go to the viewport and not to
  // the grid.
  QPoint centreOf(int row, int col) const {
    return main.Factura->visualRect(main.Factura->model()->index(row - 1, col)).center();
  }
  // A double click on the cell, as the cashier's mouse gives it.
  void doubleClick(int row, int col) { DoubleClick(main.Factura->viewport(), centreOf(row, col)); }
  // Sends the keys to the box itself, whatever has the focus. The tests of real keyboard focus use
  // TypeKeys or FastHands instead.
  void type(const QString& text) { QTest::keyClicks(main.TxtEdit, text); }
  void enter() { QTest::keyClick(main.TxtEdit, Qt::Key_Return); }
  void escape() { QTest::keyClick(main.TxtEdit, Qt::Key_Escape); }
  // The box opens with its text selected, so what is typed replaces the old value. A text that is
  // refused leaves the box open after this returns.
  void edit(int row, int col, const QString& text) {
    doubleClick(row, col);
    ASSERT_TRUE(main.GridEditing);
    type(text);
    enter();
  }
  // 3 x 2.00 below a line of 12.30.
  void loadThreeAtTwo() {
    // Gives a total of 12.30 + 6.00 = 18.30 and 4 units, with the line to edit in row 2.
    load();
    sell("1234");
    keypad("3*");
    sell("5678");
  }
};

TEST_F(GridEdit, AQuantityEditRepricesTheLineAndReTotalsTheReceipt) {
  loadThreeAtTwo();
  main.Total = 99;  // whatever the running total says, the lines decide
  main.LblItems->setText("99");
  doubleClick(2, kQuantity);
  ASSERT_FALSE(main.TxtEdit->isHidden());
  EXPECT_EQ(main.TxtEdit->text(), "3 ");
  EXPECT_EQ(main.TxtEdit->selectedText(), "3 ");
  EXPECT_FALSE(main.Factura->isEnabled());
  type("5");
  enter();
  // The line becomes 5 x 2.00 = 10.00, so the receipt comes to 12.30 + 10.00 = 22.30 with 1 + 5 =
  // 6 units. The 99s set above must leave no trace.
  EXPECT_EQ(row(2).mid(0, 6), QStringList({"5678", "5", "GASEOSA LIMA        ", "2.00", "10.00", "5"}));
  EXPECT_EQ(main.LblItems->text(), "6");
  EXPECT_DOUBLE_EQ(main.Total, 22.30);
  EXPECT_EQ(main.LblSbtl->text(), "SUBTOTAL");
  EXPECT_EQ(main.LblTotal->text(), "22.30");
  EXPECT_EQ(recoveryFile(), serialisationOfTheSale());
  EXPECT_TRUE(main.TxtEdit->isHidden());
  EXPECT_FALSE(main.GridEditing);
  EXPECT_TRUE(main.Factura->isEnabled());
  EXPECT_EQ(main.Factura->Row(), 2);
}

TEST_F(GridEdit, EscChangesNothing) {
  loadThreeAtTwo();
  // Taken before the box opens, so that a write on opening, on typing or on Esc would show.
  const QByteArray before = recoveryFile();
  const QStringList line = row(2);
  doubleClick(2, kQuantity);
  type("5");
  escape();
  EXPECT_EQ(row(2), line);
  EXPECT_DOUBLE_EQ(main.Total, 18.30);
  EXPECT_EQ(main.LblItems->text(), "4");
  EXPECT_EQ(recoveryFile(), before);
  EXPECT_TRUE(main.TxtEdit->isHidden());
  EXPECT_FALSE(main.GridEditing);
  EXPECT_TRUE(main.Factura->isEnabled());
}

// A text typed as the quantity of the 3 x 2.00 line, and the cells expected afterwards. The price
// tells whether the line was rewritten: an edit leaves "2.00", while an untouched line keeps its
// padded "    2.00".
struct QuantityCase {
  const char* name;
  const char* typed;
  const char* quantity;
  const char* price;
  const char* lineTotal;
  const char* units;
  bool refused = false;  // a text that is no number: told, and the line stays as it was
};

void PrintTo(const QuantityCase& c, std::ostream* os) { *os << c.name; }

class QuantityEdit : public GridEdit, public ::testing::WithParamInterface<QuantityCase> {};

TEST_P(QuantityEdit, ChangesTheLineAsTyped) {
  const QuantityCase& c = GetParam();
  loadThreeAtTwo();
  if (c.refused) prompts().expectMsgBox(QStringLiteral("\"%1\" no es un número válido.").arg(c.typed));
  edit(2, kQuantity, c.typed);
  // The box must still be open on a refusal and closed otherwise. Esc then closes it, and the row
  // is compared after that.
  EXPECT_EQ(!main.TxtEdit->isHidden(), c.refused) << "a refused quantity stays in the box to be mended";
  if (c.refused) escape();
  EXPECT_EQ(row(2).mid(1, 5), QStringList({c.quantity, "GASEOSA LIMA        ", c.price, c.lineTotal, c.units}));
  EXPECT_EQ(recoveryFile(), serialisationOfTheSale());
}

// A quantity of 1 blanks the unit price and leaves only the line total. 1.5 gives 1.5 x 2.00 =
// 3.00 while the units cell still reads 3, and a comma is stored as a point. Zero changes nothing
// and brings no message, unlike the texts that are no number.
INSTANTIATE_TEST_SUITE_P(Quantities, QuantityEdit,
                         ::testing::Values(QuantityCase{"One", "1", "1", "", "2.00", "1"},
                                           QuantityCase{"AFraction", "1.5", "1.5", "2.00", "3.00", "3"},
                                           QuantityCase{"Zero", "0", "3", "    2.00", "6.00", "3"},
                                           QuantityCase{"ADecimalComma", "1,5", "1.5", "2.00", "3.00", "3"},
                                           QuantityCase{"NotANumber", "abc", "3", "    2.00", "6.00", "3", true},
                                           QuantityCase{"ANumberWithText", "2x", "3", "    2.00", "6.00", "3", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridEdit, AnOfferLineIsPricedAtItsUnitPrice) {
  load();
  keypad("2*");
  sell("7001");
  ASSERT_EQ(cell(1, kPrice), "!   3.50");
  // The new quantity drops the offer mark but keeps the offer's unit price: 4 x 3.50 = 14.00.
  edit(1, kQuantity, "4");
  EXPECT_EQ(cell(1, kPrice), "3.50");
  EXPECT_EQ(cell(1, 4), "14.00");
}

TEST_F(GridEdit, APriceEditKeepsTheOfferMarkOutOfTheBox) {
  load();
  keypad("2*");
  sell("7001");
  sell("5678");
  doubleClick(1, kPrice);
  EXPECT_EQ(main.TxtEdit->text(), "3.50");
  // The mark is kept in this flag while the box shows the bare figure, and Enter puts it back in
  // front of the new price.
  EXPECT_TRUE(main.GridEditOffer);
  type("4");
  enter();
  EXPECT_EQ(cell(1, kPrice), "!   4.00");
  EXPECT_EQ(cell(1, 4), "8.00");
  EXPECT_FALSE(main.GridEditOffer);

  doubleClick(1, kPrice);
  escape();
  edit(2, kPrice, "3");
  EXPECT_EQ(cell(2, kPrice), "        ") << "a single unit: the mark and no price";
  EXPECT_EQ(cell(2, 4), "3.00");
  // The offer line is now 2 x 4.00 = 8.00 and the single unit 3.00.
  EXPECT_DOUBLE_EQ(main.Total, 11);
}

TEST_F(GridEdit, APriceEditOfASingleUnitStartsFromTheLineTotal) {
  load();
  sell("5678");
  doubleClick(1, kPrice);
  // A single unit has a blank price cell, so the box takes its figure from the line total. The new
  // price goes back there and the price cell stays blank.
  EXPECT_EQ(main.TxtEdit->text(), "2.00");
  type("3.50");
  enter();
  EXPECT_EQ(cell(1, kPrice), "        ");
  EXPECT_EQ(cell(1, 4), "3.50");
  EXPECT_EQ(main.LblTotal->text(), "3.50");
}

TEST_F(GridEdit, ANegativePriceIsTakenAndZeroIsNot) {
  loadThreeAtTwo();
  // Zero is dropped without a message and the box closes, so the second edit can open on the same
  // cell.
  edit(2, kPrice, "0");
  EXPECT_EQ(cell(2, 4), "6.00");
  edit(2, kPrice, "-1");
  EXPECT_EQ(cell(2, kPrice), "   -1.00");
  EXPECT_EQ(cell(2, 4), "-3.00");
  // Three units at -1.00 make -3.00, and 12.30 - 3.00 = 9.30.
  EXPECT_DOUBLE_EQ(main.Total, 9.30);
}

TEST_F(GridEdit, ADescriptionIsTakenAsTyped) {
  loadThreeAtTwo();
  doubleClick(2, kDescription);
  EXPECT_EQ(main.TxtEdit->text(), "GASEOSA LIMA ");
  // Enter without typing still writes the box's text back, so the cell loses its padding to 20
  // characters.
  enter();
  EXPECT_EQ(cell(2, kDescription), "GASEOSA LIMA ") << "stripped, with one blank";
  edit(2, kDescription, "SODA, 2L");
  EXPECT_EQ(cell(2, kDescription), "SODA. 2L") << "a comma would shift the stored sale";
  EXPECT_EQ(recoveryFile(), serialisationOfTheSale());
}

TEST_F(GridEdit, OtherColumnsAndEmptyRowsOpenNothing) {
  loadThreeAtTwo();
  for (int col : {0, 4, 5, 6, 7}) {
    doubleClick(2, col);
    EXPECT_FALSE(main.GridEditing) << col;
    EXPECT_TRUE(main.TxtEdit->isHidden()) << col;
  }
  // Row 3 is the next free row, below the two lines sold.
  doubleClick(3, kQuantity);
  EXPECT_FALSE(main.GridEditing);
}

TEST_F(GridEdit, WhileAnEditIsOpenTheSaleKeysDoNothing) {
  loadThreeAtTwo();
  doubleClick(2, kQuantity);
  QTest::keyClick(main.TxtEdit, Qt::Key_Backspace);
  QTest::keyClick(main.TxtEdit, Qt::Key_Backspace, Qt::ControlModifier);
  QTest::keyClick(main.TxtEdit, Qt::Key_Plus, Qt::KeypadModifier);
  // Linea still at 3 means that no line was deleted or added, and the empty entry that no key
  // reached the sale.
  EXPECT_EQ(main.Linea, 3);
  EXPECT_EQ(M1.EntryBuffer, "");
  EXPECT_TRUE(main.GridEditing);
  escape();
}

TEST_F(GridEdit, TheCashiersMovesOnTheGridAreActivityOnTheSale) {
  loadThreeAtTwo();
  // Moves the clock on so that TimeAbandon is out of date; otherwise it could equal Now() without
  // the click having done anything.
  Clock::Advance(60000);
  main.PctShadeImg1->show();
  main.PctVolume->show();
  QTest::mouseClick(main.Factura->viewport(), Qt::LeftButton, {}, centreOf(1, kDescription));
  EXPECT_TRUE(main.PctShadeImg1->isHidden());
  EXPECT_FLOAT_EQ(main.TimeAbandon, SaleEntry::Now());
  EXPECT_EQ(main.Factura->Row(), 1);
  Clock::Advance(60000);
  // Shown again because the click has just hidden it; the key press has to hide it by itself.
  main.PctShadeImg1->show();
  QTest::keyClick(main.Factura, Qt::Key_Down);
  EXPECT_TRUE(main.PctShadeImg1->isHidden());
  EXPECT_FLOAT_EQ(main.TimeAbandon, SaleEntry::Now());
  // Sent by hand, so the check does not depend on the window being active.
  QFocusEvent focus(QEvent::FocusIn);
  QCoreApplication::sendEvent(main.Factura, &focus);
  EXPECT_TRUE(main.PctVolume->isHidden());
}

TEST_F(GridEdit, ARightClickPopsUpTheReceiptMenuAtThePointer) {
  loadThreeAtTwo();
  main.mnuMain[9]->addAction("&Suspender");
  const QPoint at = centreOf(2, kDescription);
  QTest::mouseClick(main.Factura->viewport(), Qt::RightButton, {}, at);
  EXPECT_TRUE(main.mnuMain[9]->isVisible());
  // The click point is in viewport coordinates and is mapped to the grid's own first. GridMouseX
  // counts 15 to the pixel.
  EXPECT_EQ(main.GridMouseX, 15 * main.Factura->viewport()->mapTo(main.Factura, at).x());
  // An open popup keeps taking mouse and keyboard input, so it is closed before the test ends.
  main.mnuMain[9]->hide();
}

// A double click on a line's cell, as the hand gives it, opens the box with the keyboard:
// the keys typed next go into it and Enter, the main one or the keypad's, takes them. No
// press on the grid asks the window manager to move the window, which would hold the keys.
class HandEdit : public GridEdit, public ::testing::WithParamInterface<Qt::KeyboardModifiers> {};

TEST_P(HandEdit, TheKeysAfterADoubleClickGoIntoTheBox) {
  // Made before the window is loaded and shown, so that it covers every press of the test.
  const RecordingMoves moves;
  loadThreeAtTwo();
  main.show();
  // The keys below name no widget, so the window must hold the keyboard before the double click.
  ASSERT_TRUE(WaitForKeyboard(&main));
  doubleClick(2, kQuantity);
  TypeKeys("5");
  // Qt has two codes for the key: Key_Enter on the keypad and Key_Return on the main block.
  PressKey(GetParam() == Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return, GetParam());
  EXPECT_EQ(row(2).mid(1, 5), QStringList({"5", "GASEOSA LIMA        ", "2.00", "10.00", "5"}));
  EXPECT_TRUE(main.TxtEdit->isHidden());
  EXPECT_TRUE(moves.moved().isEmpty()) << "a press on the grid moved the window";
}

INSTANTIATE_TEST_SUITE_P(Enter, HandEdit, ::testing::Values(Qt::NoModifier, Qt::KeypadModifier),
                         [](const auto& info) { return info.param == Qt::KeypadModifier ? "Keypad" : "Main"; });

// A cashier corrects a quantity at a quick hand's speed: a double click on the line's
// quantity, the figure and Enter typed 0 to 20 ms a key right after it. The figure goes into
// the box and Enter takes it, on one line and then on the next.
class QuickHandEdit : public GridEdit, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    GridEdit::SetUp();
    loadThreeAtTwo();
    main.show();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no keys are typed without
    // the keyboard.
    ASSERT_TRUE(WaitForKeyboard(&main));
  }
  // Double clicks the quantity of `row` and types `keys`; true once all are typed and the
  // box has taken them.
  bool correct(int row, const QString& keys) {
    doubleClick(row, kQuantity);
    FastHands hands({keys}, GetParam());
    hands.start();
    // Waits with the event loop running. Both conditions are needed: a hidden box alone could mean
    // that it never opened, and typed keys alone that Enter was not yet taken.
    return QTest::qWaitFor([&] { return hands.done() && main.TxtEdit->isHidden(); });
  }
};

TEST_P(QuickHandEdit, TheFigureTypedAfterADoubleClickGoesIntoTheLine) {
  ASSERT_TRUE(correct(2, "5\n")) << "the box is still open with " << main.TxtEdit->text().toStdString();
  EXPECT_EQ(row(2).mid(1, 5), QStringList({"5", "GASEOSA LIMA        ", "2.00", "10.00", "5"}));
  EXPECT_EQ(main.LblTotal->text(), "22.30");
  // A figure or Enter that missed the box could sell something; Linea at 3 shows that the receipt
  // still has its two lines.
  EXPECT_EQ(main.Linea, 3) << "a key reached the sale";
}

TEST_P(QuickHandEdit, TwoLinesCorrectedOneAfterTheOtherEachTakeTheirFigure) {
  ASSERT_TRUE(correct(1, "0.5\n")) << "the first box is still open with " << main.TxtEdit->text().toStdString();
  // The second double click follows as soon as the first box is hidden, so the grid must take
  // clicks again by then.
  ASSERT_TRUE(correct(2, "0.5\n")) << "the second box is still open with " << main.TxtEdit->text().toStdString();
  EXPECT_EQ(row(1).mid(1, 4), QStringList({"0.5", "RON AÑEJO           ", "12.30", "6.15"}));
  EXPECT_EQ(row(2).mid(1, 4), QStringList({"0.5", "GASEOSA LIMA        ", "2.00", "1.00"}));
  // Half of 12.30 is 6.15 and half of 2.00 is 1.00, together 7.15.
  EXPECT_EQ(main.LblTotal->text(), "7.15");
  EXPECT_EQ(main.Linea, 3) << "a key reached the sale";
}

// The number is the milliseconds between keys; at 0 they follow with no pause.
INSTANTIATE_TEST_SUITE_P(Typed, QuickHandEdit, ::testing::Values(0, 8, 20),
                         [](const auto& info) { return "Every" + std::to_string(info.param) + "ms"; });

}  // namespace
