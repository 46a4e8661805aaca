#pragma once
#include <cstdint>

#include "core/PluRecord.h"

// Record 1 of Plu.dbe and of Papelera.dbe, in the PluRecord layout. Four fields carry
// meaning: Margen the file format version, Stock the next free record number,
// FechaPrecio the last upgrade or compaction, FechaStock the file time of Codebar.dbp
// when the code index was last written. The rest holds whatever the last writer left.
namespace PluHeader {

// The format this program reads and writes, compared as a Single.
constexpr float kVersion = 3.4f;
constexpr float kVersion33 = 3.3f;
// The index stamp of a file whose Codebar.dbp no longer holds its codes: no index file has
// that time, so the next load on a master rebuilds the index from the file.
constexpr double kNoIndexStamp = 0;

// The header of a new article file: version 3.4, next free record 2, all else zero.
PluRecord NewArticleFile();
// The header of a new recycle bin: next free record 2, every other byte zero.
PluRecord NewRecycleBin();

// The next free record as a record number (halves to even); error 6 past 32767.
int16_t NextFree(const PluRecord& header);

}  // namespace PluHeader
