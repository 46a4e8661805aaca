#include "articles/ArticleWrites.h"

#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/VbError.h"
#include "platform/Prompt.h"

namespace ArticleWrites {

bool Reported(const QString& place, const std::function<void()>& write) {
  try {
    write();
    return true;
  } catch (const VbError& e) {
    ResumeNext([&] { MODULE1::WriteAppLog(e.number(), place); });
    Prompt::MsgBox(e.message(place), vbCritical);
    return false;
  }
}

int16_t Append(const PluRecord& rec, const QString& place) {
  int16_t record = 0;
  M1.PluRec = rec;
  if (!Reported(place, [&] { record = MODULE1::AppendPlu(); })) {
    // AppendPlu adds the entry only after the record is in the file; a failure of the
    // index file itself comes after both.
    if (MODULE1::FindCodeEntry(MODULE1::CodeIndexEntry(rec.Codigo)) < 0) return 0;
    record = MODULE1::PluCount();
  }
  const QString indexBefore = M1.CodeIndex.left(M1.CodeIndex.size() - MODULE1::kCodeEntryWidth);
  if (!Reported(place, [] { MODULE1::FinishPluAppend(); })) {
    MODULE1::SetCodeIndex(indexBefore);
    ResumeNext([] { MODULE1::SaveCodeIndex(); });
    return 0;
  }
  return record;
}

}  // namespace ArticleWrites
