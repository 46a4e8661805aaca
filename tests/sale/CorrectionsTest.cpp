// Correcting a sale on the sales window: deleting a line, reducing its quantity and
// bringing the deleted line back, as the cashier's keys do them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>

#include "controls/ReceiptView.h"
#include "core/Module1State.h"
#include "sale/FrmScreen.h"
#include "support/ArticleFixture.h"
#include "support/SaleRecordRows.h"
#include "support/SaleWindow.h"

#include "LoggedSaleFixture.h"

namespace {

const QString kDeleteQuestion = QString::fromUtf8("Confirma que desea eliminar esta línea?");

// Puts the correction keys under names. They go through press like a cashier's, so the key
// bindings are tested along with the corrections.
class Corrections : public LoggedSaleTest {
 protected:
  void select(int row) { main.Factura->Select(row, 0, 7); }
  void backspace() { press(Qt::Key_Backspace); }
  void undoDelete() { press(Qt::Key_Backspace, Qt::AltModifier); }
  void reduce() { press(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, "+"); }
  // A department line of `cents` on F-key `key`.
  void sellOn(const QString& cents, Qt::Key key) {
    keypad(cents);
    press(key);
  }
};

TEST_F(Corrections, TheLastLineGoesWithoutAQuestionAndComesBackWithItsMarks) {
  load();
  sell("5678");
  sell("4444");
  keypad("2*");
  // The third line takes three marks at once: quantity 2, the second price, and the minus sign. It
  // comes to 2 x -11.00 = -22.00, with # in column 8 and - in column 9.
  main.OptPrecio2->setChecked(true);
  press(Qt::Key_Minus, Qt::NoModifier, "-");
  sell("1234");
  const QStringList third = row(3);
  ASSERT_EQ(third[8], "#");
  ASSERT_EQ(third[9], "-");
  const double total = main.Total;

  backspace();
  EXPECT_TRUE(prompts().shown().isEmpty());
  EXPECT_EQ(main.Linea, 3);
  EXPECT_EQ(row(3), QStringList(12, QString()));
  // Deleting a negative line raises the total by 22.00, back to 2.00 + 12345.67 = 12347.67.
  EXPECT_DOUBLE_EQ(main.Total, total + 22);
  EXPECT_EQ(main.LblItems->text(), "2");
  EXPECT_EQ(main.LblSbtl->text(), "SUBTOTAL");
  EXPECT_EQ(main.LblTotal->text(), "12347.67");
  EXPECT_EQ(FrmScreen::Instance().LblDesc->text(), "SubTotal:");
  EXPECT_EQ(FrmScreen::Instance().LblPrec->text(), "12347.67");
  EXPECT_EQ(main.Factura->Row(), 2) << "the new last line";
  // The log starts with -Back for a negative line; the positive lines in the tests below give
  // *Back.
  EXPECT_EQ(activities(),
            QStringList({logged(QString::fromUtf8("-Back |     2|RON AÑEJO       |  -11.00|  -22.00|"))}));
  // The recovery file must follow each correction. Otherwise a restart would bring back the
  // deleted line, or lose the restored one.
  EXPECT_EQ(recoveryFile(), serialisationOfTheSale());
  EXPECT_EQ(sounds.count("c:\\vendal\\void.wav"), 1);

  undoDelete();
  EXPECT_EQ(row(3), third);
  EXPECT_DOUBLE_EQ(main.Total, total);
  EXPECT_EQ(recoveryFile(), serialisationOfTheSale());
  // The undo remembers one line and forgets it once used, so a second press adds nothing and Linea
  // stays at 4.
  undoDelete();
  EXPECT_EQ(main.Linea, 4) << "the memory is used up";
}

// The log keeps a few dozen characters; a deleted line of today's prices keeps every figure
// whole there, its description giving way.
TEST_F(Corrections, ADeletedLineIsLoggedWithEveryFigureWhole) {
  QList<PluRecord> records = articles();
  records << ArticleFixture::Article(3001, "BICICLETA PLEGABLE", 125000.00f)
          << ArticleFixture::Article(3002, "MOTO", 1250000.00f) << ArticleFixture::Article(3003, "ALFAJOR", 3.20f);
  load(records);
  // The description has 16 places and each figure 8. A figure that needs more takes the places
  // from the description: 125000.00 has nine characters and leaves 15, 1250000.00 leaves 14, and
  // the two nine-character figures of the last case also leave 14.
  const QList<std::pair<QString, QString>> cases = {
      {"3001", "*Back |     1|BICICLETA PLEGA|        |125000.00|"},
      {"3002", "*Back |     1|MOTO          |        |1250000.00|"},
      {"3003", "*Back |     1|ALFAJOR         |        |    3.20|"},
      {"2*3001", "*Back |     2|BICICLETA PLEG|125000.00|250000.00|"},
  };
  for (const auto& [keys, activity] : cases) {
    SCOPED_TRACE(keys.toStdString());
    const qsizetype star = keys.indexOf('*');
    // The part up to and including the star is typed as the multiplier, and the rest is sold as
    // the article code.
    if (star > 0) keypad(keys.left(star + 1));
    sell(keys.mid(star + 1));
    ASSERT_EQ(main.Linea, 2);
    backspace();
    ASSERT_EQ(main.Linea, 1);
    const QString expected = "PV" + QString::number(M1.SalesPointNo) + "-?? " + activity;
    // Checks the expected text itself: the longest case fills the 56 characters exactly when the
    // sales point number has one digit.
    ASSERT_LE(expected.size(), 56);
    EXPECT_EQ(activities().last(), expected);
  }
}

TEST_F(Corrections, AnotherLineIsDeletedOnlyOnceConfirmed) {
  load();
  sell("5678");
  sell("4444");
  sell("1234");
  select(1);
  prompts().expectMsgBox(kDeleteQuestion, vbCancel);
  backspace();
  EXPECT_EQ(main.Linea, 4);
  EXPECT_EQ(cell(1, 0), "5678");
  EXPECT_TRUE(activities().isEmpty());

  // The line is selected again before the second try, so that this try does not depend on what the
  // cancelled question did to the selection.
  select(1);
  prompts().expectMsgBox(kDeleteQuestion, vbOK);
  backspace();
  EXPECT_EQ(prompts().shown().last().style, vbOKCancel | vbQuestion);
  EXPECT_EQ(prompts().shown().last().title, "Vendal");
  // One beep for each question, the cancelled one included.
  EXPECT_EQ(sounds.count("c:\\vendal\\Beep2.wav"), 2);
  EXPECT_EQ(main.Linea, 3);
  // The lines below move up by one and the last row is left blank: 12345.67 + 12.30 = 12357.97
  // remains.
  EXPECT_EQ(cell(1, 0), "4444");
  EXPECT_EQ(cell(2, 0), "1234");
  EXPECT_EQ(cell(3, 0), "");
  EXPECT_DOUBLE_EQ(main.Total, 12357.97);
  ASSERT_EQ(activities().size(), 1);
  EXPECT_TRUE(activities()[0].startsWith(logged("*Back |     1|GASEOSA LIMA")));
}

TEST_F(Corrections, ASelectionBelowTheLinesDeletesTheLastOne) {
  load();
  sell("5678");
  sell("1234");
  // Row 6 is below the two lines sold. The key falls back to the last line and, as for any last
  // line, asks nothing.
  select(6);
  backspace();
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(cell(1, 0), "5678");
  EXPECT_DOUBLE_EQ(main.Total, 2);
}

TEST_F(Corrections, TheOnlyLineEmptiesTheReceiptWithNothingToUndo) {
  load();
  // Planted beforehand, so that the check below shows the file being removed along with the only
  // line.
  ArticleFixture::WriteFileBytes("Cuenta_Mesa_000000.vdl", "1,");
  sell("5678");
  backspace();
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(main.LblIntro->text(), "AC");
  EXPECT_EQ(main.LblItems->text(), "0");
  // Emptying the receipt this way is not a void: it writes no undo copy and no archive row, and
  // Alt+Backspace afterwards restores nothing.
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("UndoVoid.dbp")));
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Cuenta_Mesa_000000.vdl")));
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Break_Restore.tmp")));
  EXPECT_TRUE(SaleRecordRows::Archive().isEmpty());
  ASSERT_EQ(activities().size(), 1) << "the delete line alone";
  EXPECT_TRUE(activities()[0].startsWith(logged("*Back")));
  undoDelete();
  EXPECT_EQ(main.Linea, 1);
}

