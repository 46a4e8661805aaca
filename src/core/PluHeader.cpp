/*
 * Builds the first record of new files; the article file's header is the recycle bin's plus the
 * version.
 */
#include "core/PluHeader.h"

namespace PluHeader {

PluRecord NewArticleFile() {
  PluRecord header = NewRecycleBin();
  header.Margen = kVersion;
  return header;
}

PluRecord NewRecycleBin() {
  PluRecord header = PluRecord::FromBytes(QByteArray());
  // Record 1 is the header itself.
  header.Stock = 2;
  return header;
}

int16_t NextFree(const PluRecord& header) { return Vb::CInt(header.Stock); }

}  // namespace PluHeader
