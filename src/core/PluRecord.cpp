/*
 * Converts an article between its 289-byte stored record and typed fields, and reads or patches
 * single fields inside a raw record image. One table of byte offsets serves every path, so the
 * whole-record conversion, the PluImage functions and the short PluListFields reading agree on
 * where a field lies. ToBytes and FromBytes mirror each other field by field through a
 * RecordBuffer. The functions that take a bare `record` pointer check no length, so the caller
 * must pass an image that reaches past the end of the field they touch.
 */
#include "core/PluRecord.h"

#include <QtEndian>
#include <algorithm>
#include <bit>

#include "core/Ansi.h"
#include "core/PluImage.h"
#include "core/PluListFields.h"
#include "core/RecordCodec.h"

namespace {

// Each offset is the previous one plus that field's stored width: Single 4 bytes, date and
// Currency 8, Integer and Boolean 2, text one byte per character. So kGuia 16 + 3 gives kDescCorta
// 19, and kFechaBaja 281 + 8 gives kLength 289. Nothing is padded for alignment: kCodigo starts at
// the odd offset 93, so fields must not be read through a cast pointer. Changing a value here
// moves the field for all readers and writers at once and no longer fits existing files.
enum Offset {
  kMargen = 0, kStock = 4, kFechaPrecio = 8, kGuia = 16, kDescCorta = 19, kPrecio = 39,
  kPrecio2 = 43, kDescLarga = 47, kFormato = 77, kCosto = 79, kCosto2 = 83, kStockMin = 87,
  kDpto = 91, kCodigo = 93, kCodigoMaster = 101, kPrecioModif = 109, kUnidPack = 111,
  kFechaStock = 113, kPack = 121, kUnidPackCodigo = 125, kAlias = 127, kGrupo = 135,
  kFechaCreacion = 143, kFechaUltVenta = 151, kProveedor = 159, kDescuento = 179,
  kVendidasPeriodo = 183, kFechaPrecioAnt = 187, kUnidPackStock = 195, kPrecioAnt = 197,
  kCostoPedido = 201, kVendidasHoy = 205, kMemoPrecio = 207, kMemoPrecio2 = 211,
  kMemoDescuento = 215, kFechaMemo = 219, kCostoDescAnt = 227, kUnidPackAnt = 231,
  // kModoStockMin equals kLength33 (235): a version 3.3 record ends just before it, so the fields
  // from here on exist only in the longer record.
  kSeleccion = 233, kModoStockMin = 235, kFechaStockMin = 237, kReservado1 = 245,
  kReservado2 = 247, kReservado3 = 248, kUnidBulto = 249, kFechaVendidas = 251,
  kFechaLectura = 259, kVariacionCosto = 267, kVariacionPrecio = 269, kReservado4 = 271,
  kVendidas = 275, kHistorial = 279, kFechaBaja = 281
};

}  // namespace

