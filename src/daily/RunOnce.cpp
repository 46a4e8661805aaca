#include "daily/RunOnce.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QVariantList>
#include <cmath>

#include "core/BulkWrite.h"
#include "core/Database.h"
#include "core/DayTotalsFile.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "daily/HistoryDatabases.h"
#include "fiscal/FiscalState.h"
#include "fiscal/SaleRecords.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"

using namespace Qt::StringLiterals;

namespace RunOnce {

namespace {

const QString kSetting = u"RunOnceId"_s;
constexpr int kTypeMismatch = 13;

QString oldHistoryFile() { return M1.DataPath + u"Registro Histórico.dbe"_s; }

// Older versions kept other figures where these amounts now stand.
void zeroAccountAndCashMovements() {
  DiarioRecord& day = M1.DiarioRec;
  for (Vb::Currency* amount : {&day.CuentaCorrienteVenta, &day.CuentaCorrienteRecibido, &day.IngresoEfectivo,
                               &day.RetiroEfectivo, &day.PagoProveedores})
    *amount = {};
  DayTotalsFile::Save();
}

void markDayMigrated() {
  DayTotalsFile::Reload();
  M1.DiarioRec.Migrado = 1;
  DayTotalsFile::Save();
}

// The next start takes a copy of the running version as the previous one.
void forgetRecordedVersion() { MODULE1::SaveSett(u"VersionExe"_s, 0); }

void newAlarmSounds() {
  MODULE1::SaveSett(u"sonido8"_s, u"Alarma2.wav"_s);
  MODULE1::SaveSett(u"sonido9"_s, u"Cukoo.wav"_s);
}

// The moment of a close as the old file wrote it: day first, as the shop's regional
// settings wrote dates ("12/03/2024", "12-3-24"), or year first ("2024-03-12"); either
// perhaps followed by the time. A two-digit year 0 to 29 is 2000 to 2029, 30 to 99 the
// 1900s. Anything else is not a date: error 13.
QDateTime closeMoment(const QString& text) {
  static const QRegularExpression pattern(
      uR"(^ *(\d{1,4})[/.-](\d{1,2})[/.-](\d{1,4})(?: +(\d{1,2}):(\d{2})(?::(\d{2}))?)? *$)"_s);
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) throw VbError(kTypeMismatch);
  const auto part = [&](int n) { return match.captured(n).toInt(); };
  const bool yearFirst = match.capturedLength(1) == 4;
  int year = yearFirst ? part(1) : part(3);
  const int day = yearFirst ? part(3) : part(1);
  if ((yearFirst ? match.capturedLength(3) : match.capturedLength(1)) > 2) throw VbError(kTypeMismatch);
  if (year < 100) year += year < 30 ? 2000 : 1900;
  const QDate date(year, part(2), day);
  const QTime time(part(4), part(5), part(6));
  if (!date.isValid() || !time.isValid()) throw VbError(kTypeMismatch);
  return QDateTime(date, time);
}

// One close of the old history: the date, then the amount of department n as value n.
struct HistoryLine {
  QDateTime moment;
  QStringList amounts;
};

QList<HistoryLine> readOldHistory() {
  QList<HistoryLine> lines;
  for (const QString& line : TextFile::ReadLines(oldHistoryFile())) {
    if (Vb::Trim(line).isEmpty()) continue;  // a blank line carries no close
    QStringList values = line.split(u'\t');
    const QDateTime moment = closeMoment(values.takeFirst());
    lines.append({moment, values});
  }
  return lines;
}

void insertRow(Database& history, const HistoryLine& line) {
  QStringList columns = {u"Fecha"_s, u"FechaStr"_s};
  QVariantList values = {SaleRecords::MomentValue(line.moment), Vb::Format(line.moment.date(), u"dd/mm/yyyy"_s)};
  for (int n = 1; n <= line.amounts.size(); ++n) {
    columns << u"D%1"_s.arg(n);
    values << QVariant::fromValue(qlonglong(Vb::Currency::fromDouble(Vb::Val(line.amounts[n - 1])).raw));
  }
  history.Exec(u"INSERT INTO Main (%1) VALUES (%2)"_s.arg(columns.join(u','),
                                                          QStringList(values.size(), u"?"_s).join(u',')),
               values);
}

// A close of the old file that the table holds already: its rows went in at a start
// that ended before the file went.
bool alreadyIn(Database& history, const HistoryLine& line) {
  return !history.Select(u"SELECT 1 FROM Main WHERE Fecha = ?"_s, {SaleRecords::MomentValue(line.moment)}).isEmpty();
}

void tellFinished() {
  MODULE1::Play_Sound(1);
  Prompt::MsgBox(BulkJournal::Message({u"la importación del historial de ventas por departamento "
                                       u"(Registro Histórico.dbe)"_s,
                                       true,
                                       {}}),
                 vbInformation);
}

// The whole file is read before anything is written and its rows go in as one
// transaction, so a line that cannot be read or stored leaves the database as it was and
// the file in place for the next start; the file goes only once its rows are in. A
// close the table already holds is not added again.
void importOldDepartmentHistory() {
  const QList<HistoryLine> lines = readOldHistory();
  Database history(M1.DataPath + u"Venta por Departamentos.mdb"_s, HistoryDatabases::kDepartamentosSchema);
  qsizetype added = 0;
  history.Exec(u"BEGIN"_s);  // a failure closes the connection, which rolls the rows back
  for (const HistoryLine& line : lines) {
    if (alreadyIn(history, line)) continue;
    insertRow(history, line);
    ++added;
  }
  history.Exec(u"COMMIT"_s);
  QFile::remove(PathMapper::ToLocal(oldHistoryFile()));
  if (added == 0 && !lines.isEmpty()) tellFinished();
}

// A station that prints on another's printer keeps its history at the master and leaves
// the old file alone.
void importOldHistoryWhenHere() {
  if (FS.PrinterKind[1] != 0 || !QFile::exists(PathMapper::ToLocal(oldHistoryFile()))) return;
  importOldDepartmentHistory();
}

// Files only: a folder holding anything else stays.
void removeFolderWithFiles(const QString& platformPath) {
  QDir folder(PathMapper::ToLocal(platformPath));
  if (!folder.exists()) return;
  for (const QString& file : folder.entryList(QDir::Files)) folder.remove(file);
  QDir().rmdir(folder.path());
}

void removeOldBackupLayout() {
  for (const QString& name : {u"Día anterior"_s, u"Dos días antes"_s, u"Última semana"_s, u"Último inicio"_s})
    removeFolderWithFiles(M1.BackupPath + name);
  QFile::remove(PathMapper::ToLocal(M1.BackupPath + u"Hora anterior\\Ready.dbe"_s));
}

// Pictures of the older numbering, which wrote leading zeros.
void removeOldPictures() {
  QDir folder(PathMapper::ToLocal(M1.DataPath + u"Img"_s));
  for (const QString& file : folder.entryList({u"0*"_s}, QDir::Files)) folder.remove(file);
}

struct Step {
  int threshold;
  void (*action)();
};

constexpr Step kSteps[] = {
    {32, zeroAccountAndCashMovements}, {33, markDayMigrated},          {35, forgetRecordedVersion},
    {36, newAlarmSounds},              {40, importOldHistoryWhenHere}, {41, removeOldBackupLayout},
    {42, removeOldPictures},
};

}  // namespace

void Run() {
  // The leading number of the text rounded half to even; no number reads as 0.
  const double reached = std::nearbyint(Vb::Val(MODULE1::GetSett(kSetting, 0)));
  for (const Step& step : kSteps) {
    if (reached >= step.threshold) continue;
    step.action();
    MODULE1::SaveSett(kSetting, step.threshold);
  }
  MODULE1::SaveSett(kSetting, kLastStep);
}

}  // namespace RunOnce
