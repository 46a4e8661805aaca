#pragma once
#include <QString>
#include <QStringList>

#include "core/VbFormat.h"

// The two running lists the daily close keeps in the data folder, one line per close:
// the day's sales on consignment and the day's container deposits. A line's amount is its
// text from the 16th character on.
namespace CommissionList {

// "Vtas. en Comisión.dbe" for the consignment sales, "Señas por Envases.dbe" otherwise.
QString FileName(bool consignment);
// "Ventas en Comisión" or "Señas por Envases".
QString Caption(bool consignment);

// The lines of the list in the data folder; none when no close has written it yet.
QStringList Read(bool consignment);
// Replaces the list with `lines`, each ended by CR LF, through a temporary file, so that
// a failed write keeps the old list whole.
void Rewrite(bool consignment, const QStringList& lines);

// The number the line holds from its 16th character (leading blanks skipped), 0 when none.
Vb::Currency LineAmount(const QString& line);

}  // namespace CommissionList
