#pragma once
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/VbFormat.h"

class ReceiptModel;

// Amounts as the sale enters them and the printed documents write them.
namespace Amounts {

// The amount a single-precision field of a record stands for: its shortest decimal text
// (12345.67, not the 12345.669921875 the field holds).
Vb::Currency FromSingle(float value);
// In the money format `M1.MoneyFormat`.
QString MoneyText(Vb::Currency amount);
QString MoneyText(double amount);
bool IsWhole(double value);

// The figures of a sale, worked out once for the till's books and for every printer that
// prints them, so that the paper and the books agree to the cent.
// A line: the unit price times the quantity, rounded once to the cent (a half away from
// zero, on the decimal value): the figure the grid shows and the paper prints. The sale's
// total is the sum of its lines so.
Vb::Currency LineAmount(Vb::Currency unitPrice, double quantity);
// A line's quantity as the grid shows it, the paper prints it and the books post it: to
// the thousandth, a half away from zero on the decimal value (0.0005 is 0.001, 0.1235 is
// 0.124). The line's amount is always this quantity times the price.
double LineQuantity(double quantity);
// The receipt's total: the sum of its lines (rows 1 to linea - 1) as the grid shows them,
// so that the printed lines add up to the printed TOTAL. Every change to the lines sets
// the sale's total to it.
Vb::Currency ReceiptTotal(const ReceiptModel& receipt, int linea);
// An amount to the cent as the money text shows it: a half cent away from zero, on the
// decimal value (6172.825 is 6172.83, -0.105 is -0.11).
Vb::Currency ToCent(Vb::Currency amount);
// A total as the cashier takes it: as the till shows it for payment, rounded by the
// billing mode (`M1.RoundModeBill`: to 5 or 10 cents, to endings 5 and 9) in the money
// format; with no billing rounding, the total to the cent (a shop without cents is charged
// the cents its lines make, as the paper prints them).
Vb::Currency Billed(Vb::Currency total);
// The billing rounding of a total: what Billed takes beyond it (0 with no billing
// rounding). The receipt prints it as a line of its own, so that its TOTAL is the billed one.
Vb::Currency BillingRounding(Vb::Currency total);
// A billed total as the sales window shows it: the billing mode's figure in ChargedText.
QString BilledText(Vb::Currency total);

// The unit price a line is charged at: as the money format shows it (the grid's Pr.Unit.,
// the shelf label) and the printer takes it: to the cent, or to the peso in a shop without
// cents (3.01 is charged 3.00 there).
Vb::Currency ChargedPrice(Vb::Currency unitPrice);
// A line as charged and printed: ChargedPrice times the quantity, rounded once to the cent
// (3 x 0.125 is 3 x 0.13, 0.39; 0.347 x 4500 is 1561.50 in a shop without cents).
Vb::Currency ChargedLine(Vb::Currency unitPrice, double quantity);
// A figure charged (a line, a total, a change) as the till shows it: in the money format,
// or to the cent when the money format has no cents and the figure has ("1561.50", never
// the "1562." the paper does not charge).
QString ChargedText(Vb::Currency amount);

// An amount to `places` decimals (0 to 4), a half away from zero: the cent of ToCent, the
// thousandth of a quantity.
Vb::Currency ToPlaces(Vb::Currency amount, int places);

// The net and the VAT of an invoice's total as charged (to the cent), `vatFactor` 1.21 for
// 21 %: the net the total divided by the factor to the cent, the VAT the rest, so that
// the two add up to the total wherever they are printed or stored.
struct NetAndVat {
  Vb::Currency net;
  Vb::Currency vat;
};
NetAndVat SplitVat(Vb::Currency total, double vatFactor);

// A receipt's VAT as the printer prints it on an invoice A and adds it to its Z: each
// rate's net and VAT worked out from that rate's lines alone, to the cent once, and the
// surcharge a buyer not registered for VAT pays on that rate's net at half the rate. The
// till's window, its books and the printer emulator all read this one result.
struct RateFigures {
  int64_t rate = 0;          // hundredths of a percent, as a packet carries it: 1050 for 10.5 %
  Vb::Currency amount;       // the rate's lines as charged
  Vb::Currency net;          // net and VAT add up to the amount
  Vb::Currency vat;
  Vb::Currency surcharge;    // charged only to a buyer not registered for VAT
};
struct ReceiptVat {
  std::vector<RateFigures> rates;  // lowest rate first
  Vb::Currency Net() const;
  Vb::Currency Vat() const;
  Vb::Currency Surcharge() const;
};
// A line's rate as a packet carries it, from its VAT factor (1.105 is 1050).
int64_t RateOf(double vatFactor);
// `linesByRate`: the sum of each rate's lines as charged.
ReceiptVat VatByRate(const std::map<int64_t, Vb::Currency>& linesByRate);

// A figure put in a fixed width keeps its value or is not written. Its money text first;
// when that is wider than `width`, the same figure without the zero decimals that carry
// no value ("125000" for 125000.00, "1000000.5" for 1000000.50); a figure only shown (a screen column, a printed line, a display) may
// then lose its cents by rounding. What still does not fit is nothing: the caller refuses
// a stored figure by the field's name, and shows ShownMark(width) for a shown one.
enum class Fit { Stored, Shown };
std::optional<QString> InWidth(Vb::Currency amount, int width, Fit fit);
// A shown figure in at most `width` characters: InWidth's text, else the mark.
QString ShownInWidth(Vb::Currency amount, int width);
// A sign that carries no value ("$") before the figure, in at most `width` characters:
// the sign goes first when both do not fit, then the figure as ShownInWidth gives it.
QString ShownInWidth(const QString& prefix, Vb::Currency amount, int width);
// A figure charged after a sign that carries no value, in at most `width` characters: its
// ChargedText (the cents a shop without cents charges kept) with the sign, or without it,
// when either fits; else as ShownInWidth gives it.
QString ChargedInWidth(const QString& prefix, Vb::Currency amount, int width);
// The mark of a figure too wide for its place: `width` asterisks.
QString ShownMark(int width);

}  // namespace Amounts