TEST_F(Corrections, AnEmptyReceiptOnlyResetsTheSelection) {
  load();
  select(4);
  backspace();
  reduce();
  // With no lines, both keys just bring the selection back to the first row.
  EXPECT_EQ(main.Factura->Row(), 1);
  EXPECT_EQ(main.Linea, 1);
  EXPECT_TRUE(activities().isEmpty());
}

// A multiplier and the state expected of the second line, the totals and the pending multiplier
// after the reduction.
struct ReduceCase {
  const char* name;
  const char* multiplier;
  int lines;  // lines left
  const char* quantity;
  const char* lineTotal;
  double total;
  const char* items;
  const char* multiplierAfter;
};

void PrintTo(const ReduceCase& c, std::ostream* os) { *os << c.name; }

class Reduce : public Corrections, public ::testing::WithParamInterface<ReduceCase> {};

// A line of 5 at 2.00 below a line of 12.30.
TEST_P(Reduce, LowersTheQuantityByTheMultiplier) {
  // Before the reduction the receipt holds 12.30 + 5 x 2.00 = 22.30 and counts 1 + 5 = 6 items.
  const ReduceCase& c = GetParam();
  load();
  sell("1234");
  keypad("5*");
  sell("5678");
  keypad(QString::fromLatin1(c.multiplier) + "*");
  reduce();
  EXPECT_EQ(main.Linea, c.lines + 1);
  EXPECT_EQ(cell(2, 1), c.quantity);
  EXPECT_EQ(cell(2, 4), c.lineTotal);
  EXPECT_DOUBLE_EQ(main.Total, c.total);
  EXPECT_EQ(main.LblItems->text(), c.items);
  EXPECT_EQ(main.BufferMult, c.multiplierAfter);
  EXPECT_EQ(recoveryFile(), serialisationOfTheSale());
}

