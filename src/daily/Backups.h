#pragma once
#include <QDateTime>
#include <QString>

// The backup folder tree under BackupPath: one folder per weekday ("Domingo" .. "Sábado"),
// "Hora anterior" for the hourly copy of the article file and "Copia Manual", each with
// a one-line Fecha.inf telling when its copy was made.
namespace Backups {

// "Jueves 07-Mar-2024 14:05": the weekday, the date as DateText gives it, the time.
QString FechaInfLine(const QDateTime& moment);
// Writes `folder` (a platform path ending in "\") + "Fecha.inf" for the present moment:
// the one line and CR LF. Failures are VbErrors for the caller.
void WriteFechaInf(const QString& folder);

// The weekday copy's folder of the day `daysBack` days before today: BackupPath +
// the weekday's name + "\".
QString WeekdayFolder(int daysBack);
// The hourly copy's folder: BackupPath + "Hora anterior\".
QString HourlyFolder();
// The copy of the article file into the hourly folder, with its Fecha.inf; a failed
// copy of the file is passed over.
void CopyArticleFileHourly();

}  // namespace Backups
