/*
 * Reads the printer's closes into rows of text and extends each with a running total. ReadCloses
 * passes the last cell of one row to Row as the starting total of the next, so closes must be read
 * in rising order without gaps. ExportLines lays out the same rows under the headings.
 */
#include "reports/FiscalMemoryReport.h"

#include <array>

#include "core/Amounts.h"
#include "core/Module1State.h"
#include "core/TextFile.h"
#include "core/VbFormat.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "reports/ExportColumns.h"

namespace FiscalMemoryReport {

const QStringList kHeadings = {QStringLiteral("Nro.Z"),   QStringLiteral("Fecha"),   QStringLiteral("Ult.Tkt"),
                               QStringLiteral("Ult.'A'"), QStringLiteral("Importe"), QStringLiteral("I.V.A."),
                               QStringLiteral("Imp.Int."), QStringLiteral("G.Total")};

namespace {

constexpr std::array<int, 8> kWidths = {4, 8, 8, 8, 12, 12, 12, 12};
// Serves both as the index of the amount in a row and as the first right-aligned column of the
// export.
constexpr int kAmount = 4;
constexpr int kFields = 7;

}  // namespace

QStringList Row(const QString& printerFields, const QString& previousTotal) {
  // Cutting or padding to seven fields keeps row[kAmount] valid and puts the total in the eighth
  // column even after a short answer.
  QStringList row = printerFields.split(QLatin1Char('\t')).mid(0, kFields);
  while (row.size() < kFields) row << QString();
  const Vb::Currency total =
      Vb::Currency::fromDouble(Vb::Val(previousTotal)) + Vb::Currency::fromDouble(Vb::Val(row[kAmount]));
  // The next call reads this text back as its previous total, so the format has to stay one that
  // Vb::Val can read. A previous 1500 and an amount of 250.5 make 1750.5.
  row << Amounts::ChargedText(total);
  return row;
}

Reading ReadCloses(const std::function<void(int k, int last)>& progress) {
  Reading reading;
  const int last = PFiscal::Get_LastZ();
  if (FS.RouteFault != PrinterFault::None) {
    reading.interrupted = true;
    return reading;
  }
  progress(0, last);
  for (int k = 1; k <= last; ++k) {
    const QString fields = PFiscal::Get_ZByNumber(int16_t(k));
    // The fault is tested before the answer is used, so a failed request adds no row and the total
    // stays that of the last close read.
    if (FS.RouteFault != PrinterFault::None) {
      reading.interrupted = true;
      break;
    }
    // The first close has no row before it; the empty text counts as a total of 0.
    reading.rows << Row(fields, reading.rows.isEmpty() ? QString() : reading.rows.last().last());
    progress(k, last);
  }
  return reading;
}

QStringList ExportLines(const QList<QStringList>& rows) {
  QList<QStringList> all = {kHeadings};
  all += rows;
  return ExportColumns::Lines(all, kWidths, kAmount);
}

QString ExportPath() { return M1.DataPath + QStringLiteral("Consulta de Memoria Fiscal.txt"); }

void Export(const QStringList& lines) {
  TextFile::TextWriter file(ExportPath(), TextFile::TextWriter::Output);
  for (const QString& line : lines) file.Print(line);
}

}  // namespace FiscalMemoryReport
