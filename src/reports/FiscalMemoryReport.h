#pragma once
#include <QList>
#include <functional>
#include <QString>
#include <QStringList>

// The daily closes kept in the fiscal printer's memory, as the fiscal memory report
// lists them with their running grand total, and its fixed-width export.
namespace FiscalMemoryReport {

// The eight column headings: close number, date, last receipt, last receipt-invoice A,
// amount, VAT, internal taxes, grand total.
extern const QStringList kHeadings;

// One close as listed: the seven tab-separated fields the printer gives, then the grand
// total after it, `previousTotal` plus the close's amount (both read as leading numbers),
// with MoneyFormat.
QStringList Row(const QString& printerFields, const QString& previousTotal);

// What reading the memory gave: the rows of the closes read, from close 1 on, and whether
// the printer fell silent before the last close.
struct Reading {
  QList<QStringList> rows;
  bool interrupted = false;
};

// Asks the printer for its last close and then for each close from 1 to it, telling
// `progress` the number of closes when known (k = 0) and then each close read (k).
// Every request waits for its answer no longer than the printer layer allows: a printer
// that does not answer ends the reading with the rows read so far.
Reading ReadCloses(const std::function<void(int k, int last)>& progress);

// The export's lines, the headings first: each column trimmed and cut or padded to its
// width (4, 8, 8, 8 to the left, the four amounts in 12 to the right), each followed by a
// blank, so a line is 84 characters.
QStringList ExportLines(const QList<QStringList>& rows);

QString ExportPath();  // "Consulta de Memoria Fiscal.txt" in DataPath
// Replaces the export file with `lines`, each ended by CR LF. Failures are the file
// layer's VbError.
void Export(const QStringList& lines);

}  // namespace FiscalMemoryReport
