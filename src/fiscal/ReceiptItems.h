#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/VbFormat.h"

class ReceiptModel;

// The item lines of a receipt on the fiscal printer, read from the receipt alone (rows 1
// to linea - 1) into an open fiscal document: account payments and the carried-forward
// total are no items; consignment lines and container deposits are summed apart, to be
// printed among the notes at the receipt's foot.
namespace ReceiptItems {

struct Printed {
  Vb::Currency commission;  // the consignment lines
  Vb::Currency deposit;     // the container deposits (codes 1 to 5)
  QString depositList;      // "word(quantity) " per deposit line
  double lastVatFactor;     // of the last line read; the general rate when there is none
  QStringList tape;         // the items' lines for the audit tape
};

// `offerText`, when given, is printed before each line on offer; `reading` is told each
// row before it is read.
Printed Print(const ReceiptModel& receipt, int linea, const std::optional<QString>& offerText,
              const std::function<void(int row)>& reading = {});

// The billing rounding after the items, on an item line of its own at the general VAT
// rate, so that the printer's TOTAL and change are the billed ones; its line for the audit
// tape. Nothing when there is no rounding.
std::optional<QString> PrintRounding(Vb::Currency rounding);
// The items Print sends, their amounts summed by VAT rate (hundredths of a percent): what
// the receipt's VAT, and a buyer not registered for VAT's surcharge, are worked out from.
// A discount is at the rate of what it discounts: one on the last article (department 25)
// at the rate of the last department line before it, whose amount it took; one on the
// total (department 26) a line at each rate of the items before it, each its share of
// them to the cent, the parts adding up to the discount.
std::map<int64_t, Vb::Currency> LinesByRate(const ReceiptModel& receipt, int linea);
// The VAT factor each row (1 to linea - 1; the vector's first is unused) is charged at:
// its department's, or for a discount that of what it discounts, the parts of a discount on
// the total at several rates together (its amount over the sum of their nets).
std::vector<double> RowVatFactors(const ReceiptModel& receipt, int linea);
// The billing rounding the document prints and charges: none on a document that charges a
// buyer not registered for VAT the surcharge, since the printer works that surcharge out on
// every item, a rounding line included, and no rounding line could then make its TOTAL the
// billed one: such a document charges its lines and their surcharge as they stand.
Vb::Currency DocumentRounding(const ReceiptModel& receipt, int linea, bool customerAttached);
// What the document charges by VAT rate: LinesByRate, and its billing rounding on the
// rounding's own item line at the general rate, as the printer adds it to its VAT.
std::map<int64_t, Vb::Currency> DocumentByRate(const ReceiptModel& receipt, int linea, Vb::Currency rounding);
// Whether the sale's document charges a buyer not registered for VAT the surcharge: a
// receipt-invoice A (printer kinds 2 and 3) to a customer of VAT condition 1.
bool ChargesSurcharge(bool customerAttached);
// That surcharge, known from the lines before the payment, by rate as the printer works
// it out; nothing on any other document.
Vb::Currency NonRegisteredSurcharge(const ReceiptModel& receipt, int linea, bool customerAttached);

}  // namespace ReceiptItems
