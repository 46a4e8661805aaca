/*
 * Pins down the byte layout of the fixed-length records: the 289-byte article record, the file
 * header that shares its layout, and the 52-byte department record. A filled article record is
 * encoded and then read at raw offsets by small little-endian helpers, so a moved or resized field
 * is caught even when encoding and decoding agree with each other. Round trips, text widths, short
 * images and the limits of record numbers and table indexes are checked as well.
 */
#include <gtest/gtest.h>

#include <QtEndian>

#include "core/DepartmentRecord.h"
#include "core/PluHeader.h"
#include "core/PluRecord.h"
#include "core/VbError.h"

namespace {

// A record with a distinct value in every field.
PluRecord everyFieldSet() {
  PluRecord r;
  r.Margen = 1.3f;
  r.Stock = 12.5f;
  r.FechaPrecio = 45000.5;
  r.Guia = QStringLiteral("ABL");
  r.DescCorta = QStringLiteral("LECHE ENTERA");
  r.Precio = 123.45f;
  r.Precio2 = 120.f;
  // This text has 27 characters, so three blanks must follow it in its field of 30.
  r.DescLarga = QStringLiteral("Leche entera larga vida 1 l");
  r.Formato = 9;
  r.Costo = 80.25f;
  r.Costo2 = 81.f;
  r.StockMin = 3.f;
  r.Dpto = 24;
  // A Currency is a 64-bit integer that counts ten-thousandths, so a whole code is multiplied by
  // 10000 to get its raw value: code 501 is stored as 5010000.
  r.Codigo = Vb::Currency::fromRaw(7790001234567LL * 10000);
  r.CodigoMaster = Vb::Currency::fromRaw(501LL * 10000);
  r.PrecioModif = true;
  r.UnidPack = 12;
  r.FechaStock = 45001.25;
  r.Pack = 6.f;
  r.UnidPackCodigo = 6;
  r.Alias = Vb::Currency::fromRaw(123LL * 10000);
  r.Grupo = Vb::Currency::fromRaw(99LL * 10000);
  r.FechaCreacion = 44000;
  r.FechaUltVenta = 45002.75;
  r.Proveedor = QStringLiteral("DISTRIBUIDORA ñandú");
  r.Descuento = 5.f;
  r.VendidasPeriodo = 40.f;
  r.FechaPrecioAnt = 44900;
  r.UnidPackStock = 24;
  r.PrecioAnt = 110.f;
  r.CostoPedido = 75.f;
  r.VendidasHoy = 7;
  r.MemoPrecio = 130.f;
  r.MemoPrecio2 = 129.f;
  r.MemoDescuento = 2.f;
  r.FechaMemo = 44950;
  // A Single holds whole numbers exactly up to 16777216, so 5000080 survives without rounding.
  r.CostoDescAnt = 5000080.f;
  r.UnidPackAnt = 10;
  r.Seleccion = -1;
  r.ModoStockMin = 4;
  r.FechaStockMin = 44960;
  r.Reservado1 = 11;
  r.Reservado2 = 0xAB;
  r.Reservado3 = 0xCD;
  r.UnidBulto = 48;
  r.FechaVendidas = 44970;
  r.FechaLectura = 44980.125;
  r.VariacionCosto = -25;
  r.VariacionPrecio = 35;
  // Its four bytes all differ, so the layout test can see the byte order: the lowest, 04, comes
  // first.
  r.Reservado4 = 0x01020304;
  r.Vendidas = 1000.f;
  r.Historial = -1;
  r.FechaBaja = 45100;
  return r;
}

// The fields are packed without alignment, this one for example at the odd offset 93, so the
// helpers decode from raw bytes and do not cast to a typed pointer. The offset plus the field's
// size must lie inside the array.
int64_t currencyAt(const QByteArray& bytes, int offset) { return qFromLittleEndian<qint64>(bytes.constData() + offset); }
double doubleAt(const QByteArray& bytes, int offset) { return qFromLittleEndian<double>(bytes.constData() + offset); }
float singleAt(const QByteArray& bytes, int offset) { return qFromLittleEndian<float>(bytes.constData() + offset); }
int16_t integerAt(const QByteArray& bytes, int offset) { return qFromLittleEndian<qint16>(bytes.constData() + offset); }

}  // namespace

TEST(PluRecord, IsTwoHundredEightyNineBytes) {
  EXPECT_EQ(PluRecord::kLength, 289);
  EXPECT_EQ(PluRecord().ToBytes().size(), 289);
  EXPECT_EQ(everyFieldSet().ToBytes().size(), 289);
}

