/*
 * Reads the A and B invoices of a span of days and turns them into a fixed-width text file. Rows
 * gives the cells as text, ExportLines puts kHeadings on top and settles the widths, and Export
 * writes the finished lines. The headings, the SELECT and the widths share one column order, so
 * the three have to change together.
 */
#include "reports/InvoicesABReport.h"

#include <QSqlRecord>
#include <array>

#include "core/Database.h"
#include "core/Module1State.h"
#include "core/TextFile.h"
#include "core/VbFormat.h"
#include "fiscal/SaleRecords.h"
#include "reports/ExportColumns.h"

namespace InvoicesABReport {

const QStringList kHeadings = {QStringLiteral("Fecha"), QStringLiteral("PV"),     QStringLiteral("Nro"),
                               QStringLiteral("Cli"),   QStringLiteral("Nombre"), QStringLiteral("CUIT"),
                               QStringLiteral("IVA"),   QStringLiteral("Neto"),   QStringLiteral("Iva RI"),
                               QStringLiteral("Iva NI"), QStringLiteral("Importe")};

namespace {

// These add up to 109, and a blank after each of the 11 columns makes 120. From index 7, Neto, the
// columns are amounts.
constexpr std::array<int, 11> kWidths = {9, 4, 8, 4, 30, 11, 3, 10, 10, 10, 10};
constexpr int kFirstAmount = 7;

QString isoDay(const QDate& day) { return day.toString(Qt::ISODate); }

}  // namespace

std::pair<QDate, QDate> PreviousMonth(const QDate& today) {
  // Starting from day 1 keeps addMonths from clipping the day: 15/01/2026 gives 01/12/2025, and a
  // month later less one day is 31/12/2025.
  const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
  return {first, first.addMonths(1).addDays(-1)};
}

QList<QStringList> Rows(const QString& databasePath, const QDate& from, const QDate& to) {
  Database store(databasePath, SaleRecords::kComprobantesABSchema);  // a new installation has none yet
  // Only the first ten characters of Date are compared, as ISO text, so a time of day cannot push
  // a row of the last day out.
  const QList<QSqlRecord> records = store.Select(
      QStringLiteral("SELECT Fecha, PV, Nro, Cli, Nombre, CUIT, IVA, Neto, \"Iva RI\", \"Iva NI\", Importe FROM Main "
                     "WHERE substr(Date, 1, 10) >= ? AND substr(Date, 1, 10) <= ? ORDER BY Serial"),
      {isoDay(from), isoDay(to)});
  QList<QStringList> rows;
  for (const QSqlRecord& record : records) {
    QStringList row;
    for (int c = 0; c < record.count(); ++c) row << record.value(c).toString();
    rows << row;
  }
  return rows;
}

QStringList ExportLines(const QList<QStringList>& rows) {
  QList<QStringList> all = {kHeadings};
  all += rows;
  // Only the amount columns grow: a trimmed amount of 12 characters widens its column from 10 to
  // 12 and every line to 122.
  std::array<int, 11> widths = kWidths;
  for (const QStringList& row : all)
    for (int c = kFirstAmount; c < int(widths.size()); ++c)
      widths[c] = std::max(widths[c], int(Vb::Trim(row.value(c)).size()));
  return ExportColumns::Lines(all, widths, kFirstAmount);
}

QString ExportPath() { return M1.DataPath + QStringLiteral("Comprobantes A y B.txt"); }

void Export(const QStringList& lines) {
  TextFile::TextWriter file(ExportPath(), TextFile::TextWriter::Output);
  for (const QString& line : lines) file.Print(line);
}

}  // namespace InvoicesABReport
