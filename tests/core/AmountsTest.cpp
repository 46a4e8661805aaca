#include <gtest/gtest.h>

#include "core/Amounts.h"
#include "core/Module1State.h"
#include "core/VbDate.h"
#include "platform/Clock.h"
#include "support/TestEnvironment.h"

namespace {

class AmountsTest : public VendalTest {};

}  // namespace

TEST_F(AmountsTest, MoneyTextFollowsTheMoneyFormatWithoutLosingCents) {
  const struct {
    const char* format;
    double amount;
    const char* text;
  } cases[] = {{"0.00", 12.5, "12.50"},      {"0.00", -0.05, "-0.05"},  {"0.00", 1234567.89, "1234567.89"},
               {"0.", 12.5, "13."},          {"0.00", 0, "0.00"}};
  for (const auto& c : cases) {
    M1.MoneyFormat = c.format;
    EXPECT_EQ(Amounts::MoneyText(c.amount), c.text) << c.format << " " << c.amount;
    EXPECT_EQ(Amounts::MoneyText(Vb::Currency::fromDouble(c.amount)), c.text);
  }
}

TEST_F(AmountsTest, ARecordsSingleFieldStandsForItsShortestDecimal) {
  M1.MoneyFormat = "0.0000";
  EXPECT_EQ(Amounts::MoneyText(Amounts::FromSingle(12345.67f)), "12345.6700");
  EXPECT_EQ(Amounts::MoneyText(Amounts::FromSingle(0.1f)), "0.1000");
  EXPECT_EQ(Amounts::MoneyText(Amounts::FromSingle(-3.3f)), "-3.3000");
}

TEST_F(AmountsTest, WholeNumbers) {
  EXPECT_TRUE(Amounts::IsWhole(3));
  EXPECT_TRUE(Amounts::IsWhole(-2));
  EXPECT_FALSE(Amounts::IsWhole(2.5));
  EXPECT_FALSE(Amounts::IsWhole(-0.001));
}

TEST_F(AmountsTest, TheTimerCountsTheSecondsSinceMidnight) {
  Clock::Fix(QDateTime(QDate(2024, 3, 4), QTime(10, 30, 15, 500)));
  EXPECT_FLOAT_EQ(Vb::Timer(), 37815.5f);
}
