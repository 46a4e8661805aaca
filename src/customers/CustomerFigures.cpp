/*
 * Calculates on the values it is given and keeps no state. Profiles are texts with their entries
 * between semicolons, and month slots are arrays indexed by month minus 1. PostInMonth settles
 * through OpensItsMonth whether a purchase starts its slot anew, and ElevenMonthAverage expects
 * the order that MonthlySeries gives.
 */
#include "customers/CustomerFigures.h"

#include <algorithm>
#include <cmath>

#include "core/CalendarNames.h"

namespace CustomerFigures {

namespace {

bool digitsAt(const QString& line, qsizetype from, int count) {
  if (from + count > line.size()) return false;
  for (int i = 0; i < count; ++i) {
    const QChar c = line[from + i];
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

}  // namespace

QString PickOrderNumber(const QString& line) {
  QString picked;
  for (qsizetype at = 0; at < line.size(); ++at) {
    if (digitsAt(line, at, 4)) return line.mid(at, 4);
    if (digitsAt(line, at, 3)) picked = line.mid(at, 3);
  }
  return picked;
}

QStringList ProfileCodes(const QString& perfil) {
  QStringList pieces = perfil.split(u';');
  QStringList codes;
  // The text before the first ";" and after the last are no entries.
  for (qsizetype i = 1; i + 1 < pieces.size(); ++i) {
    QString code = pieces[i];
    if (code.endsWith(u'#')) code.chop(1);
    if (!code.isEmpty()) codes << code;
  }
  return codes;
}

bool AddProfileEntry(QString& perfil, const QString& entry) {
  // The semicolons on both sides make this a match of whole entries: "12" is not found in ";112;".
  if (perfil.contains(u';' + entry + u';', Qt::CaseInsensitive)) return false;
  perfil += entry + u';';
  return true;
}

bool OpensItsMonth(int month, int lastMonth, int today) {
  if (lastMonth < 1 || lastMonth > 12) return true;
  // Adding 12 keeps the remainder from going negative. With today 2, December is 2 months ago and
  // January 1, so a January purchase opens its slot after a December one.
  const auto monthsAgo = [today](int m) { return (today - m + 12) % 12; };
  return monthsAgo(month) < monthsAgo(lastMonth);
}

MonthPosting PostInMonth(int month, int32_t visits, int lastMonth, int today,
                         const std::optional<RecordAtThePaper>& atThePaper) {
  if (atThePaper && atThePaper->visits == visits) today = month;  // the record as the paper found it
  if (OpensItsMonth(month, lastMonth, today)) return {true, month};
  // Example: a March paper found last month 2, and an April purchase was posted since. March does
  // not open its month, yet its slot still holds an earlier year, so the result is {true, 4}.
  const bool earlierYear = atThePaper && atThePaper->lastMonth != month && lastMonth != month;
  return {earlierYear, lastMonth};
}

QList<MonthPoint> MonthlySeries(int mesCompras, const MonthSlots& purchases) {
  const int last = (mesCompras >= 1 && mesCompras <= 12) ? mesCompras : 12;
  QList<MonthPoint> series;
  for (int step = 1; step <= 12; ++step) {
    // With last = 3, step 1 gives month 4 and step 12 gives month 3.
    const int month = (last + step - 1) % 12 + 1;
    series.append({CalendarNames::MonthName(month).left(3),
                   static_cast<int64_t>(std::floor(purchases[static_cast<size_t>(month - 1)]))});
  }
  return series;
}

double ElevenMonthAverage(const QList<MonthPoint>& series) {
  int64_t sum = 0;
  for (qsizetype i = 0; i < 11 && i < series.size(); ++i) sum += series[i].Value;
  return static_cast<double>(sum) / 11.0;
}

QList<CustomerYear> RankByYear(QList<CustomerYear> customers) {
  for (CustomerYear& customer : customers) {
    // Reset first, so that customers ranked before are not counted twice.
    customer.Total = {};
    for (const double slot : customer.Slots) customer.Total = customer.Total + Vb::Currency::fromDouble(slot);
  }
  std::stable_sort(customers.begin(), customers.end(),
                   [](const CustomerYear& a, const CustomerYear& b) { return a.Total > b.Total; });
  return customers;
}

}  // namespace CustomerFigures
