/*
 * Walks the article images once, adding each non-zero variation to the periods its age fits; the
 * division waits until an average is asked for as text.
 */
#include "articles/PriceRiseStats.h"

#include "core/PluRecord.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"

namespace PriceRiseStats {

QString Average::Text() const {
  if (count <= 0) return QStringLiteral("n/i");
  // The sum is in tenths: 250 over 2 articles averages 125, shown as 12.50 %.
  const float average = sum / static_cast<float>(count) / 10.0f;
  return Vb::Format(static_cast<double>(average), QStringLiteral("0.00")) + QStringLiteral(" %");
}

std::array<Period, kPeriods> Compute(const QByteArray& records, const QDate& today) {
  std::array<Period, kPeriods> periods{};
  for (qsizetype at = 0; at + PluRecord::kLength <= records.size(); at += PluRecord::kLength) {
    const PluRecord rec = PluRecord::FromBytes(records.mid(at, PluRecord::kLength));
    const qint64 age = Vb::FromOADate(rec.FechaPrecio).date().daysTo(today);
    for (int p = 0; p < kPeriods; ++p) {
      // An age of 10 days skips the first period and counts in the other four.
      if (age >= kAgeBelow[size_t(p)]) continue;
      Period& period = periods[size_t(p)];
      if (rec.VariacionPrecio != 0) {
        period.price.sum += rec.VariacionPrecio;
        ++period.price.count;
      }
      if (rec.VariacionCosto != 0) {
        period.cost.sum += rec.VariacionCosto;
        ++period.cost.count;
      }
    }
  }
  return periods;
}

}  // namespace PriceRiseStats
