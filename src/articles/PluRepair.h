#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

#include "core/PluRecord.h"

// The two ways back from a damaged article file: its header repaired in place, or the
// whole file rebuilt from a backup copy.
namespace PluRepair {

// `header` (the damaged one, or whatever article the buffer holds) with the format version
// 3.4 and, as next free record, the whole records the file of `fileLength` bytes holds plus
// one: floor(length / 289) + 1; but when the file's own record 1, `onFile`, is a sound 3.4
// header, no more than it counts, so that articles written past it by an operation that
// never finished do not come back.
PluRecord RepairedHeader(PluRecord header, const QByteArray& onFile, qint64 fileLength);

// The backup's records 1 to N - 1, N being the next free record its header names (records
// past the backup's end are not invented). None when the backup has no whole header.
std::optional<QByteArray> RestoredFile(const QByteArray& backup);

// The length of the article file the repair acts on: the one open as file number 1.
qint64 ArticleFileLength();
// Record 1 of the article file (file number 1) rewritten from `header` by RepairedHeader;
// the file is then closed. Codebar.dbp is deleted first, so that the next start rebuilds it.
void RepairInPlace(const PluRecord& header);

// The backup copy of the article file behind choice `choice`: 1 the hourly copy, 2 to 8
// the weekday copies of `today` and of the six days before, in that order.
QString BackupCopy(int choice, const QDate& today);
// Plu.dbe rebuilt from the backup copy `backup` (RestoredFile): deletes Codebar.dbp, so
// that the next start rebuilds it, replaces Plu.dbe whole and closes file number 1.
// False, with nothing touched, when the backup cannot be read or holds no header; false,
// with Plu.dbe as it was, when it cannot be replaced.
bool RestoreFrom(const QString& backup);

}  // namespace PluRepair
