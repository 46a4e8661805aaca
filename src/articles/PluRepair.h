#pragma once
#include <QByteArray>
#include <optional>

#include "core/PluRecord.h"

// The two ways back from a damaged article file: its header repaired in place, or the
// whole file rebuilt from a backup copy.
namespace PluRepair {

// The damaged header with the format version 3.4 and, as next free record, the whole
// records the file holds plus one: floor(length / 289) + 1.
PluRecord RepairedHeader(PluRecord header, qint64 fileLength);

// The backup's records 1 to N - 1, N being the next free record its header names (records
// past the backup's end are not invented). None when the backup has no whole header.
std::optional<QByteArray> RestoredFile(const QByteArray& backup);

}  // namespace PluRepair
