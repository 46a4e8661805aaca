#include "core/DayTotalsFile.h"

#include "core/DiarioRecord.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"

namespace DayTotalsFile {

void Reload() { M1.DiarioRec = DiarioRecord::FromBytes(OpenFiles::Get(kDiarioFile).Get(1)); }

void Save() { OpenFiles::Get(kDiarioFile).Put(1, M1.DiarioRec.ToBytes()); }

void AddScaleLine(int employee, Vb::Currency amount) {
  RecordFile& file = OpenFiles::Get(kPersonal2File);
  M1.Personal2Rec = Personal2Record::FromBytes(file.Get(employee + 1));
  // The record keeps single precision; the sum is made exact before it is stored.
  const Vb::Currency sum = Vb::Currency::fromDouble(static_cast<double>(M1.Personal2Rec.Importe)) + amount;
  M1.Personal2Rec.Importe = static_cast<float>(sum.toDouble());
  DiarioRecord::Count(M1.Personal2Rec.Items);
  file.Put(employee + 1, M1.Personal2Rec.ToBytes());
}

const Personal2Record& ReadScaleEmployee(int employee) {
  M1.Personal2Rec = Personal2Record::FromBytes(OpenFiles::Get(kPersonal2File).Get(employee + 1));
  return M1.Personal2Rec;
}

void ZeroScaleEmployees() {
  RecordFile& file = OpenFiles::Get(kPersonal2File);
  M1.Personal2Rec = Personal2Record{};
  for (int employee = 0; employee < kScaleEmployees; ++employee) file.Put(employee + 1, M1.Personal2Rec.ToBytes());
}

}  // namespace DayTotalsFile
