/*
 * Checks the money rounding of bills and prices and the small calculator for typed amounts. All
 * results are texts shaped by M1.MoneyFormat, which the fixture sets to two decimals and some
 * tests replace. RoundBilling and RoundPrice each read their own mode from M1, so a test sets the
 * mode before it calls them.
 */
#include <gtest/gtest.h>

#include "core/Module1State.h"
#include "core/Rounding.h"
#include "core/VbFormat.h"
#include "support/TestEnvironment.h"

using namespace MODULE1;

namespace {

struct RoundingCase {
  int mode;
  double amount;
  const char* expected;
};

class Rounding : public VendalTest {
 protected:
  void SetUp() override { M1.MoneyFormat = "0.00"; }
};

}  // namespace

// Mode 0 rounds to the cent with halves away from zero, 1 to the nearest 0.05 and 2 to the nearest
// 0.10. Mode 3 goes by the last cent digit: 1 to 5 become 5, 6 to 9 become 9, and 0 drops one
// cent, so 12.30 gives 12.29; zero itself stays. Negative amounts mirror positive ones. Other
// modes give an empty text.
TEST_F(Rounding, BillingModes) {
  const RoundingCase cases[] = {
      {0, 12.37, "12.37"},  {0, 2.675, "2.68"},   {0, -1.005, "-1.01"}, {0, 0, "0.00"},
      {1, 12.37, "12.35"},  {1, 12.38, "12.40"},  {1, 12.32, "12.30"},  {1, 12.33, "12.35"},
      {1, 12.39, "12.40"},  {1, 12.30, "12.30"},  {1, -12.37, "-12.35"}, {1, -12.38, "-12.40"},
      {1, 0, "0.00"},       {1, 9.99, "10.00"},   {1, 12.374, "12.35"},
      {2, 12.34, "12.30"},  {2, 12.35, "12.40"},  {2, -12.37, "-12.40"}, {2, 12.30, "12.30"},
      {2, 0, "0.00"},       {2, 9.96, "10.00"},
      {3, 12.30, "12.29"},  {3, 12.31, "12.35"},  {3, 12.35, "12.35"},  {3, 12.36, "12.39"},
      {3, 12.39, "12.39"},  {3, 0.04, "0.05"},    {3, 0.10, "0.09"},    {3, 0, "0.00"},
      {3, -12.36, "-12.39"}, {3, -12.30, "-12.29"}, {3, 0.001, "0.00"}, {3, -0.001, "0.00"},
      {4, 12.37, ""},       {-1, 12.37, ""},
  };
  for (const auto& c : cases) {
    M1.RoundModeBill = static_cast<int16_t>(c.mode);
    EXPECT_EQ(RoundBilling(c.amount), QString(c.expected)) << "mode " << c.mode << ", " << c.amount;
  }
}

TEST_F(Rounding, PriceFollowsItsOwnMode) {
  // The two modes differ, so reading the wrong one would show: 12.36 is 12.39 as a price and stays
  // 12.36 on a bill.
  M1.RoundModeBill = 0;
  M1.RoundModePrice = 3;
  EXPECT_EQ(RoundPrice(12.36), "12.39");
  EXPECT_EQ(RoundBilling(12.36), "12.36");
  M1.RoundModePrice = 1;
  EXPECT_EQ(RoundPrice(12.36), "12.35");
}

// The figure of a rounded price is the one its text reads as, in every mode and format.
TEST_F(Rounding, PriceValueIsWhatItsTextReads) {
  // Some formats add a sign in front or commas inside; the value must match whatever Vb::Val makes
  // of that text.
  for (const char* format : {"0.00", "0.", "$ 0.00", "#,##0.00"})
    for (int16_t mode = 0; mode <= 4; ++mode)
      for (const double amount : {12.37, 2.675, -1.005, 0.0, 9.96, 12.36, 1234567.891, -0.004, 1e14}) {
        M1.MoneyFormat = format;
        M1.RoundModePrice = mode;
        EXPECT_EQ(RoundPriceValue(amount), Vb::Val(RoundPrice(amount))) << format << " " << mode << " " << amount;
      }
}

// The format "0." shows no decimals but keeps the point.
TEST_F(Rounding, WholeMoneyFormat) {
  M1.MoneyFormat = "0.";
  const RoundingCase cases[] = {{0, 12.5, "13."}, {0, -12.5, "-13."}, {2, 12.37, "12."}, {1, 12.7, "13."}};
  for (const auto& c : cases) {
    M1.RoundModeBill = static_cast<int16_t>(c.mode);
    EXPECT_EQ(RoundBilling(c.amount), QString(c.expected)) << "mode " << c.mode << ", " << c.amount;
  }
}

// No operator binds tighter: 10-2*3 is 8*3 = 24. Steps are not rounded, since 33.33*3 would give
// 99.99 for 100/3*3. A sign may follow an operator, and a comma can stand for the decimal point.
// After an unknown operator the first number remains. Text that is no number, mixes point and
// comma, or overflows comes back as typed.
TEST_F(Rounding, EvalExprWorksLeftToRight) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"10+5", "15.00"},    {"10-2*3", "24.00"},  {"2+3*4", "20.00"},   {"7/2", "3.50"},
      {"10*-2", "-20.00"},  {"10/-4", "-2.50"},   {"5+-3", "2.00"},     {"5--3", "8.00"},
      {"-5+2", "-3.00"},    {"-5*2", "-10.00"},   {"12.5", "12.50"},    {" 12.5 ", "12.50"},
      {"-7", "-7.00"},      {"5@3", "5.00"},      {"5+", "5.00"},       {"+5", "5.00"},
      {" 10 + 5 ", "15.00"}, {"1.1*1.15", "1.27"}, {"100/3*3", "100.00"}, {"24.00/12", "2.00"},
      {"1500/12*1.21", "151.25"}, {"abc", "abc"}, {"12,5", "12.50"},    {"", ""},
      {"1e400+1", "1e400+1"}, {"12,5+1", "13.50"}, {"12abc+1", "12abc+1"}, {"5@abc", "5.00"},
      {"1.234,50", "1.234,50"},
  };
  for (const auto& c : cases) EXPECT_EQ(EvalExpr(c.text), QString(c.expected)) << c.text;
}

TEST_F(Rounding, EvalExprDivisionByZeroKeepsTheTypedText) {
  // A missing divisor counts as zero, though "5+" gives 5.00. A zero in mid-chain also rejects the
  // whole text.
  for (const char* text : {"5/0", "5/", "8/2/0+1"}) {
    prompts().expectMsgBox("Error: División por cero. El resultado no es válido.");
    EXPECT_EQ(EvalExpr(text), QString(text));
    EXPECT_EQ(prompts().shown().last().style & vbCritical, vbCritical);
  }
}

TEST_F(Rounding, EvalExprInTheWholeMoneyFormat) {
  M1.MoneyFormat = "0.";
  // The result 3.5 is rounded by the format, and a lone number is formatted as well.
  EXPECT_EQ(EvalExpr("7/2"), "4.");
  EXPECT_EQ(EvalExpr("12"), "12.");
}
