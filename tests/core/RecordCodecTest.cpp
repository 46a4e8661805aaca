/*
 * Checks how RecordBuffer packs typed fields into a fixed-length record and reads them back. A
 * table pairs a write at offset 2 with the expected bytes of the whole record and a read of the
 * same field; one test runs through it with a fresh buffer for each row. The other tests start
 * from given bytes, to check reading alone, untouched neighbours and fields that do not fit in the
 * record.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/RecordCodec.h"

namespace {

struct FieldImage {
  const char* field;
  std::function<void(RecordBuffer&)> write;     // writes the field at offset 2
  // Held as 24 upper-case hex digits, two for each byte, not as raw bytes.
  QByteArray image;                              // the whole 12-byte record afterwards
  std::function<bool(const RecordBuffer&)> readsBack;
};

// Numbers go low byte first. Currency is an integer count of ten-thousandths: 12345 is 0x3039,
// stored as 39 30. A date is a double counting days from 30 December 1899, so 2.5 is noon on 1
// January 1900. Text takes one byte a character (Ñ is D1, € is 80), is filled with blanks or cut
// to its length, and a character without a code becomes "?" (3F).
const FieldImage kFieldImages[] = {
    {"Integer", [](RecordBuffer& r) { r.SetInteger(2, -2); }, "0000FEFF0000000000000000",
     [](const RecordBuffer& r) { return r.Integer(2) == -2; }},
    {"Long", [](RecordBuffer& r) { r.SetLong(2, 0x01020304); }, "000004030201000000000000",
     [](const RecordBuffer& r) { return r.Long(2) == 0x01020304; }},
    {"Single", [](RecordBuffer& r) { r.SetSingle(2, 2.5f); }, "000000002040000000000000",
     [](const RecordBuffer& r) { return r.Single(2) == 2.5f; }},
    {"Double", [](RecordBuffer& r) { r.SetDouble(2, -1.0); }, "0000000000000000F0BF0000",
     [](const RecordBuffer& r) { return r.Double(2) == -1.0; }},
    {"Currency 1.2345", [](RecordBuffer& r) { r.SetCurrency(2, 12345); }, "000039300000000000000000",
     [](const RecordBuffer& r) { return r.Currency(2) == 12345; }},
    {"Currency -0.0001", [](RecordBuffer& r) { r.SetCurrency(2, -1); }, "0000FFFFFFFFFFFFFFFF0000",
     [](const RecordBuffer& r) { return r.Currency(2) == -1; }},
    {"Date 1 Jan 1900 noon", [](RecordBuffer& r) { r.SetDate(2, 2.5); }, "000000000000000004400000",
     [](const RecordBuffer& r) { return r.Date(2) == 2.5; }},
    {"Boolean true", [](RecordBuffer& r) { r.SetBoolean(2, true); }, "0000FFFF0000000000000000",
     [](const RecordBuffer& r) { return r.Boolean(2); }},
    {"Boolean false", [](RecordBuffer& r) { r.SetBoolean(2, false); }, "000000000000000000000000",
     [](const RecordBuffer& r) { return !r.Boolean(2); }},
    {"Byte", [](RecordBuffer& r) { r.SetByte(2, 200); }, "0000C8000000000000000000",
     [](const RecordBuffer& r) { return r.Byte(2) == 200; }},
    {"Text padded", [](RecordBuffer& r) { r.SetText(2, 5, QStringLiteral("Ñu")); }, "0000D1752020200000000000",
     [](const RecordBuffer& r) { return r.Text(2, 5) == QStringLiteral("Ñu   "); }},
    {"Text cut", [](RecordBuffer& r) { r.SetText(2, 3, QStringLiteral("€uros")); }, "000080757200000000000000",
     [](const RecordBuffer& r) { return r.Text(2, 3) == QStringLiteral("€ur"); }},
    {"Text outside the code page", [](RecordBuffer& r) { r.SetText(2, 4, QStringLiteral("a✓b")); },
     "0000613F6220000000000000", [](const RecordBuffer& r) { return r.Text(2, 4) == QStringLiteral("a?b "); }},
    {"Text empty", [](RecordBuffer& r) { r.SetText(2, 2, QString()); }, "000020200000000000000000",
     [](const RecordBuffer& r) { return r.Text(2, 2) == QStringLiteral("  "); }},
};

}  // namespace

TEST(RecordCodec, EachFieldIsPackedLittleEndianAtItsOffsetAndReadsBack) {
  for (const FieldImage& c : kFieldImages) {
    // A new buffer is all zeros, which the images rely on. The field starts at 2 and the longest
    // take 8 bytes, so zeros on both sides would show a stray write.
    RecordBuffer record(12);
    c.write(record);
    EXPECT_EQ(record.bytes().toHex().toUpper(), c.image) << c.field;
    EXPECT_TRUE(c.readsBack(record)) << c.field;
  }
}

TEST(RecordCodec, ReadsFieldsFromAStoredImage) {
  // Laid out as an integer at 0, a boolean at 2, three characters of text at 4, a byte at 7 and a
  // single at 8.
  const RecordBuffer record(QByteArray::fromHex("FF7F0100412020009A99993F"));
  EXPECT_EQ(record.Integer(0), 32767);
  // Writing true stores FF FF, but here the stored bytes are 01 00.
  EXPECT_TRUE(record.Boolean(2));  // any non-zero value is true
  EXPECT_EQ(record.Text(4, 3), QStringLiteral("A  "));
  EXPECT_EQ(record.Byte(7), 0);
  EXPECT_FLOAT_EQ(record.Single(8), 1.2f);
}

TEST(RecordCodec, WritingAFieldLeavesItsNeighboursAlone) {
  RecordBuffer record(QByteArray(8, '\x11'));
  // Bytes 3 and 4 become zero; the odd offset shows that fields need no alignment.
  record.SetInteger(3, 0);
  EXPECT_EQ(record.bytes().toHex().toUpper(), QByteArray("1111110000111111"));
}

TEST(RecordCodec, AFieldOutsideTheRecordReadsZeroAndWritesNothing) {
#ifndef QT_NO_DEBUG
  // Without QT_NO_DEBUG the assertion would end the program before the results could be compared.
  GTEST_SKIP() << "a field outside the record asserts in debug builds";
#endif
  RecordBuffer record(QByteArray(6, '\x7F'));
  // Starts inside the 6 bytes but needs bytes 4 to 7, so nothing of it is read.
  EXPECT_EQ(record.Long(4), 0);
  EXPECT_EQ(record.Double(-1), 0.0);
  // One byte too long gives an empty text, not the four characters that are there.
  EXPECT_EQ(record.Text(2, 5), QString());
  // Bytes 3 to 5 would fit and only the fourth would not; a partial write would show in the
  // comparison below.
  record.SetLong(3, -1);
  record.SetText(5, 2, QStringLiteral("ab"));
  EXPECT_EQ(record.bytes(), QByteArray(6, '\x7F'));
}
