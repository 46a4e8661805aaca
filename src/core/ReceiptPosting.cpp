/*
 * Works out a receipt's totals from its rows and adds them to the day's record M1.DiarioRec in
 * memory. `linea` is the first row not counted: the loops run from row 1 to linea - 1. Changed
 * settings and the employees' scale records are gathered in the caller's maps; nothing here saves
 * them or the day's record.
 */
#include "core/ReceiptPosting.h"

#include <algorithm>

#include "core/Amounts.h"
#include "core/DayTotalsFile.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/ReceiptModel.h"
#include "core/Settings.h"
#include "core/StoredCount.h"
#include "platform/Clock.h"

using Vb::Currency;

namespace ReceiptPosting {

const QString kAccountPayment = QStringLiteral("<< PAGO A CUENTA >> ");
const QString kCarryForward = QStringLiteral("-----TRANSPORTE-----");
// Character 160 is the no-break space, so an ordinary blank in a description does not count as the
// mark.
const QChar kConsignmentMark(160);

namespace {

const QString kCash = QStringLiteral("Efectivo");

Currency lineTotal(const ReceiptModel& receipt, int row) {
  return Currency::fromDouble(Vb::Val(receipt.TextMatrix(row, 4)));
}

// Adds the amount to the one total whose name equals `form` exactly; a form not listed changes
// none of them. `counted` matters only for coupons.
void postPaymentForm(const QString& form, Currency total, std::map<QString, QString>& settings, bool counted) {
  DiarioRecord& d = M1.DiarioRec;
  if (form == kCash) {
    d.Efectivo = d.Efectivo + total;
  } else if (form == QStringLiteral("Tarjeta de Crédito")) {
    d.TarjetaCredito = d.TarjetaCredito + total;
  } else if (form == QLatin1String("Cheque")) {
    d.Cheque = d.Cheque + total;
  } else if (form == QLatin1String("Cupones")) {
    d.Cupones = d.Cupones + total;
    // The new count starts from the stored setting, not from a "Bill3" entry already in the map.
    if (counted) settings[QStringLiteral("Bill3")] = SettingPlus(QStringLiteral("Bill3"), 1);
  } else if (form == QStringLiteral("Crédito")) {
    d.Credito = d.Credito + total;
  } else if (form == QStringLiteral("Dólares") || form == QStringLiteral("Dólares equiv. a")) {
    d.MonedaExtranjera = d.MonedaExtranjera + total;
  }
}

}  // namespace

// Recomputes each line from quantity and price, and rounds it to the cent before adding. Account
// payments, carried-forward lines, marked consignment lines and codes 1 to 5 are left out.
Currency PostingTotal(const ReceiptModel& receipt, int linea) {
  Currency total;
  for (int row = 1; row < linea; ++row) {
    const QString description = receipt.TextMatrix(row, 2);
    const double code = Vb::Val(receipt.TextMatrix(row, 0));
    if (description == kAccountPayment || description == kCarryForward || description.contains(kConsignmentMark) ||
        (code > 0 && code < 6))
      continue;
    const double quantity = Vb::Val(receipt.TextMatrix(row, 1));
    QString price = receipt.TextMatrix(row, 3);
    // Val would stop at the "!" and give 0, so it goes first: "!2.50" is read as 2.50.
    if (price.startsWith(QLatin1Char('!'))) price.remove(0, 1);
    // With quantity 1 the unit amount is the line total in column 4, and the price column is not
    // used.
    const Currency unit = Currency::fromDouble(quantity == 1 ? Vb::Val(receipt.TextMatrix(row, 4)) : Vb::Val(price));
    total = total + Amounts::ToCent(Amounts::LineAmount(unit, quantity));
  }
  return total;
}

// Sums column 4 of every row, including those PostingTotal leaves out.
Currency BillingRounding(const ReceiptModel& receipt, int linea) {
  Currency lines;
  for (int row = 1; row < linea; ++row) lines = lines + lineTotal(receipt, row);
  return Amounts::BillingRounding(lines);
}

Currency AccountPayments(const ReceiptModel& receipt, int linea) {
  Currency payments;
  for (int row = 1; row < linea; ++row)
    if (receipt.TextMatrix(row, 2) == kAccountPayment) payments = payments + lineTotal(receipt, row);
  return payments;
}

void PostDepartments(const ReceiptModel& receipt, int linea, std::map<int, QByteArray>& scaleEmployees) {
  DiarioRecord& d = M1.DiarioRec;
  for (int row = 1; row < linea; ++row) {
    const QString description = receipt.TextMatrix(row, 2);
    if (description.contains(kConsignmentMark) || description == kCarryForward || description == kAccountPayment)
      continue;
    const int department = static_cast<int>(Vb::Val(receipt.TextMatrix(row, 6)));
    // A line with a department outside the table is skipped whole, its employee's scale record
    // too.
    if (department < 0 || department >= static_cast<int>(d.DptoImporte.size())) continue;
    d.DptoImporte[department] = d.DptoImporte[department] + lineTotal(receipt, row);
    StoredCount::Add(d.DptoUnid[department], Vb::Val(receipt.TextMatrix(row, 5)));
    d.DptoCant[department] += Vb::Val(receipt.TextMatrix(row, 1));
    const QString employee = receipt.TextMatrix(row, 10);
    if (employee.isEmpty()) continue;
    // Records count from 1 and employees from 0: employee 4 is record 5.
    const int record = static_cast<int>(Vb::Val(employee)) + 1;
    // An earlier line's result is taken from the map first; reading the file again would drop it
    // when one employee has two lines.
    const auto found = scaleEmployees.find(record);
    const QByteArray before = found != scaleEmployees.end()
                                  ? found->second
                                  : OpenFiles::Get(DayTotalsFile::kPersonal2File).Get(record);
    scaleEmployees[record] = DayTotalsFile::ScaleLineAdded(before, lineTotal(receipt, row));
  }
}

namespace {

// The amounts of the day's totals a receipt adds to; `counted`, the receipt itself too.
// `paidInCash` of the total (no more than it) is cash, and `form` takes the rest.
void postAmounts(Currency total, int16_t cashier, const QString& form, std::map<QString, QString>& settings,
                 bool counted, Currency paidInCash = {}) {
  DiarioRecord& d = M1.DiarioRec;
  d.GranTotal = d.GranTotal + total;
  const int hour = Clock::Now().time().hour();
  d.HoraImporte[hour] = d.HoraImporte[hour] + total;
  // A difference changes the amounts but must not count as another receipt or customer.
  if (counted) {
    StoredCount::Add(d.Comprobantes, 1);
    d.HoraClientes[hour] += 1;
  }
  if (cashier >= 0 && cashier < static_cast<int>(d.CajeroImporte.size()))
    d.CajeroImporte[cashier] = d.CajeroImporte[cashier] + total;
  // For a total of 100 by cheque with 30 in cash, Efectivo gets 30 and Cheque 70, while GranTotal
  // has grown by 100 only once.
  if (paidInCash > Currency{}) postPaymentForm(kCash, paidInCash, settings, false);
  postPaymentForm(form, total - paidInCash, settings, counted);
}

}  // namespace

void PostDayTotals(Currency total, int16_t cashier, const QString& form, std::map<QString, QString>& settings,
                   Currency paidInCash) {
  // Holds the cash between 0 and the total: 80 paid on 50 posts 50. For a negative total the upper
  // bound becomes 0, since std::clamp needs its bounds in order, and `form` takes it all.
  const Currency cash = std::clamp(paidInCash, Currency{}, std::max(total, Currency{}));
  postAmounts(total, cashier, form, settings, true, cash);
}

void PostDayDifference(Currency difference, int16_t cashier, const QString& form,
                       std::map<QString, QString>& settings) {
  postAmounts(difference, cashier, form, settings, false);
}

// Returns the new value as text and leaves storing it to the caller. Adding as Currency avoids
// binary tails: 0.1 plus 0.2 gives 0.3.
QString SettingPlus(const QString& key, double amount) {
  const Currency sum = Currency::fromDouble(Vb::Val(MODULE1::GetSett(key, 0))) + Currency::fromDouble(amount);
  return Vb::CStr(sum.toDouble());
}

}  // namespace ReceiptPosting
