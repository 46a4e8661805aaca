/*
 * Tests a data file before it is opened and, when it is damaged, moves it away and settles what
 * takes its place. The functions that return a DataFile supply the name, the check and the
 * wording, and CheckBeforeOpening runs the same steps for each of them. It checks, sets the
 * damaged file aside and only then offers a backup copy, so neither a restored nor a new file
 * overwrites the damaged one. Another station's file is left untouched and ends the program.
 */
#include "core/DamagedFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <optional>

#include "core/CalendarNames.h"
#include "core/Database.h"
#include "core/DataFiles.h"
#include "core/DiarioRecord.h"
#include "core/Module1State.h"
#include "core/PluRecord.h"
#include "core/TextFile.h"
#include "core/VbDate.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"
#include "platform/Process.h"
#include "platform/Prompt.h"

using namespace Qt::StringLiterals;

namespace DamagedFiles {
namespace {

using DataFileCheck::Damage;

// A negative `most` reads the whole file. A file that does not open gives no bytes, which the day
// totals and department checks report as Empty.
QByteArray bytesOf(const QString& localPath, qint64 most = -1) {
  QFile file(localPath);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return most < 0 ? file.readAll() : file.read(most);
}

// A file that is missing, or that cannot be opened at all, is left to the open.
bool readable(const QString& localPath) {
  QFile file(localPath);
  return file.exists() && file.open(QIODevice::ReadOnly);
}

struct Copy {
  QString path;   // platform path
  QString taken;  // when it was taken, as its folder's Fecha.inf says
};

QString folderOf(const QString& folderName) { return M1.BackupPath + folderName + u'\\'; }

// The daily backup folders are named after weekdays: 0 gives today's, 1 yesterday's.
QString weekdayName(int daysAgo) { return CalendarNames::WeekdayName(Vb::Weekday(Clock::Today().addDays(-daysAgo))); }

QString takenText(const QString& folder, const QString& folderName) {
  try {
    const QString line = TextFile::ReadFirstLine(folder + u"Fecha.inf"_s);
    if (!line.isEmpty()) return u"del "_s + line;
  } catch (const VbError&) {
    // No Fecha.inf: the folder's name tells the user where the copy comes from.
  }
  return u"de la carpeta \""_s + folderName + u'"';
}

// The newest backup copy that passes the file's own check: the hourly one, today's,
// yesterday's. Today's was taken at the first start of the day, from the file as it was
// then, which may already be the damaged one.
std::optional<Copy> newestSoundCopy(const DataFile& file) {
  // The order is the preference: the first copy that passes wins, so the hourly folder, where the
  // file has one, comes before the two weekday folders.
  QList<QString> folderNames;
  if (file.hourlyCopy) folderNames << u"Hora anterior"_s;
  folderNames << weekdayName(0) << weekdayName(1);
  for (const QString& folderName : folderNames) {
    const QString folder = folderOf(folderName);
    const QString copy = folder + file.name;
    const QString local = PathMapper::ToLocal(copy);
    // Readability is tested apart from the check, so that a missing copy is passed over and the
    // next folder is tried.
    if (!readable(local) || file.check(local) != Damage::None) continue;
    return Copy{copy, takenText(folder, folderName)};
  }
  return std::nullopt;
}

QString opening(const DataFile& file, const QString& platformPath, Damage damage) {
  return u"El archivo "_s + file.name + u" ("_s + platformPath + u") "_s + DataFileCheck::Described(damage) +
         u": no se lo puede usar."_s;
}

// Does not return, which lets CheckBeforeOpening go on without a branch after each call.
[[noreturn]] void stop(const QString& text) {
  Prompt::MsgBox(text + u" Vendal se cerrará."_s, vbCritical);
  Process::End();
}

// Expects the damaged file to be out of the way already. No sound copy, a refusal and a failed
// copy all end in Fresh, and since CopyFileTo puts nothing at the destination unless it succeeds,
// the caller then finds no file there.
Outcome offerCopy(const DataFile& file, const QString& platformPath, const QString& told) {
  const auto copy = newestSoundCopy(file);
  if (!copy) {
    Prompt::MsgBox(told + u" No hay una copia de seguridad sana: "_s + file.freshStart + u'.', vbExclamation);
    return Outcome::Fresh;
  }
  QString question = told + u"\n\n¿Desea reponer la copia de seguridad "_s + copy->taken + u"?"_s;
  // The copy's path goes in as a local path, because aboutCopy may open the file to tell what it
  // holds, as the day totals do.
  if (file.aboutCopy) question += u' ' + file.aboutCopy(PathMapper::ToLocal(copy->path));
  question += u"\nSi responde No, "_s + file.freshStart + u'.';
  if (Prompt::MsgBox(question, vbYesNo | vbExclamation) != vbYes) return Outcome::Fresh;
  if (MODULE1::CopyFileTo(copy->path, platformPath)) return Outcome::Restored;
  Prompt::MsgBox(u"No se pudo reponer la copia de seguridad de "_s + file.name + u": "_s + file.freshStart + u'.',
                 vbExclamation);
  return Outcome::Fresh;
}

}  // namespace

DataFile DayTotals() {
  return {u"Diario.dbe"_s, u"Diario dañado"_s,
          [](const QString& local) { return DataFileCheck::OfDayTotals(bytesOf(local)); },
          u"los totales del día comenzarán en cero"_s, false, [](const QString& local) {
            // The copy has passed OfDayTotals by now, so its bytes are one whole record with
            // plausible values.
            const DiarioRecord day = DiarioRecord::FromBytes(bytesOf(local));
            return u"Esa copia tiene un total del día de "_s + Vb::Format(day.GranTotal, u"0.00"_s) + u" en "_s +
                   QString::number(day.Comprobantes) + u" comprobantes."_s;
          }};
}

DataFile Departments() {
  return {u"Dpt.dbe"_s, u"Dpt dañado"_s,
          [](const QString& local) { return DataFileCheck::OfDepartments(bytesOf(local)); },
          u"se usarán los departamentos de una instalación nueva"_s, false, {}};
}

DataFile ArticleFile() {
  return {u"Plu.dbe"_s, u"Plu dañado"_s,
          [](const QString& local) {
            // The size comes from the file system and only the first record is read, so a large
            // article file is not loaded just to be checked.
            return DataFileCheck::OfArticleFile(QFileInfo(local).size(), bytesOf(local, PluRecord::kLength));
          },
          u"se comenzará con un archivo de artículos vacío"_s, true, [](const QString&) {
            // Slaves that share the master's article file would go on writing the damaged one.
            return u"IMPORTANTE: cierre Vendal en todos los esclavos antes de responder."_s;
          }};
}

DataFile TillDatabase(const QString& name) {
  return {name, QFileInfo(name).completeBaseName() + u" dañado"_s, Database::Check,
          u"se comenzará una base de datos nueva, vacía"_s, false, {}};
}

// A file that is missing or cannot be opened counts as Sound, which leaves the error to whoever
// opens it. When the damaged file cannot be set aside the program ends, because going on would put
// another file over the only evidence of what it held.
Outcome CheckBeforeOpening(const DataFile& file, const QString& platformPath, bool own) {
  const QString local = PathMapper::ToLocal(platformPath);
  if (!readable(local)) return Outcome::Sound;
  const Damage damage = file.check(local);
  if (damage == Damage::None) return Outcome::Sound;
  const QString told = opening(file, platformPath, damage);
  if (!own) stop(told + u" Es un archivo del máster: inicie Vendal en el máster, que lo repondrá."_s);
  const QString aside = SetAside(local, file.asideStem);
  if (aside.isEmpty()) stop(told + u" Tampoco se lo pudo guardar aparte."_s);
  return offerCopy(file, platformPath, told + u" Se lo guardó aparte como \""_s + aside + u"\"."_s);
}

// Diario.dbe with the stem "Diario dañado" becomes "Diario dañado 2024-03-06 09.05.00.dbe".
// QFile::rename does not replace an existing file, so a name already taken gives the empty result
// too.
QString SetAside(const QString& localPath, const QString& stem) {
  const QFileInfo file(localPath);
  const QString suffix = file.suffix().isEmpty() ? QString() : u'.' + file.suffix();
  const QString name = stem + u' ' + Clock::Now().toString(u"yyyy-MM-dd HH.mm.ss"_s) + suffix;
  return QFile::rename(file.filePath(), file.dir().filePath(name)) ? name : QString();
}

}  // namespace DamagedFiles
