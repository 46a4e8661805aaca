#include "daily/ExitPurges.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/CompanionPrograms.h"
#include "core/DataControl.h"
#include "core/Database.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/PluJournal.h"
#include "core/Settings.h"
#include "core/VbDate.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "daily/HistoryDatabases.h"
#include "fiscal/SaleRecords.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"

using namespace Qt::StringLiterals;

namespace ExitPurges {
namespace {

constexpr int kNoCurrentRecord = 3021;
constexpr int kPathAccess = 75;
constexpr qint64 kHistoryCompactAbove = 1000000;

QString local(const QString& platformPath) { return PathMapper::ToLocal(platformPath); }
bool exists(const QString& platformPath) { return QFileInfo::exists(local(platformPath)); }

// Today minus `days` days, at midnight: rows dated before it are old.
QDate CutOff(int days) { return Clock::Today().addDays(-days); }

int settingDays(const QString& key, int defaultDays) { return Vb::CLng(Vb::Val(MODULE1::GetSett(key, defaultDays))); }

// Deletes the rows of `table` in `database` dated before `before`. Dates are stored as
// ISO 8601 text, so that text order is date order and a moment on the day is not before it.
void deleteOlder(const QString& database, const QStringList& schema, const QString& table, const QDate& before) {
  Database db(database, schema, !schema.isEmpty());
  db.Exec(u"DELETE FROM \"%1\" WHERE Fecha < ?"_s.arg(table), {SaleRecords::DateValue(before)});
}

// The rows of table Main beyond the newest `keep` go, oldest first in the table's stored
// order; a database that lost rows is compacted.
void keepNewest(const QString& database, const QStringList& schema, int keep, const QString& copyName,
                bool emptyIsFailure) {
  {
    Database db(database, schema, !schema.isEmpty());
    const int count = db.Select(u"SELECT COUNT(*) FROM Main"_s).constFirst().value(0).toInt();
    if (count == 0 && emptyIsFailure) throw VbError(kNoCurrentRecord, u"No hay ningún registro activo."_s);
    if (count <= keep) return;
    db.Exec(u"DELETE FROM Main WHERE rowid IN (SELECT rowid FROM Main ORDER BY rowid LIMIT ?)"_s, {count - keep});
  }
  Compact(database, copyName);
}

// A data control holds no connection between refreshes: forgetting its database lets go of it.
void release(DataControl& control) { control.DatabaseName.clear(); }

}  // namespace

void DeleteTemporaryReminders(const DataControl& reminders) {
  Database book(reminders.DatabaseName, {}, false);
  book.Exec(u"DELETE FROM Main WHERE Temporal <> 0"_s);
}

void DeletePastReminders(const DataControl& reminders, const QDate& before) {
  Database book(reminders.DatabaseName, {}, false);
  book.Exec(u"DELETE FROM Main WHERE Fecha < ? AND Tipo = 0"_s, {SaleRecords::DateValue(before)});
}

void PurgeAuditTape(DataControl& control) {
  control.DatabaseName = M1.DataPath + u"Cinta Testigo.mdb"_s;
  deleteOlder(control.DatabaseName, SaleRecords::kCintaTestigoSchema, u"Main"_s,
              CutOff(settingDays(u"DiasCintaTest"_s, 14)));
}

void PurgeDepartmentHistory(DataControl& control) {
  control.DatabaseName = M1.DataPath + u"Venta por Departamentos.mdb"_s;
  deleteOlder(control.DatabaseName, HistoryDatabases::kDepartamentosSchema, u"Main"_s, CutOff(60));
}

void PurgeDocumentRegister(const DataControl& documentRegister) {
  deleteOlder(documentRegister.DatabaseName, {}, u"ListaDocs"_s, CutOff(settingDays(u"DiasCintaTestFact"_s, 90)));
}

void TrimDocumentArchive() {
  keepNewest(M1.DataPath + u"Comprobantes.mdb"_s, {}, 6000, u"Comprobantes Compacto.mdb"_s, true);
}

void TrimActivityLog() {
  keepNewest(M1.DataPath + u"Actividades.mdb"_s, {}, 1500, u"Actividades Compacto.mdb"_s, true);
}

void TrimChangeJournal() {
  keepNewest(M1.DataPath + u"PluLog.mdb"_s, MODULE1::PluLogSchema(), 500, u"PluLog Compacto.mdb"_s, false);
}

void CompactDebtBook() { Compact(M1.DataPath + u"Libro de Deudas.mdb"_s, u"Libro de Deudas Compacta.mdb"_s); }

void StartMaintenanceTool() {
  const QString today = Vb::Format(Clock::Today(), u"dd/mm/yyyy"_s);
  const QString last = MODULE1::GetSett(u"LastDateCompactDB"_s, today);
  const QDate lastRun = Vb::DateSerial(Vb::CInt(Vb::Val(Vb::Right(last, 4))), Vb::CInt(Vb::Val(Vb::Mid(last, 4, 2))),
                                       Vb::CInt(Vb::Val(Vb::Left(last, 2))));
  if (lastRun.daysTo(Clock::Today()) <= Vb::Val(MODULE1::GetSett(u"CompactEveryDays"_s, u"7"_s))) return;
  if (CompanionPrograms::Start(CompanionPrograms::kServiceTool, {u"4"_s}))
    MODULE1::SaveSett(u"LastDateCompactDB"_s, today);
}

void CompactReminders(DataControl& reminders) {
  release(reminders);
  ResumeNext([] { Compact(M1.DataPath + u"Recordatorios.mdb"_s, u"Recordatorios Compacto.mdb"_s); });
}

void CompactAuditTape(DataControl& tape, DataControl& documentRegister) {
  release(tape);
  release(documentRegister);
  ResumeNext([] { Compact(M1.DataPath + u"Cinta Testigo.mdb"_s, u"Cinta Testigo Compacto.mdb"_s); });
}

void PurgeArticleHistory(DataControl& history) {
  release(history);
  const QString database = M1.DataPath + u"PluSales.mdb"_s;
  if (!exists(database)) return;
  // Four months back by the calendar: 30 June reaches 30 February, which is 2 March.
  const QDate today = Clock::Today();
  const QDate before = Vb::DateSerial(today.year(), today.month() - 4, today.day());
  ResumeNext([&] { deleteOlder(database, {}, u"Main"_s, before); });
  if (QFileInfo(local(database)).size() > kHistoryCompactAbove)
    ResumeNext([&] { Compact(database, u"PluSales Compacto.mdb"_s); });
}

void CompactSalesByArticle(DataControl& salesByArticle) {
  release(salesByArticle);
  ResumeNext([] { Compact(M1.DataPath + u"Ventas por artículo.mdb"_s, u"Ventas por artículo Compacto.mdb"_s); });
}

void DeleteOldAccountLogs() {
  const QDir folder(local(M1.DataPath + u"Copias de Seguridad\\Movimientos en Cta.Cte\\"_s));
  const QString month = Vb::Format(Clock::Today().addYears(-1), u"yyyy-mm"_s);
  for (const QString& log : folder.entryList({month + u"*.txt"_s}, QDir::Files)) QFile::remove(folder.filePath(log));
}

// The engine rebuilds the file in place under its own journal, so a failed compaction
// leaves the database whole; no copy is left behind to replace it with.
void Compact(const QString& database, const QString& copyName) {
  const QString staleCopy = local(M1.DataPath + copyName);
  if (QFileInfo::exists(staleCopy) && !QFile::remove(staleCopy)) RaiseError(kPathAccess);
  if (!exists(database)) return;
  Database db(database, {}, false);
  db.Exec(u"VACUUM"_s);
}

}  // namespace ExitPurges