// Each setter writes at its own offset, so the order of the calls does not matter, but a field
// left out here would be lost when a record is read and written back. A new or changed field needs
// the same width and offset in FromBytes.
QByteArray PluRecord::ToBytes() const {
  RecordBuffer r(kLength);
  r.SetSingle(kMargen, Margen);
  r.SetSingle(kStock, Stock);
  r.SetDate(kFechaPrecio, FechaPrecio);
  r.SetText(kGuia, 3, Guia);
  r.SetText(kDescCorta, 20, DescCorta);
  r.SetSingle(kPrecio, Precio);
  r.SetSingle(kPrecio2, Precio2);
  r.SetText(kDescLarga, 30, DescLarga);
  r.SetInteger(kFormato, Formato);
  r.SetSingle(kCosto, Costo);
  r.SetSingle(kCosto2, Costo2);
  r.SetSingle(kStockMin, StockMin);
  r.SetInteger(kDpto, Dpto);
  r.SetCurrency(kCodigo, Codigo.raw);
  r.SetCurrency(kCodigoMaster, CodigoMaster.raw);
  r.SetBoolean(kPrecioModif, PrecioModif);
  r.SetInteger(kUnidPack, UnidPack);
  r.SetDate(kFechaStock, FechaStock);
  r.SetSingle(kPack, Pack);
  r.SetInteger(kUnidPackCodigo, UnidPackCodigo);
  r.SetCurrency(kAlias, Alias.raw);
  r.SetCurrency(kGrupo, Grupo.raw);
  r.SetDate(kFechaCreacion, FechaCreacion);
  r.SetDate(kFechaUltVenta, FechaUltVenta);
  r.SetText(kProveedor, 20, Proveedor);
  r.SetSingle(kDescuento, Descuento);
  r.SetSingle(kVendidasPeriodo, VendidasPeriodo);
  r.SetDate(kFechaPrecioAnt, FechaPrecioAnt);
  r.SetInteger(kUnidPackStock, UnidPackStock);
  r.SetSingle(kPrecioAnt, PrecioAnt);
  r.SetSingle(kCostoPedido, CostoPedido);
  r.SetInteger(kVendidasHoy, VendidasHoy);
  r.SetSingle(kMemoPrecio, MemoPrecio);
  r.SetSingle(kMemoPrecio2, MemoPrecio2);
  r.SetSingle(kMemoDescuento, MemoDescuento);
  r.SetDate(kFechaMemo, FechaMemo);
  r.SetSingle(kCostoDescAnt, CostoDescAnt);
  r.SetInteger(kUnidPackAnt, UnidPackAnt);
  r.SetInteger(kSeleccion, Seleccion);
  r.SetInteger(kModoStockMin, ModoStockMin);
  r.SetDate(kFechaStockMin, FechaStockMin);
  r.SetInteger(kReservado1, Reservado1);
  r.SetByte(kReservado2, Reservado2);
  r.SetByte(kReservado3, Reservado3);
  r.SetInteger(kUnidBulto, UnidBulto);
  r.SetDate(kFechaVendidas, FechaVendidas);
  r.SetDate(kFechaLectura, FechaLectura);
  r.SetInteger(kVariacionCosto, VariacionCosto);
  r.SetInteger(kVariacionPrecio, VariacionPrecio);
  r.SetLong(kReservado4, Reservado4);
  r.SetSingle(kVendidas, Vendidas);
  r.SetInteger(kHistorial, Historial);
  r.SetDate(kFechaBaja, FechaBaja);
  return r.bytes();
}

// Reads 8 bytes at offset 93 without decoding the other fields, which keeps a scan over many
// records by code cheap.
Vb::Currency PluRecord::CodeOf(const char* record) {
  return Vb::Currency::fromRaw(qFromLittleEndian<int64_t>(record + kCodigo));
}

namespace PluImage {

// The view points into the caller's image and copies nothing, so it is valid only as long as that
// buffer. The three bytes are still in the file's ANSI encoding.
QByteArrayView Guide(const char* record) { return {record + kGuia, 3}; }

Vb::Currency MasterCode(const char* record) {
  return Vb::Currency::fromRaw(qFromLittleEndian<int64_t>(record + kCodigoMaster));
}

// The byte order is settled on the integer pattern first and only then are the bits taken as a
// floating-point number; the same two steps serve the Singles below.
double LastSale(const char* record) { return std::bit_cast<double>(qFromLittleEndian<uint64_t>(record + kFechaUltVenta)); }

float PeriodUnits(const char* record) {
  return std::bit_cast<float>(qFromLittleEndian<uint32_t>(record + kVendidasPeriodo));
}

// These give positions inside one record, not in the file: a caller adds the start of the record
// itself. The table of offsets stays private to this source.
int PeriodUnitsOffset() { return kVendidasPeriodo; }
int SoldUnitsOffset() { return kVendidas; }
int SoldUnitsDateOffset() { return kFechaVendidas; }
// The stamp shares the place of FechaStock, which in the header record holds the file time of
// Codebar.dbp.
int IndexStampOffset() { return kFechaStock; }

namespace {

// Fills exactly `width` bytes: longer text is cut, shorter text is padded with blanks. "AB" in a
// field of 3 becomes 'A', 'B', ' ', and an empty text blanks the field.
void putText(char* field, int width, QStringView text) {
  const qsizetype kept = std::min<qsizetype>(text.size(), width);
  for (qsizetype i = 0; i < kept; ++i) field[i] = Ansi::encodeChar(text[i]);
  // Without the padding, the tail of a longer previous text would stay in the image.
  std::fill(field + kept, field + width, ' ');
}

}  // namespace

// The setters from here on change the image in place and touch only their own field; the rest of
// the record, dates and marks included, keeps its bytes.
void SetCode(char* record, Vb::Currency code) { qToLittleEndian(code.raw, record + kCodigo); }
void SetAlias(char* record, Vb::Currency alias) { qToLittleEndian(alias.raw, record + kAlias); }

// Precio and Precio2 are neighbours, but the cost lies further on at 79, after the long
// description and the format. The price-changed mark and the date of the price change are not
// updated here.
void SetPrices(char* record, float price, float price2, float cost) {
  qToLittleEndian(std::bit_cast<uint32_t>(price), record + kPrecio);
  qToLittleEndian(std::bit_cast<uint32_t>(price2), record + kPrecio2);
  qToLittleEndian(std::bit_cast<uint32_t>(cost), record + kCosto);
}

void SetGuide(char* record, QStringView guide) { putText(record + kGuia, 3, guide); }
void SetShortDescription(char* record, QStringView text) { putText(record + kDescCorta, 20, text); }
void SetLongDescription(char* record, QStringView text) { putText(record + kDescLarga, 30, text); }

}  // namespace PluImage

