#pragma once
#include <QList>
#include <QString>

// The daily account-movement logs of this station, "Copias de Seguridad\Movimientos en
// Cta.Cte" under the data folder, one "yyyy-MM-dd.txt" per day, and their export into
// one file.
namespace MovementLog {

struct Day {
  QString File;  // the file's local path
  QString Line;  // two blanks and the day's text, as the viewer lists it
};

// The days of the log folder, oldest first; files not named by a date are skipped.
QList<Day> Days();

// The export, "Mov.Cta.Cte.txt" in the data folder (a platform path).
QString ExportPath();
// Writes the lines of `files`, in that order, into the export, replacing it. False when
// the export cannot be written; a day that cannot be read adds nothing.
bool Export(const QList<QString>& files);

}  // namespace MovementLog
