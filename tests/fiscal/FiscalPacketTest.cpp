/*
 * Pins the text layer of the fiscal printer protocol with literal expectations: figures written as
 * decimals, centred lines, packet building and splitting, and decimal text read back as scaled
 * integers. The calls are static and share no state, so the tests can run in any order. The number
 * checks are table driven: a new rounding case is one more row, while the other tests spell out
 * their inputs in place.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "fiscal/FiscalPacket.h"

namespace {

struct NumberCase {
  double value;
  int decimals;
  // Least number of digits before the point, padded with zeros: 5 with a value of 2 gives "05.00".
  // Longer integer parts are kept whole, as 1234.567 with a value of 1 shows.
  int intDigits;
  const char* text;
};

// GoogleTest finds this overload by argument lookup and shows the expected text for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.text; }

class FiscalNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FiscalNumber, WritesThePatternWithAPointAndHalvesAwayFromZeroAsTheTillShowsThem) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(FiscalPacket::Number(c.value, c.decimals, c.intDigits), QString::fromLatin1(c.text));
}

// Many of these products have no exact binary form: 2.5 * 1001.01 should be 2502.525 and must
// still give 2502.53, so rounding has to go by the decimal value meant. 12.125 is an exact tie and
// goes up to 12.13; -2.25 goes away from zero to -2.3.
INSTANTIATE_TEST_SUITE_P(Patterns, FiscalNumber,
                         ::testing::Values(NumberCase{1.5, 3, 1, "1.500"}, NumberCase{12.5, 2, 1, "12.50"},
                                           NumberCase{(1.21f - 1.0) * 100, 2, 2, "21.00"},
                                           NumberCase{(1.105 - 1.0) * 100, 2, 2, "10.50"},
                                           NumberCase{5, 2, 2, "05.00"}, NumberCase{0, 1, 1, "0.0"},
                                           NumberCase{12.125, 2, 1, "12.13"}, NumberCase{12.135, 2, 1, "12.14"},
                                           NumberCase{0.295, 2, 1, "0.30"}, NumberCase{-2.25, 1, 1, "-2.3"},
                                           NumberCase{123456.78, 2, 1, "123456.78"},
                                           NumberCase{1234567.89, 2, 1, "1234567.89"},
                                           NumberCase{5000000.01, 2, 1, "5000000.01"},
                                           NumberCase{12512345.67, 2, 1, "12512345.67"},
                                           NumberCase{501 * 12345.67, 2, 1, "6185180.67"},
                                           NumberCase{55462037.01, 2, 1, "55462037.01"},
                                           NumberCase{99999999.99, 2, 1, "99999999.99"},
                                           NumberCase{-12512345.67, 2, 1, "-12512345.67"},
                                           NumberCase{5000000.125, 2, 1, "5000000.13"},
                                           NumberCase{5000000.375, 2, 1, "5000000.38"},
                                           NumberCase{0.145 * 3, 2, 1, "0.44"},
                                           NumberCase{1.0005, 3, 1, "1.001"},
                                           NumberCase{1234.567, 3, 1, "1234.567"},
                                           NumberCase{12345678.901, 3, 1, "12345678.901"},
                                           NumberCase{99999.999, 3, 1, "99999.999"},
                                           // dollars at a rate with cents, as the till works them out
                                           NumberCase{2.5 * 1001.01, 2, 1, "2502.53"},
                                           NumberCase{0.5 * 1000.53, 2, 1, "500.27"},
                                           NumberCase{1.5 * 333.33, 2, 1, "500.00"},
                                           NumberCase{2502.525, 2, 1, "2502.53"},
                                           NumberCase{-1.505, 2, 1, "-1.51"},
                                           NumberCase{0.005, 2, 1, "0.01"},
                                           NumberCase{49999999.995, 2, 1, "50000000.00"},
                                           NumberCase{99999999.985, 2, 1, "99999999.99"},
                                           NumberCase{12345678.9995, 3, 1, "12345679.000"},
                                           NumberCase{0.0005, 3, 1, "0.001"}));

// 40 - 7 leaves 33 columns, and 16.5 becomes 16; 40 - 5 leaves 35, and 17.5 becomes 18.
TEST(FiscalCentre, PutsHalfTheFreeColumnsInFrontWithHalvesToEven) {
  EXPECT_EQ(FiscalPacket::Centre("ABCDEFG", 40), QString(16, ' ') + "ABCDEFG");
  EXPECT_EQ(FiscalPacket::Centre("TOTAL", 40), QString(18, ' ') + "TOTAL");
  // The blanks around the text are dropped before centring: 20 - 6 leaves 14, so 7 go in front.
  EXPECT_EQ(FiscalPacket::Centre("  REMITO  ", 20), QString(7, ' ') + "REMITO");
  // Text wider than the line is cut to its width.
  EXPECT_EQ(FiscalPacket::Centre(QString(45, 'x'), 40), QString(40, 'x'));
}

TEST(FiscalAnswer, SplitsAtEveryFieldSeparator) {
  // The literals are split after \x1c because a hex escape swallows following hex digits.
  EXPECT_EQ(FiscalPacket::SplitAnswer(QString("0000\x1c" "1600\x1c" "00000123")),
            QStringList({"0000", "1600", "00000123"}));
  // An empty field keeps its separator, so later fields hold their position; with an empty
  // separator the fields simply run together.
  EXPECT_EQ(FiscalPacket::Build('B', {"A", "", "C"}, QString(QChar(28))), QString("B\x1c" "A\x1c\x1c" "C"));
  EXPECT_EQ(FiscalPacket::Build('B', {"A", "C"}, QString()), QString("BAC"));
}

// The result is an integer counted in units of the last decimal: "12.5" at 2 decimals is 1250.
// Malformed text gives a result that tests false.
TEST(FiscalScaled, ReadsPlainNumbersExactly) {
  EXPECT_EQ(FiscalPacket::ParseScaled("1.500", 3), 1500);
  EXPECT_EQ(FiscalPacket::ParseScaled("12.5", 2), 1250);
  EXPECT_EQ(FiscalPacket::ParseScaled("-0.01", 2), -1);
  EXPECT_EQ(FiscalPacket::ParseScaled("7", 2), 700);
  EXPECT_FALSE(FiscalPacket::ParseScaled("", 2));
  EXPECT_FALSE(FiscalPacket::ParseScaled("1,5", 2));
  EXPECT_FALSE(FiscalPacket::ParseScaled("1.2.3", 2));
}

}  // namespace
