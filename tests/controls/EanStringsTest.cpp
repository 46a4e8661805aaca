#include <gtest/gtest.h>

#include "controls/EanStrings.h"

namespace {

struct Case {
  const char* code;
  const char* modules;
};

// The module strings written out from the number sets and the parity table, digit by
// digit: guard, left half, centre guard, right half, guard.
const Case kEan13[] = {
    // first digit 7: A B A B A B for 7 9 0 8 9 5; set C for 0 0 0 4 3 0
    {"7790895000430",
     "101" "0111011" "0010111" "0001101" "0001001" "0001011" "0111001"
     "01010" "1110010" "1110010" "1110010" "1011100" "1000010" "1110010" "101"},
    // first digit 4: A B A A B B for 0 0 6 3 8 1; set C for 3 3 3 9 3 1
    {"4006381333931",
     "101" "0001101" "0100111" "0101111" "0111101" "0001001" "0110011"
     "01010" "1000010" "1000010" "1000010" "1110100" "1000010" "1100110" "101"},
    // first digit 0: all of set A, the UPC-A symbol of 036000291452
    {"0036000291452",
     "101" "0001101" "0111101" "0101111" "0001101" "0001101" "0001101"
     "01010" "1101100" "1110100" "1100110" "1011100" "1001110" "1101100" "101"},
    // a wrong check digit (1 for 0) is encoded as given
    {"7790895000431",
     "101" "0111011" "0010111" "0001101" "0001001" "0001011" "0111001"
     "01010" "1110010" "1110010" "1110010" "1011100" "1000010" "1100110" "101"},
};

const Case kEan8[] = {
    {"77930002", "101" "0111011" "0111011" "0001011" "0111101" "01010" "1110010" "1110010" "1110010" "1101100" "101"},
    {"96385074", "101" "0001011" "0101111" "0111101" "0110111" "01010" "1001110" "1110010" "1000100" "1011100" "101"},
};

TEST(EanStrings, Ean13) {
  for (const Case& c : kEan13) {
    const QString modules = Ean::EAN13BarCode(QString::fromLatin1(c.code));
    EXPECT_EQ(modules.toStdString(), c.modules) << c.code;
    EXPECT_EQ(modules.size(), 95);
  }
}

TEST(EanStrings, Ean8) {
  for (const Case& c : kEan8) {
    const QString modules = Ean::EAN8BarCode(QString::fromLatin1(c.code));
    EXPECT_EQ(modules.toStdString(), c.modules) << c.code;
    EXPECT_EQ(modules.size(), 67);
  }
}

// The first digit is carried only by the sets of digits 2 to 7: with those digits all 0
// the set of each can be read back from its pattern (A "0001101", B "0100111").
TEST(EanStrings, TheFirstDigitChoosesTheSetsOfTheLeftHalf) {
  const char* parity[] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                          "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
  for (int first = 0; first <= 9; ++first) {
    const QString modules = Ean::EAN13BarCode(QString::number(first) + QStringLiteral("000000000000"));
    QString sets;
    for (int i = 0; i < 6; ++i) {
      const QString digit = modules.mid(3 + 7 * i, 7);
      const bool a = digit == QStringLiteral("0001101");
      const bool b = digit == QStringLiteral("0100111");
      sets += a ? QLatin1Char('A') : b ? QLatin1Char('B') : QLatin1Char('?');
    }
    EXPECT_EQ(sets.toStdString(), parity[first]) << "first digit " << first;
  }
}

// Every digit of each set, read from codes that put 0 to 9 in places of that set.
TEST(EanStrings, EveryDigitOfEachSet) {
  const char* setA[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                        "0110001", "0101111", "0111011", "0110111", "0001011"};
  const char* setB[] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                        "0111001", "0000101", "0010001", "0001001", "0010111"};
  const char* setC[] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                        "1001110", "1010000", "1000100", "1001000", "1110100"};
  for (int d = 0; d <= 9; ++d) {
    const QString digit = QString::number(d);
    // first digit 0: digits 2 to 7 from set A; first digit 6: digits 3 to 5 from set B
    const QString allA = Ean::EAN13BarCode(QStringLiteral("0") + digit.repeated(12));
    const QString someB = Ean::EAN13BarCode(QStringLiteral("6") + digit.repeated(12));
    EXPECT_EQ(allA.mid(3, 7).toStdString(), setA[d]) << d;
    EXPECT_EQ(someB.mid(10, 7).toStdString(), setB[d]) << d;
    EXPECT_EQ(allA.mid(50, 7).toStdString(), setC[d]) << d;
    const QString ean8 = Ean::EAN8BarCode(digit.repeated(8));
    EXPECT_EQ(ean8.mid(3, 7).toStdString(), setA[d]) << d;
    EXPECT_EQ(ean8.mid(36, 7).toStdString(), setC[d]) << d;
  }
}

TEST(EanStrings, TheGuardModulesAreAlwaysDark) {
  for (const char* code : {"0000000000000", "9999999999999", "5012345678900", "1234567890128"}) {
    const QString modules = Ean::EAN13BarCode(QString::fromLatin1(code));
    for (const int k : {1, 3, 47, 49, 93, 95}) EXPECT_EQ(modules[k - 1], QLatin1Char('1')) << code << " module " << k;
  }
  for (const char* code : {"00000000", "99999999", "12345670"}) {
    const QString modules = Ean::EAN8BarCode(QString::fromLatin1(code));
    for (const int k : {1, 3, 33, 35, 65, 67}) EXPECT_EQ(modules[k - 1], QLatin1Char('1')) << code << " module " << k;
  }
}

TEST(EanStrings, AnythingButDigitsOfTheRightLengthGivesNoModules) {
  for (const char* code : {"", "779089500043", "77908950004301", "A790895000430", "779089500043X", "7790 95000430"})
    EXPECT_TRUE(Ean::EAN13BarCode(QString::fromLatin1(code)).isEmpty()) << code;
  for (const char* code : {"", "7793000", "779300021", "7793000A", "-7793000"})
    EXPECT_TRUE(Ean::EAN8BarCode(QString::fromLatin1(code)).isEmpty()) << code;
}

}  // namespace
