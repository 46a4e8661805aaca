/*
 * Feeds key words to the calculator and checks the tape lines, the display and the tape's file.
 * The calculator writes to the tape it was built on, and the tape's callback copies its lines into
 * a list for comparison. The money format and rounding mode come from M1, and Reset comes before
 * the first key. In the file tests the tape is loaded first, because typed lines are added after
 * the loaded text.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "books/TapeCalculator.h"
#include "core/Module1State.h"
#include "support/TestEnvironment.h"

namespace {

// The dots that follow the three-digit count of amounts under a sum.
const QString kCounterDots(13, u'·');

class TapeCalculatorTest : public VendalTest {
 protected:
  void SetUp() override {
    M1.DataPath = TestEnvironment::dataPath();
    M1.MoneyFormat = QStringLiteral("0.00");
    M1.RoundModeBill = 0;
    tape.OnLine = [this](const QString& line) { lines << line; };
  }

  // Keys as words: digits and "." type, "+ - x / = %" operate, "del" clears, "vat"
  // adds VAT at 1.21.
  void keys(const QString& words) {
    // A word that is no operator is typed character by character, so "2.5" is digit 2, point,
    // digit 5. Other characters must not appear in it, since digitValue gives -1 for them.
    for (const QString& word : words.split(u' ', Qt::SkipEmptyParts)) {
      if (word == u"+") calc.Plus();
      else if (word == u"-") calc.Minus();
      else if (word == u"x") calc.Times();
      else if (word == u"/") calc.Divide();
      else if (word == u"=") calc.Equals();
      else if (word == u"%") calc.Percent();
      else if (word == u"del") calc.Clear();
      else if (word == u"vat") calc.AddVat(1.21);
      else
        for (QChar c : word) c == u'.' ? void(calc.Point()) : calc.Digit(c.digitValue());
    }
  }

  // Declared before the calculator, which keeps to the order of initialisation: calc is built on
  // tape.
  CalculatorTape tape;
  TapeCalculator calc{tape};
  QStringList lines;
};

struct Case {
  const char* keys;
  QStringList tape;
  const char* display;
};

class Sequences : public TapeCalculatorTest, public ::testing::WithParamInterface<Case> {};

TEST_P(Sequences, PutTheirStepsOnTheTape) {
  calc.Reset();
  keys(QString::fromUtf8(GetParam().keys));
  EXPECT_EQ(lines, GetParam().tape);
  EXPECT_EQ(calc.Display(), QString::fromUtf8(GetParam().display));
}

// Sums and differences print amounts in the money format and end with their count, 002 for "7 + 2
// =". Products and quotients print the first operand as typed, "12 x", and no count. After "200 x
// 10 %" gives 20.00, a plus or minus applies that 20.00 to the 200, for 220.00 or 180.00. The VAT
// line shows the factor as a rate: 1.21 is 21.00 %. A second point is ignored, and 0 / 0 reports
// an overflow, not a division by zero.
INSTANTIATE_TEST_SUITE_P(
    TapeCalculator, Sequences,
    ::testing::Values(
        Case{"7 + 2 =", {"7.00 +", "2.00 =", "9.00 *", "002" + kCounterDots + "  "}, "9.00"},
        Case{"5 + 3 + 2 =", {"5.00 +", "3.00 +", "2.00 =", "10.00 *", "003" + kCounterDots + "  "}, "10.00"},
        Case{"12 x 3 =", {"12 x", "3.00 =", "36.00 *"}, "36.00"},
        Case{"4 =", {"4.00 =", "4 *"}, "4"},
        Case{"9 / 4 =", {"9 ÷", "4.00 =", "2.25 *"}, "2.25"},
        Case{"10 - 2.5 =", {"10.00 -", "2.50 =", "7.50 *", "002" + kCounterDots + "  "}, "7.50"},
        Case{"1.5.2", {}, "1.52"},
        Case{"200 x 10 %", {"200 x", "10 %", "20.00 ="}, "20.00"},
        Case{"200 x 10 % +", {"200 x", "10 %", "20.00 =", "", "200.00 +", "20.00 =", "220.00 *"}, "220.00"},
        Case{"200 x 10 % -", {"200 x", "10 %", "20.00 =", "", "200.00 -", "20.00 =", "180.00 *"}, "180.00"},
        Case{"100 vat", {"100 +", "iva: 21.00 %", "121.00 *"}, "121.00"},
        Case{"1234567.89 + 0.01 =", {"1234567.89 +", "0.01 =", "1234567.90 *", "002" + kCounterDots + "  "},
             "1234567.90"},
        Case{"8 / 0 =", {"8 ÷", "0.00 =", "*ERROR: División por cero*"}, "E"},
        Case{"0 / 0 =", {"0 ÷", "0.00 =", "*ERROR: Desbordamiento*"}, "E"}));

TEST_F(TapeCalculatorTest, TheResultOfEqualsCarriesOnIntoTheNextOperation) {
  calc.Reset();
  keys("7 + 2 = + 1 =");
  EXPECT_EQ(calc.Display(), "10.00");
  EXPECT_EQ(lines.mid(4, 3), (QStringList{"9.00 +", "1.00 =", "10.00 *"}));
}

TEST_F(TapeCalculatorTest, AfterAnErrorOnlyAnAllClearIsLeft) {
  calc.Reset();
  keys("8 / 0 =");
  EXPECT_TRUE(calc.ShowsError());
  EXPECT_EQ(calc.Operator(), "");
  // Empties the copy of the tape, so that what the clear prints can be compared alone.
  lines.clear();
  keys("del");
  EXPECT_EQ(calc.Display(), "0");
  EXPECT_EQ(calc.ClearMark(), "AC");
  EXPECT_EQ(lines, (QStringList{"", "AC *"}));
  keys("6 + 1 =");
  EXPECT_EQ(calc.Display(), "7.00") << "the accumulator starts afresh";
}

TEST_F(TapeCalculatorTest, WithAPendingOperatorTheFirstClearTakesTheEntryAndTheSecondAll) {
  calc.Reset();
  keys("5 + 3 del");
  EXPECT_EQ(calc.Display(), "0");
  EXPECT_EQ(calc.ClearMark(), "C");
  EXPECT_EQ(calc.Operator(), "+");
  // Clearing the entry prints nothing; the 3 never reached the tape.
  EXPECT_EQ(lines, QStringList{"5.00 +"});
  keys("2 =");
  // 5 + 2: the operator and first amount survived the clear.
  EXPECT_EQ(calc.Display(), "7.00") << "the first clear keeps the sum going";
  // The first del takes the 1 and the second clears everything.
  keys("+ 1 del del");
  EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{"", "AC *"}));
  EXPECT_EQ(calc.ClearMark(), "AC");
  EXPECT_EQ(calc.Operator(), "");
}

TEST_F(TapeCalculatorTest, TheQuietClearLeavesTheIndicatorAlone) {
  calc.Reset();
  keys("5 + 3");
  calc.ClearAllQuiet();
  EXPECT_EQ(lines.mid(1), (QStringList{"", "AC *"}));
  EXPECT_EQ(calc.Display(), "0");
  EXPECT_EQ(calc.Operator(), "");
  // The tape gets the same lines as an ordinary all clear, but the mark stays empty instead of
  // reading AC.
  EXPECT_EQ(calc.ClearMark(), "");
}

TEST_F(TapeCalculatorTest, AResultTooLargeForADoubleIsAnOverflow) {
  calc.Reset();
  // Enter puts the text in whole, as an exponent cannot be typed with the digit keys. The product,
  // 1E600, is beyond the largest double, about 1.8E308.
  calc.Enter(QStringLiteral("1E300"));
  keys("x");
  calc.Enter(QStringLiteral("1E300"));
  keys("=");
  EXPECT_EQ(calc.Display(), "E");
  EXPECT_EQ(lines.last(), "*ERROR: Desbordamiento*");
}

TEST_F(TapeCalculatorTest, WithoutDecimalsTheMoneyFormatHasNone) {
  M1.MoneyFormat = QStringLiteral("0.");
  calc.Reset();
  keys("7 + 2 =");
  // This format keeps the point and drops the decimals, so 7 prints as "7."
  EXPECT_EQ(lines.mid(0, 3), (QStringList{"7. +", "2. =", "9. *"}));
}

// ---- The tape file ------------------------------------------------------------------------

TEST_F(TapeCalculatorTest, AMissingTapeFileIsCreatedWithADash) {
  tape.Load();
  EXPECT_EQ(TestEnvironment::readDataFile("Cinta de Calculadora.dbe"), QByteArray("-\r\n"));
  EXPECT_EQ(tape.Text(), "-\r\n");
  tape.AddDayHeader(QStringLiteral("04-Mar-24"));
  EXPECT_EQ(tape.Text(), "-\r\n04-Mar-24*********\r\n");
  EXPECT_TRUE(lines.isEmpty()) << "the header comes with the loaded text";
}

TEST_F(TapeCalculatorTest, TheFileKeepsTheTapesEndInWindows1252WithCrLf) {
  TestEnvironment::writeDataFile("Cinta de Calculadora.dbe", "-\r\n");
  tape.Load();
  calc.Reset();
  keys("7 + 2 = 8 / 4 =");
  // Far more than the tape holds, so the whole text is written.
  tape.Save(100000);
  const QByteArray whole = TestEnvironment::readDataFile("Cinta de Calculadora.dbe");
  // In Windows-1252 the middle dot is byte B7 and the division sign F7, one byte each.
  EXPECT_EQ(whole,
            "-\r\n\r\n7.00 +\r\n2.00 =\r\n9.00 *\r\n002\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7  \r\n"
            "8 \xF7\r\n4.00 =\r\n2.00 *\r\n");
  tape.Save(20);
  const QByteArray cut = TestEnvironment::readDataFile("Cinta de Calculadora.dbe");
  // With one byte per character, 20 characters and the line end make 22 bytes.
  EXPECT_EQ(cut, whole.right(22)) << "the last 20 characters and CR LF";
  // A negative length keeps no text, and just the line end is written.
  tape.Save(-5);
  EXPECT_EQ(TestEnvironment::readDataFile("Cinta de Calculadora.dbe"), QByteArray("\r\n"));
}

TEST_F(TapeCalculatorTest, ADayIsFoundByTheLineOfItsFirstHeader) {
  TestEnvironment::writeDataFile("Cinta de Calculadora.dbe",
                                 "-\r\n02-Mar-24*********\r\n5.00 +\r\n03-Mar-24*********\r\n03-Mar-24*********\r\n");
  tape.Load();
  EXPECT_EQ(tape.LineOf(QStringLiteral("02-Mar-24")), 1);
  EXPECT_EQ(tape.LineOf(QStringLiteral("03-Mar-24")), 3);
  EXPECT_EQ(tape.LineOf(QStringLiteral("03-mar-24")), -1) << "exact case";
  EXPECT_EQ(tape.LineOf(QStringLiteral("04-Mar-24")), -1);
}

}  // namespace
