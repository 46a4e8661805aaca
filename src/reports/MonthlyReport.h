#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/VbFormat.h"

// The history the daily close leaves behind, as the monthly report shows it: the closes
// of Registro Histórico.mdb, their sums by calendar month, the department history of
// Venta por Departamentos.mdb, and the purges of those histories. All of them live in
// the history folder of the daily close.
namespace MonthlyReport {

struct Close {
  QDate Fecha;  // the day of the close
  Vb::Currency GranTotal;
  qint64 Comprobantes = 0;
};

struct Month {
  QDate First;  // the date of the month's first close
  Vb::Currency Amount;
  qint64 Count = 0;
};

// Every close, oldest first. Failures are the database's VbError.
QList<Close> ReadCloses();
// The closes summed by year and month, in the order of the closes; a month that comes
// back after another month starts a row of its own.
QList<Month> GroupByMonth(const QList<Close>& closes);

// Grid rows, their cells separated by tabs: date, amount, documents; and the month's
// name cut or padded to 10 characters with " '" and the year, amount, documents.
QString CloseRow(const Close& close);
QString MonthRow(const Month& month);

// Department history rows, oldest first: FechaStr, then D1 to D30 as money (empty where
// the close left a department unset).
QList<QStringList> ReadDepartmentRows();
// The older text history Registro Histórico.dbe, one row per line split at its tabs;
// nothing when the file is not there.
QList<QStringList> ReadTextHistory();

// The sum of the leading numbers of the texts; a text without one counts 0.
Vb::Currency SumLeadingNumbers(const QStringList& texts);

// Empties the department history only.
void PurgeDepartments();
// Empties the sales by calendar day (Diario.mdb) and then the closes (Registro
// Histórico.mdb); the department history stays.
void PurgeHistory();

}  // namespace MonthlyReport