PluRecord PluRecord::FromBytes(const QByteArray& bytes) {
  // Brings the image to exactly 289 bytes: a shorter one gets zeros at the end, a longer one is
  // cut. A 235-byte record thus yields zeros from ModoStockMin on, and every read below stays
  // inside the buffer.
  const RecordBuffer r(bytes.leftJustified(kLength, '\0', true));
  PluRecord p;
  p.Margen = r.Single(kMargen);
  p.Stock = r.Single(kStock);
  p.FechaPrecio = r.Date(kFechaPrecio);
  p.Guia = r.Text(kGuia, 3);
  p.DescCorta = r.Text(kDescCorta, 20);
  p.Precio = r.Single(kPrecio);
  p.Precio2 = r.Single(kPrecio2);
  p.DescLarga = r.Text(kDescLarga, 30);
  p.Formato = r.Integer(kFormato);
  p.Costo = r.Single(kCosto);
  p.Costo2 = r.Single(kCosto2);
  p.StockMin = r.Single(kStockMin);
  p.Dpto = r.Integer(kDpto);
  p.Codigo = Vb::Currency::fromRaw(r.Currency(kCodigo));
  p.CodigoMaster = Vb::Currency::fromRaw(r.Currency(kCodigoMaster));
  p.PrecioModif = r.Boolean(kPrecioModif);
  p.UnidPack = r.Integer(kUnidPack);
  p.FechaStock = r.Date(kFechaStock);
  p.Pack = r.Single(kPack);
  p.UnidPackCodigo = r.Integer(kUnidPackCodigo);
  p.Alias = Vb::Currency::fromRaw(r.Currency(kAlias));
  p.Grupo = Vb::Currency::fromRaw(r.Currency(kGrupo));
  p.FechaCreacion = r.Date(kFechaCreacion);
  p.FechaUltVenta = r.Date(kFechaUltVenta);
  p.Proveedor = r.Text(kProveedor, 20);
  p.Descuento = r.Single(kDescuento);
  p.VendidasPeriodo = r.Single(kVendidasPeriodo);
  p.FechaPrecioAnt = r.Date(kFechaPrecioAnt);
  p.UnidPackStock = r.Integer(kUnidPackStock);
  p.PrecioAnt = r.Single(kPrecioAnt);
  // In a version 3.3 image these four bytes are an integer, so the Single read here has no meaning
  // for it; convert33 in PluVersion.cpp replaces it with the integer's value.
  p.CostoPedido = r.Single(kCostoPedido);
  p.VendidasHoy = r.Integer(kVendidasHoy);
  p.MemoPrecio = r.Single(kMemoPrecio);
  p.MemoPrecio2 = r.Single(kMemoPrecio2);
  p.MemoDescuento = r.Single(kMemoDescuento);
  p.FechaMemo = r.Date(kFechaMemo);
  p.CostoDescAnt = r.Single(kCostoDescAnt);
  p.UnidPackAnt = r.Integer(kUnidPackAnt);
  p.Seleccion = r.Integer(kSeleccion);
  p.ModoStockMin = r.Integer(kModoStockMin);
  p.FechaStockMin = r.Date(kFechaStockMin);
  p.Reservado1 = r.Integer(kReservado1);
  p.Reservado2 = r.Byte(kReservado2);
  p.Reservado3 = r.Byte(kReservado3);
  p.UnidBulto = r.Integer(kUnidBulto);
  p.FechaVendidas = r.Date(kFechaVendidas);
  p.FechaLectura = r.Date(kFechaLectura);
  p.VariacionCosto = r.Integer(kVariacionCosto);
  p.VariacionPrecio = r.Integer(kVariacionPrecio);
  p.Reservado4 = r.Long(kReservado4);
  p.Vendidas = r.Single(kVendidas);
  p.Historial = r.Integer(kHistorial);
  p.FechaBaja = r.Date(kFechaBaja);
  return p;
}

