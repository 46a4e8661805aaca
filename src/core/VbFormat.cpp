#include "core/VbFormat.h"

#include <QHash>
#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "core/CalendarNames.h"
#include "core/VbDate.h"
#include "core/VbError.h"

namespace {

constexpr int kOverflow = 6;
constexpr int kSignificantDigits = 15;

// |value| = digits x 10^exponent; digits has no leading or trailing zeros, and is empty
// for zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

Decimal normalized(Decimal d) {
  const auto first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) return {};
  d.digits.erase(0, first);
  const auto last = d.digits.find_last_not_of('0');
  d.exponent += static_cast<int>(d.digits.size() - 1 - last);
  d.digits.erase(last + 1);
  return d;
}

Decimal decimalOf(double value) {
  if (!std::isfinite(value)) throw VbError(kOverflow);
  char buffer[40];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                 std::chars_format::scientific, kSignificantDigits - 1).ptr;
  const std::string text(buffer, end);  // d.dddddddddddddde+XX
  const auto e = text.find('e');
  Decimal d{value < 0, text.substr(0, 1) + text.substr(2, e - 2),
            std::stoi(text.substr(e + 1)) - (kSignificantDigits - 1)};
  return normalized(d);
}

Decimal decimalOf(Vb::Currency value) {
  const uint64_t magnitude =
      value.raw < 0 ? 0 - static_cast<uint64_t>(value.raw) : static_cast<uint64_t>(value.raw);
  return normalized({value.raw < 0, std::to_string(magnitude), -4});
}

void increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The digits of |d| x 10^decimals rounded half away from zero to a whole number; empty
// for zero.
std::string scaledDigits(const Decimal& d, int decimals) {
  if (d.digits.empty()) return {};
  const int shift = d.exponent + decimals;
  if (shift >= 0) return d.digits + std::string(shift, '0');
  const auto dropped = static_cast<size_t>(-shift);
  if (dropped > d.digits.size()) return {};
  std::string kept = d.digits.substr(0, d.digits.size() - dropped);
  if (d.digits[d.digits.size() - dropped] >= '5') increment(kept);
  return kept;
}

// A literal that a pattern quotes ("...") or escapes (\x) at `i`: its text and the index
// after it.
std::pair<QString, int> quotedLiteral(const QString& pattern, int i) {
  if (pattern[i] == u'\\') return {pattern.mid(i + 1, 1), i + 2};
  const int close = pattern.indexOf(u'"', i + 1);
  const int end = close < 0 ? pattern.size() : close;
  return {pattern.mid(i + 1, end - i - 1), end + 1};
}

bool isQuote(QChar c) { return c == u'\\' || c == u'"'; }

// ---- Numeric patterns

struct NumberSection {
  enum Kind { IntegerPlace, FractionPlace, Point, Literal };
  struct Token {
    Kind kind;
    QString text;
  };
  QList<Token> tokens;
  QString integerPlaces;   // the "0" and "#" before the point, in order
  QString fractionPlaces;  // those after it
  bool grouping = false;
  bool percent = false;
};

bool isDigitPlace(QChar c) { return c == u'0' || c == u'#'; }

QStringList splitSections(const QString& pattern) {
  QStringList sections{QString()};
  bool quoted = false;
  for (int i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (c == u';' && !quoted) {
      sections.append(QString());
      continue;
    }
    if (c == u'"') quoted = !quoted;
    sections.last() += c;
    if (c == u'\\' && i + 1 < pattern.size()) sections.last() += pattern[++i];
  }
  return sections;
}

NumberSection parseSection(const QString& pattern) {
  NumberSection s;
  bool afterPoint = false;
  auto literal = [&s](const QString& text) { s.tokens.append({NumberSection::Literal, text}); };
  for (int i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (isQuote(c)) {
      const auto [text, next] = quotedLiteral(pattern, i);
      literal(text);
      i = next - 1;
    } else if (isDigitPlace(c)) {
      s.tokens.append({afterPoint ? NumberSection::FractionPlace : NumberSection::IntegerPlace, c});
      (afterPoint ? s.fractionPlaces : s.integerPlaces) += c;
    } else if (c == u'.' && !afterPoint) {
      afterPoint = true;
      s.tokens.append({NumberSection::Point, c});
    } else if (c == u',' && !afterPoint && !s.integerPlaces.isEmpty() && i + 1 < pattern.size() &&
               isDigitPlace(pattern[i + 1])) {
      s.grouping = true;
    } else {
      if (c == u'%') s.percent = true;
      literal(c);
    }
  }
  return s;
}

