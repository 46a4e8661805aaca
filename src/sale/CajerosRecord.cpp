/*
 * Converts the cashiers' record between its fixed byte image and arrays indexed by slot: names
 * from byte 0, passwords from 2000, commissions from 4000, and the reserved tail kept as raw
 * bytes.
 */
#include "sale/CajerosRecord.h"

#include "core/RecordCodec.h"
#include "core/VbFormat.h"

namespace {

constexpr int kClaveOffset = 2000;
constexpr int kComisionOffset = 4000;

// Bytes never written read as blanks, so that an unused slot is a free one.
QString textAt(const RecordBuffer& record, int offset) {
  return record.Text(offset, CajerosRecord::kNameLength).replace(QChar(0), QLatin1Char(' '));
}

}  // namespace

CajerosRecord CajerosRecord::FromBytes(const QByteArray& bytes) {
  // Pads a short image with zero bytes and cuts a long one, so the offsets below stay inside the
  // record.
  const RecordBuffer record(bytes.leftJustified(kLength, '\0', true));
  CajerosRecord cajeros;
  for (int slot = 0; slot < kSlots; ++slot) {
    // Slot 3, for example, has its name at 60, its password at 2060 and its commission at 4012.
    cajeros.CajeroNombre[slot] = textAt(record, slot * kNameLength);
    cajeros.CajeroClave[slot] = textAt(record, kClaveOffset + slot * kNameLength);
    cajeros.CajeroComision[slot] = record.Single(kComisionOffset + slot * 4);
  }
  cajeros.Reservado = record.bytes().mid(kReservedOffset);
  return cajeros;
}

QByteArray CajerosRecord::ToBytes() const {
  RecordBuffer record(kLength);
  for (int slot = 0; slot < kSlots; ++slot) {
    record.SetText(slot * kNameLength, kNameLength, CajeroNombre[slot]);
    record.SetText(kClaveOffset + slot * kNameLength, kNameLength, CajeroClave[slot]);
    record.SetSingle(kComisionOffset + slot * 4, CajeroComision[slot]);
  }
  QByteArray bytes = record.bytes();
  // Exactly 1000 bytes replace 1000, so the record keeps its length; an empty Reservado writes
  // zeros.
  bytes.replace(kReservedOffset, kLength - kReservedOffset,
                Reservado.leftJustified(kLength - kReservedOffset, '\0', true));
  return bytes;
}

// Only the name decides: a slot of blanks with a password left in it still counts as free.
bool CajerosRecord::IsFree(int slot) const { return Vb::Trim(CajeroNombre[slot]).isEmpty(); }
