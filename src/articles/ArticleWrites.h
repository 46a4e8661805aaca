#pragma once
#include <QString>
#include <cstdint>
#include <functional>

#include "core/PluRecord.h"

// The writes of the article editors, each reported where it fails.
namespace ArticleWrites {

// Shows the failure as the description followed by `place`, and notes it in AppVendal.log.
// False when `write` failed.
bool Reported(const QString& place, const std::function<void()>& write);

// Appends `rec` to Plu.dbe: the record at the header's next free record, its entry at the
// end of the code index, Codebar.dbp rewritten, the header's next free record raised by 1
// and stamped with Codebar.dbp's time. Returns the record written, or 0 when nothing was
// written (a full file or a failed write, reported at `place`). Once the record is in the
// file the index keeps its entry and the header is raised even when Codebar.dbp cannot
// be written (the header's stamp then differs from it, so the next load rebuilds it from
// the article file); a header that cannot be raised takes the entry back out, so that
// the index and the file never disagree. Leaves the header in M1.PluRec.
int16_t Append(const PluRecord& rec, const QString& place);

}  // namespace ArticleWrites
