/*
 * Undo log for changes to the article file and its code index. The constructor copies the index,
 * Put collects the old bytes, and RollBack replays them, so the object must be created before the
 * first index change.
 */
#include "articles/ArticleRewrite.h"

#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"

ArticleRewrite::ArticleRewrite() : indexBefore_(M1.CodeIndex) {}

void ArticleRewrite::Put(int16_t recordNumber, const PluRecord& rec) {
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  before_.append({recordNumber, plu.Get(recordNumber)});
  plu.Put(recordNumber, rec.ToBytes());
}

void ArticleRewrite::SetEntry(int16_t recordNumber, Vb::Currency code) {
  // Set before the call, so that a change failing half way is undone too.
  indexChanged_ = true;
  MODULE1::SetCodeIndexEntry(recordNumber, code);
}

void ArticleRewrite::AppendEntry(Vb::Currency code) {
  indexChanged_ = true;
  MODULE1::AppendCodeIndexEntry(code);
}

void ArticleRewrite::SaveIndex() {
  indexChanged_ = true;
  MODULE1::SaveCodeIndex();
}

void ArticleRewrite::RollBack() {
  // Going backwards, a record written twice ends with its oldest bytes.
  for (auto it = before_.crbegin(); it != before_.crend(); ++it) {
    const auto& [recordNumber, bytes] = *it;
    if (!ResumeNext([&] { OpenFiles::Get(MODULE1::kPluFile).Put(recordNumber, bytes); }))
      MODULE1::WriteAppLog(57, QStringLiteral("ArticleRewrite.RollBack"));
  }
  before_.clear();
  if (!indexChanged_) return;
  MODULE1::SetCodeIndex(indexBefore_);
  ResumeNext([] { MODULE1::SaveCodeIndex(); });
  indexChanged_ = false;
}
