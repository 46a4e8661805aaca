/*
 * Turns the selected register rows into one message with the end numbers, the document count and
 * the total.
 */
#include "reports/DocumentRange.h"

#include <cmath>

#include "core/Amounts.h"
#include "core/VbFormat.h"

namespace DocumentRange {

QString Summary(const QList<Row>& rows) {
  if (rows.isEmpty()) return {};
  Vb::Currency sum;
  for (const Row& row : rows)
    if (Vb::Val(row.number) > 0) sum = sum + Vb::Currency::fromDouble(Vb::Val(row.amount));
  const Row& first = rows.first();
  const Row& last = rows.last();
  // The absolute difference lets the selection run either way: 120 to 118 and 118 to 120 both give
  // 2 + 1 = 3.
  const double count = std::fabs(Vb::Val(first.number) - Vb::Val(last.number)) + 1;
  return QStringLiteral("Período comprendido entre los comprobantes ") + first.number + QStringLiteral(" al ") +
         last.number + QStringLiteral(".\n") + QString::number(count, 'f', 0) +
         QStringLiteral(" comprobantes seleccionados.\nSuma total: $ ") + Amounts::ChargedText(sum);
}

}  // namespace DocumentRange
