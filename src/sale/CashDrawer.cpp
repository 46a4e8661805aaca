/*
 * Keeps the drawer's counters and the moment of its last emptying as text settings, and adds cash
 * movements to a day record that the caller owns. Emptying resets the counters and stamps
 * BillDate, which is later read back as a clock time from whichever form it was stored in.
 */
#include "sale/CashDrawer.h"

#include <cmath>

#include "core/Amounts.h"
#include "core/DiarioRecord.h"
#include "core/Settings.h"

using namespace Qt::StringLiterals;

namespace CashDrawer {
namespace {

constexpr int kLogAmountWidth = 9;
const QString kBillDate = u"BillDate"_s;

QString counterKey(int i) { return u"Bill"_s + QString::number(i); }

// Clock time of a BillDate text: the full moment the emptying writes, a time alone
// (the daily close's "0:00"), or a date serial whose fraction is the time.
QTime timeOf(const QString& text) {
  const QString trimmed = text.trimmed();
  for (const QString& format : {u"dd/MM/yyyy HH:mm:ss"_s, u"d/M/yyyy H:mm:ss"_s, u"d/M/yyyy H:mm"_s}) {
    // The whole text must match a format, so the forms are tried in turn until one is valid.
    const QDateTime moment = QDateTime::fromString(trimmed, format);
    if (moment.isValid()) return moment.time();
  }
  for (const QString& format : {u"H:mm:ss"_s, u"H:mm"_s}) {
    const QTime time = QTime::fromString(trimmed, format);
    if (time.isValid()) return time;
  }
  if (Vb::IsNumeric(trimmed)) {
    const double serial = Vb::Val(trimmed);
    // A serial of 45000.75 leaves 0.75, which is 64800 seconds or 18:00. The remainder by 86400
    // turns a fraction that rounds up to a full day into 0:00.
    const double fraction = serial - std::floor(serial);
    return QTime(0, 0).addSecs(static_cast<int>(std::lround(fraction * 86400.0)) % 86400);
  }
  return QTime(0, 0);
}

}  // namespace

QString Counter(int i) { return MODULE1::GetSett(counterKey(i), u"0"_s); }

void SaveCounter(int i, const QString& value) { MODULE1::SaveSett(counterKey(i), value); }

QString BillDateText(const QDateTime& moment) { return moment.toString(u"dd/MM/yyyy HH:mm:ss"_s); }

void Empty(const QDateTime& moment) {
  for (int i = 0; i < kCounters; ++i) SaveCounter(i, u"0"_s);
  MODULE1::SaveSett(kBillDate, BillDateText(moment));
}

// Without a stored BillDate the default "1" is read as a date serial with no fraction, which gives
// "00:00".
QString LastEmptiedTime() { return timeOf(MODULE1::GetSett(kBillDate, u"1"_s)).toString(u"HH:mm"_s); }

QStringList MovementNames() {
  return {u"Pago a Proveedores"_s, u"Retiro de Efectivo"_s, u"Ingreso de Efectivo"_s};
}

// Changes the record in memory only; writing it to the day's file is left to the caller.
QString Record(DiarioRecord& day, Movement movement, Vb::Currency amount) {
  QString words;
  switch (movement) {
    case Movement::PagoProveedores:
      day.PagoProveedores = day.PagoProveedores + amount;
      words = u"Pago a Proveedores: $"_s;
      break;
    case Movement::RetiroEfectivo:
      day.RetiroEfectivo = day.RetiroEfectivo + amount;
      words = u"Efectivo Retirado:  $"_s;
      break;
    case Movement::IngresoEfectivo:
      day.IngresoEfectivo = day.IngresoEfectivo + amount;
      words = u"Efectivo Ingresado: $"_s;
      break;
  }
  // A text of 7 characters gets two blanks in front, while one longer than 9 is kept whole.
  return words + Amounts::ChargedText(amount).rightJustified(kLogAmountWidth, u' ');
}

QString BalanceText(const DiarioRecord& day) {
  return u"Saldo actual: "_s + Amounts::ChargedText(day.CashInDrawer());
}

}  // namespace CashDrawer
