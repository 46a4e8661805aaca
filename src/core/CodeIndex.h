#pragma once
#include <QString>
#include <cstdint>

#include "core/VbFormat.h"

// The code index: one 14-character entry per record of Plu.dbe from record 2 on, the
// code right-aligned with zeros in 13 characters and ",". The entry at character
// position p (from 1) belongs to record 2 + (p - 1) / 14. In memory it is
// M1.CodeIndex; on disk Codebar.dbp, in the data folder of a master or stand-alone
// station and in the master's folder on a slave.
namespace MODULE1 {

constexpr int kCodeEntryWidth = 14;

// "0000000012345," for 12345; "00000000000-1," for a deleted record. A text longer than
// 13 characters keeps its last 13.
QString CodeIndexEntry(const QString& code);
QString CodeIndexEntry(Vb::Currency code);
// The code as whole-number text: "12345", "-1".
QString CodeText(Vb::Currency code);

// The record of the entry at 1-based character position `position` of an index whose
// entries are `width` characters wide. Error 6 past 32767.
int16_t IndexRecord(qsizetype position, int width);

// Codebar.dbp where this station reads it: DataPath on a master, MasterPath on a slave.
QString CodeIndexPath();
// Codebar.dbp's last-modified time, to the second, as a date.
double CodeIndexFileTime();

// Loads Codebar.dbp into CodeIndex, or rebuilds it from the article file (file number 1)
// when forced on a master, when the network is down, when the file is missing or when its
// time differs from the header's stamp on a master. A rebuild writes the whole index
// under a temporary name and renames it over Codebar.dbp, so a rebuild that fails keeps
// the previous index on disk and in memory. A forced rebuild passes its failure on; one
// started by the load is retried once and then reported. Leaves the header in PluRec.
void Load_CodeIndex(bool forced);

// The 0-based position in CodeIndex of the first entry equal to `entry` (a whole entry
// from CodeIndexEntry), -1 when there is none: what a search of the text from its start
// for a match at an entry boundary answers, from a hash of code to entry kept beside it.
qsizetype FindCodeEntry(const QString& entry);
// The same for the entry of `code`, made without a text of its own for a whole code (an
// import looks up thousands).
qsizetype FindCodeEntry(Vb::Currency code);
// Every change of CodeIndex goes through these, which keep that hash in step (a change
// made otherwise is noticed, and the hash built again, at the next look-up).
// The whole index replaced: a load, a rebuild, a reload from another station.
void SetCodeIndex(const QString& index);
// The entry of a new article's code added at the end.
void AppendCodeIndexEntry(Vb::Currency code);
// Replaces the code of record `recordNumber`'s entry; the "," stays. Error 5 when the
// index has no such entry.
void SetCodeIndexEntry(int16_t recordNumber, Vb::Currency code);
// Writes CodeIndexFileBytes() over Codebar.dbp (CodeIndexPath); while an operation holds
// the article file (BulkWrite), with its records.
void SaveCodeIndex();
// The article file's header takes Codebar.dbp's time as its index stamp (FechaStock).
void StampCodeIndexTime();
// The article file's header takes the stamp no index file has (PluHeader::kNoIndexStamp),
// so that the next load on a master rebuilds Codebar.dbp from the file.
void UnstampCodeIndex();
// The bytes of the header's stamp field (PluImage::IndexStampOffset) holding `stamp`: for
// a write of that field alone.
QByteArray IndexStampBytes(double stamp);
// DataPath's Codebar.dbp removed, before the article file is replaced whole: a process end
// in between leaves the old file without an index, which the next start rebuilds from it,
// never the new file with the old file's index.
void DropCodeIndexFile();
// CodeIndex followed by CR LF, as Codebar.dbp holds it.
QByteArray CodeIndexFileBytes();

}  // namespace MODULE1
