#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>

#include "core/VbFormat.h"

class ReceiptModel;

// The figures a closed sale posts, worked out from the receipt's lines alone (rows 1 to
// linea - 1): what the day's totals, the departments and the scale employees take.
namespace ReceiptPosting {

// The descriptions of the lines that are no sale of the shop's own.
extern const QString kAccountPayment;
extern const QString kCarryForward;
// A consignment line carries this character in its description.
extern const QChar kConsignmentMark;

// The sum of quantity x price of the sale's own lines, each to the cent as the receipt shows
// and prints it: a line of one unit by its total, any other by its unit price;
// carried-forward, account-payment, consignment and deposit lines stay out.
Vb::Currency PostingTotal(const ReceiptModel& receipt, int linea);

// What the cashier took for the receipt beyond its lines: its total as billed (the
// billing mode's rounding of the sum of its lines as shown) less that sum; 0 with no
// billing rounding. The paper prints it on a line of its own, and the total the register,
// the archive and the day keep holds it.
Vb::Currency BillingRounding(const ReceiptModel& receipt, int linea);

// The account payments of the receipt, which are no sale: taken off the posting total.
Vb::Currency AccountPayments(const ReceiptModel& receipt, int linea);

// Each line into its department of the day's totals and its scale employee's record
// (Personal2.dbe, by record number; a record not yet in `scaleEmployees` is read from the file).
void PostDepartments(const ReceiptModel& receipt, int linea, std::map<int, QByteArray>& scaleEmployees);

// The sale's total into the day's totals: grand total, receipts, hour, cashier and
// payment form; the settings the payment form changes, with their new values, into `settings`.
// `paidInCash`, what the presses before the last one took in cash, stays cash (up to the
// total), and `form`, the last press's, takes the rest.
void PostDayTotals(Vb::Currency total, int16_t cashier, const QString& form, std::map<QString, QString>& settings,
                   Vb::Currency paidInCash = {});

// A receipt's total found to differ by `difference` once it was posted: the amounts
// PostDayTotals adds to take the difference, and no count changes.
void PostDayDifference(Vb::Currency difference, int16_t cashier, const QString& form,
                       std::map<QString, QString>& settings);

// The setting's value after the sale: the number it holds (default 0) plus `amount`.
QString SettingPlus(const QString& key, double amount);

}  // namespace ReceiptPosting
