/*
 * Finds the dated log files and joins the chosen ones into a single text. Days supplies local
 * paths that Export can open directly, while ExportPath stays a platform path that Export
 * translates itself.
 */
#include "customers/MovementLog.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "core/DateText.h"
#include "core/Module1State.h"
#include "platform/PathMapper.h"

using namespace Qt::StringLiterals;

namespace MovementLog {

QList<Day> Days() {
  const QDir folder(PathMapper::ToLocal(M1.DataPath + u"Copias de Seguridad\\Movimientos en Cta.Cte"_s));
  QList<Day> days;
  for (const QString& name : folder.entryList({u"*.txt"_s}, QDir::Files, QDir::Name)) {
    const QDate date = QDate::fromString(name.left(10), u"yyyy-MM-dd"_s);
    // Ten characters of date and the four of ".txt" make 14; a date followed by "b.txt" makes 15
    // and is left out.
    if (!date.isValid() || name.size() != 14) continue;
    days.append({folder.filePath(name), u"  "_s + MODULE1::DayDateText(date)});
  }
  return days;
}

QString ExportPath() { return M1.DataPath + u"Mov.Cta.Cte.txt"_s; }

bool Export(const QList<QString>& files) {
  QSaveFile output(PathMapper::ToLocal(ExportPath()));
  if (!output.open(QIODevice::WriteOnly)) return false;
  for (const QString& path : files) {
    QFile day(path);
    if (!day.open(QIODevice::ReadOnly)) continue;
    const QByteArray lines = day.readAll();
    output.write(lines);
    if (!lines.isEmpty() && !lines.endsWith('\n')) output.write("\r\n");  // the next day starts a line
  }
  // QSaveFile puts the new file in place only at commit, so a failure leaves the previous export
  // as it was.
  return output.commit();
}

}  // namespace MovementLog
