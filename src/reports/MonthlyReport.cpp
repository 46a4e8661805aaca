/*
 * Reads the daily closes and the department sales from the history databases, shapes them into
 * text for the grids, and empties those tables on request. ReadCloses feeds GroupByMonth, whose
 * groups MonthRow prints, while CloseRow prints single closes. Stored amounts are raw Currency
 * integers and stay Currency through the sums, becoming text only in the rows. A function that
 * needs a database opens it just for the call, so no connection is held between calls.
 */
#include "reports/MonthlyReport.h"

#include <QFileInfo>
#include <QSqlQuery>

#include "core/Amounts.h"
#include "core/CalendarNames.h"
#include "core/Database.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "daily/HistoryDatabases.h"
#include "fiscal/SaleRecords.h"
#include "platform/PathMapper.h"

using Amounts::ChargedText;
using Vb::Currency;

namespace MonthlyReport {
namespace {

constexpr int kDepartmentColumns = 30;

}  // namespace

QList<Close> ReadCloses() {
  Database history(HistoryDatabases::RegistroPath(), HistoryDatabases::kRegistroSchema);
  QList<Close> closes;
  history.SelectEach(QStringLiteral("SELECT Fecha, GranTotal, Comprobantes FROM Main ORDER BY Fecha"),
                     [&](const QSqlQuery& row) {
                       // The day from the moment's date part: a moment made in local time
                       // would ask the time zone at every close, most of the report's time,
                       // and the report shows days.
                       closes.append({QDate::fromString(row.value(0).toString().left(10), Qt::ISODate),
                                      Currency::fromRaw(row.value(1).toLongLong()), row.value(2).toLongLong()});
                     });
  return closes;
}

QList<Month> GroupByMonth(const QList<Close>& closes) {
  QList<Month> months;
  for (const Close& close : closes) {
    const QDate day = close.Fecha;
    // Only the last group is compared, so one row per month depends on the closes arriving in date
    // order. Closes of 30/01, 31/01 and 02/02 make two groups, the first dated 30/01 and holding
    // the sums of two closes.
    if (!months.isEmpty() && months.last().First.year() == day.year() && months.last().First.month() == day.month()) {
      months.last().Amount = months.last().Amount + close.GranTotal;
      months.last().Count += close.Comprobantes;
      continue;
    }
    months.append({day, close.GranTotal, close.Comprobantes});
  }
  return months;
}

QString CloseRow(const Close& close) {
  return Vb::Format(close.Fecha, QStringLiteral("dd/mm/yyyy")) + QLatin1Char('\t') + ChargedText(close.GranTotal) +
         QLatin1Char('\t') + QString::number(close.Comprobantes);
}

QString MonthRow(const Month& month) {
  return MODULE1::AlignText(CalendarNames::MonthName(month.First.month()), 10, MODULE1::kAlignLeft) +
         QStringLiteral(" '") + Vb::Format(month.First, QStringLiteral("yyyy")) + QLatin1Char('\t') +
         ChargedText(month.Amount) + QLatin1Char('\t') + QString::number(month.Count);
}

QList<QStringList> ReadDepartmentRows() {
  Database history(HistoryDatabases::DepartamentosPath(), HistoryDatabases::kDepartamentosSchema);
  QStringList columns = {QStringLiteral("FechaStr")};
  // FechaStr takes position 0, so column Dn lands at position n of the result and the reading loop
  // can use n directly.
  for (int n = 1; n <= kDepartmentColumns; ++n) columns << QStringLiteral("D%1").arg(n);
  QList<QStringList> rows;
  history.SelectEach(QStringLiteral("SELECT %1 FROM Main ORDER BY Fecha").arg(columns.join(QLatin1Char(','))),
                     [&](const QSqlQuery& row) {
                       QStringList cells;
                       cells.reserve(kDepartmentColumns + 1);
                       cells << row.value(0).toString();
                       // A null department gives an empty cell, whereas a stored 0 is still
                       // formatted as an amount.
                       for (int n = 1; n <= kDepartmentColumns; ++n)
                         cells << (row.isNull(n) ? QString()
                                                 : ChargedText(Currency::fromRaw(row.value(n).toLongLong())));
                       rows.append(std::move(cells));
                     });
  return rows;
}

QList<QStringList> ReadTextHistory() {
  const QString file = HistoryDatabases::Folder() + QStringLiteral("Registro Histórico.dbe");
  // QFileInfo needs the mapped local path. Testing first makes an absent file give no rows instead
  // of reaching ReadLines.
  if (!QFileInfo(PathMapper::ToLocal(file)).isFile()) return {};
  QList<QStringList> rows;
  for (const QString& line : TextFile::ReadLines(file)) rows.append(line.split(QLatin1Char('\t')));
  return rows;
}

Currency SumLeadingNumbers(const QStringList& texts) {
  Currency sum;
  // Each number becomes Currency before it is added, so the running sum is not kept in floating
  // point.
  for (const QString& text : texts) sum = sum + Currency::fromDouble(Vb::Val(text));
  return sum;
}

void PurgeDepartments() {
  Database history(HistoryDatabases::DepartamentosPath(), HistoryDatabases::kDepartamentosSchema);
  history.Exec(QStringLiteral("DELETE FROM Main"));
}

void PurgeHistory() {
  {
    // The block destroys this database object before the next one is opened. If this delete
    // throws, the closes are not touched.
    Database days(SaleRecords::DiarioMdbPath(), SaleRecords::kDiarioSchema);
    days.Exec(QStringLiteral("DELETE FROM Main"));
  }
  Database closes(HistoryDatabases::RegistroPath(), HistoryDatabases::kRegistroSchema);
  closes.Exec(QStringLiteral("DELETE FROM Main"));
}

}  // namespace MonthlyReport
