/*
 * Checks the conversion between QString and Windows-1252 bytes in both directions.
 */
#include <gtest/gtest.h>

#include "core/Ansi.h"

// Windows-1252 leaves a few byte values unassigned; decode must still give each a character of its
// own, or encode could not restore it.
TEST(Ansi, AllBytesRoundTrip) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  EXPECT_EQ(Ansi::encode(Ansi::decode(all)), all);
}

TEST(Ansi, SpanishTextIsStoredAsWindows1252) {
  EXPECT_EQ(Ansi::encode(QStringLiteral("Ñandú")), QByteArray::fromHex("D1616E64FA"));
  EXPECT_EQ(Ansi::decode(QByteArray::fromHex("80")), QStringLiteral("€"));
  EXPECT_EQ(Ansi::encode(QStringLiteral("€“”")), QByteArray::fromHex("809394"));
}

TEST(Ansi, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(Ansi::encode(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
}
