/*
 * Lays out table rows as fixed-width text lines.
 */
#include "reports/ExportColumns.h"

#include "core/ReceiptText.h"

namespace ExportColumns {

QStringList Lines(const QList<QStringList>& rows, std::span<const int> widths, int firstRight) {
  QStringList lines;
  for (const QStringList& row : rows) {
    QString line;
    // The widths set the number of columns: a missing cell becomes blanks, and cells beyond the
    // last width are dropped.
    for (int c = 0; c < int(widths.size()); ++c)
      line += MODULE1::AlignText(row.value(c), int16_t(widths[c]),
                                 c >= firstRight ? MODULE1::kAlignRight : MODULE1::kAlignLeft) +
              QLatin1Char(' ');
    lines << line;
  }
  return lines;
}

}  // namespace ExportColumns
