/*
 * Converts the day's totals and the scale employees' counters between fields and record bytes, and
 * holds the arithmetic of the daily figures. For the day's totals one table pairs a writer and a
 * reader for each field, and both directions walk through it, so a field added there is both
 * stored and loaded. The scale record is short and is converted directly.
 */
#include "core/DiarioRecord.h"

#include <functional>
#include <vector>

#include "core/RecordCodec.h"

namespace {

constexpr int kCurrency = 8;

// The record's fields in order, each with its offset; one table serves both directions.
struct Field {
  int offset;
  std::function<void(const DiarioRecord&, RecordBuffer&)> write;
  std::function<void(const RecordBuffer&, DiarioRecord&)> read;
};

// The amount travels as its raw integer, so no rounding happens between memory and file. The
// offset and the member are captured by value, since the functions outlive this call.
Field currency(int offset, Vb::Currency DiarioRecord::*member) {
  return {offset, [=](const DiarioRecord& d, RecordBuffer& r) { r.SetCurrency(offset, (d.*member).raw); },
          [=](const RecordBuffer& r, DiarioRecord& d) { d.*member = Vb::Currency::fromRaw(r.Currency(offset)); }};
}

Field integer(int offset, int16_t DiarioRecord::*member) {
  return {offset, [=](const DiarioRecord& d, RecordBuffer& r) { r.SetInteger(offset, d.*member); },
          [=](const RecordBuffer& r, DiarioRecord& d) { d.*member = r.Integer(offset); }};
}

template <size_t N>
Field currencies(int offset, std::array<Vb::Currency, N> DiarioRecord::*member) {
  // One entry covers the whole array, with element i at offset + i * 8. For the 27 department
  // amounts at 12 the last one starts at 220 and ends where the next field begins, at 228.
  return {offset,
          [=](const DiarioRecord& d, RecordBuffer& r) {
            for (size_t i = 0; i < N; ++i) r.SetCurrency(offset + int(i) * kCurrency, (d.*member)[i].raw);
          },
          [=](const RecordBuffer& r, DiarioRecord& d) {
            for (size_t i = 0; i < N; ++i) (d.*member)[i] = Vb::Currency::fromRaw(r.Currency(offset + int(i) * kCurrency));
          }};
}

template <size_t N>
Field doubles(int offset, std::array<double, N> DiarioRecord::*member) {
  return {offset,
          [=](const DiarioRecord& d, RecordBuffer& r) {
            for (size_t i = 0; i < N; ++i) r.SetDouble(offset + int(i) * 8, (d.*member)[i]);
          },
          [=](const RecordBuffer& r, DiarioRecord& d) {
            for (size_t i = 0; i < N; ++i) (d.*member)[i] = r.Double(offset + int(i) * 8);
          }};
}

const std::vector<Field>& fields() {
  using D = DiarioRecord;
  // Built once, on first use. The offsets leave no gaps: 27 counters of 4 bytes from 228 end at
  // 336, and the last field, 4 bytes at 1904, ends at the record length 1908. Changing the size of
  // one field would shift all those after it.
  static const std::vector<Field> table = {
      {0, [](const D& d, RecordBuffer& r) { r.SetLong(0, d.NumeroComprobante); },
       [](const RecordBuffer& r, D& d) { d.NumeroComprobante = r.Long(0); }},
      {4, [](const D& d, RecordBuffer& r) { r.SetCurrency(4, d.Reservado1); },
       [](const RecordBuffer& r, D& d) { d.Reservado1 = r.Currency(4); }},
      currencies(12, &D::DptoImporte),
      {228,
       [](const D& d, RecordBuffer& r) {
         for (int i = 0; i < 27; ++i) r.SetLong(228 + i * 4, d.DptoUnid[i]);
       },
       [](const RecordBuffer& r, D& d) {
         for (int i = 0; i < 27; ++i) d.DptoUnid[i] = r.Long(228 + i * 4);
       }},
      doubles(336, &D::DptoCant),
      currency(552, &D::GranTotal),
      currency(560, &D::Descuentos),
      currency(568, &D::Recargos),
      currency(576, &D::TotalReceipts),
      currency(584, &D::TotalReceiptsFactura),
      currency(592, &D::TotalFacturas),
      integer(600, &D::Comprobantes),
      integer(602, &D::Receipts),
      integer(604, &D::ReceiptsFactura),
      integer(606, &D::Facturas),
      currencies(608, &D::HoraImporte),
      doubles(800, &D::HoraClientes),
      currency(992, &D::Efectivo),
      currency(1000, &D::TarjetaCredito),
      currency(1008, &D::Cheque),
      currency(1016, &D::Cupones),
      currency(1024, &D::Credito),
      currency(1032, &D::MonedaExtranjera),
      currency(1040, &D::Reservado2),
      currencies(1048, &D::CajeroImporte),
      currency(1848, &D::IvaGeneral),
      currency(1856, &D::Retenciones),
      currency(1864, &D::CuentaCorrienteVenta),
      currency(1872, &D::CuentaCorrienteRecibido),
      currency(1880, &D::RetiroEfectivo),
      currency(1888, &D::IngresoEfectivo),
      currency(1896, &D::PagoProveedores),
      {1904, [](const D& d, RecordBuffer& r) { r.SetLong(1904, d.Migrado); },
       [](const RecordBuffer& r, D& d) { d.Migrado = r.Long(1904); }},
  };
  return table;
}

}  // namespace

