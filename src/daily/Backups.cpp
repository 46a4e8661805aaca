/*
 * Builds the paths of the backup folders under M1.BackupPath and dates a copy with a Fecha.inf
 * beside it; the hourly copy first makes its folder, then copies Plu.dbe into it and writes the
 * date last.
 */
#include "daily/Backups.h"

#include <QDir>

#include "core/CalendarNames.h"
#include "core/DataFiles.h"
#include "core/DateText.h"
#include "core/Module1State.h"
#include "core/TextFile.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"

namespace Backups {

QString FechaInfLine(const QDateTime& moment) {
  return CalendarNames::WeekdayName(Vb::Weekday(moment.date())) + QLatin1Char(' ') + MODULE1::DateText(moment) +
         Vb::Format(moment, QStringLiteral(" hh:mm"));
}

void WriteFechaInf(const QString& folder) {
  TextFile::TextWriter file(folder + QStringLiteral("Fecha.inf"), TextFile::TextWriter::Output);
  file.Print(FechaInfLine(Clock::Now()));
}

// The weekday names repeat, so daysBack 0 and 7 give the same folder, and a weekday's copy stands
// until that weekday comes round again.
QString WeekdayFolder(int daysBack) {
  return M1.BackupPath + CalendarNames::WeekdayName(Vb::Weekday(Clock::Today().addDays(-daysBack))) + u'\\';
}

QString HourlyFolder() { return M1.BackupPath + QStringLiteral("Hora anterior\\"); }

void CopyArticleFileHourly() {
  QDir().mkpath(PathMapper::ToLocal(HourlyFolder()));
  MODULE1::CopyFileTo(M1.DataPath + QStringLiteral("Plu.dbe"), HourlyFolder() + QStringLiteral("Plu.dbe"));
  WriteFechaInf(HourlyFolder());
}

}  // namespace Backups
