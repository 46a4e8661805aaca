// The catalogue's table of character weights orders texts exactly as the Spanish collator
// does, letter case aside: over every text of one and two characters of the code page,
// every text of three of the characters that collate in a special way, and catalogue lines.
#include <gtest/gtest.h>

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <algorithm>
#include <vector>

#include "catalogue/SpanishOrder.h"
#include "core/Ansi.h"

namespace {

const QCollator& collator() {
  static const QCollator spanish = [] {
    QCollator c(QLocale(QLocale::Spanish, QLocale::Argentina));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return spanish;
}

int sign(int v) { return (v > 0) - (v < 0); }

int tableOrder(const std::string& a, const std::string& b) { return sign(a.compare(b)); }

// Sorted by the collator, each text and the next compare alike by the table (before or
// equal): two total orders that agree on every neighbour agree on every pair.
void expectSameOrder(const QStringList& texts) {
  struct Keyed {
    QString text;
    QCollatorSortKey collated;
    std::string tabled;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(size_t(texts.size()));
  for (const QString& text : texts) {
    const std::optional<std::string> key = SpanishOrder::Key(text);
    ASSERT_TRUE(key.has_value()) << text.toStdString();
    keyed.push_back({text, collator().sortKey(text), *key});
  }
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.collated.compare(b.collated) < 0; });
  int mismatches = 0;
  for (size_t i = 1; i < keyed.size() && mismatches < 10; ++i) {
    const Keyed& a = keyed[i - 1];
    const Keyed& b = keyed[i];
    const int expected = sign(a.collated.compare(b.collated));
    const int got = tableOrder(a.tabled, b.tabled);
    if (expected != got) {
      ++mismatches;
      ADD_FAILURE() << "\"" << a.text.toStdString() << "\" (U+" << std::hex << (a.text.isEmpty() ? 0 : a.text[0].unicode())
                    << ") vs \"" << b.text.toStdString() << "\" (U+" << (b.text.isEmpty() ? 0 : b.text[0].unicode())
                    << std::dec << "): collator " << expected << ", table " << got;
    }
  }
}

QString codePageChar(int byte) { return QString(Ansi::decodeChar(char(byte))); }

TEST(SpanishOrder, EveryCharacterAndEveryPairOfCharactersOfTheCodePage) {
  QStringList texts;
  for (int a = 0; a < 256; ++a) {
    texts << codePageChar(a);
    for (int b = 0; b < 256; ++b) texts << codePageChar(a) + codePageChar(b);
  }
  expectSameOrder(texts);
}

TEST(SpanishOrder, ThreeCharactersThatExpandAccentOrVanish) {
  // Letters with accents and their bases, ñ, ligatures and signs that stand for several
  // letters, digits and their raised forms, blanks, punctuation, and characters the
  // collator ignores.
  const QString special = QString::fromUtf8("aAáÁàâäãåæÆeéEÉlL·nNñÑoóöœŒsSßšŠuúüyÿŸzžcç0129¹²³½¼¾ªº™…  -­'’\"“,.$€\x01\t");
  QStringList texts;
  for (const QChar a : special)
    for (const QChar b : special)
      for (const QChar c : special) texts << QString(a) + b + c;
  expectSameOrder(texts);
}

TEST(SpanishOrder, CatalogueLinesAndWordsThatDifferLate) {
  QStringList texts;
  const QStringList words = {"ÑANDÚ", "ñoquis", "Nuez", "nuez", "NUEZ", "Árbol", "arroz", "azúcar", "Ostra",
                             "Muñeca", "Muneca", "MUÑECA", "Cañón", "canon", "Cañon", "Pingüino", "pinguino",
                             "Straße", "strasse", "Œuvre", "oeuvre", "Æther", "aether", "café", "cafe", "CAFÉ"};
  for (const QString& word : words)
    for (const QString& price : {QStringLiteral("  1.25"), QStringLiteral(" 12.50"), QStringLiteral("125.00")})
      for (const QString& mark : {QStringLiteral(" "), QStringLiteral("*"), QStringLiteral("!")})
        texts << QStringLiteral("BA | ") + word + QStringLiteral(" ") + QString(40 - word.size(), u' ') +
                     QStringLiteral("|") + mark + price + QStringLiteral(" | 7790000000007");
  texts << QString() << QStringLiteral("BA") << QStringLiteral("BA | ") << QStringLiteral("       XX | LISTA");
  expectSameOrder(texts);
}

TEST(SpanishOrder, ATextWithACharacterNoDataFileHoldsHasNoKey) {
  EXPECT_FALSE(SpanishOrder::Key(QString::fromUtf8("日本")).has_value());
  EXPECT_FALSE(SpanishOrder::Key(QString(QChar(0x0080))).has_value()) << "the euro's byte decodes to U+20AC";
  EXPECT_TRUE(SpanishOrder::Key(QString::fromUtf8("€ Œ …")).has_value());
}

}  // namespace