// Taking 2 from 5 leaves 3, so 6.00 and 18.30 in all. Taking 5 removes the line and is the one
// case that puts the multiplier back to 1. Taking 0.5 would leave 4.5 and taking 7 would leave -2;
// both are refused and change nothing, the typed multiplier included.
INSTANTIATE_TEST_SUITE_P(Multipliers, Reduce,
                         ::testing::Values(ReduceCase{"ByTwo", "2", 2, "3", "6.00", 18.30, "4", "2"},
                                           ReduceCase{"ByTheWholeQuantity", "5", 1, "", "", 12.30, "1", "1"},
                                           ReduceCase{"ByAFraction", "0.5", 2, "5", "10.00", 22.30, "6", "0.5"},
                                           ReduceCase{"ByMoreThanTheLineHolds", "7", 2, "5", "10.00", 22.30, "6", "7"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Corrections, AReductionShowsTheLineAndTheSubtotal) {
  load();
  keypad("5*");
  sell("5678");
  keypad("2*");
  reduce();
  EXPECT_EQ(row(1).mid(0, 6), QStringList({"5678", "3", "GASEOSA LIMA        ", "    2.00", "6.00", "3"}));
  EXPECT_EQ(main.LblQ->text(), "3");
  EXPECT_EQ(main.LblTotal->text(), "6.00");
  EXPECT_EQ(FrmScreen::Instance().LblDesc->text(), "SubTotal:");
  EXPECT_EQ(sounds.count("c:\\vendal\\void.wav"), 1);
  // The line holds 3 by now, so 3 - 7 would be negative. The refusal plays the error sound and
  // leaves the quantity as it was.
  keypad("7*");
  reduce();
  EXPECT_EQ(cell(1, 1), "3") << "a quantity below zero is refused";
  EXPECT_EQ(sounds.count("c:\\vendal\\error.wav"), 1);
}

TEST_F(Corrections, AWeighedLineReducedToAWholeQuantityCountsOneUnitLess) {
  load();
  keypad("2.5*");
  sell("5678");
  // 2.5 - 0.5 = 2, a whole quantity, at 2.00 each gives 4.00. The line stays on the receipt
  // although its unit count falls to 0.
  keypad("0.5*");
  reduce();
  EXPECT_EQ(cell(1, 1), "2");
  EXPECT_EQ(cell(1, 4), "4.00");
  EXPECT_EQ(cell(1, 5), "0");
  EXPECT_EQ(main.LblItems->text(), "0");
  EXPECT_DOUBLE_EQ(main.Total, 4);
}

// A single unit shows no unit price: the line's own total stands for it.
TEST_F(Corrections, ASingleUnitLineReducedByNothingKeepsItsTotals) {
  load();
  sell("7001");
  keypad("0*");
  reduce();
  EXPECT_EQ(row(1).mid(0, 6), QStringList({"7001", "1", "YERBA               ", "!       ", "3.50", "1"}));
  EXPECT_DOUBLE_EQ(main.Total, 3.5);
  EXPECT_EQ(main.LblItems->text(), "1");
}

TEST_F(Corrections, ADeletedDepartmentLineComesBackAsItWasEntered) {
  load();
  sell("5678");
  keypad("3*");
  sellOn("250", Qt::Key_F5);
  const QStringList line = row(2);
  // The code column is empty, so the line cannot come back through an article. The undo has to
  // enter it again on its department, 5, with the quantity 3 and the unit price 2.50.
  ASSERT_EQ(line.mid(0, 7), QStringList({"", "3", "Departamento 5      ", "2.50", "7.50", "3", "5"}));
  backspace();
  EXPECT_EQ(main.Linea, 2);
  undoDelete();
  EXPECT_EQ(row(2), line);
  EXPECT_EQ(main.KeyDpto, 5);
  // 2.00 + 7.50, and 1 + 3 items.
  EXPECT_DOUBLE_EQ(main.Total, 9.5);
  EXPECT_EQ(main.LblItems->text(), "4");
}

TEST_F(Corrections, ADeletedNegativeDepartmentLineComesBackNegative) {
  load();
  sell("5678");
  press(Qt::Key_Minus, Qt::NoModifier, "-");
  sellOn("125", Qt::Key_F3);
  const QStringList line = row(2);
  ASSERT_EQ(line[4], "-1.25");
  backspace();
  undoDelete();
  EXPECT_EQ(row(2), line);
  // 2.00 - 1.25; a line restored without its sign would give 3.25.
  EXPECT_DOUBLE_EQ(main.Total, 0.75);
}

// The parameter says whether the weighed line is sold as a negative one.
class WeighedUndo : public Corrections, public ::testing::WithParamInterface<bool> {};

TEST_P(WeighedUndo, ComesBackAsTheScaleBarcodeItWasSoldFrom) {
  const bool negative = GetParam();
  load();
  sell("5678");
  if (negative) press(Qt::Key_Minus, Qt::NoModifier, "-");
  sell("2012345012500");
  const QStringList line = row(2);
  ASSERT_EQ(line[4], negative ? "-12.50" : "12.50");
  // Column 11 keeps the scanned barcode after a bar. The whole row is compared after the undo, so
  // the barcode must come back with it.
  ASSERT_EQ(line[11], "|2012345012500");
  backspace();
  undoDelete();
  EXPECT_EQ(row(2), line);
}

INSTANTIATE_TEST_SUITE_P(Signs, WeighedUndo, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Negative" : "Positive"; });

TEST_F(Corrections, TheNegativeIndicatorDoesNotTurnAnUndoneLineNegative) {
  load();
  sell("5678");
  sell("1234");
  backspace();
  // Pressed after the deletion, so it belongs to the next entry. The restored line keeps the sign
  // it was sold with: 12.30 and a blank in the mark column.
  press(Qt::Key_Minus, Qt::NoModifier, "-");
  undoDelete();
  EXPECT_EQ(cell(2, 4), "12.30");
  EXPECT_EQ(cell(2, 9), " ");
}

}  // namespace