QString grouped(const QString& digits) {
  QString out = digits;
  for (int i = out.size() - 3; i > 0; i -= 3) out.insert(i, u',');
  return out;
}

// The integer digits fill the digit places from the right; the first place also takes
// the digits the pattern has no room for. Grouped digits go whole into the first place.
QString layOut(const NumberSection& s, QString integerText, const QString& fraction) {
  const int places = s.integerPlaces.size();
  if (s.grouping) integerText = grouped(integerText);
  QString out;
  int place = 0;
  int fractionIndex = 0;
  for (const auto& token : s.tokens) {
    switch (token.kind) {
      case NumberSection::IntegerPlace: {
        const int index = integerText.size() - places + place;  // the digit this place shows
        if (s.grouping)
          out += place == 0 ? integerText : QString();
        else if (place == 0)
          out += Vb::Left(integerText, index + 1);
        else if (index >= 0)
          out += integerText[index];
        ++place;
        break;
      }
      case NumberSection::FractionPlace:
        if (fractionIndex < fraction.size()) out += fraction[fractionIndex];
        ++fractionIndex;
        break;
      case NumberSection::Point:
        if (places == 0) out += integerText;
        out += token.text;
        break;
      case NumberSection::Literal:
        out += token.text;
        break;
    }
  }
  return out;
}

QString formatSection(Decimal value, const NumberSection& s, bool withSign) {
  if (s.percent && !value.digits.empty()) value.exponent += 2;
  const int decimals = s.fractionPlaces.size();
  const std::string scaled = scaledDigits(value, decimals);
  const QString all = QString::fromStdString(scaled).rightJustified(decimals, u'0');
  QString integerText = all.left(all.size() - decimals);
  QString fraction = all.right(decimals);

  const int firstZero = s.integerPlaces.indexOf(u'0');
  const int minimumDigits = firstZero < 0 ? 0 : s.integerPlaces.size() - firstZero;
  integerText = integerText.rightJustified(minimumDigits, u'0');

  int kept = decimals;
  while (kept > 0 && s.fractionPlaces[kept - 1] == u'#' && fraction[kept - 1] == u'0') --kept;
  fraction.truncate(kept);

  // A value that rounds to zero loses its sign: a till never prints "-0.00".
  const bool minus = withSign && value.negative && !scaled.empty();
  return (minus ? QStringLiteral("-") : QString()) + layOut(s, integerText, fraction);
}

// The sections of a pattern, parsed once: a till formats thousands of amounts with the
// same few patterns.
struct NumberPattern {
  QList<NumberSection> sections;
  QList<bool> empty;  // a section left empty falls back to the first
  // A pattern of one section of zeros with or without a point and zeros after it
  // ("0.00"): its places before and after the point; -1 for any other pattern.
  int plainWhole = -1;
  int plainFraction = 0;
};

// The places of a plain pattern (see NumberPattern), or -1 before the point.
std::pair<int, int> plainPlaces(const QList<NumberSection>& sections) {
  if (sections.size() != 1) return {-1, 0};
  const NumberSection& s = sections[0];
  if (s.grouping || s.percent || s.integerPlaces.isEmpty()) return {-1, 0};
  for (const auto& token : s.tokens)
    if (token.kind == NumberSection::Literal || token.text == QLatin1String("#")) return {-1, 0};
  return {int(s.integerPlaces.size()), int(s.fractionPlaces.size())};
}

