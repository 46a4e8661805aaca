/*
 * Turns a sale's customer, items and amounts into finished text lines and sends nothing to a
 * printer itself. A document is put together from HeadLines, one ItemLine an item, and TotalLines,
 * which takes the Figures worked out beforehand by FiguresOf. One test on the buyer's VAT
 * condition, netOfVat, steers the head, the divisor, the figures and the totals, so that all four
 * agree on which buyers see VAT apart. No state is kept between calls.
 */
#include "fiscal/QuotationLines.h"

#include <algorithm>
#include <cmath>

#include "core/Amounts.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/VbFormat.h"

using namespace Qt::StringLiterals;

namespace QuotationLines {
namespace {

// With the three bars between them the columns fill 40 characters: 5 + 20 + 6 + 6 + 3.
constexpr int kQuantityWidth = 5;
constexpr int kDescriptionWidth = 20;
constexpr int kAmountWidth = 6;
// TotalLines pads its captions to exactly 17 characters; a caption of another length would shift
// its amount off the right edge.
constexpr int kCaptionWidth = 17;
const QChar kDoubleWidth(244);

// Right-aligned in `width`, or whole when wider.
QString rightWhole(const QString& text, int width) {
  const QString trimmed = Vb::Trim(text);
  return trimmed.size() >= width ? trimmed : trimmed.rightJustified(width, u' ');
}

bool netOfVat(int16_t cliResp) { return cliResp == 0 || cliResp == 1; }

}  // namespace

QStringList HeadLines(const QString& mark, const QString& title, const Customer& customer, int width) {
  const auto w = static_cast<int16_t>(width);
  QStringList lines{MODULE1::AlignText(mark, w, MODULE1::kAlignCenter),
                    MODULE1::AlignText(title, w, MODULE1::kAlignCenter)};
  if (customer.codigo > 0) {
    lines << u"CLI: ("_s + QString::number(customer.codigo) + u") "_s + customer.nombre;
    lines << u"DIR: "_s + customer.dir;
  }
  if (netOfVat(customer.resp)) {
    lines << u"LOC: Capital Federal"_s;
    lines << u"IVA: "_s + (customer.resp == 0 ? u"Resp. Inscripto"_s : u"Resp. No Inscripto"_s);
    lines << u"CUIT: "_s + CuitText(customer.cuit);
  }
  const QString dashes(width, u'-');
  lines << dashes
        << MODULE1::AlignText(u"Cant."_s, kQuantityWidth, MODULE1::kAlignLeft) + u'|' +
               MODULE1::AlignText(u"Descripción"_s, kDescriptionWidth, MODULE1::kAlignCenter) + u'|' +
               MODULE1::AlignText(u"Unit."_s, kAmountWidth, MODULE1::kAlignRight) + u'|' +
               MODULE1::AlignText(u"Imp."_s, kAmountWidth, MODULE1::kAlignRight)
        << dashes;
  return lines;
}

double VatDivisor(int16_t cliResp, double vatFactor) { return netOfVat(cliResp) ? vatFactor : 1.0; }

QString ItemLine(const QString& quantity, const QString& description, const QString& unit, const QString& amount) {
  // An amount of 8 characters beside a unit price of 4 lacks 2 columns, so the description shrinks
  // from 20 to 18 and the line stays 40 wide. Past 20 lacking columns the description has none
  // left to give and the line grows.
  const int unitWidth = std::max<int>(kAmountWidth, Vb::Trim(unit).size());
  const int amountWidth = std::max<int>(kAmountWidth, Vb::Trim(amount).size());
  const int lacking = unitWidth + amountWidth - 2 * kAmountWidth;
  const auto descriptionWidth = static_cast<int16_t>(std::max(0, kDescriptionWidth - lacking));
  return MODULE1::AlignText(quantity, kQuantityWidth, MODULE1::kAlignLeft) + u'|' +
         MODULE1::AlignText(description, descriptionWidth, MODULE1::kAlignLeft) + u'|' +
         rightWhole(unit, unitWidth) + u'|' + rightWhole(amount, amountWidth);
}

QString CuitText(double cuit) {
  // Str puts a blank before a positive number, so the trim must come before the length test:
  // 20123456789 becomes 20-12345678-9.
  const QString digits = Vb::Trim(Vb::Str(cuit));
  if (digits.size() != 11) return digits;
  return digits.left(2) + u'-' + digits.mid(2, 8) + u'-' + digits.right(1);
}

Figures FiguresOf(const Amounts::ReceiptVat& invoice, Vb::Currency saleTotal, int16_t cliResp, bool surcharged) {
  if (!netOfVat(cliResp)) return {saleTotal, {}, {}, {}, false};
  const Vb::Currency surcharge = surcharged ? invoice.Surcharge() : Vb::Currency{};
  return {invoice.Net() + invoice.Vat() + surcharge, invoice.Net(), invoice.Vat(), surcharge, surcharged};
}

QStringList TotalLines(const Figures& figures, int16_t cliResp, double itemsSum, int width) {
  const QString dashes(width, u'-');
  QStringList lines{dashes};
  const int amountWidth = width - kCaptionWidth;
  if (netOfVat(cliResp)) {
    lines << u"SUB-T*TAL:       "_s + rightWhole(Amounts::MoneyText(figures.net), amountWidth);
    if (figures.surcharged) lines << u"IVA NO INSRIPTO: "_s + rightWhole(Amounts::MoneyText(figures.surcharge), amountWidth);
    lines << u"IVA INSCRIPTO:   "_s + rightWhole(Amounts::MoneyText(figures.vat), amountWidth);
  }
  // For the other buyers the total is the sum passed in, and figures.total goes unread.
  const Vb::Currency total = netOfVat(cliResp) ? figures.total : Vb::Currency::fromDouble(itemsSum);
  // A double-width character takes two columns: at width 40 the amount gets 14 characters, which
  // with the caption's 6 makes 20, or 40 columns.
  const int totalWidth = static_cast<int>(std::nearbyint(width / 2.0 - 6));  // halves to even
  lines << QString(kDoubleWidth) + u"T*TAL:"_s + rightWhole(u"$"_s + Amounts::MoneyText(total), totalWidth);
  lines << dashes;
  return lines;
}

QString DeliveryNoteNumber(int16_t salesPoint, int32_t account, int32_t counter) {
  return Vb::Format(static_cast<double>(salesPoint), u"00"_s) + u'-' + QString::number(account) + u'-' +
         Vb::Format(static_cast<double>(counter), u"000000"_s);
}

}  // namespace QuotationLines