namespace {

// Decodes a text field straight into a fixed array, without building a QString. N comes from the
// destination, so the array's size decides how many bytes are read.
template <size_t N>
void decodeInto(std::array<char16_t, N>& into, const char* bytes) {
  for (size_t i = 0; i < N; ++i) {
    // Where char is signed, a byte such as 0xD1 would be negative and pass the test below 0x80; as
    // uint8_t it is 209 and maps to the character of that same number.
    const auto b = uint8_t(bytes[i]);
    into[i] = b < 0x80 || b >= 0xA0 ? char16_t(b) : Ansi::decodeChar(char(b)).unicode();  // Latin-1 but 0x80-0x9F
  }
}

// Relies on the text holding at least N characters, since it copies N of them without looking at
// the length.
template <int N>
void copyInto(std::array<char16_t, N>& into, const FixedText<N>& text) {
  const QString& chars = text.str();  // always N characters
  std::copy(chars.utf16(), chars.utf16() + N, into.begin());
}

}  // namespace

// Picks eight fields out of the image at their offsets, leaving the others undecoded. Of() must
// fill the same fields, so that a line made from an edited article matches one made from the file.
PluListFields PluListFields::Read(const char* record) {
  PluListFields fields;
  decodeInto(fields.Guia, record + kGuia);
  decodeInto(fields.DescLarga, record + kDescLarga);
  fields.Precio = std::bit_cast<float>(qFromLittleEndian<uint32_t>(record + kPrecio));
  fields.Formato = qFromLittleEndian<int16_t>(record + kFormato);
  fields.Codigo = Vb::Currency::fromRaw(qFromLittleEndian<int64_t>(record + kCodigo));
  // The mark is stored in two bytes, and any nonzero value counts as set.
  fields.PrecioModif = qFromLittleEndian<uint16_t>(record + kPrecioModif) != 0;
  fields.Grupo = Vb::Currency::fromRaw(qFromLittleEndian<int64_t>(record + kGrupo));
  fields.Seleccion = qFromLittleEndian<int16_t>(record + kSeleccion);
  return fields;
}

// Takes the values from an article already decoded, so there are no offsets or byte order to
// handle here.
PluListFields PluListFields::Of(const PluRecord& article) {
  PluListFields fields;
  // The size is written out because std::array counts with size_t while copyInto's N is an int,
  // and the compiler cannot deduce it across the two types.
  copyInto<3>(fields.Guia, article.Guia);
  copyInto<30>(fields.DescLarga, article.DescLarga);
  fields.Precio = article.Precio;
  fields.Formato = article.Formato;
  fields.Codigo = article.Codigo;
  fields.PrecioModif = article.PrecioModif;
  fields.Grupo = article.Grupo;
  fields.Seleccion = article.Seleccion;
  return fields;
}