TEST(PluRecord, KnownValuesRoundTripByteForByte) {
  const QByteArray image = everyFieldSet().ToBytes();
  EXPECT_EQ(PluRecord::FromBytes(image).ToBytes(), image);

  // Any image comes back as it was, reserved bytes and padding included.
  QByteArray arbitrary(289, '\0');
  // The pattern starts 11, 48, 85. As 37 is odd, it goes through all 256 byte values before it
  // repeats, so neighbouring bytes that were swapped or lost would show.
  for (int i = 0; i < arbitrary.size(); ++i) arbitrary[i] = char((i * 37 + 11) % 256);
  // The Boolean takes two bytes, and true is written as -1, which is FF FF. An arbitrary pair of
  // bytes here would not be written back unchanged.
  arbitrary[109] = char(0xFF);  // a Boolean holds -1
  arbitrary[110] = char(0xFF);
  EXPECT_EQ(PluRecord::FromBytes(arbitrary).ToBytes(), arbitrary);
}

TEST(PluRecord, FieldsLieAtTheirOffsets) {
  const QByteArray b = everyFieldSet().ToBytes();
  EXPECT_FLOAT_EQ(singleAt(b, 0), 1.3f);
  EXPECT_FLOAT_EQ(singleAt(b, 4), 12.5f);
  EXPECT_EQ(doubleAt(b, 8), 45000.5);
  EXPECT_EQ(b.mid(16, 3), "ABL");
  // Twelve characters and eight blanks fill the field of 20.
  EXPECT_EQ(b.mid(19, 20), "LECHE ENTERA        ");
  EXPECT_FLOAT_EQ(singleAt(b, 39), 123.45f);
  EXPECT_EQ(b.mid(47, 30), "Leche entera larga vida 1 l   ");
  EXPECT_EQ(integerAt(b, 77), 9);
  EXPECT_EQ(integerAt(b, 91), 24);
  EXPECT_EQ(currencyAt(b, 93), 77900012345670000LL);
  EXPECT_EQ(currencyAt(b, 101), 5010000);
  EXPECT_EQ(integerAt(b, 109), -1);
  EXPECT_EQ(doubleAt(b, 113), 45001.25);
  EXPECT_EQ(integerAt(b, 125), 6);
  EXPECT_EQ(currencyAt(b, 127), 1230000);
  // Characters are stored one byte each, ñ as F1 and ú as FA, so 19 characters and one blank make
  // 20. The literal is split after F1 because the letter a would otherwise be read as one more hex
  // digit.
  EXPECT_EQ(b.mid(159, 20), QByteArray("DISTRIBUIDORA \xF1" "and\xFA "));
  EXPECT_FLOAT_EQ(singleAt(b, 201), 75.f);
  EXPECT_EQ(integerAt(b, 233), -1);
  EXPECT_EQ(integerAt(b, 235), 4);
  EXPECT_EQ(quint8(b[247]), 0xAB);
  EXPECT_EQ(quint8(b[248]), 0xCD);
  EXPECT_EQ(doubleAt(b, 259), 44980.125);
  EXPECT_EQ(b.mid(271, 4), QByteArray("\x04\x03\x02\x01"));
  EXPECT_FLOAT_EQ(singleAt(b, 275), 1000.f);
  EXPECT_EQ(integerAt(b, 279), -1);
  EXPECT_EQ(doubleAt(b, 281), 45100.0);

  // The tables below pair an offset with the value given in everyFieldSet; a value changed there
  // has to be changed here too.
  const struct {
    int offset;
    float value;
  } singles[] = {{43, 120.f},  {79, 80.25f},  {83, 81.f},   {87, 3.f},    {121, 6.f},      {179, 5.f},
                 {183, 40.f},  {197, 110.f},  {207, 130.f}, {211, 129.f}, {215, 2.f},      {227, 5000080.f}};
  for (const auto& f : singles) EXPECT_FLOAT_EQ(singleAt(b, f.offset), f.value) << "offset " << f.offset;
  const struct {
    int offset;
    double value;
  } dates[] = {{143, 44000}, {151, 45002.75}, {187, 44900}, {219, 44950}, {237, 44960}, {251, 44970}};
  for (const auto& f : dates) EXPECT_EQ(doubleAt(b, f.offset), f.value) << "offset " << f.offset;
  const struct {
    int offset;
    int16_t value;
  } integers[] = {{111, 12}, {195, 24}, {205, 7}, {231, 10}, {245, 11}, {249, 48}, {267, -25}, {269, 35}};
  for (const auto& f : integers) EXPECT_EQ(integerAt(b, f.offset), f.value) << "offset " << f.offset;
  EXPECT_EQ(currencyAt(b, 135), 990000);
}

