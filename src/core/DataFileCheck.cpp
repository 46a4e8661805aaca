#include "core/DataFileCheck.h"

#include <cmath>
#include <initializer_list>

#include "core/DepartmentRecord.h"
#include "core/DiarioRecord.h"
#include "core/PluHeader.h"
#include "core/PluRecord.h"
#include "core/RecordCodec.h"

namespace DataFileCheck {
namespace {

using enum Damage;

// Ten million million: far beyond a day of any shop, yet a thousandth of what a Currency
// field holds, so a field of random bytes lies beyond it 99 times in 100.
constexpr int64_t kMostAmountRaw = 100'000'000'000'000'000;
// Quantities and customers of one day, as doubles.
constexpr double kMostCount = 1e12;
// The last day a date field can hold (31 December 9999).
constexpr double kLastDate = 2958465.99999;

bool amount(Vb::Currency value) { return value.raw >= -kMostAmountRaw && value.raw <= kMostAmountRaw; }
bool quantity(double value) { return std::isfinite(value) && std::abs(value) <= kMostCount; }
bool date(double value) { return std::isfinite(value) && std::abs(value) <= kLastDate; }

template <typename Range, typename Test>
bool all(const Range& values, Test test) {
  for (const auto& value : values)
    if (!test(value)) return false;
  return true;
}

bool plausible(const DiarioRecord& d) {
  if (d.NumeroComprobante < 0 || d.NumeroComprobante > DiarioRecord::kLastReceiptNumber) return false;
  for (int16_t counter : {d.Comprobantes, d.Receipts, d.ReceiptsFactura, d.Facturas})
    if (counter < 0) return false;  // they only ever grow, and stop at 32767
  for (Vb::Currency total : {d.GranTotal, d.Descuentos, d.Recargos, d.TotalReceipts, d.TotalReceiptsFactura,
                             d.TotalFacturas, d.Efectivo, d.TarjetaCredito, d.Cheque, d.Cupones, d.Credito,
                             d.MonedaExtranjera, d.IvaGeneral, d.Retenciones, d.CuentaCorrienteVenta,
                             d.CuentaCorrienteRecibido, d.RetiroEfectivo, d.IngresoEfectivo, d.PagoProveedores})
    if (!amount(total)) return false;
  return all(d.DptoImporte, amount) && all(d.HoraImporte, amount) && all(d.CajeroImporte, amount) &&
         all(d.DptoCant, quantity) &&
         all(d.HoraClientes, [](double customers) { return quantity(customers) && customers >= 0; });
}

// A name typed in a text box: no control character. NUL pads names never set.
bool typedText(const QByteArray& bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte > 0 && byte < 0x20) || byte == 0x7F) return false;
  }
  return true;
}

bool plausible(const QByteArray& record) {
  constexpr int kDescripcion = 4, kDescripcionLength = 20;
  const DepartmentRecord d = DepartmentRecord::FromBytes(record);
  const int16_t negativo = RecordBuffer(record).Integer(24);
  return std::isfinite(d.Preset) && std::isfinite(d.Halo) && (negativo == 0 || negativo == -1) && d.Iva >= 0 &&
         d.Iva <= 9 && typedText(record.mid(kDescripcion, kDescripcionLength));
}

// A version some release of the article file carried: a small number of one decimal.
bool realVersion(float version) {
  const double tenths = double(version) * 10;
  return version >= 1 && version < 100 && std::abs(tenths - std::round(tenths)) < 1e-3;
}

}  // namespace

Damage OfDayTotals(const QByteArray& file) {
  if (file.isEmpty()) return Empty;
  if (file.size() < DiarioRecord::kLength) return Cut;
  if (file.size() > DiarioRecord::kLength) return Implausible;  // the file holds one record, no more
  return plausible(DiarioRecord::FromBytes(file)) ? None : Implausible;
}

Damage OfDepartments(const QByteArray& file) {
  constexpr int kLength = DepartmentRecord::kLength;
  if (file.isEmpty()) return Empty;
  if (file.size() % kLength != 0 || file.size() < DepartmentTable::kCount * kLength) return Cut;
  for (int n = 0; n < DepartmentTable::kCount; ++n)
    if (!plausible(file.mid(n * kLength, kLength))) return Implausible;
  return None;
}

qint64 CountedLength(const QByteArray& header) {
  const PluRecord h = PluRecord::FromBytes(header.left(PluRecord::kLength));
  int length = 0;
  if (h.Margen == PluHeader::kVersion) length = PluRecord::kLength;
  else if (h.Margen == PluHeader::kVersion33) length = PluRecord::kLength33;
  else return -1;
  // The next free record is a whole record number.
  const float nextFree = h.Stock;
  if (!std::isfinite(nextFree) || nextFree != std::floor(nextFree) || nextFree < 2 || nextFree > 32767) return -1;
  if (!date(h.FechaPrecio) || !date(h.FechaStock)) return -1;
  return (qint64(nextFree) - 1) * length;
}

Damage OfArticleFile(qint64 size, const QByteArray& header) {
  if (size == 0) return Empty;
  const float version = PluRecord::FromBytes(header.left(PluRecord::kLength)).Margen;
  if (version != PluHeader::kVersion && version != PluHeader::kVersion33) return realVersion(version) ? None : Implausible;
  if (size < (version == PluHeader::kVersion ? PluRecord::kLength : PluRecord::kLength33)) return Cut;
  const qint64 counted = CountedLength(header);
  if (counted < 0) return Implausible;
  // Bytes past the records the header counts (articles of an operation whose header was
  // never written, a record cut part way) are never read: only a file short of them is cut.
  return size < counted ? Cut : None;
}

QString Described(Damage damage) {
  switch (damage) {
    case Empty:
      return QStringLiteral("está vacío");
    case Cut:
      return QStringLiteral("está cortado");
    case Implausible:
      return QStringLiteral("tiene valores que Vendal nunca escribe");
    case None:
      break;
  }
  return {};
}

}  // namespace DataFileCheck
