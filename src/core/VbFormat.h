#pragma once
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

// The number, date and text rules of the platform the till was first written for, kept
// in one place so that every amount, code and stamp comes out as it always has.
// The decimal separator is always "." (the till refuses to start with any other), and
// a Double is read at the platform's precision of 15 significant digits, so binary
// noise such as 1.1 * 1.15 = 1.2649999999999999 counts as the 1.265 it stands for.
namespace Vb {

// Money as a whole number of ten-thousandths, so that sums never drift.
// Every operation raises VbError 6 ("Desbordamiento") when the result leaves the range.
struct Currency {
  int64_t raw = 0;

  static constexpr Currency fromRaw(int64_t raw) { return Currency{raw}; }
  // Rounded half away from zero at the fourth decimal.
  static Currency fromDouble(double value);
  double toDouble() const;

  Currency operator+(Currency other) const;
  Currency operator-(Currency other) const;
  // Rounded half away from zero at the fourth decimal (a quantity of 0.755 kg at 12.37
  // is 9.3394). Whole numbers pass as doubles exactly.
  Currency operator*(double factor) const;
  auto operator<=>(const Currency&) const = default;
};

// Numeric patterns: "0" and "#" digit places, "." the decimal point (kept even with no
// decimal place after it: 5 with "0." is "5."), "," between digit places groups the
// thousands, "%" multiplies by 100, "\x" and "..." are literal, anything else is
// literal; up to three sections "positive;negative;zero". Halves round away from zero.
// The empty pattern gives CStr's text.
QString Format(double value, const QString& pattern);
QString Format(Currency value, const QString& pattern);
// Val of Format(value, pattern), worked out without the text for a plain pattern of zeros
// ("0.00"); none for any other pattern or a value beyond a double's whole numbers there.
std::optional<double> FormattedValue(double value, const QString& pattern);

// Date patterns, letters in either case: d dd ddd dddd (day, weekday "lun",
// "lunes"), m mm mmm mmmm (month, "ene", "enero"), y (day of the year) yy yyyy,
// h hh, n nn, s ss (24-hour clock). m or mm after an hour field, with only literal
// characters between, is the minute ("hh:mm", "hh.mm", "yyyymmddhhMM").
QString Format(const QDateTime& moment, const QString& pattern);
QString Format(const QDate& date, const QString& pattern);
// A time alone stands on the platform's day zero.
QString Format(const QTime& time, const QString& pattern);

// The leading number of a text: blanks, tabs and line feeds are skipped wherever they
// stand; a sign, digits, one ".", an exponent "E" or "D"; "&H" hexadecimal and "&O"
// octal (four digits or fewer read as a 16-bit integer, so "&HFFFF" is -1, unless a
// trailing "&" asks for 32 bits). Reading stops at the first other character; no number
// is 0. VbError 6 when the number is too large for a Double.
double Val(const QString& text);

// Strictly a plain number: blanks around it, a sign, digits with an optional "." and
// decimals, an optional exponent "E"; a line feed may end the text. The empty text is not
// a number.
bool IsNumeric(const QString& text);

// The general number text: up to 15 significant digits, no trailing zeros, exponent
// form below 1E-04 and from 1E+15 on ("1E-05", "1.5E+20").
QString CStr(double value);
// As CStr with a blank in the sign place of a number that is not negative and no zero
// before the point: Str(5) is " 5", Str(0.5) is " .5", Str(-2.5) is "-2.5".
QString Str(double value);

// Integer conversions round halves to the even number (2.5 is 2, 3.5 is 4) and raise
// VbError 6 out of range.
int16_t CInt(double value);
int32_t CLng(double value);

// Trimming removes the ordinary blank only: character 160 and tabs are data.
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

// Safe cuts: a count of 0 or less gives the empty text, a count past the end the
// whole text. Mid counts from 1; a start before the first character starts there;
// a negative length takes the rest.
QString Left(const QString& text, int count);
QString Right(const QString& text, int count);
QString Mid(const QString& text, int start, int length = -1);
QString Space(int count);
QString String(int count, QChar character);

}  // namespace Vb
