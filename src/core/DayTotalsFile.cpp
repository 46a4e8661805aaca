/*
 * Moves the day's totals between the record files and the copies of them in M1. Reading replaces
 * the copy and saving writes it whole, so a change made in memory reaches the disk only through a
 * save, and a reload before that discards it. The comparison and the added scale line work on
 * record bytes and leave M1 alone.
 */
#include "core/DayTotalsFile.h"

#include "core/DiarioRecord.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/StoredCount.h"

namespace DayTotalsFile {

void Reload() { M1.DiarioRec = DiarioRecord::FromBytes(OpenFiles::Get(kDiarioFile).Get(1)); }

void Save() { OpenFiles::Get(kDiarioFile).Put(1, M1.DiarioRec.ToBytes()); }

bool Holds(const QByteArray& record) {
  if (!OpenFiles::IsOpen(kDiarioFile)) return false;
  const DiarioRecord expected = DiarioRecord::FromBytes(record);
  DiarioRecord found = DiarioRecord::FromBytes(OpenFiles::Get(kDiarioFile).Get(1));
  // Made equal first, so a different receipt number cannot make the comparison fail.
  found.NumeroComprobante = expected.NumeroComprobante;
  return found.ToBytes() == expected.ToBytes();
}

bool RaiseReceiptNumber(int32_t number) {
  // An equal number changes nothing either: with 120 held, 120 gives false and 121 is taken, in
  // memory only.
  if (number <= M1.DiarioRec.NumeroComprobante) return false;
  M1.DiarioRec.NumeroComprobante = number;
  return true;
}

QByteArray ScaleLineAdded(const QByteArray& record, Vb::Currency amount) {
  Personal2Record employee = Personal2Record::FromBytes(record);
  // The record keeps single precision; the sum is made exact before it is stored.
  const Vb::Currency sum = Vb::Currency::fromDouble(static_cast<double>(employee.Importe)) + amount;
  employee.Importe = static_cast<float>(sum.toDouble());
  StoredCount::Add(employee.Items, 1);
  return employee.ToBytes();
}

const Personal2Record& ReadScaleEmployee(int employee) {
  M1.Personal2Rec = Personal2Record::FromBytes(OpenFiles::Get(kPersonal2File).Get(employee + 1));
  // The reference is to the shared record, so the next read or the zeroing changes what the caller
  // sees.
  return M1.Personal2Rec;
}

void ZeroScaleEmployees() {
  RecordFile& file = OpenFiles::Get(kPersonal2File);
  M1.Personal2Rec = Personal2Record{};
  for (int employee = 0; employee < kScaleEmployees; ++employee) file.Put(employee + 1, M1.Personal2Rec.ToBytes());
}

}  // namespace DayTotalsFile