// A plain pattern's text of an amount of `places` decimal places (`magnitude` its digits):
// the point and its places only when the pattern has a point, the amount rounded half
// away from zero, no sign on what rounds to zero.
QString plainText(bool negative, uint64_t magnitude, int places, int whole, int fraction, bool point) {
  int kept = places;
  for (; kept > fraction; --kept) magnitude = magnitude / 10 + (kept == fraction + 1 && magnitude % 10 >= 5);
  char digits[48];
  char* end = std::to_chars(digits, digits + 24, magnitude).ptr;
  const int length = int(end - digits);
  const int integerLength = std::max(length - kept, whole);
  // Written in place, one text made: the catalogue load formats a price per article.
  QVarLengthArray<char16_t, 48> out(integerLength + fraction + 2);
  char16_t* to = out.data();
  if (negative && magnitude != 0) *to++ = u'-';
  const int leading = integerLength + kept - length;  // zeros before the digits
  for (int i = 0; i < integerLength; ++i) {
    const int at = i - leading;
    *to++ = char16_t(at < 0 ? '0' : digits[at]);
  }
  if (point) *to++ = u'.';
  for (int i = 0; i < fraction; ++i) {
    const int at = integerLength + i - leading;
    *to++ = char16_t(i >= kept ? '0' : at < 0 ? '0' : digits[at]);
  }
  return QString(reinterpret_cast<const QChar*>(out.data()), to - out.data());
}

const NumberPattern& patternOf(const QString& pattern) {
  thread_local QHash<QString, NumberPattern> parsed;
  // The last pattern found is kept apart: a list or an import formats thousands of figures
  // in the one money format, found again without hashing it. The hash changes only below,
  // where the last one is found again.
  thread_local QString lastPattern;
  thread_local const NumberPattern* last = nullptr;
  if (last && pattern == lastPattern) return *last;
  auto found = parsed.constFind(pattern);
  if (found == parsed.constEnd()) {
    if (parsed.size() > 256) parsed.clear();
    NumberPattern p;
    for (const QString& section : splitSections(pattern)) {
      p.sections.append(parseSection(section));
      p.empty.append(section.isEmpty());
    }
    std::tie(p.plainWhole, p.plainFraction) = plainPlaces(p.sections);
    found = parsed.insert(pattern, p);
  }
  lastPattern = pattern;
  last = &*found;
  return *last;
}

QString plainText(Vb::Currency value, int whole, int fraction, bool point) {
  constexpr int kPlaces = 4;  // the ten-thousandths of a Currency
  const uint64_t magnitude = value.raw < 0 ? 0 - uint64_t(value.raw) : uint64_t(value.raw);
  return plainText(value.raw < 0, magnitude, kPlaces, whole, fraction, point);
}

// |value| to its significant digits, then to `fraction` places, rounded half away from
// zero each time, as a whole number, as decimalOf and the pattern round it; nothing for
// a value too large for 64 bits there.
std::optional<uint64_t> plainMagnitude(double value, int fraction) {
  // A value that is the double nearest a decimal of `fraction` places and 15 digits at most
  // (a price, a cost) has that decimal as its 15 significant digits, since a double tells
  // 15 digits apart: its digits are found without the text.
  constexpr std::array<double, 16> kScales = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (fraction >= 0 && fraction < int(kScales.size())) {
    const double magnitude = std::fabs(value);
    const double digits = std::round(magnitude * kScales[size_t(fraction)]);
    if (digits < 1e15 && digits / kScales[size_t(fraction)] == magnitude) return uint64_t(digits);
  }
  char text[40];  // d.dddddddddddddde+XX
  char* end = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific,
                            kSignificantDigits - 1).ptr;
  const char* e = std::find(text, end, 'e');
  uint64_t digits = uint64_t(text[0] - '0');
  for (const char* c = text + 2; c < e; ++c) digits = digits * 10 + uint64_t(*c - '0');
  int exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
  static constexpr auto kPowers = [] {
    std::array<uint64_t, kSignificantDigits + 1> powers{1};
    for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
  }();
  const int shift = exponent - (kSignificantDigits - 1) + fraction;
  if (shift > 4) return std::nullopt;  // 15 digits and 4 more still fit 64 bits
  if (shift >= 0) return digits * kPowers[size_t(shift)];
  if (-shift > kSignificantDigits) return 0;
  const uint64_t scale = kPowers[size_t(-shift)];
  return digits / scale + (digits % scale * 2 >= scale);
}