QByteArray DiarioRecord::ToBytes() const {
  RecordBuffer r(kLength);
  for (const Field& f : fields()) f.write(*this, r);
  return r.bytes();
}

DiarioRecord DiarioRecord::FromBytes(const QByteArray& bytes) {
  // A short image is filled with zero bytes and a longer one cut to the record length, so each
  // reader finds its bytes.
  const RecordBuffer r(bytes.leftJustified(kLength, '\0', true));
  DiarioRecord d;
  for (const Field& f : fields()) f.read(r, d);
  return d;
}

// A number already beyond the last one also goes to 0.
int32_t DiarioRecord::NextReceiptNumber(int32_t n) { return n >= kLastReceiptNumber ? 0 : n + 1; }

Vb::Currency DiarioRecord::CashInDrawer() const {
  // Sales of 1000 with 200 on account, 50 received on accounts, 100 put in, 300 withdrawn and 150
  // paid to suppliers leave 500.
  return GranTotal - CuentaCorrienteVenta + CuentaCorrienteRecibido + IngresoEfectivo - RetiroEfectivo -
         PagoProveedores;
}

void DiarioRecord::ZeroDay() {
  // Starting from a fresh record makes zero the default: a field added later is cleared by the
  // close unless it is copied here. The kept values must be copied before the assignment below
  // overwrites them.
  DiarioRecord next;
  next.NumeroComprobante = NumeroComprobante;
  next.Reservado1 = Reservado1;
  next.DptoImporte[0] = DptoImporte[0];
  next.DptoUnid[0] = DptoUnid[0];
  next.DptoCant[0] = DptoCant[0];
  next.Migrado = Migrado;
  *this = next;
}

QByteArray Personal2Record::ToBytes() const {
  RecordBuffer r(kLength);
  // The two fields take bytes 0 to 5 of the 10. The last four have no field, so their content is
  // not carried from a read to a write.
  r.SetInteger(0, Items);
  r.SetSingle(2, Importe);
  return r.bytes();
}

Personal2Record Personal2Record::FromBytes(const QByteArray& bytes) {
  const RecordBuffer r(bytes.leftJustified(kLength, '\0', true));
  // The values are matched by position, so they must follow the order in which the struct declares
  // its members.
  return {r.Integer(0), r.Single(2)};
}
