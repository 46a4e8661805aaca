/*
 * Assembles the text of a fiscal audit from two sources: the daily sales table and the closes held
 * by the fiscal printer. ReadDaySales supplies the days that SalesSection turns into lines, and
 * PrintSalesSection sends those same lines to the printer. MemorySection questions the printer
 * close by close and returns lines in the same form, so a caller can join both sections and pass
 * them to WriteExport.
 */
#include "reports/FiscalAudit.h"

#include <QSqlRecord>

#include "core/Amounts.h"
#include "core/Database.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/TextFile.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"
#include "core/DateText.h"
#include "fiscal/PFiscal.h"
#include "fiscal/SaleRecords.h"

namespace FiscalAudit {
namespace {

const QString kSalesTitle = QStringLiteral("VENTAS POR FECHA CALENDARIO");

QString dashes() { return QString(M1.ReceiptWidth, QLatin1Char('-')); }
QString centred(const QString& text) { return MODULE1::AlignText(text, M1.ReceiptWidth, MODULE1::kAlignCenter); }
// A number of the fiscal memory as plain decimal text: no grouping, no trailing zeros.
QString plain(const QString& field) { return Vb::CStr(Vb::Val(field)); }

// The date of a close row's "dd-mm-yy" field; invalid when it holds none.
QDate closeDate(const QString& text) {
  // The fixed positions need all 8 characters: "05-03-24" gives day 5, month 3 and year 24.
  if (text.size() < 8) return {};
  return Vb::DateSerial(text.mid(6, 2).toInt(), text.mid(3, 2).toInt(), text.left(2).toInt());
}

// Reads f[0] to f[6] unchecked, so the caller must pass at least seven fields. The last A number,
// f[3], is printed before the last B/C number, f[2], the reverse of their order in the answer.
QStringList closeBlock(const QStringList& f) {
  return {MODULE1::PadBetween(QStringLiteral("Z") + f[0], QStringLiteral("FECHA: ") + f[1]),
          MODULE1::PadBetween(QStringLiteral("MONTO VENTAS COMP. FISCALES"), plain(f[4])),
          MODULE1::PadBetween(QStringLiteral("MONTO IVA DEBITOS FISCALES"), plain(f[5])),
          MODULE1::PadBetween(QStringLiteral("ULT. COMP. FISCAL A EMITIDO"), plain(f[3])),
          MODULE1::PadBetween(QStringLiteral("ULT. COMP. FISCAL B/C EMITIDO"), plain(f[2])),
          MODULE1::PadBetween(QStringLiteral("IMPUESTOS INTERNOS"), plain(f[6])),
          QString()};
}

}  // namespace

QString ExportPath() { return M1.DataPath + QStringLiteral("Reporte de Auditoría Fiscal.txt"); }

QList<DaySales> ReadDaySales(const QDate& first, const QDate& last) {
  Database sales(SaleRecords::DiarioMdbPath(), SaleRecords::kDiarioSchema);
  QList<DaySales> days;
  // Both ends of the range are included. Rows come in Id order, which is the order of writing and
  // need not be that of the dates.
  for (const QSqlRecord& row :
       sales.Select(QStringLiteral("SELECT Fecha, Ventas, Q FROM Main WHERE Fecha >= ? AND Fecha <= ? ORDER BY Id"),
                    {SaleRecords::DateValue(first), SaleRecords::DateValue(last)}))
    days.append({QDate::fromString(row.value(0).toString(), Qt::ISODate), row.value(1).toDouble(),
                 row.value(2).toLongLong()});
  return days;
}

QStringList SalesByDateLines(const QList<DaySales>& days) {
  QStringList lines;
  for (const DaySales& day : days) {
    if (day.Q <= 1) continue;
    // The count and the amount have fixed widths so that the columns line up: 23 documents print
    // as six blanks and "23".
    lines << MODULE1::DayDateText(day.Fecha) + QStringLiteral(":     ") +
                 MODULE1::AlignText(QString::number(day.Q), 8, MODULE1::kAlignRight) +
                 Amounts::ShownInWidth(Vb::Currency::fromDouble(day.Ventas), 12).rightJustified(12);
  }
  return lines;
}

QStringList SalesSection(const QList<DaySales>& days) {
  return QStringList{centred(kSalesTitle), dashes()} + SalesByDateLines(days) + QStringList{dashes()};
}

QStringList MemorySection(const QDate& first, const QDate& last, const QDateTime& now) {
  QStringList lines = {QString(),
                       QStringLiteral("P.V.") + Vb::Format(double(M1.SalesPointNo), QStringLiteral("0000")),
                       MODULE1::PadBetween(QStringLiteral("FECHA : ") + Vb::Format(now, QStringLiteral("dd-mm-yy")),
                                           QStringLiteral("HORA : ") + Vb::Format(now, QStringLiteral("hh:mm:ss"))),
                       QString(),
                       centred(QStringLiteral("*** INFORME DE AUDITORIA ***")),
                       QString(),
                       QStringLiteral("SOLICITADO : (") + Vb::Format(first, QStringLiteral("dd-mm-yyyy")) +
                           QStringLiteral(" -> ") + Vb::Format(last, QStringLiteral("dd-mm-yyyy")) +
                           QStringLiteral(")"),
                       QString()};
  // Read once as the loop's upper bound. As number starts at 1 or more, a result below 1 means no
  // close is asked for.
  const int32_t lastClose = PFiscal::Get_LastZ();
  // The close of the first day, or, when no close was made that day, the printer's first
  // close; closes before the range are passed over.
  int32_t number = int32_t(Vb::Val(PFiscal::Get_ZByDate(Vb::Format(first, QStringLiteral("yymmdd"))).section('\t', 0, 0)));
  if (number < 1) number = 1;
  // Stopping at the first date past the range relies on dates rising with the close numbers. For a
  // range from the 10th to the 12th, closes dated the 9th, 10th, 12th and 13th give one skipped,
  // two blocks and then the stop.
  for (; number <= lastClose; ++number) {
    const QStringList fields = PFiscal::Get_ZByNumber(int16_t(number)).split(QLatin1Char('\t'));
    // closeBlock needs seven fields; a shorter answer is passed over and the next close is still
    // asked for.
    if (fields.size() < 7) continue;
    const QDate day = closeDate(fields[1]);
    if (!day.isValid() || day < first) continue;
    if (day > last) break;
    lines += closeBlock(fields);
  }
  lines << dashes();
  return lines;
}

void PrintSalesSection(const QList<DaySales>& days) {
  // The document has to be open before its first line and closed after its last.
  PFiscal::Open_NonFiscal();
  for (const QString& line : SalesSection(days)) PFiscal::Print_NonFiscalText(line, 0);
  PFiscal::Close_NonFiscal();
}

void WriteExport(const QStringList& lines) {
  TextFile::TextWriter file(ExportPath(), TextFile::TextWriter::Output);
  for (const QString& line : lines) file.Print(line);
}

}  // namespace FiscalAudit
