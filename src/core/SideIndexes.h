#pragma once
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

#include "core/VbFormat.h"

// Three texts in the record order of Plu.dbe that let the catalogue search in memory:
// LongNameIndex (LongNameString.dbp, 30 characters a record), AliasIndex
// (AliasString.dbp, 14) and ProvCodeIndex (ProvCodeString.dbp, 4). Each is built from
// the article file (file number 1) into M1 and its file in the data folder, as one line
// with no line end; an empty text means not built. Builds read the records into their
// own record, leaving M1.PluRec as it was, and let their failures reach the caller, with
// the index then empty.
namespace MODULE1 {

constexpr int kLongNameWidth = 30;
constexpr int kAliasWidth = 14;
constexpr int kProvCodeWidth = 4;

// The entries of one record: blanks (or "000,") stand for a deleted or slave code record.
QString AliasEntry(Vb::Currency alias);      // right-aligned in 13 blanks, then ","
QString ProvCodeEntry(Vb::Currency code);    // digits 8 to 10 of a 10- to 13-digit code, then ","

// Builds LongNameIndex, pumping events after every record, then plays sound 14.
void Build_LongNameIndex();
void Build_AliasIndex();
void Build_ProvCodeIndex();

// The records, in file order, whose entry in `index` (entries `width` characters wide)
// contains `text`, letters compared without regard to case (an accented letter stays
// apart from its plain one); a match running over from one entry into the next counts
// for neither.
QList<int16_t> SearchIndex(const QString& index, int width, const QString& text);
// The records a search found (ascending, as SearchIndex gives them) read from the article
// file a block at a time, each handed over as its whole record image: a search that finds
// every article reads the file in a few reads, one that finds a few reads only their blocks.
void EachFoundRecord(const QList<int16_t>& records, const std::function<void(const char* image)>& visit);

}  // namespace MODULE1
