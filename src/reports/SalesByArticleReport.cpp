/*
 * Writes the sales of the days other than today to a dated text file and deletes those same rows
 * afterwards. Write has to come before PurgeEarlierDays, with the same date, because purged rows
 * can no longer be reported. Both compare days in the "yymmdd" form that dayValue makes.
 */
#include "reports/SalesByArticleReport.h"

#include <QSqlRecord>

#include "core/Database.h"
#include "core/DateText.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/TextFile.h"
#include "core/VbFormat.h"

namespace SalesByArticleReport {

namespace {

QString dayValue(const QDate& day) { return Vb::Format(day, QStringLiteral("yymmdd")); }

// "05/03/2026 " + code + " " + description + " " + price + units right-aligned in 5. The
// stored day is "YYMMDD".
QString rowLine(const QSqlRecord& row, const QString& day) {
  // Cells are taken by position from a "select *", so the order of the table's columns matters
  // here and in Write.
  return day.mid(4, 2) + QLatin1Char('/') + day.mid(2, 2) + QStringLiteral("/20") + day.left(2) + QLatin1Char(' ') +
         row.value(0).toString() + QLatin1Char(' ') + row.value(1).toString() + QLatin1Char(' ') +
         row.value(2).toString() + MODULE1::AlignText(row.value(3).toString(), 5, MODULE1::kAlignRight);
}

}  // namespace

QString ReportPath(const QDate& today) {
  return M1.DataPath + QStringLiteral("Ventas por Artículo - ") + MODULE1::DateText(today) + QStringLiteral(".txt");
}

void Write(const QString& databasePath, const QDate& today) {
  Database sales(databasePath, {}, false);
  // The rows are read before the report is opened, so a failed query leaves an earlier report file
  // as it was.
  const QList<QSqlRecord> rows = sales.Select(
      QStringLiteral("select * from Main order by cast(Fecha as integer), \"Descripción\", Qty desc"));
  const QString todayValue = dayValue(today);
  TextFile::TextWriter report(ReportPath(today), TextFile::TextWriter::Output);
  QString previous;
  for (const QSqlRecord& row : rows) {
    const QString day = row.value(4).toString();
    // A change of day prints the empty line. With rows of 260304, 260304 and 260305, and 260305 as
    // today, the file gets an empty line, two rows and a final empty line.
    if (day != previous) report.Print();
    previous = day;
    if (day != todayValue) report.Print(rowLine(row, day));
  }
}

void PurgeEarlierDays(const QString& databasePath, const QDate& today) {
  Database sales(databasePath, {}, false);
  // The test is for inequality, so rows dated after today go as well.
  sales.Exec(QStringLiteral("DELETE FROM Main WHERE Fecha <> ?"), {dayValue(today)});
}

}  // namespace SalesByArticleReport
