#pragma once
#include <QString>
#include <cstdint>

#include "core/PluRecord.h"
#include "core/RecordFile.h"

// The recycle bin Papelera.dbe (always in this station's data folder: 289-byte records,
// record 1 a header whose Stock is the next free record) and the deletion of orphan
// slave codes.
namespace MODULE1 {

// The bin opened once for the copies of one operation (a whole category deleted).
class RecycleBinWriter {
 public:
  RecycleBinWriter();
  // Appends `record`, its FechaBaja set to now, and counts it in the header at once.
  void Add(PluRecord& record);
  // The bin's file, for an operation that holds its writes (BulkWrite::Holds).
  RecordFile& File() { return bin_; }

 private:
  RecordFile bin_;
  PluRecord header_;
};

// The bin's platform path, in this station's data folder.
QString RecycleBinPath();

// Appends `record`, its FechaBaja set to now (the caller sees it), at the bin's next free
// record, creating the bin when missing. Failures reach the caller.
void ToRecycleBin(PluRecord& record);

// The marks of a deleted article: guide "^^^", code -1, no master, the first 20
// characters of the long description as short description, "Artículo eliminado." as
// long description, and the deletion time in FechaCreacion.
void MarkDeleted(PluRecord& record);

// M1.PluRec holds a slave code record, read from `recordNumber`, whose master is gone.
// Asks whether to delete it now; on yes marks it deleted, rewrites it at `recordNumber`,
// clears its code index entry, rewrites Codebar.dbp and sends "ReloadCB" and "BlinkLed".
// True when deleted. Failures reach the caller.
bool Delete_OrphanPlu(int16_t recordNumber);

}  // namespace MODULE1
