#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <QStringList>
#include <vector>

#include "core/Amounts.h"
#include "core/Module1State.h"
#include "core/VbDate.h"
#include "platform/Clock.h"
#include "support/TestEnvironment.h"

namespace {

class AmountsTest : public VendalTest {};

// A figure written in the table, read without the locale.
Vb::Currency figure(const char* text) { return Vb::Currency::fromDouble(QByteArray(text).toDouble()); }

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

// A line is quantity x price rounded once to the cent, a half away from zero on the
// decimal value: never first to the ten-thousandth (0.0033 x 1.5 = 0.00495 is 0.00, where
// 0.0050 would make it 0.01).
TEST_F(AmountsTest, ALineIsItsAmountToTheCent) {
  const struct {
    const char* price;
    double quantity;
    const char* amount;
  } cases[] = {{"3.01", 0.5, "1.51"},           {"1001.01", 0.5, "500.51"},       {"12345.65", 0.5, "6172.83"},
               {"-3.01", 0.5, "-1.51"},         {"3.01", 2.5, "7.53"},            {"0.07", 1.5, "0.11"},
               {"0.04", 0.125, "0.01"},         {"0.0033", 1.5, "0.00"},          {"-0.0033", 1.5, "0.00"},
               {"0.0034", 1.5, "0.01"},         {"12345.65", 0.124, "1530.86"},   {"1250000", 0.001, "1250.00"},
               {"12345.67", 1001, "12358015.67"}, {"4444", 501, "2226444.00"},    {"99999999.99", 1, "99999999.99"},
               {"10", 0.3, "3.00"},             {"1.01", 0.1 + 0.2, "0.30"}};
  for (const auto& c : cases) {
    const Vb::Currency price = Vb::Currency::fromDouble(Vb::Val(QString::fromLatin1(c.price)));
    const Vb::Currency amount = Amounts::LineAmount(price, c.quantity);
    EXPECT_EQ(Vb::Format(amount, "0.0000"), QString::fromLatin1(c.amount) + "00") << c.price << " x " << c.quantity;
  }
}

// The quantity of a line is the one the grid shows at three decimals.
TEST_F(AmountsTest, ALinesQuantityIsTheOneShownToTheThousandth) {
  const struct {
    double typed;
    double quantity;
  } cases[] = {{0.0005, 0.001}, {0.1235, 0.124}, {0.0004, 0}, {-0.0005, -0.001}, {2.5, 2.5},
               {1, 1},          {0.1 + 0.2, 0.3}, {12345, 12345}, {0.9995, 1}};
  for (const auto& c : cases) EXPECT_EQ(Amounts::LineQuantity(c.typed), c.quantity) << c.typed;
}

TEST_F(AmountsTest, ARecordsSingleFieldStandsForItsShortestDecimal) {
  M1.MoneyFormat = "0.0000";
  EXPECT_EQ(Amounts::MoneyText(Amounts::FromSingle(12345.67f)), "12345.6700");
  EXPECT_EQ(Amounts::MoneyText(Amounts::FromSingle(0.1f)), "0.1000");
  EXPECT_EQ(Amounts::MoneyText(Amounts::FromSingle(-3.3f)), "-3.3000");
}

namespace {
// The Single's shortest decimal text read as a double, taken to the ten-thousandth.
int64_t throughDouble(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  double decimal = 0;
  std::from_chars(text, end, decimal);
  return Vb::Currency::fromDouble(decimal).raw;
}
}  // namespace

// The amount of a Single is its shortest decimal text read as a double and taken to the
// ten-thousandth, half away from zero: the same for every price a record can hold,
// fractions of a ten-thousandth, huge and tiny values.
TEST_F(AmountsTest, ASinglesAmountIsItsShortestDecimalToTheTenThousandth) {
  std::vector<float> values = {0.0f, -0.0f, 0.00005f, -0.00005f, 0.00004999f, 0.12345f, 1.99995f, -1.99995f,
                               1e-7f, 123456789.0f, 9.99999e13f, 1e14f, -1e14f, 3.4e14f, 8.5e14f};
  for (int cents = -200000; cents <= 2000000; cents += 7) values.push_back(float(cents) / 100.0f);
  for (uint32_t bits = 0x38000000; bits < 0x57000000; bits += 0x00012345) {  // 3e-5 to 1.4e14, both signs
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    values.push_back(value);
    values.push_back(-value);
  }
  for (const float value : values) EXPECT_EQ(Amounts::FromSingle(value).raw, throughDouble(value)) << value;
}

// Prices of up to four decimals below 512 and the Singles on either side of them, and
// the Singles about 512, where a Single's steps grow past a ten-thousandth.
TEST_F(AmountsTest, SinglesNearFourDecimalPricesStandForTheirShortestDecimal) {
  std::vector<float> values;
  for (int64_t raw = -5130000; raw <= 5130000; raw += 997) {
    const float price = float(double(raw) / 10000.0);
    values.insert(values.end(), {price, std::nextafter(price, 1e9f), std::nextafter(price, -1e9f)});
  }
  for (float value = 511.99f; value < 512.01f; value = std::nextafter(value, 1e9f)) {
    values.push_back(value);
    values.push_back(-value);
  }
  for (const float value : values) EXPECT_EQ(Amounts::FromSingle(value).raw, throughDouble(value)) << value;
}

// Prices of whole cents from 512 to past 131072, where a Single's steps grow past a cent,
// and the Singles on either side of them.
TEST_F(AmountsTest, SinglesNearPricesOfCentsStandForTheirShortestDecimal) {
  std::vector<float> values;
  for (int64_t cents = 51000; cents <= 13200000; cents += 97) {
    const float price = float(double(cents) / 100.0);
    values.insert(values.end(), {price, -price, std::nextafter(price, 1e9f), std::nextafter(price, -1e9f)});
  }
  for (float value = 131071.9f; value < 131072.1f; value = std::nextafter(value, 1e9f)) {
    values.push_back(value);
    values.push_back(-value);
  }
  for (const float value : values) EXPECT_EQ(Amounts::FromSingle(value).raw, throughDouble(value)) << value;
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

// A figure put in a fixed width reads back as itself, carries the mark, or is not written:
// never the last characters of a longer figure (12500.00 is never "2500.00").
TEST_F(AmountsTest, AFigureInAFixedWidthKeepsItsValueOrIsNotWritten) {
  M1.MoneyFormat = "0.00";
  const struct {
    double amount;
    int width;
    const char* stored;  // "" when refused
    const char* shown;
  } cases[] = {
      {12500, 9, "12500.00", "12500.00"},        {125000, 9, "125000.00", "125000.00"},
      {1250000, 9, "1250000", "1250000"},        {-125000, 9, "-125000", "-125000"},
      {1100000, 9, "1100000", "1100000"},        {12500000, 9, "12500000", "12500000"},
      {1000000.5, 9, "1000000.5", "1000000.5"}, {1250000.25, 9, "", "1250000"},
      {-1250000.5, 9, "", "-1250001"},           {1250000000, 9, "", "*********"},
      {12500, 7, "12500", "12500"},              {12500.45, 7, "", "12500"},
      {125000, 5, "", "*****"},                  {1250000, 5, "", "*****"},
  };
  for (const auto& c : cases) {
    const Vb::Currency amount = Vb::Currency::fromDouble(c.amount);
    const std::optional<QString> stored = Amounts::InWidth(amount, c.width, Amounts::Fit::Stored);
    EXPECT_EQ(stored.value_or(QString()), QString::fromUtf8(c.stored)) << c.amount << " in " << c.width;
    EXPECT_EQ(Amounts::ShownInWidth(amount, c.width), QString::fromUtf8(c.shown)) << c.amount << " in " << c.width;
  }
  // The "$" carries no value: it goes before any digit does.
  EXPECT_EQ(Amounts::ShownInWidth("$", Vb::Currency::fromDouble(12500), 9), "$12500.00");
  EXPECT_EQ(Amounts::ShownInWidth("$", Vb::Currency::fromDouble(125000), 9), "125000.00");
  EXPECT_EQ(Amounts::ShownInWidth("$", Vb::Currency::fromDouble(1100000), 9), "1100000");
}

// An invoice's net and VAT come from its total as charged and add up to it; the net is
// the total divided by the factor to the cent, on the decimal value.
TEST_F(AmountsTest, AnInvoicesNetAndVatAddUpToItsTotalAsCharged) {
  const struct {
    double total;
    double factor;
    const char* net;
    const char* vat;
  } cases[] = {{1.51, 1.21, "1.25", "0.26"},           {4.52, 1.21, "3.74", "0.78"},
               {500.51, 1.21, "413.64", "86.87"},      {18518.48, 1.21, "15304.53", "3213.95"},
               {67.04, 1.21, "55.40", "11.64"},        {121, 1.21, "100.00", "21.00"},
               {1.505, 1.21, "1.25", "0.26"},          {99999999.99, 1.21, "82644628.09", "17355371.90"},
               {11.05, 1.105, "10.00", "1.05"},        {-1.51, 1.21, "-1.25", "-0.26"}};
  for (const auto& c : cases) {
    const Amounts::NetAndVat split = Amounts::SplitVat(Vb::Currency::fromDouble(c.total), c.factor);
    EXPECT_EQ(Vb::Format(split.net, "0.00"), c.net) << c.total;
    EXPECT_EQ(Vb::Format(split.vat, "0.00"), c.vat) << c.total;
    EXPECT_EQ(split.net + split.vat, Amounts::ToCent(Vb::Currency::fromDouble(c.total))) << c.total;
  }
}

// A receipt's VAT by rate: each rate's net and VAT from that rate's lines, to the cent
// once on the decimal value, and the surcharge of a buyer not registered for VAT, the
// rate's net times half the rate (1.21 holds a net of 1.00 and a surcharge of exactly
// 0.105). The sums are what the store row and the day take.
TEST_F(AmountsTest, AReceiptsVatIsWorkedOutRateByRateFromThatRatesLines) {
  using Lines = std::map<int64_t, Vb::Currency>;
  const auto money = [](double amount) { return Vb::Currency::fromDouble(amount); };
  const struct {
    const char* name;
    Lines lines;
    const char* nets;  // rate by rate, lowest first
    const char* vats;
    const char* surcharges;
    const char* vat;  // the receipt's
  } cases[] = {
      {"two rates", {{1050, money(50)}, {2100, money(1.51)}}, "45.25 1.25", "4.75 0.26", "2.38 0.13", "5.01"},
      {"10.5 %", {{1050, money(100)}}, "90.50", "9.50", "4.75", "9.50"},
      {"21 %", {{2100, money(100)}}, "82.64", "17.36", "8.68", "17.36"},
      {"VAT 17.5549...", {{2100, money(101.15)}}, "83.60", "17.55", "8.78", "17.55"},
      {"121.00", {{2100, money(121)}}, "100.00", "21.00", "10.50", "21.00"},
      {"1.21", {{2100, money(1.21)}}, "1.00", "0.21", "0.11", "0.21"},
      {"3.63", {{2100, money(3.63)}}, "3.00", "0.63", "0.32", "0.63"},
      {"half a cent of lines", {{2100, money(1.505)}}, "1.25", "0.26", "0.13", "0.26"},
      {"11.05 at 10.5 %", {{1050, money(11.05)}}, "10.00", "1.05", "0.53", "1.05"},
      {"99999999.99", {{2100, money(99999999.99)}}, "82644628.09", "17355371.90", "8677685.95", "17355371.90"},
      {"a return", {{2100, money(-1.51)}}, "-1.25", "-0.26", "-0.13", "-0.26"},
      {"exempt", {{0, money(10)}}, "10.00", "0.00", "0.00", "0.00"},
  };
  for (const auto& c : cases) {
    const Amounts::ReceiptVat vat = Amounts::VatByRate(c.lines);
    QStringList nets, vats, surcharges;
    for (const Amounts::RateFigures& rate : vat.rates) {
      nets << Vb::Format(rate.net, "0.00");
      vats << Vb::Format(rate.vat, "0.00");
      surcharges << Vb::Format(rate.surcharge, "0.00");
      EXPECT_EQ(rate.net + rate.vat, rate.amount) << c.name;
    }
    EXPECT_EQ(nets.join(' '), c.nets) << c.name;
    EXPECT_EQ(vats.join(' '), c.vats) << c.name;
    EXPECT_EQ(surcharges.join(' '), c.surcharges) << c.name;
    EXPECT_EQ(Vb::Format(vat.Vat(), "0.00"), c.vat) << c.name;
  }
}

TEST_F(AmountsTest, ALinesRateIsTheHundredthsOfAPercentItsPacketCarries) {
  EXPECT_EQ(Amounts::RateOf(1.21), 2100);
  EXPECT_EQ(Amounts::RateOf(1.105), 1050);
  EXPECT_EQ(Amounts::RateOf(1.0), 0);
}

// A line is charged at its unit price as the money format shows it, the printer's price:
// to the cent (0.125 is 0.13), or to the peso in a shop without cents (3.01 is 3), times
// the quantity to the cent.
TEST_F(AmountsTest, ALineIsChargedAtThePriceAsShownTimesTheQuantityToTheCent) {
  const struct {
    const char* format;
    const char* price;
    double quantity;
    const char* chargedPrice;
    const char* line;
    const char* text;
  } cases[] = {{"0.00", "0.125", 3, "0.13", "0.39", "0.39"},      {"0.00", "2.125", 1, "2.13", "2.13", "2.13"},
               {"0.00", "-0.125", 3, "-0.13", "-0.39", "-0.39"},  {"0.00", "3.01", 2.5, "3.01", "7.53", "7.53"},
               {"0.", "4500", 0.347, "4500", "1561.50", "1561.50"}, {"0.", "1200", 1, "1200", "1200", "1200."},
               {"0.", "3.01", 0.5, "3", "1.50", "1.50"},           {"0.", "3.01", 1, "3", "3", "3."}};
  for (const auto& c : cases) {
    M1.MoneyFormat = c.format;
    const Vb::Currency price = figure(c.price);
    const std::string name = std::string(c.format) + " " + c.price + " x " + std::to_string(c.quantity);
    EXPECT_EQ(Amounts::ChargedPrice(price), figure(c.chargedPrice)) << name;
    EXPECT_EQ(Amounts::ChargedLine(price, c.quantity), figure(c.line)) << name;
    EXPECT_EQ(Amounts::ChargedText(Amounts::ChargedLine(price, c.quantity)), c.text) << name;
  }
}

// The billing rounding is what the billed total takes beyond the lines; with none, a shop
// without cents is charged the cents its lines make, never its whole-peso text.
TEST_F(AmountsTest, TheBillingRoundingIsTheBilledTotalLessTheLines) {
  const struct {
    const char* format;
    int16_t mode;
    const char* total;
    const char* rounding;
    const char* billedText;
  } cases[] = {{"0.00", 0, "7.53", "0", "7.53"},   {"0.00", 1, "7.53", "0.02", "7.55"},
               {"0.00", 2, "7.53", "-0.03", "7.50"}, {"0.00", 3, "7.53", "0.02", "7.55"},
               {"0.00", 1, "12.32", "-0.02", "12.30"}, {"0.00", 3, "12.30", "-0.01", "12.29"},
               {"0.", 0, "2761.50", "0", "2761.50"},  {"0.", 0, "2762", "0", "2762."}};
  for (const auto& c : cases) {
    M1.MoneyFormat = c.format;
    M1.RoundModeBill = c.mode;
    const Vb::Currency total = figure(c.total);
    const std::string name = std::string(c.format) + " mode " + std::to_string(c.mode) + " " + c.total;
    EXPECT_EQ(Amounts::BillingRounding(total), figure(c.rounding)) << name;
    EXPECT_EQ(Amounts::BilledText(total), c.billedText) << name;
  }
  M1.RoundModeBill = 0;
}
