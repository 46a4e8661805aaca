/*
 * Holds the day record to its exact byte layout, and checks its receipt numbering and cash sum.
 * Fields are set by name, written with ToBytes and read back at literal offsets, so a field moved
 * or resized fails even if writing and reading still agree with each other.
 */
#include <gtest/gtest.h>

#include <QtEndian>

#include "core/DiarioRecord.h"

namespace {

// Gives the raw 64-bit amount in ten-thousandths, so 12.5 reads as 125000.
int64_t currencyAt(const QByteArray& bytes, int offset) { return qFromLittleEndian<int64_t>(bytes.constData() + offset); }

}  // namespace

TEST(DiarioRecord, FieldsLieAtTheirOffsetsIn1908Bytes) {
  DiarioRecord d;
  d.NumeroComprobante = 57;
  d.DptoImporte[5] = Vb::Currency::fromDouble(12.5);
  d.DptoUnid[26] = 3;
  d.GranTotal = Vb::Currency::fromDouble(100.25);
  d.Comprobantes = 2;
  d.HoraImporte[23] = Vb::Currency::fromDouble(1);
  d.CajeroImporte[99] = Vb::Currency::fromDouble(7);
  d.PagoProveedores = Vb::Currency::fromDouble(0.01);
  d.Migrado = 1;
  const QByteArray bytes = d.ToBytes();
  ASSERT_EQ(bytes.size(), 1908);
  EXPECT_EQ(bytes.left(4), QByteArray::fromHex("39000000"));
  EXPECT_EQ(currencyAt(bytes, 12 + 5 * 8), 125000);
  EXPECT_EQ(qFromLittleEndian<int32_t>(bytes.constData() + 228 + 26 * 4), 3);
  EXPECT_EQ(currencyAt(bytes, 552), 1002500);
  EXPECT_EQ(qFromLittleEndian<int16_t>(bytes.constData() + 600), 2);
  EXPECT_EQ(currencyAt(bytes, 608 + 23 * 8), 10000);
  EXPECT_EQ(currencyAt(bytes, 1048 + 99 * 8), 70000);
  EXPECT_EQ(currencyAt(bytes, 1896), 100);
  EXPECT_EQ(qFromLittleEndian<int32_t>(bytes.constData() + 1904), 1);
  // Comparing bytes covers every stored field at once, including those not set above.
  EXPECT_EQ(DiarioRecord::FromBytes(bytes).ToBytes(), bytes);
}

TEST(DiarioRecord, ANewFileReadsAsZeros) {
  // No bytes at all is accepted as input and gives a zeroed record, not an error.
  const DiarioRecord d = DiarioRecord::FromBytes(QByteArray());
  EXPECT_EQ(d.NumeroComprobante, 0);
  EXPECT_EQ(d.ToBytes(), QByteArray(1908, '\0'));
}

TEST(DiarioRecord, ReceiptNumbersWrap) {
  EXPECT_EQ(DiarioRecord::NextReceiptNumber(57), 58);
  EXPECT_EQ(DiarioRecord::NextReceiptNumber(99999999), 0);
}

TEST(DiarioRecord, CashInTheDrawer) {
  DiarioRecord d;
  d.GranTotal = Vb::Currency::fromDouble(100);
  d.CuentaCorrienteVenta = Vb::Currency::fromDouble(30);
  d.CuentaCorrienteRecibido = Vb::Currency::fromDouble(5);
  d.IngresoEfectivo = Vb::Currency::fromDouble(10);
  d.RetiroEfectivo = Vb::Currency::fromDouble(20);
  d.PagoProveedores = Vb::Currency::fromDouble(1.5);
  // Sales on account leave the drawer total and payments received on account enter it: 100 - 30 +
  // 5 + 10 - 20 - 1.5 = 63.5.
  EXPECT_EQ(d.CashInDrawer().toDouble(), 63.5);
}

TEST(Personal2Record, TenBytes) {
  const QByteArray bytes = Personal2Record{3, 2.5f}.ToBytes();
  // Two bytes for the 3, four for the float 2.5 (00002040, little-endian), then four zero bytes
  // that fill the record to ten.
  EXPECT_EQ(bytes, QByteArray::fromHex("03000000204000000000"));
  const Personal2Record back = Personal2Record::FromBytes(bytes);
  EXPECT_EQ(back.Items, 3);
  EXPECT_EQ(back.Importe, 2.5f);
}
