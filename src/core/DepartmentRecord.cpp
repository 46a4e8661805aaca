/*
 * Converts a department between its fields and its 52 bytes on file, and guards the numbering of
 * the table in memory. Writing and reading use the same offsets, so a change to the layout must be
 * made in both.
 */
#include "core/DepartmentRecord.h"

#include "core/RecordCodec.h"
#include "core/VbError.h"

namespace {
// Each offset is the one before plus that field's size: the text at 4 takes 20 bytes, so the next
// field starts at 24.
enum Offset { kPreset = 0, kDescripcion = 4, kNegativo = 24, kHalo = 26, kIva = 30, kReservado = 32 };
}  // namespace

QByteArray DepartmentRecord::ToBytes() const {
  RecordBuffer r(kLength);
  r.SetSingle(kPreset, Preset);
  r.SetText(kDescripcion, 20, Descripcion);
  r.SetBoolean(kNegativo, Negativo);
  r.SetSingle(kHalo, Halo);
  r.SetInteger(kIva, Iva);
  r.SetText(kReservado, 20, Reservado);
  return r.bytes();
}

DepartmentRecord DepartmentRecord::FromBytes(const QByteArray& bytes) {
  // Short input is filled with zero bytes and longer input is cut, so every offset below exists.
  const RecordBuffer r(bytes.leftJustified(kLength, '\0', true));
  DepartmentRecord d;
  d.Preset = r.Single(kPreset);
  d.Descripcion = r.Text(kDescripcion, 20);
  d.Negativo = r.Boolean(kNegativo);
  d.Halo = r.Single(kHalo);
  d.Iva = r.Integer(kIva);
  d.Reservado = r.Text(kReservado, 20);
  return d;
}

DepartmentRecord& DepartmentTable::operator[](int number) {
  if (number < 1 || number > kCount) RaiseError(9);
  return items_[number - 1];
}

const DepartmentRecord& DepartmentTable::operator[](int number) const {
  if (number < 1 || number > kCount) RaiseError(9);
  return items_[number - 1];
}
