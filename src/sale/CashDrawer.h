#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "core/VbFormat.h"

struct DiarioRecord;

// The cash drawer's rules, below its window: the four counters of what the drawer took
// in since it was last emptied (settings Bill0 to Bill3, with BillDate the moment of the
// emptying), the day's cash movements recorded into the day's totals, and the balance.
namespace CashDrawer {

constexpr int kCounters = 4;  // notes of 100 $, 50 $, 20 $ and vouchers

// Counter `i` as stored (default "0"), and saved.
QString Counter(int i);
void SaveCounter(int i, const QString& value);
// Every counter at 0 and BillDate at `moment`.
void Empty(const QDateTime& moment);
// BillDate as the moment the settings keep, and its clock time "hh:mm" ("00:00" for a
// date without a time, as a new installation and the daily close leave it).
QString BillDateText(const QDateTime& moment);
QString LastEmptiedTime();

// The movements in the order the window lists them.
enum class Movement { PagoProveedores = 0, RetiroEfectivo = 1, IngresoEfectivo = 2 };
QStringList MovementNames();

// Adds `amount` (negative lowers the field) to the movement's field of the day's totals
// and returns the activity-log text that records it: the movement's words, then the
// amount in the money format right-aligned in 9 characters (never cut).
QString Record(DiarioRecord& day, Movement movement, Vb::Currency amount);

// "Saldo actual: " and the cash the drawer should hold, in the money format.
QString BalanceText(const DiarioRecord& day);

}  // namespace CashDrawer
