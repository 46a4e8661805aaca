#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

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

// The customer's record as a close found it when its document was printed: its visits and
// the month of its last purchases.
struct RecordAtThePaper {
  int32_t visits = 0;
  int lastMonth = 0;
};
// How a purchase goes to the customer's month slots.
struct MonthPosting {
  bool empties = false;  // its slot is emptied first (it held an earlier year's purchases)
  int lastMonth = 0;     // the customer's last month after it
};
// A purchase of `month`, the month its paper was printed in, posted to a customer whose
// record now holds `visits` and last purchases of `lastMonth`, `today` being this month.
// With the record as the close found it at the paper (`atThePaper`; none from a close of an
// earlier version): nothing posted to the customer since, the purchase goes as it would
// have on the paper's day; something posted since, a slot that held an earlier year's
// purchases at the paper and that no purchase of its month has opened since is emptied
// first, the customer's last month staying the last.
MonthPosting PostInMonth(int month, int32_t visits, int lastMonth, int today,
                         const std::optional<RecordAtThePaper>& atThePaper);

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
