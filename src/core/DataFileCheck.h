#pragma once
#include <QByteArray>
#include <QString>

// Whether a data file can be one the till wrote: its size against its record length,
// and values no till writes (amounts beyond any day of any shop, negative counters,
// receipt numbers out of range, header fields out of range, control bytes in names).
// Each check accepts every shape a till leaves: a new installation's file, a file after
// sales, after the daily close and after the upgrade of an older article file.
namespace DataFileCheck {

enum class Damage { None, Empty, Cut, Implausible };

// Diario.dbe: its one 1908-byte record, whole.
Damage OfDayTotals(const QByteArray& file);
// Dpt.dbe: 30 department records of 52 bytes (a longer file of whole records passes).
Damage OfDepartments(const QByteArray& file);
// Plu.dbe, of `size` bytes, whose first bytes are `header` (a record's length or
// less): the header's version and next free record against the file's size. A file
// shorter than the records its header counts is cut; bytes past them are no damage. A
// header of another real version (a newer program's, an older file's) passes: the
// version check of the start-up deals with it.
Damage OfArticleFile(qint64 size, const QByteArray& header);
// The bytes of the records a sound article-file header (3.4 or 3.3) counts, itself
// included; -1 for any other header.
qint64 CountedLength(const QByteArray& header);

// The damage in the words the user reads after the file's name: "está vacío".
QString Described(Damage damage);

}  // namespace DataFileCheck