QString formatNumber(const Decimal& value, const QString& pattern) {
  const NumberPattern& p = patternOf(pattern);
  const bool zero = value.digits.empty();
  if (value.negative && p.sections.size() > 1 && !p.empty[1]) return formatSection(value, p.sections[1], false);
  if (zero && p.sections.size() > 2 && !p.empty[2]) return formatSection(value, p.sections[2], false);
  return formatSection(value, p.sections[0], true);
}

// ---- General number text

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); }

QString generalNumber(double value, bool zeroBeforePoint) {
  const Decimal d = decimalOf(value);
  if (d.digits.empty()) return QStringLiteral("0");
  const QString digits = QString::fromStdString(d.digits);
  const int power = d.exponent + digits.size() - 1;  // value = d.ddd x 10^power
  QString body;
  if (power >= kSignificantDigits || power < -4) {
    body = digits.left(1);
    if (digits.size() > 1) body += QLatin1Char('.') + digits.mid(1);
    body += (power < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) + twoDigits(std::abs(power));
  } else if (power >= 0) {
    body = digits.left(power + 1).leftJustified(power + 1, u'0');
    if (digits.size() > power + 1) body += QLatin1Char('.') + digits.mid(power + 1);
  } else {
    body = (zeroBeforePoint ? QStringLiteral("0.") : QStringLiteral(".")) +
           QString(-power - 1, u'0') + digits;
  }
  return d.negative ? QLatin1Char('-') + body : body;
}

// ---- Integer conversions

template <typename Integer>
Integer roundToInteger(double value) {
  double rounded = std::round(value);
  if (std::fabs(value - std::trunc(value)) == 0.5) rounded = 2 * std::round(value / 2);
  if (!(rounded >= std::numeric_limits<Integer>::min() && rounded <= std::numeric_limits<Integer>::max()))
    throw VbError(kOverflow);
  return static_cast<Integer>(rounded);
}

// ---- Val