TEST(PluRecord, TextsAreCutOrPaddedToTheirWidth) {
  PluRecord r;
  // One letter more than the field holds: the 31st is lost without an error.
  r.DescLarga = QString(31, QLatin1Char('x'));
  r.DescCorta = QStringLiteral("SAL");
  const PluRecord back = PluRecord::FromBytes(r.ToBytes());
  EXPECT_EQ(back.DescLarga.str(), QString(30, QLatin1Char('x')));
  EXPECT_EQ(back.DescCorta.str(), QStringLiteral("SAL") + QString(17, QLatin1Char(' ')));
}

TEST(PluRecord, AShortImageReadsAsZeros) {
  // Ten bytes are far fewer than a record, yet reading them raises no error and gives a full
  // record of zeros.
  const PluRecord r = PluRecord::FromBytes(QByteArray(10, '\0'));
  EXPECT_EQ(r.ToBytes(), QByteArray(289, '\0'));
}

TEST(PluHeader, NewFilesStartAtRecordTwo) {
  // The header uses the article record's own layout: the first Single, Margen, holds the version
  // and the second, Stock, the number of the next free record. That starts at 2 because the header
  // itself is record 1.
  const QByteArray article = PluHeader::NewArticleFile().ToBytes();
  EXPECT_EQ(article.mid(0, 4), QByteArray("\x9a\x99\x59\x40", 4));  // 3.4 as a Single
  EXPECT_EQ(article.mid(4, 4), QByteArray("\x00\x00\x00\x40", 4));  // 2.0
  EXPECT_EQ(article.mid(8), QByteArray(281, '\0'));
  const QByteArray bin = PluHeader::NewRecycleBin().ToBytes();
  // The recycle bin's header carries no version, so its first Single stays zero.
  EXPECT_EQ(bin.left(4), QByteArray(4, '\0'));
  EXPECT_EQ(bin.mid(4, 4), QByteArray("\x00\x00\x00\x40", 4));
}

TEST(PluHeader, NextFreeIsASixteenBitRecordNumber) {
  PluRecord header;
  header.Stock = 2.5f;
  EXPECT_EQ(PluHeader::NextFree(header), 2);  // halves to the even neighbour
  header.Stock = 32767;
  EXPECT_EQ(PluHeader::NextFree(header), 32767);
  // 32767 is the largest signed 16-bit number. One more must raise an error and not wrap round to
  // a negative record.
  header.Stock = 32768;
  EXPECT_THROW(PluHeader::NextFree(header), VbError);
}

TEST(DepartmentRecord, IsFiftyTwoBytesAndRoundTrips) {
  DepartmentRecord d;
  d.Preset = 10.5f;
  // Character 160 is a no-break space. It must stay as byte A0 and not be mixed up with the nine
  // plain blanks that pad the field.
  d.Descripcion = QStringLiteral("Verdulería") + QChar(160);
  d.Negativo = true;
  d.Halo = 500;
  d.Iva = 3;
  d.Reservado = QStringLiteral("libre");
  const QByteArray b = d.ToBytes();
  // A Single (4), 20 characters, a Boolean (2), a Single (4), an Integer (2) and 20 more
  // characters add up to 52.
  ASSERT_EQ(b.size(), 52);
  EXPECT_FLOAT_EQ(singleAt(b, 0), 10.5f);
  EXPECT_EQ(b.mid(4, 20), QByteArray("Verduler\xED" "a\xA0         "));
  EXPECT_EQ(integerAt(b, 24), -1);
  EXPECT_FLOAT_EQ(singleAt(b, 26), 500.f);
  EXPECT_EQ(integerAt(b, 30), 3);
  EXPECT_EQ(b.mid(32, 20), "libre               ");
  EXPECT_EQ(DepartmentRecord::FromBytes(b).ToBytes(), b);
}

TEST(DepartmentTable, CountsFromOneToThirty) {
  DepartmentTable table;
  table[30].Iva = 9;
  EXPECT_EQ(table[30].Iva, 9);
  // There is no entry 0, so it fails just as 31 does.
  EXPECT_THROW(table[0], VbError);
  EXPECT_THROW(table[31], VbError);
}
