#pragma once
#include <QString>
#include <cstdint>
#include <functional>

#include "core/RecordFile.h"

struct PluRecord;

// Article access over Plu.dbe, open for the whole run as file number 1 (289-byte
// records; record 1 the header, articles from record 2 up to the next free record - 1).
// The record read or written is always M1.PluRec.
namespace MODULE1 {

constexpr int kPluFile = 1;

// A new installation: a missing or empty article file gets the header of a new file
// (version 3.4, next free record 2).
void CreatePluFileIfMissing(const QString& platformPath);
// Opens DataFile(0) as file number 1, giving a new installation its header first.
RecordFile& OpenPluFile();
// Cuts the article file `platformPath` back to the records its sound header counts: the
// articles an operation wrote past them before its header (a process end, a full disk),
// whole or cut part way, which no reader ever reaches. Only the station that owns the
// file, and only while no bulk journal claims them. True when bytes were cut.
bool CutUncountedArticles(const QString& platformPath);

// Reads the header into M1.PluRecAux and returns its next free record number.
// Error 6 when the header holds more than 32767.
int16_t PluCount();

// Finds `code` (blanks trimmed, last 13 characters; written back into `code`) through
// the code index and reads its record into M1.PluRec, with M1.UnitsPerCode 1. A slave
// code is followed to its master: the slave record is stamped with the present time and
// rewritten when `stampSlave` is set (the sale does so), PluRec ends holding the master
// and UnitsPerCode the slave's units per code. A chain of slave codes that comes back to
// a code already on it counts as not found, and so does a code whose entry leads to a
// record that holds another code (an index behind the file). False when the code (or a
// master) is not in the index; PluRec and UnitsPerCode then keep what the lookup last
// read. Failures are
// trapped: 52 and 75 start the network check, 91 is silent, others are shown.
// `recordRead`, when given, receives the number of the record PluRec now holds, which
// is where an in-place rewrite of it must go.
bool Get_Plu(QString& code, bool stampSlave, int16_t* recordRead = nullptr);

// Whether the code (blanks trimmed, last 13 characters) has an entry in the code index.
bool ExistPlu(const QString& code);

// A number, in the platform's general sense, whose text is 8 or 13 characters long.
bool IsEan(const QString& value);

// One pass over the articles, records 2 to the header's next free record - 1, read a
// block at a time; `change` returns true when it changed the record, which is then
// written back. M1.PluRec is not touched.
void EachPluRecord(const std::function<bool(PluRecord&, int16_t)>& change);
// The same pass over the record images (PluRecord::kLength bytes each), none decoded: for
// a scan that looks at a few fields of every record.
void EachPluImage(const std::function<void(const char* image, int16_t)>& visit);

// In-place rewrite: M1.PluRec written over `recordNumber`, the record the caller read.
void RewritePlu(int16_t recordNumber);

// Article append, first half: M1.PluRec written at the header's next free record, its
// entry appended to the code index and Codebar.dbp rewritten. Returns the record
// written. Error 6, with nothing written, when the file has reached the most records
// 16-bit record numbers can count.
int16_t AppendPlu();
// Article append, last step, after the caller's own steps: the header's next free
// record raised by 1 and its index stamp refreshed. PluRec then holds the header.
void FinishPluAppend();

}  // namespace MODULE1