double radixValue(const QString& text, int radix) {
  uint64_t value = 0;
  int i = 0;
  for (; i < text.size(); ++i) {
    bool ok = false;
    const int digit = QString(text[i]).toInt(&ok, radix);
    if (!ok) break;
    value = value * radix + digit;
    if (value > 0xFFFFFFFFu) throw VbError(kOverflow);
  }
  const bool asLong = i < text.size() && text[i] == u'&';
  if (!asLong && value <= 0xFFFF) return static_cast<int16_t>(value);
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

// The leading "sign digits . digits exponent" of a text without blanks, ready for
// std::from_chars: [+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eEdD][+-]?[0-9]+)?, a plus sign left
// out and the exponent's letter written "e", so that Val tells a number too small to hold
// (zero) from one too large whatever the letter's case. Empty when the text does not start
// with a number. Read character by character: every figure of a receipt goes through here.
std::string leadingNumber(const QString& text) {
  const qsizetype size = text.size();
  const auto isDigit = [&](qsizetype i) { return i < size && text[i] >= u'0' && text[i] <= u'9'; };
  std::string number;
  const auto takeDigits = [&](qsizetype& i) {
    while (isDigit(i)) number += static_cast<char>(text[i++].unicode());
  };
  qsizetype i = 0;
  if (i < size && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') number += '-';
    ++i;
  }
  if (isDigit(i)) {
    takeDigits(i);
    if (i < size && text[i] == u'.') {
      number += '.';
      ++i;
      takeDigits(i);
    }
  } else if (i < size && text[i] == u'.' && isDigit(i + 1)) {
    number += '.';
    ++i;
    takeDigits(i);
  } else {
    return {};
  }
  const QChar mark = i < size ? text[i] : QChar();
  if (mark == u'e' || mark == u'E' || mark == u'd' || mark == u'D') {
    qsizetype j = i + 1;
    const bool signed_ = j < size && (text[j] == u'+' || text[j] == u'-');
    if (isDigit(signed_ ? j + 1 : j)) {
      number += 'e';
      if (signed_) number += static_cast<char>(text[j++].unicode());
      takeDigits(j);
    }
  }
  return number;
}

// ---- Dates

int runLength(const QString& pattern, int from) {
  const QChar letter = pattern[from].toLower();
  int end = from;
  while (end < pattern.size() && pattern[end].toLower() == letter) ++end;
  return end - from;
}

QString dayField(const QDate& date, int width) {
  switch (width) {
    case 1: return QString::number(date.day());
    case 2: return twoDigits(date.day());
    case 3: return CalendarNames::WeekdayName(Vb::Weekday(date)).toLower().left(3);
    default: return CalendarNames::WeekdayName(Vb::Weekday(date)).toLower();
  }
}

QString monthField(const QDate& date, int width) {
  switch (width) {
    case 1: return QString::number(date.month());
    case 2: return twoDigits(date.month());
    case 3: return CalendarNames::MonthName(date.month()).toLower().left(3);
    default: return CalendarNames::MonthName(date.month()).toLower();
  }
}

QString numberField(int value, int width) {
  return width == 1 ? QString::number(value) : twoDigits(value);
}

struct DateField {
  QString text;
  int width = 0;  // the letters of the pattern it takes; 0 for a letter that is no field
};

// The field that `run` letters in a row stand for (at most four for days and months,
// four or two or one for years, two for the rest).
DateField dateField(const QDateTime& moment, QChar letter, int run, bool afterHour) {
  const QDate date = moment.date();
  const QTime time = moment.time();
  const int upToTwo = std::min(run, 2);
  const int upToFour = std::min(run, 4);
  switch (letter.unicode()) {
    case u'd': return {dayField(date, upToFour), upToFour};
    case u'm':
      if (afterHour && upToFour <= 2) return {numberField(time.minute(), upToFour), upToFour};
      return {monthField(date, upToFour), upToFour};
    case u'y':
      if (run >= 4) return {QStringLiteral("%1").arg(date.year(), 4, 10, QChar(u'0')), 4};
      if (run >= 2) return {twoDigits(date.year() % 100), 2};
      return {QString::number(date.dayOfYear()), 1};
    case u'h': return {numberField(time.hour(), upToTwo), upToTwo};
    case u'n': return {numberField(time.minute(), upToTwo), upToTwo};
    case u's': return {numberField(time.second(), upToTwo), upToTwo};
    default: return {};
  }
}

// The value of a text of digits with at most one "." among them (a code, a count, a price
// as the grid, the files and the money format write them), read as the general reading of
// Val reads it; none for any other text. Digits alone, up to the 15 a double holds exactly,
// are their whole number.
std::optional<double> plainDecimal(const QString& text) {
  constexpr qsizetype kLongest = 32;  // far from a double's range either way
  if (text.isEmpty() || text.size() > kLongest) return std::nullopt;
  char chars[kLongest];
  int64_t whole = 0;
  qsizetype point = -1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c == u'.' && point < 0) point = i;
    else if (c < u'0' || c > u'9') return std::nullopt;
    else if (i < 15) whole = whole * 10 + (c - u'0');
    chars[i] = char(c);
  }
  if (point < 0 && text.size() <= 15) return static_cast<double>(whole);
  if (text.size() == 1 && point == 0) return std::nullopt;  // "." alone
  double value = 0;
  std::from_chars(chars, chars + text.size(), value);
  return value;
}

}  // namespace

