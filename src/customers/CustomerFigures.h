#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "core/VbFormat.h"

// The figures of the customer windows, apart from any window: the customer number an
// order-note line carries, the article codes of a purchase profile, the twelve monthly
// purchase slots in calendar order and the ranking of all customers by their year.
namespace CustomerFigures {

// The customer number written on a line of an order note: scanning from the first
// character, the first run of four digits wins at once; each place followed by exactly
// three digits takes those three and the scan goes on, so a line with only runs of three
// gives the last of them. The empty text when no three digits stand together.
QString PickOrderNumber(const QString& line);

// The article codes of a purchase profile (";code;code#;...;"): the pieces between the
// first and the last ";", in profile order, each without its second-price mark "#".
// The same article bought at both prices appears twice. Empty pieces are left out.
QStringList ProfileCodes(const QString& perfil);
// A purchase's entry (the code, "#" marking the second price) appended to the profile,
// with its ";", unless the profile holds it already (letters in any case): false then.
bool AddProfileEntry(QString& perfil, const QString& entry);

// Compras1 (January) to Compras12 as stored.
using MonthSlots = std::array<double, 12>;

// Whether a purchase of `month` is later than the customer's last purchases, of
// `lastMonth` (none recorded outside 1 to 12), counting back from the month `today`, and so
// opens its month's slot anew. A purchase of an earlier month goes to its own slot, the
// customer's last month staying the last.
bool OpensItsMonth(int month, int lastMonth, int today);

struct MonthPoint {
  QString Label;  // the first three letters of the month's name: "Ene", "Feb", ...
  int64_t Value = 0;  // the slot's amount without its cents (rounded towards minus infinity)
};

// The twelve slots oldest first, the slot of month `mesCompras` last: months
// mesCompras + 1 to 12, then 1 to mesCompras. A month outside 1 to 12 (none recorded
// yet) gives January to December.
QList<MonthPoint> MonthlySeries(int mesCompras, const MonthSlots& purchases);
// The average of the eleven slots before the last one of the series.
double ElevenMonthAverage(const QList<MonthPoint>& series);

struct CustomerYear {
  int32_t Codigo = 0;
  QString Nombre;
  MonthSlots Slots{};
  Vb::Currency Total;  // the sum of the twelve slots as stored, cents included
};

// Fills each customer's Total and orders them by it, largest first; customers with the
// same total keep their order.
QList<CustomerYear> RankByYear(QList<CustomerYear> customers);

}  // namespace CustomerFigures
