#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// The receipt-invoices A and B of a range of days (table Main of Comprobantes A y B.mdb)
// and their fixed-width export for the shop's VAT books.
namespace InvoicesABReport {

// The eleven columns shown and exported, headings as the table names them.
extern const QStringList kHeadings;

// The calendar month before the month of `today`: its first and last day.
std::pair<QDate, QDate> PreviousMonth(const QDate& today);

// The rows issued from `from` to `to`, both days included, in the order of issue: the
// eleven columns as text. Failures are the database layer's VbError.
QList<QStringList> Rows(const QString& databasePath, const QDate& from, const QDate& to);

// The export's lines, the headings first: each column trimmed and cut or padded to its
// width (text to the left, the four amounts to the right), each followed by a blank, so
// a line is 120 characters. An amount never loses digits: a longer one widens its
// column on every line.
QStringList ExportLines(const QList<QStringList>& rows);

QString ExportPath();  // "Comprobantes A y B.txt" in DataPath
// Replaces the export file with `lines`, each ended by CR LF. Failures are the file
// layer's VbError.
void Export(const QStringList& lines);

}  // namespace InvoicesABReport
