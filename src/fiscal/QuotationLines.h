#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/Amounts.h"

// The lines of the quotation and the delivery note printed as non-fiscal documents of the
// fiscal printer: the item lines of a 40-column table and the VAT breakdown and total.
// Amounts are never cut: a wide amount takes its missing columns from the description.
namespace QuotationLines {

// The document customer as the quotation and the delivery note print it.
struct Customer {
  int32_t codigo = 0;  // 0: no customer attached
  QString nombre;      // 30 characters, printed whole
  QString dir;         // 40 characters, printed whole
  int16_t resp = 4;    // VAT condition
  double cuit = 0;
};

// From the document's mark ("[X]" for a quotation, "[R]" for a delivery note) and title to
// the table head between its dash lines, `width` wide: the customer when one is attached,
// the locality, VAT condition and tax number for buyers 0 and 1.
QStringList HeadLines(const QString& mark, const QString& title, const Customer& customer, int width);

// Prices of registered (0) and non-registered (1) buyers are shown net of VAT: a line's
// `vatFactor` (the rate it is charged at) for them, 1 for every other VAT condition.
double VatDivisor(int16_t cliResp, double vatFactor);

// Cant. (5) | Descripción (20) | Unit. (6) | Imp. (6): 40 characters, or the amounts whole
// and the description shorter by what they lack.
QString ItemLine(const QString& quantity, const QString& description, const QString& unit, const QString& amount);

// The tax number as printed: 11 digits as xx-xxxxxxxx-x, any other length as it stands.
QString CuitText(double cuit);

// What the document totals. For registered (0) and non-registered (1) buyers what the
// invoice will charge: its net and VAT rate by rate, as the printer works them out, and,
// where the station's sale charges it (`surcharged`: buyer 1 on a printer that charges
// it), the surcharge of each rate on top of the invoice's amount; for the others the
// sale's total.
struct Figures {
  Vb::Currency total;
  Vb::Currency net;
  Vb::Currency vat;
  Vb::Currency surcharge;
  bool surcharged = false;
};
// `invoice`: the invoice's VAT by rate (its items and the billing rounding it prints).
Figures FiguresOf(const Amounts::ReceiptVat& invoice, Vb::Currency saleTotal, int16_t cliResp, bool surcharged);

// From the dash line under the items to the dash line under the total, `width` wide:
// for buyers 0 and 1 the subtotal net of VAT, the non-registered surcharge (when the
// figures charge it) and the VAT, and the double-width total (character 244 first) of
// `figures`; for the others `itemsSum` (the printed amounts).
QStringList TotalLines(const Figures& figures, int16_t cliResp, double itemsSum, int width);

// A delivery note's number: sales point (2 digits), debt-book account, the customer's
// delivery-note counter (6 digits): "03-120-000041".
QString DeliveryNoteNumber(int16_t salesPoint, int32_t account, int32_t counter);

}  // namespace QuotationLines
