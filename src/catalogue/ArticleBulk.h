#pragma once
#include <QStringList>
#include <cstdint>
#include <functional>

#include "core/VbFormat.h"

// Catalogue operations over many article records of Plu.dbe (file number 1) at once.
// Each record is written back in place; the marks and the sold units of every record
// reach the file together (BulkWrite), all or none. Failures reach the caller.
namespace ArticleBulk {

// Reads the article of a catalogue line into M1.PluRec and returns its record number: a
// slave code line ("@@@") through its own entry of the code index (the slave record
// itself), any other line through Get_Plu (a slave code leads to its master). 0 when the
// code index no longer holds the line's code; PluRec then says nothing of the line.
int16_t ReadLineRecord(const QString& line);

// Every record from 2 to the last whose price group is `group` takes the mark `marked`;
// after each write `visit` runs with that record in M1.PluRec.
void MarkGroup(Vb::Currency group, bool marked, const std::function<void()>& visit = {});

// Units sold back to 0, counted from `now`, in every record from 2 to the last (deleted
// and slave code records too).
void ResetSoldUnits(double now);

// The price-changed mark cleared in every record from 2 to the last of print format
// `format`, or in every record (deleted and slave code records too) when `format` is
// negative. Only the records whose mark changes are written, so that what another station
// changed meanwhile in the others is kept.
void ClearPriceMarks(int16_t format);

// Deletes the articles of `lines`: each goes to the recycle bin, then becomes "^^^", code
// -1, its short description the first 20 characters of the long one, the long description
// "Artículo eliminado", created `now`; its master code stays. The article file and the bin
// change together, all or none. A line whose code is no longer in the code index, or
// whose record is already deleted, is passed over. The code index is left to the caller's
// reload of the lists.
void DeleteLines(const QStringList& lines, double now);

}  // namespace ArticleBulk
