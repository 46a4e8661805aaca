// Selling open amounts on the department keys.
#include <gtest/gtest.h>

#include <QLabel>

#include "core/Module1State.h"
#include "core/VbError.h"
#include "support/SaleWindow.h"

namespace {

// Sells amounts typed at the keypad on department keys and checks the grid, the counters and the
// refusals. sellOn() types the amount and presses the key: the digits are cents, so 500 and F3
// make 5.00 on department 3. main.Linea is the next free row, so 1 means nothing was sold and 2
// means one line. Answers to message boxes are queued before the key that raises them.
class DepartmentSale : public SaleWindowTest {
 protected:
  void sellOn(const QString& amount, Qt::Key key) {
    keypad(amount);
    press(key);
  }
};

TEST_F(DepartmentSale, ATypedFractionIsRefused) {
  load();
  prompts().expectMsgBox("[ 1.5 ] ERROR: Punto decimal innecesario.", vbOK);
  sellOn("1.5", Qt::Key_F3);
  EXPECT_EQ(main.Linea, 1);
  // A point with no digit after it is accepted, unlike 1.5 above, and the remaining 2 counts as
  // two cents.
  sellOn("2.", Qt::Key_F3);
  EXPECT_EQ(cell(1, 4), "0.02") << "the digits are cents";
}

TEST_F(DepartmentSale, AnAmountOfSevenDigitsIsRefused) {
  load();
  prompts().expectMsgBox(QString::fromUtf8(
      "ERROR: El importe ingresado es más alto que el permitido. La Cantidad no debe superar los 6 dígitos."), vbOK);
  sellOn("1000000", Qt::Key_F3);
  EXPECT_EQ(main.Linea, 1);
  sellOn("999999", Qt::Key_F3);
  EXPECT_EQ(cell(1, 4), "9999.99");
}

TEST_F(DepartmentSale, TheSameKeyWithAnEmptyEntryRepeatsTheLine) {
  load();
  sellOn("500", Qt::Key_F3);
  press(Qt::Key_F3);
  main.BufferMult = "2";  // a multiplier handed in by another window
  press(Qt::Key_F3);
  // The repeats join the first line instead of adding rows: 1 + 1 + 2 units at 5.00 make 4 and
  // 20.00. LblQ counts the three presses, LblItems the four units.
  EXPECT_EQ(row(1), QStringList({"", "4", "Departamento 3      ", "5.00", "20.00", "4", "3", "10:20:30", "", " ", "",
                                 ""}));
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(main.LblQ->text(), "3") << "the presses";
  EXPECT_EQ(main.LblItems->text(), "4");
  EXPECT_DOUBLE_EQ(main.Total, 20);
  EXPECT_EQ(recoveryFile(), serialisationOfTheSale());
}

TEST_F(DepartmentSale, TheMultiplierKeyForgetsTheAmountToRepeat) {
  load();
  sellOn("500", Qt::Key_F3);
  // The multiplier key clears the remembered amount, so the F3 that follows has neither an entry
  // nor an amount to repeat, and the line keeps its quantity of 1.
  keypad("2*");
  press(Qt::Key_F3);
  EXPECT_EQ(cell(1, 1), "1");
  EXPECT_EQ(main.Linea, 2);
}

TEST_F(DepartmentSale, AnEmptyEntrySellsThePresetOrNothing) {
  load();
  M1.Dptos[6].Preset = 1.25f;
  press(Qt::Key_F6);
  EXPECT_EQ(cell(1, 4), "1.25");
  // Department 7 has no preset, so the key adds no line.
  press(Qt::Key_F7);
  EXPECT_EQ(main.Linea, 2);
}

TEST_F(DepartmentSale, ANegativeDepartmentCountsNoUnits) {
  load();
  M1.Dptos[8].Negativo = true;
  sellOn("300", Qt::Key_F8);
  EXPECT_EQ(cell(1, 4), "-3.00");
  EXPECT_EQ(cell(1, 5), "0");
  EXPECT_EQ(cell(1, 9), " ");
  EXPECT_EQ(main.LblItems->text(), "0");
  // The minus key turns an ordinary department's line negative. That line counts one unit and
  // carries the "-" mark, while the line of a negative department counts none and has no mark.
  press(Qt::Key_Minus, Qt::NoModifier, "-");
  sellOn("300", Qt::Key_F9);
  EXPECT_EQ(cell(2, 4), "-3.00");
  EXPECT_EQ(cell(2, 5), "1");
  EXPECT_EQ(cell(2, 9), "-");
}

TEST_F(DepartmentSale, AFractionalQuantityCountsOneUnit) {
  load();
  keypad("1.5*");
  sellOn("200", Qt::Key_F3);
  EXPECT_EQ(cell(1, 1), "1.500");
  EXPECT_EQ(cell(1, 3), "2.00");
  EXPECT_EQ(cell(1, 4), "3.00");
  EXPECT_EQ(cell(1, 5), "1");
  EXPECT_EQ(main.LblQ->text(), "1.500");
}

TEST_F(DepartmentSale, AnAmountAboveTheHighestIsConfirmed) {
  load();
  // As a float, 99.99 is held slightly below its decimal value, yet an amount of exactly 99.99
  // must still pass without a question.
  M1.Dptos[3].Halo = 99.99f;
  prompts().expectMsgBox(QString::fromUtf8("sobrepasa el máximo"), vbNo);
  sellOn("10000", Qt::Key_F3);
  EXPECT_EQ(main.Linea, 1);
  // The second button, No, is the default, so a hasty Enter leaves the amount out.
  EXPECT_EQ(prompts().shown()[0].style, vbYesNo | vbDefaultButton2 | vbExclamation);
  sellOn("9999", Qt::Key_F3);
  EXPECT_EQ(main.Linea, 2) << "the highest itself needs no confirmation";
  prompts().expectMsgBox(QString::fromUtf8("sobrepasa el máximo"), vbYes);
  sellOn("10000", Qt::Key_F3);
  EXPECT_EQ(main.Linea, 3);
}

TEST_F(DepartmentSale, WithoutDecimalsTheDigitsAreWholeUnits) {
  set("decimales", "0");
  load();
  sellOn("150", Qt::Key_F3);
  EXPECT_EQ(cell(1, 4), "150.");
}

TEST_F(DepartmentSale, OnlyTheSpecialDepartmentsTakeTheCallersDescription) {
  load();
  M1.ParamStr = "DESCUENTO 10%";
  M1.EntryBuffer = "100";
  // Calls Add_Dpto() as another window would, with the amount in EntryBuffer and the department in
  // KeyDpto. Department 26 shows ParamStr; department 5 keeps its own name.
  main.KeyDpto = 26;
  main.Add_Dpto();
  M1.EntryBuffer = "100";
  main.KeyDpto = 5;
  main.Add_Dpto();
  EXPECT_EQ(cell(1, 2), "DESCUENTO 10%");
  EXPECT_EQ(cell(1, 4), "-1.00") << "department 26 is negative";
  EXPECT_EQ(cell(2, 2), "Departamento 5      ");
}

TEST_F(DepartmentSale, NothingToSellWhileACrashedSaleIsRebuiltIsAnError) {
  load();
  main.RestoringCrash = true;
  main.KeyDpto = 7;
  // In normal selling an empty entry without a preset is quietly ignored. During a rebuild it
  // raises this error instead, so the caller learns that the line was not sold.
  EXPECT_EQ(TestEnvironment::errorNumberOf([this] { main.Add_Dpto(); }), 666666);
}

}  // namespace
