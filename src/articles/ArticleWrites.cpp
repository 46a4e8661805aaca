#include "articles/ArticleWrites.h"

#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluHeader.h"
#include "core/VbError.h"
#include "platform/Prompt.h"

namespace ArticleWrites {
namespace {

// The header raised with a stamp that matches no index file, so that the next load
// rebuilds Codebar.dbp from the article file.
void raiseHeaderUnstamped() {
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  M1.PluRec = PluRecord::FromBytes(plu.Get(1));
  M1.PluRec.Stock += 1;
  M1.PluRec.FechaStock = PluHeader::kNoIndexStamp;
  plu.Put(1, M1.PluRec.ToBytes());
}

}  // namespace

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
  try {
    MODULE1::FinishPluAppend();
  } catch (const VbError&) {
    // Codebar.dbp's time cannot be read (it failed just before); a header that cannot be
    // written at all gives the record's place back to the next append.
    if (!Reported(place, raiseHeaderUnstamped)) {
      MODULE1::SetCodeIndex(indexBefore);
      ResumeNext([] { MODULE1::SaveCodeIndex(); });
      return 0;
    }
  }
  return record;
}

}  // namespace ArticleWrites
