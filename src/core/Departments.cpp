/*
 * Fills the department table in M1 from its file, and writes the file of a new installation when
 * there is none. Loading checks for damage first, then creates what is missing, then reads; this
 * order lets a fresh file take the place of a damaged one before anything is read.
 */
#include "core/Departments.h"

#include <QFileInfo>

#include "core/DamagedFiles.h"
#include "core/DataFiles.h"
#include "core/DepartmentRecord.h"
#include "core/Module1State.h"
#include "core/RecordFile.h"
#include "platform/PathMapper.h"

namespace MODULE1 {
namespace {

DepartmentRecord newDepartment(int number) {
  DepartmentRecord d;
  switch (number) {
    case 1:
      d.Descripcion = QStringLiteral("Descripción Libre");
      break;
    case 25:
      d.Descripcion = QStringLiteral("Descuentos por Art.");
      d.Negativo = true;
      break;
    case 26:
      d.Descripcion = QStringLiteral("Descuentos al Total");
      d.Negativo = true;
      break;
    default:
      // Numbers 27 to 30 also arrive here and keep the blank description.
      if (number <= 24) d.Descripcion = QStringLiteral("Departamento %1").arg(number);
  }
  return d;
}

}  // namespace

void CreateDptFileIfMissing(const QString& platformPath) {
  const QFileInfo info(PathMapper::ToLocal(platformPath));
  // A file of zero length counts as missing; one that holds any bytes is left untouched.
  if (info.exists() && info.size() > 0) return;
  RecordFile file(platformPath, DepartmentRecord::kLength);
  for (int n = 1; n <= DepartmentTable::kCount; ++n) file.Put(n, newDepartment(n).ToBytes());
}

void Load_Dpts() {
  constexpr int16_t kDptFile = 12;
  const QString path = DataFile(kDptFile);
  DamagedFiles::CheckBeforeOpening(DamagedFiles::Departments(), path, !FromMaster(kDptFile));
  CreateDptFileIfMissing(path);  // also in place of a damaged file kept aside
  RecordFile file(path, DepartmentRecord::kLength);
  // The loop starts at 1 because both the file's records and the table count from 1.
  for (int n = 1; n <= DepartmentTable::kCount; ++n) M1.Dptos[n] = DepartmentRecord::FromBytes(file.Get(n));
}

}  // namespace MODULE1
