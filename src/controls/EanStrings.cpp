/*
 * Turns a digit string into the bar pattern of an EAN-13 or EAN-8 code by looking up seven modules
 * per digit and joining them between guard patterns. Both encoders check length and digits first,
 * because the table lookups index by digit without a check of their own.
 */
#include "controls/EanStrings.h"

#include <array>

namespace Ean {
namespace {

using DigitSet = std::array<const char*, 10>;

// The number sets of the EAN/UPC symbology, by digit.
constexpr DigitSet kSetA = {"0001101", "0011001", "0010011", "0111101", "0100011",
                            "0110001", "0101111", "0111011", "0110111", "0001011"};
constexpr DigitSet kSetB = {"0100111", "0110011", "0011011", "0100001", "0011101",
                            "0111001", "0000101", "0010001", "0001001", "0010111"};
// Each pattern is that of kSetA with dark and light swapped; kSetB holds these patterns read
// backwards.
constexpr DigitSet kSetC = {"1110010", "1100110", "1101100", "1000010", "1011100",
                            "1001110", "1010000", "1000100", "1001000", "1110100"};

// For each first digit of an EAN-13 code, the set of its digits 2 to 7.
constexpr std::array<const char*, 10> kParity = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                                 "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

const QString kGuard = QStringLiteral("101");
const QString kCentre = QStringLiteral("01010");

bool allDigits(const QString& code, int length) {
  if (code.size() != length) return false;
  for (const QChar c : code)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

QString pattern(const DigitSet& set, QChar digit) {
  return QString::fromLatin1(set[static_cast<size_t>(digit.unicode() - '0')]);
}

// The patterns of code[from, from + count) from `set`.
QString half(const QString& code, int from, int count, const DigitSet& set) {
  QString modules;
  for (int i = from; i < from + count; ++i) modules += pattern(set, code[i]);
  return modules;
}

}  // namespace

QString EAN13BarCode(const QString& code) {
  if (!allDigits(code, 13)) return {};
  const char* parity = kParity[static_cast<size_t>(code[0].unicode() - '0')];
  QString left;
  // The first digit has no bars of its own: the choice of sets carries it. A leading 7 gives
  // ABABAB, so code[1], code[3] and code[5] use kSetA and the others kSetB.
  for (int i = 0; i < 6; ++i) left += pattern(parity[i] == 'A' ? kSetA : kSetB, code[i + 1]);
  return kGuard + left + kCentre + half(code, 7, 6, kSetC) + kGuard;
}

QString EAN8BarCode(const QString& code) {
  if (!allDigits(code, 8)) return {};
  return kGuard + half(code, 0, 4, kSetA) + kCentre + half(code, 4, 4, kSetC) + kGuard;
}

}  // namespace Ean
