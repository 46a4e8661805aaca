/*
 * Checks the functions that format numbers and dates by pattern, read numbers out of text, convert
 * to integers and Currency, and trim or cut strings, all by Visual Basic's rules. Tables pin the
 * expected results of chosen cases, while the sweeps compare a result with a second way to the
 * same answer: the general pattern, the decimal digits, or the text read back by Val. The sweeps
 * use fixed steps and seeds, so a failure comes back on the next run. Errors are compared by
 * number, through a helper that turns a throw into a value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/VbError.h"
#include "core/VbFormat.h"

using Vb::Currency;

namespace {

struct NumberCase {
  double value;
  const char* pattern;
  const char* expected;
};

// Gives 0 when the action throws nothing, so a comparison with 6 fails both for a missing error
// and for a different one. An exception of another type is not caught here and fails the test by
// itself.
int errorNumber(const std::function<void()>& action) {
  try {
    action();
  } catch (const VbError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace

TEST(VbFormat, NumberPatterns) {
  // Halves go away from zero on the decimal figure, not on the binary one: the double nearest
  // 2.675 lies just under it, yet "0.00" must give 2.68. A value that rounds to zero loses its
  // minus sign, as -0.001 does. Digits beyond the placeholders are kept, so 1234 with "00" stays
  // 1234, and an empty negative section falls back to the first one with a minus sign.
  const NumberCase cases[] = {
      {5, "0.", "5."},
      {12.5, "0.", "13."},
      {0, "#", ""},
      {7, "#", "7"},
      {0.5, ".00", ".50"},
      {5.5, ".00", "5.50"},
      {2.675, "0.00", "2.68"},
      {1.005, "0.00", "1.01"},
      {1.1 * 1.15, "0.00", "1.27"},
      {0.1 + 0.2, "0.00", "0.30"},
      {99.995, "0.00", "100.00"},
      {-1234.5, "0.00", "-1234.50"},
      {-0.001, "0.00", "0.00"},
      {-0.4, "0", "0"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {12.345, "0.0", "12.3"},
      {3.14159, "0.000", "3.142"},
      {12.5, "00.00", "12.50"},
      {7, "000", "007"},
      {1234, "00", "1234"},
      {12345, "0000000000000000000", "0000000000000012345"},
      {7790001234567, "0000000000000", "7790001234567"},
      {0, "####0", "0"},
      {123.6, "####0", "124"},
      {1e20, "0", "100000000000000000000"},
      {1234567, "#,##0.00", "1,234,567.00"},
      {999, "#,##0", "999"},
      {1.5, "0.0#", "1.5"},
      {1.25, "0.0#", "1.25"},
      {1234, "00-00", "12-34"},
      {5, "\\#0", "#5"},
      {5, "\"$ \"0.00", "$ 5.00"},
      {0.125, "0.0%", "12.5%"},
      {-5, "0.00;(0.00)", "(5.00)"},
      {5, "0.00;(0.00)", "5.00"},
      {0, "0.00;(0.00);\"cero\"", "cero"},
      {-5, "0.00;;\"cero\"", "-5.00"},
      {2.5, "", "2.5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Vb::Format(c.value, c.pattern), QString(c.expected)) << c.value << " with " << c.pattern;
}

TEST(VbFormat, CurrencyFormatsItsExactDecimals) {
  // A raw amount counts ten-thousandths: 123450 is 12.345, a half that goes up to 12.35, while
  // -123449 is -12.3449 and stays at -12.34. The largest amount has 19 digits, more than a double
  // can carry, so it shows that the text is not made by way of one.
  EXPECT_EQ(Vb::Format(Currency::fromRaw(123450), "0.00"), "12.35");
  EXPECT_EQ(Vb::Format(Currency::fromRaw(-123449), "0.00"), "-12.34");
  EXPECT_EQ(Vb::Format(Currency::fromRaw(std::numeric_limits<int64_t>::max()), "0.0000"),
            "922337203685477.5807");
}

// A pattern of plain zeros is laid out without the general pattern machinery: the same text
// as the pattern with an empty literal added, which goes through that machinery, for
// amounts that round up, down, to zero, past a power of ten, and the extremes.
TEST(VbFormat, PlainZeroPatternsGiveWhatTheGeneralPatternsGive) {
  std::vector<int64_t> raws = {0, 1, 4, 5, 49, 50, 99, 149, 150, 9949, 9950, 9999, 10000, 99995, 123450, 123449,
                               std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()};
  // The step of 37 shares no factor with 10, so the last digits vary from one amount to the next
  // and the cases fall on both sides of each rounding point.
  for (int64_t raw = -30000; raw <= 30000; raw += 37) raws.push_back(raw);
  // Powers of seven reach every size of amount with mixed digits. The bound is divided by 7 so
  // that the multiplication closing each turn cannot overflow.
  for (int64_t raw = 1; raw < std::numeric_limits<int64_t>::max() / 7; raw *= 7) {
    raws.push_back(raw);
    raws.push_back(-raw);
  }
  for (const char* pattern : {"0", "0.", "0.0", "0.00", "0.000", "0.0000", "0.000000", "000.00", "00000"}) {
    const QString general = QString::fromLatin1(pattern) + QStringLiteral("\"\"");
    for (const int64_t raw : raws)
      EXPECT_EQ(Vb::Format(Currency::fromRaw(raw), pattern), Vb::Format(Currency::fromRaw(raw), general))
          << raw << " with " << pattern;
  }
}

// The same for a Double: a Single's prices, halves at every place, and amounts whose
// digits pass what 64 bits hold after scaling.
TEST(VbFormat, PlainZeroPatternsGiveWhatTheGeneralPatternsGiveForDoubles) {
  std::vector<double> values = {0, -0.0, 0.5, 0.05, 0.005, 0.0005, 0.00005, 1.005, 2.675, 1e-20, 123456789012345.0,
                                1e14, 9.99999999999999e14, 1e15, 1e16, 1e18, 1.8e19, 1e20, 1e300, 4.9e-324};
  // The division is done in float and only then widened, so the double keeps the float's error: 7
  // cents becomes about 0.0700000003 rather than the double nearest 0.07.
  for (int cents = 0; cents <= 200000; cents += 7) values.push_back(double(float(cents) / 100.0f));
  for (int n = 1; n <= 9999; n += 2) values.push_back(n / 2000.0);  // halves of the third place
  // The loop walks a copy because push_back may move the vector's storage, which would leave the
  // iterators of a loop over the vector itself dangling.
  for (const double v : std::vector<double>(values)) values.push_back(-v);
  for (const char* pattern : {"0", "0.", "0.0", "0.00", "0.000", "0.0000", "0.000000", "000.00", "00000"}) {
    const QString general = QString::fromLatin1(pattern) + QStringLiteral("\"\"");
    for (const double value : values)
      ASSERT_EQ(Vb::Format(value, pattern), Vb::Format(value, general)) << value << " with " << pattern;
  }
}

TEST(VbFormat, DatePatterns) {
  const QDateTime moment(QDate(2024, 3, 4), QTime(14, 7, 33));  // a Monday
  // The letters mm mean minutes after an hour field and the month elsewhere, whatever their case:
  // "yyyymmddhhMM" holds both and gives 03 and then 07. "hh:mm dd/mm" shows the meaning returning
  // to the month once a day field comes between. The letters nn give minutes beside any date.
  // Names of days and months are Spanish, and "y" is the day of the year: 31 + 29 + 4 = 64.
  const struct {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"dd/mm/yyyy", "04/03/2024"},
      {"dd-mm-yy", "04-03-24"},
      {"hh:mm", "14:07"},
      {"HH:mm", "14:07"},
      {"hh:mm:ss", "14:07:33"},
      {"     hh:mm:ss", "     14:07:33"},
      {"MM/DD/yyyy", "03/04/2024"},
      {"MM/DD/YYYY", "03/04/2024"},
      {"yyyy-MM-dd", "2024-03-04"},
      {"YYYY-MM-DD| ", "2024-03-04| "},
      {"yyyymmddhhMM", "202403041407"},
      {"YYYYMMDDHHmm", "202403041407"},
      {"YYMMDD", "240304"},
      {"dd/mm hh:nn", "04/03 14:07"},
      {"dd/mm/yy hh:nn.ss", "04/03/24 14:07.33"},
      {"dd/mm/yyyy  hh:mm", "04/03/2024  14:07"},
      {" dd-mmm-yy hh.mm.ss", " 04-mar-24 14.07.33"},
      {" dd-mm hh.mm", " 04-03 14.07"},
      {"dd/mmm/yy hh:mm ", "04/mar/24 14:07 "},
      {"ddd dd/MMM/yy", "lun 04/mar/24"},
      {"dddd d \"de\" mmmm", "lunes 4 de marzo"},
      {"hh:mm dd/mm", "14:07 04/03"},
      {"y", "64"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Vb::Format(moment, c.pattern), QString(c.expected)) << c.pattern;
}

TEST(VbFormat, DateFieldsWithoutPadding) {
  const QDateTime moment(QDate(2025, 1, 1), QTime(9, 5, 3));
  EXPECT_EQ(Vb::Format(moment, "d/m/yy h:n:s"), "1/1/25 9:5:3");
  // A date without a time formats its hour fields as midnight instead of leaving them out.
  EXPECT_EQ(Vb::Format(moment.date(), "dd/mm/yyyy hh:nn"), "01/01/2025 00:00");
  EXPECT_EQ(Vb::Format(QDate(2024, 9, 7), "dddd ddd mmmm mmm"), "sábado sáb septiembre sep");
  // A time alone stands on the platform's day zero.
  EXPECT_EQ(Vb::Format(QTime(0, 7, 9, 999), "dd/mm/yyyy hh:mm:ss"), "30/12/1899 00:07:09");
}

TEST(VbFormat, ValReadsTheLeadingNumber) {
  // Blanks, tabs and line feeds are skipped even between digits, so "\t3\n4" is 34, but a no-break
  // space ends the number. D serves as an exponent letter like E, and an exponent without digits
  // is ignored: "1e+" is 1. Hexadecimal figures of up to 16 bits are signed, so "&HFFFF" is -1; a
  // closing "&" makes the same digits 65535, and "&H10000" no longer fits 16 bits and reads as
  // 65536.
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {"12.5abc", 12.5},  {" 1 2 ", 12},      {"\t3\n4", 34},      {"-3.5e2", -350},
      {"1D2", 100},       {"1e", 1},          {"1.2.3", 1.2},      {"2 - Dpto. 2", 2},
      {".5", 0.5},        {"-.5", -0.5},      {"+7", 7},           {"12,5", 12},
      {"", 0},            {"abc", 0},         {"-", 0},            {"&HFF", 255},
      {"&hFFFF", -1},     {"&HFFFF&", 65535}, {"&H10000", 65536},  {"&HFFFFFFFF", -1},
      {"&O17", 15},       {"&H", 0},          {"1e-400", 0},       {"5\u00a0", 5},
      {"1.e2", 100},      {"+-1", 0},         {".e5", 0},          {"5e+2", 500},
      {"3d-1", 0.3},      {"2E1x", 20},       {"1e+", 1},          {"7.d", 7},
      {"+.25D+1", 2.5},   {"0012", 12},       {"9e1.5", 90},       {"-x", 0},
      {"1E-400", 0},      {"-2D-999", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Vb::Val(c.text), c.expected) << c.text;
}

// Digits alone, or with one point, read as the number they write, leading zeros and all,
// up to the 15 digits a double holds exactly and beyond.
TEST(VbFormat, ValReadsDigitsAsTheirNumber) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {{"0", 0},
               {"7", 7},
               {"0012", 12},
               {"7790000013979", 7790000013979.0},
               {"999999999999999", 999999999999999.0},
               {"000000000000001", 1},
               {"1234567890123456", 1234567890123456.0},
               {"99999999999999999999", 1e20},
               {"12a", 12},
               {"1 2", 12},
               {"12.50", 12.5},
               {"0.1", 0.1},
               {"5.", 5},
               {".", 0},
               {"007.25", 7.25},
               {"1234567890.123456789", 1234567890.123456789},
               {"12345678901234567890123456789.5", 12345678901234567890123456789.5},
               {"123456789012345678901234567890.55", 123456789012345678901234567890.55}};
  // EXPECT_EQ asks for the very same double, where the table of the test before allows a few units
  // in the last place. A reading that gathers rounding errors digit by digit would fail on the
  // long figures here.
  for (const auto& c : cases) EXPECT_EQ(Vb::Val(c.text), c.expected) << c.text;
}

// Too large a figure raises error 6, whereas one too small to hold, such as "1e-400", quietly
// reads as 0. A hexadecimal figure of 33 bits is refused too, not cut down to its low 32.
TEST(VbFormat, ValOverflows) {
  EXPECT_EQ(errorNumber([] { Vb::Val("1e400"); }), 6);
  EXPECT_EQ(errorNumber([] { Vb::Val("1E400"); }), 6);
  EXPECT_EQ(errorNumber([] { Vb::Val("&H100000000"); }), 6);
}

TEST(VbFormat, IsNumericIsStrict) {
  // Blanks may stand on either side, and one line feed may close the text.
  for (const char* text : {"12", " 12.5 ", "-3", "+.5", "5.", "1e3", "1E-2", "12 \n"})
    EXPECT_TRUE(Vb::IsNumeric(text)) << text;
  // Much of what Val reads in part is refused here, such as "12a", "1 2" and "&H10". A line feed
  // counts only as the very last character: "12 \n" passes and "12\n " does not.
  for (const char* text : {"", " ", "12a", "1,5", "1.2.3", "e3", "-", ".", "&H10", "1 2", "\t5", "1e", "1e+", "+-1",
                           "12\n ", "12\r", "\n"})
    EXPECT_FALSE(Vb::IsNumeric(text)) << text;
}

TEST(VbFormat, GeneralNumberTexts) {
  // Str keeps a place for the sign, a blank when there is none, and drops the zero before the
  // point; CStr does neither. Both show at most 15 significant digits, which turns 0.1 + 0.2 into
  // .3 and 0.3, and both change to an exponent at 1E+15 and at 1E-05.
  const struct {
    double value;
    const char* str;
    const char* cstr;
  } cases[] = {
      {5, " 5", "5"},
      {-2.5, "-2.5", "-2.5"},
      {0.5, " .5", "0.5"},
      {-0.5, "-.5", "-0.5"},
      {0, " 0", "0"},
      {0.1 + 0.2, " .3", "0.3"},
      {0.0001, " .0001", "0.0001"},
      {0.00001, " 1E-05", "1E-05"},
      {-1.5e-7, "-1.5E-07", "-1.5E-07"},
      {123456789012345, " 123456789012345", "123456789012345"},
      {1e15, " 1E+15", "1E+15"},
      {1.5e20, " 1.5E+20", "1.5E+20"},
      {1234.5, " 1234.5", "1234.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Vb::Str(c.value), QString(c.str)) << c.value;
    EXPECT_EQ(Vb::CStr(c.value), QString(c.cstr)) << c.value;
  }
}

TEST(VbFormat, IntegerConversionsRoundHalvesToEven) {
  // These conversions send a half to the even neighbour, unlike Format, which takes it away from
  // zero: 2.5 is 2 here and 3 there.
  const struct {
    double value;
    int expected;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4, 2}, {2.6, 3}, {-0.5, 0}, {0.5, 0}, {1.5, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(Vb::CInt(c.value), c.expected) << c.value;
    EXPECT_EQ(Vb::CLng(c.value), c.expected) << c.value;
  }
  // The range is judged after rounding: -32768.5 lies outside it, but its even neighbour -32768 is
  // the smallest value allowed.
  EXPECT_EQ(Vb::CInt(-32768.5), -32768);
  EXPECT_EQ(Vb::CLng(-2147483648.0), std::numeric_limits<int32_t>::min());
}

TEST(VbFormat, IntegerConversionsOverflow) {
  // 32767.5 rounds to the even 32768, one past the largest value. NaN raises the same error
  // instead of giving some integer.
  for (double value : {32767.5, -32769.0, std::nan("")})
    EXPECT_EQ(errorNumber([value] { Vb::CInt(value); }), 6) << value;
  EXPECT_EQ(errorNumber([] { Vb::CLng(2147483647.5); }), 6);
  EXPECT_EQ(Vb::CLng(100000.0), 100000);
}

TEST(VbFormat, CurrencyFromDoubleRoundsAtTheFourthDecimal) {
  const struct {
    double value;
    int64_t raw;
  } cases[] = {{2.675, 26750}, {0.00005, 1}, {-0.00005, -1}, {0.00004, 0}, {1.1 * 1.15, 12650},
               {-12.37, -123700}, {922337203685477.0, 9223372036854770000},
               {-922337203685477.0, -9223372036854770000}, {500000, 5000000000}, {-0.0, 0}};
  for (const auto& c : cases) EXPECT_EQ(Currency::fromDouble(c.value).raw, c.raw) << c.value;
  EXPECT_DOUBLE_EQ(Currency::fromRaw(123700).toDouble(), 12.37);
}

namespace {
// The double's 15 significant digits, as its decimal text gives them, taken to the
// ten-thousandth half away from zero: the amount a double stands for, read by hand.
int64_t fromFifteenDigits(double value) {
  // std::to_chars writes no closing null, so the text is bounded by the returned end pointer
  // alone. For 2.675 it holds 2.67500000000000e+00.
  char text[40];  // d.dddddddddddddde+XX
  char* end = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 14).ptr;
  char* e = std::find(text, end, 'e');
  std::string digits(1, text[0]);
  digits.append(text + 2, size_t(e - (text + 2)));
  int exponent = 0;
  // std::from_chars accepts a minus sign but not a plus sign, so the plus is stepped over first.
  std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
  // For 2.675 the exponent is 0 and five digits are kept, giving 26750. For 0.00005 the exponent
  // is -5 and none is kept, yet its first digit, 5, still rounds the amount up to 1.
  const int kept = 1 + exponent + 4;  // the digits down to the ten-thousandth
  // The value is then below 0.00001, too small to reach half of a ten-thousandth.
  if (kept < 0) return 0;
  int64_t raw = 0;
  // Past the 15 digits the places are filled with zeros. There is no check for overflow, so a
  // caller must pass only values whose ten-thousandths fit 64 bits; those of the test below stay
  // under 1e14.
  for (int i = 0; i < kept; ++i) raw = raw * 10 + (i < int(digits.size()) ? digits[size_t(i)] - '0' : 0);
  if (kept < int(digits.size()) && digits[size_t(kept)] >= '5') ++raw;
  return value < 0 ? -raw : raw;
}
}  // namespace

// Figures of four decimals, the doubles on either side of them, figures of more decimals
// and figures of every size: each stands for its 15 significant digits.
TEST(VbFormat, CurrencyFromDoubleIsItsFifteenDigitsToTheTenThousandth) {
  std::vector<double> values = {0.1 * 3, 1.1 * 1.15, 2.675, 0.00005, 99999999999.9999, 100000000000.0001,
                                123456789012.3456, 1.00005, 0.123456789, 1e-20};
  for (int64_t raw = -30000000; raw <= 30000000; raw += 9973) {
    const double figure = double(raw) / 10000;
    // The neighbouring doubles differ from the figure by one unit in the last place, well beyond
    // 15 digits, so all three must give the same amount.
    values.insert(values.end(), {figure, std::nextafter(figure, 1e300), std::nextafter(figure, -1e300)});
  }
  // This range crosses 1e11, where 15 digits stop reaching the fourth decimal: 99999999999.9999
  // keeps it, while 100000000000.0001 has 16 digits and becomes exactly 100000000000.
  for (int64_t raw = 999999999999000; raw <= 1000000000001000; raw += 7) values.push_back(double(raw) / 10000);
  // Stepping through the bit patterns of positive doubles climbs evenly through their exponents,
  // so small and large sizes get a like number of cases.
  for (uint64_t bits = 0x3E00000000000000; bits < 0x42D0000000000000; bits += 0x0000123456789ABC) {
    const double value = std::bit_cast<double>(bits);  // 5e-10 to 7e13, both signs
    values.push_back(value);
    values.push_back(-value);
  }
  for (const double value : values) EXPECT_EQ(Currency::fromDouble(value).raw, fromFifteenDigits(value)) << value;
}

TEST(VbFormat, CurrencySumsAreExact) {
  Currency sum;
  // Ten additions of 0.1 as doubles end just under 1. As Currency each is exactly 1000
  // ten-thousandths, and the sum is exactly 10000.
  for (int i = 0; i < 10; ++i) sum = sum + Currency::fromDouble(0.1);
  EXPECT_EQ(sum, Currency::fromDouble(1.0));
  EXPECT_EQ(Currency::fromDouble(0.3) - Currency::fromDouble(0.1), Currency::fromDouble(0.2));
  EXPECT_LT(Currency::fromDouble(-1), Currency::fromDouble(0.5));
}

TEST(VbFormat, CurrencyTimesAFactorRoundsHalfAwayFromZero) {
  // The raw price is 123700; times 0.755 it is 93393.5, a half that goes away from zero to 93394,
  // and to -93394 for the negative factor.
  const Currency price = Currency::fromDouble(12.37);
  EXPECT_EQ((price * 0.755).raw, 93394);  // 9.33935
  EXPECT_EQ((price * -0.755).raw, -93394);
  EXPECT_EQ((price * 3).raw, 371100);
  EXPECT_EQ((price * 0).raw, 0);
  EXPECT_EQ((Currency::fromRaw(1) * 0.5).raw, 1);
  EXPECT_EQ((Currency::fromRaw(1) * 0.49).raw, 0);
  EXPECT_EQ((price * 1e-30).raw, 0);
}

TEST(VbFormat, CurrencyOverflows) {
  const Currency most = Currency::fromRaw(std::numeric_limits<int64_t>::max());
  for (double value : {1e15, 922337203685478.0, -922337203685478.0})
    EXPECT_EQ(errorNumber([value] { Currency::fromDouble(value); }), 6) << value;
  EXPECT_EQ(errorNumber([most] { most + Currency::fromRaw(1); }), 6);
  // The exact difference is one below the smallest 64-bit integer. With -1 in place of -2 it would
  // just fit.
  EXPECT_EQ(errorNumber([most] { Currency::fromRaw(-2) - most; }), 6);
  EXPECT_EQ(errorNumber([most] { most * 2; }), 6);
  // The product, 1e304, is still a finite double, so the error has to come from the limit of the
  // amount and not from an infinity.
  EXPECT_EQ(errorNumber([] { Currency::fromRaw(10000) * 1e300; }), 6);
}

TEST(VbFormat, TrimmingRemovesOrdinaryBlanksOnly) {
  EXPECT_EQ(Vb::Trim("  a b  "), "a b");
  EXPECT_EQ(Vb::LTrim("  a "), "a ");
  EXPECT_EQ(Vb::RTrim("  a "), "  a");
  EXPECT_EQ(Vb::Trim(QStringLiteral("\u00a0a\t")), QStringLiteral("\u00a0a\t"));
  EXPECT_EQ(Vb::Trim("   "), "");
}

TEST(VbFormat, CutsNeverFail) {
  // Mid counts from 1 and treats a start of 0 as 1. A negative length means the rest of the text
  // for Mid, but nothing for Left, Right and Space. The calls run while the table is being built,
  // so one that threw would end the test before any comparison.
  const struct {
    QString actual;
    const char* expected;
  } cases[] = {
      {Vb::Left("abc", 2), "ab"},      {Vb::Left("abc", -1), ""},      {Vb::Left("abc", 9), "abc"},
      {Vb::Right("abc", 2), "bc"},     {Vb::Right("abc", -1), ""},     {Vb::Right("abc", 9), "abc"},
      {Vb::Mid("abcdef", 2, 3), "bcd"}, {Vb::Mid("abcdef", 5), "ef"},  {Vb::Mid("abc", 5), ""},
      {Vb::Mid("abc", 0, 2), "ab"},    {Vb::Mid("abc", 2, 0), ""},     {Vb::Mid("abc", 2, -5), "bc"},
      {Vb::Mid("abc", 2, 99), "bc"},   {Vb::Space(3), "   "},          {Vb::Space(-2), ""},
      {Vb::String(3, '*'), "***"},     {Vb::String(0, '*'), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, QString(c.expected));
}

// The figure of a formatted amount worked out without its text is the one Val reads of the
// text, to the bit, for every plain pattern; other patterns have none.
TEST(VbFormat, FormattedValueIsWhatValReadsOfTheFormattedText) {
  std::vector<double> values = {0,      -0.0,   1.5,     -1.5,    2.675,  1.005,  -1.005, 0.125,  -0.004,
                                0.1,    0.7,    19.99,   1e14 + 0.5, 123456789.125, 9007199254740993.0,
                                1e20,   -1e20,  3.4028235e38, 1e-300, 12.345678, 999999999999999.0};
  uint64_t seed = 12345;
  for (int i = 0; i < 3000; ++i) {
    // The unsigned product wraps modulo 2^64 by definition, which gives the same series of seeds
    // on every platform.
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    const double cents = double(seed >> 24 & 0xFFFFFFFFFF);
    // The values take turns: positive amounts with two decimals, negative ones with three, and raw
    // bit patterns. Shifting the seed right by two clears the sign and the top exponent bit, so
    // those patterns are finite doubles from 0 up to 2.
    values.push_back(i % 3 == 0 ? cents / 100 : i % 3 == 1 ? -cents / 1000 : std::bit_cast<double>(seed >> 2));
  }
  for (const char* pattern : {"0.00", "0", "0.", "000.0000", "0.000000000000000"})
    for (const double value : values) {
      if (!std::isfinite(value)) continue;
      const std::optional<double> figure = Vb::FormattedValue(value, pattern);
      const double read = Vb::Val(Vb::Format(value, pattern));
      // A missing figure is accepted in this sweep; the single checks after it settle which values
      // and patterns must have one.
      if (figure) {
        // Comparing bits tells 0.0 from -0.0, which == holds equal.
        EXPECT_EQ(std::bit_cast<uint64_t>(*figure), std::bit_cast<uint64_t>(read)) << value << " " << pattern;
      }
    }
  EXPECT_EQ(Vb::FormattedValue(2.675, "0.00"), 2.68);
  EXPECT_EQ(Vb::FormattedValue(-0.004, "0.00"), 0.0);
  // The comparison before this one would also pass for -0.0. The text is "0.00", without a sign,
  // so the figure must have none either.
  EXPECT_FALSE(std::signbit(*Vb::FormattedValue(-0.004, "0.00")));
  EXPECT_FALSE(Vb::FormattedValue(12.5, "#,##0.00"));
  EXPECT_FALSE(Vb::FormattedValue(12.5, "$ 0.00"));
  // Even a plain pattern gives no figure for an amount this large, so callers must be ready for an
  // empty result.
  EXPECT_FALSE(Vb::FormattedValue(1e20, "0.00"));
}

// Amounts of whole cents show their own digits, however many, up to 15.
TEST(VbFormat, AmountsOfWholeCentsShowTheirDigits) {
  uint64_t seed = 777;
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    // Even turns give up to 15 digits of cents; odd ones drop seven digits and leave at most
    // eight, so small amounts are covered too.
    const uint64_t cents = (seed >> 11) % 1000000000000000ULL / (i % 2 == 0 ? 1 : 10000000);
    // The expected text comes from integer arithmetic alone: 1205 cents are 12 and 5, padded to
    // "12.05".
    const QString expected = QString::number(cents / 100) + "." + QString::number(cents % 100).rightJustified(2, '0');
    EXPECT_EQ(Vb::Format(double(cents) / 100, "0.00"), expected) << cents;
    EXPECT_EQ(Vb::Format(-double(cents) / 100, "0.00"), cents == 0 ? expected : "-" + expected) << cents;
  }
}
