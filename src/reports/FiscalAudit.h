#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The fiscal audit of a range of dates: the daily closes kept in the fiscal printer's
// memory, and the sales by calendar date of Diario.mdb (only days with more than one
// document). Printed on the fiscal printer or exported as a text file.
namespace FiscalAudit {

struct DaySales {
  QDate Fecha;
  double Ventas = 0;
  qint64 Q = 0;
};

// The file of the export, always in the data folder.
QString ExportPath();

// The days of Diario.mdb from `first` to `last`, in the order they were written.
QList<DaySales> ReadDaySales(const QDate& first, const QDate& last);
// One line per day with more than one document: the day's text, ":     ", the documents
// right-aligned in 8 and the amount right-aligned in 12 characters.
QStringList SalesByDateLines(const QList<DaySales>& days);
// The section as printed and exported: the centred title, a dashed line, the day lines,
// a dashed line.
QStringList SalesSection(const QList<DaySales>& days);

// The fiscal-memory section of the export, asked of the fiscal printer: the heading with
// the station's sales point and `now`, one block per close from the range's first day to
// its last, and a dashed line. A printer that gives no close gives the heading alone.
QStringList MemorySection(const QDate& first, const QDate& last, const QDateTime& now);

// The sales by date as a non-fiscal document of the fiscal printer.
void PrintSalesSection(const QList<DaySales>& days);

// Replaces the export file with the lines, each ended by CR LF.
void WriteExport(const QStringList& lines);

}  // namespace FiscalAudit
