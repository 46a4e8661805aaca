#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <cstdint>

#include "core/PluRecord.h"

// The writes of one change to the article file (file number 1) and its code index, made
// so that a failure part way leaves neither a half-changed article nor a code index that
// disagrees with the file: every record is read before it is written over, the index
// kept as it was, and RollBack() puts both back, newest write first.
class ArticleRewrite {
 public:
  ArticleRewrite();

  // Writes `rec` over record `recordNumber` (2 and up, or the header 1).
  void Put(int16_t recordNumber, const PluRecord& rec);
  // Replaces the code of the record's entry in M1.CodeIndex (Codebar.dbp follows at
  // SaveIndex).
  void SetEntry(int16_t recordNumber, Vb::Currency code);
  // Adds the entry of a new article's code at the end of M1.CodeIndex.
  void AppendEntry(Vb::Currency code);
  // Writes M1.CodeIndex over Codebar.dbp.
  void SaveIndex();
  // Puts back every record written and the index as it was, in memory and on disk.
  // Failures of the put-back itself are logged, never raised.
  void RollBack();

 private:
  QList<QPair<int16_t, QByteArray>> before_;
  QString indexBefore_;
  bool indexChanged_ = false;
};