namespace Vb {

// ---- Currency

Currency Currency::fromDouble(double value) {
  // A whole number (a code, a count) that fits is its ten-thousandths as they stand, as the
  // decimal reading below gives them: it runs for every code of an import or a list.
  constexpr double kMostWhole = 922337203685477;  // the largest whole number the raw holds
  if (value == std::trunc(value) && std::fabs(value) <= kMostWhole) return fromRaw(int64_t(value) * 10000);
  // A figure that is the double nearest a number of four decimals and at most 15 digits (a
  // price, a cost) has that number as its 15 significant digits, since every decimal of 15
  // digits reads back through a double as itself: its ten-thousandths without a text.
  // (The nearest whole number is taken without the library's rounding: the test that
  // follows holds for no other.)
  if (std::fabs(value) < 1e11) {
    const int64_t raw = int64_t(value * 10000 + (value < 0 ? -0.5 : 0.5));
    if (double(raw) / 10000 == value) return fromRaw(raw);
  }
  const Decimal d = decimalOf(value);
  const std::string scaled = scaledDigits(d, 4);
  if (scaled.size() > 19) throw VbError(kOverflow);
  const uint64_t magnitude = scaled.empty() ? 0 : std::stoull(scaled);
  if (magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) throw VbError(kOverflow);
  const auto raw = static_cast<int64_t>(magnitude);
  return fromRaw(d.negative ? -raw : raw);
}

double Currency::toDouble() const { return static_cast<double>(raw) / 10000.0; }

Currency Currency::operator+(Currency other) const {
  int64_t sum;
  if (__builtin_add_overflow(raw, other.raw, &sum)) throw VbError(kOverflow);
  return fromRaw(sum);
}

Currency Currency::operator-(Currency other) const {
  int64_t difference;
  if (__builtin_sub_overflow(raw, other.raw, &difference)) throw VbError(kOverflow);
  return fromRaw(difference);
}

Currency Currency::operator*(double factor) const {
  const Decimal f = decimalOf(factor);
  if (f.digits.empty()) return {};
  __int128 product = static_cast<__int128>(raw) * std::stoll(f.digits);
  const __int128 limit = std::numeric_limits<int64_t>::max();
  for (int i = 0; i < f.exponent; ++i) {
    product *= 10;
    if (product > limit || product < -limit) throw VbError(kOverflow);
  }
  if (f.exponent < 0) {
    if (f.exponent < -38) return {};
    __int128 divisor = 1;
    for (int i = 0; i < -f.exponent; ++i) divisor *= 10;
    __int128 quotient = product / divisor;
    const __int128 remainder = product % divisor;
    if (2 * (remainder < 0 ? -remainder : remainder) >= divisor) quotient += product < 0 ? -1 : 1;
    product = quotient;
  }
  if (product > limit || product < -limit) throw VbError(kOverflow);
  if (f.negative) product = -product;
  return fromRaw(static_cast<int64_t>(product));
}

// ---- Formats

QString Format(double value, const QString& pattern) {
  if (pattern.isEmpty()) return CStr(value);
  // A price of a listing or an export: the digits straight into the text.
  const NumberPattern& p = patternOf(pattern);
  if (p.plainWhole >= 0 && std::isfinite(value)) {
    if (const std::optional<uint64_t> magnitude = plainMagnitude(value, p.plainFraction))
      return plainText(value < 0, *magnitude, p.plainFraction, p.plainWhole, p.plainFraction,
                       p.sections[0].tokens.size() > qsizetype(p.plainWhole));
  }
  return formatNumber(decimalOf(value), pattern);
}

std::optional<double> FormattedValue(double value, const QString& pattern) {
  if (pattern.isEmpty() || !std::isfinite(value)) return std::nullopt;
  const NumberPattern& p = patternOf(pattern);
  constexpr std::array<double, 23> kPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (p.plainWhole < 0 || p.plainFraction >= int(kPowers.size())) return std::nullopt;
  const std::optional<uint64_t> magnitude = plainMagnitude(value, p.plainFraction);
  constexpr uint64_t kExactWhole = uint64_t(1) << 53;
  if (!magnitude || *magnitude >= kExactWhole) return std::nullopt;
  // The text's digits over a power of ten, both exact: the one rounding of the division is
  // the reading's of the decimal text. The sign is the text's, none on what shows as zero.
  const double shown = double(*magnitude) / kPowers[size_t(p.plainFraction)];
  return value < 0 && *magnitude != 0 ? -shown : shown;
}

QString Format(Currency value, const QString& pattern) {
  if (pattern.isEmpty()) return CStr(value.toDouble());
  // The money format of every line of the catalogue and the receipt: no decimal text made.
  const NumberPattern& p = patternOf(pattern);
  if (p.plainWhole >= 0)
    return plainText(value, p.plainWhole, p.plainFraction, p.sections[0].tokens.size() > qsizetype(p.plainWhole));
  return formatNumber(decimalOf(value), pattern);
}

QString Format(const QDateTime& moment, const QString& pattern) {
  QString out;
  bool afterHour = false;
  for (int i = 0; i < pattern.size();) {
    const QChar c = pattern[i];
    if (isQuote(c)) {
      const auto [text, next] = quotedLiteral(pattern, i);
      out += text;
      i = next;
      continue;
    }
    const DateField field = dateField(moment, c.toLower(), runLength(pattern, i), afterHour);
    if (field.width == 0) {
      out += c;
      ++i;
      continue;
    }
    out += field.text;
    afterHour = c.toLower() == u'h';
    i += field.width;
  }
  return out;
}

// The fields are read as they stand, with no time zone asked for.
QString Format(const QDate& date, const QString& pattern) {
  return Format(QDateTime(date, QTime(0, 0), Qt::UTC), pattern);
}

QString Format(const QTime& time, const QString& pattern) {
  return Format(QDateTime(QDate(1899, 12, 30), time, Qt::UTC), pattern);
}

// ---- Conversions

double Val(const QString& text) {
  if (const std::optional<double> plain = plainDecimal(text)) return *plain;
  QString compact = text;
  compact.remove(u' ').remove(u'\t').remove(u'\n');
  if (compact.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive)) return radixValue(compact.mid(2), 16);
  if (compact.startsWith(QStringLiteral("&O"), Qt::CaseInsensitive)) return radixValue(compact.mid(2), 8);
  const std::string number = leadingNumber(compact);
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too small a number is 0; too large a one overflows.
    const auto e = number.find('e');
    if (e != std::string::npos && number[e + 1] == '-') return 0;
    throw VbError(kOverflow);
  }
  return value;
}

