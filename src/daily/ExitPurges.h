#pragma once
#include <QDate>
#include <QString>

class DataControl;

// The purges and compactions of the exit housekeeping, which keep the databases from
// growing without bound. Jobs that delete rows by date keep today and the N days before
// it. Failures are VbError for the caller, except in the jobs said to pass them over.
namespace ExitPurges {

// The reminders of the database `reminders` names (the calendar fill binds it; an unbound
// control is a failure): the dated copies of recurring reminders, and the one-time
// reminders dated before `before`.
void DeleteTemporaryReminders(const DataControl& reminders);
void DeletePastReminders(const DataControl& reminders, const QDate& before);

// The audit-tape lines older than setting DiasCintaTest days (default 14), and the
// department history older than 60 days; `control` is pointed at each database in turn.
void PurgeAuditTape(DataControl& control);
void PurgeDepartmentHistory(DataControl& control);
// The document-register rows older than setting DiasCintaTestFact days (default 90), in
// the audit-tape database `documentRegister` is bound to.
void PurgeDocumentRegister(const DataControl& documentRegister);

// Keep the newest 6000 archived documents, 1500 activity-log rows and 500 change-journal
// rows; a database that was trimmed is compacted. An empty archive or activity log is a
// failure, as a table with no row to read is; an empty journal is left alone.
void TrimDocumentArchive();
void TrimActivityLog();
void TrimChangeJournal();
// The debt book is compacted at every exit.
void CompactDebtBook();

// Every CompactEveryDays days (default 7) after LastDateCompactDB, the service tool's
// database maintenance (mode 4) is started and the date renewed. A tool that does not
// start leaves the date as it was, so the next exit tries again.
void StartMaintenanceTool();

// These pass their failures over: a database is replaced by its compacted form only
// when the compaction succeeded. Each first lets go of the data controls bound to it.
void CompactReminders(DataControl& reminders);
void CompactAuditTape(DataControl& tape, DataControl& documentRegister);
// The article history older than four months goes; a history still larger than
// 1,000,000 bytes is then compacted.
void PurgeArticleHistory(DataControl& history);
void CompactSalesByArticle(DataControl& salesByArticle);
// The account-movement logs of the calendar month one year back.
void DeleteOldAccountLogs();

// Compacts `database` (a platform path). A stale copy `copyName` left in the data folder
// by an earlier exit goes first. A missing database has nothing to compact.
void Compact(const QString& database, const QString& copyName);

}  // namespace ExitPurges