// Read by hand, with nothing made: the test runs for every cell of a pasted sheet and
// every entry of a list. Blanks, a sign, digits with one "." (a digit on one side of it
// at least), an exponent with digits, blanks; a line feed may end the text.
bool IsNumeric(const QString& text) {
  const QChar* c = text.constData();
  const QChar* end = c + text.size();
  if (c != end && end[-1] == u'\n') --end;
  const auto skip = [&](auto accepted) {
    const QChar* from = c;
    while (c != end && accepted(c->unicode())) ++c;
    return c - from;
  };
  const auto blank = [](char16_t u) { return u == u' '; };
  const auto digit = [](char16_t u) { return u >= u'0' && u <= u'9'; };
  const auto sign = [&] {
    if (c != end && (*c == u'+' || *c == u'-')) ++c;
  };
  skip(blank);
  sign();
  const qsizetype whole = skip(digit);
  const bool point = c != end && *c == u'.';
  if (point) ++c;
  if (whole + (point ? skip(digit) : 0) == 0) return false;
  if (c != end && (*c == u'e' || *c == u'E')) {
    ++c;
    sign();
    if (skip(digit) == 0) return false;
  }
  skip(blank);
  return c == end;
}

QString CStr(double value) { return generalNumber(value, true); }

QString Str(double value) {
  const QString text = generalNumber(value, false);
  return text.startsWith(u'-') ? text : QLatin1Char(' ') + text;
}

int16_t CInt(double value) { return roundToInteger<int16_t>(value); }
int32_t CLng(double value) { return roundToInteger<int32_t>(value); }

// ---- Text

QString LTrim(const QString& text) {
  int first = 0;
  while (first < text.size() && text[first] == u' ') ++first;
  return text.mid(first);
}

QString RTrim(const QString& text) {
  int end = text.size();
  while (end > 0 && text[end - 1] == u' ') --end;
  return text.left(end);
}

QString Trim(const QString& text) { return LTrim(RTrim(text)); }

QString Left(const QString& text, int count) { return count <= 0 ? QString() : text.left(count); }

QString Right(const QString& text, int count) { return count <= 0 ? QString() : text.right(count); }

QString Mid(const QString& text, int start, int length) {
  const int from = std::max(start, 1) - 1;
  if (from >= text.size()) return {};
  return length < 0 ? text.mid(from) : text.mid(from, length);
}

QString Space(int count) { return String(count, u' '); }

QString String(int count, QChar character) { return count <= 0 ? QString() : QString(count, character); }

}  // namespace Vb
