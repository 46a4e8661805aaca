/*
 * Lays the quotation out in two layers that share one grid, rows and columns counted from 0:
 * FormRows gives the ruled background, Cells the texts that go over it, each with its position.
 * Neither prints. The column and row constants repeat by hand the geometry drawn in FormRows, so a
 * change to the form's strings, or to kMaxItems, needs the constants changed with it. The VAT
 * divisor, the tax number's format and the figures come from QuotationLines.
 */
#include "fiscal/QuotationPage.h"

#include "core/Amounts.h"
#include "core/ReceiptText.h"
#include "core/VbFormat.h"

using namespace Qt::StringLiterals;

namespace QuotationPage {
namespace {

constexpr int kCodeColumn = 5;
constexpr int kCodeWidth = 13;
constexpr int kQuantityColumn = 19;
constexpr int kQuantityWidth = 6;
constexpr int kDescriptionColumn = 27;
constexpr int kDescriptionWidth = 46;
// The form's bars stand at columns 72, 81 and 90, which leaves 73 to 80 for the unit price and 82
// to 89 for the total.
constexpr int kUnitColumn = 73;
constexpr int kTotalColumn = 82;
constexpr int kAmountWidth = 8;
constexpr int kCustomerColumn = 50;
// Eleven form rows, 0 to 10, come first; 48 items then fill rows 11 to 58, and the closing rule on
// row 59 puts the subtotal on row 60.
constexpr int kFirstItemRow = 11;
constexpr int kSubtotalRow = 60;
constexpr int kVatRow = 61;
constexpr int kVatNiRow = 62;
constexpr int kTotalRow = 63;

// An amount right-aligned in its 8-column cell; a wider one starts earlier, whole.
Cell amountCell(int column, int row, double amount) {
  const QString text = Amounts::MoneyText(amount);
  // In the total column a text of 9 characters starts at 82 + 8 - 9 = 81 and still ends at 89.
  const int start = column + kAmountWidth - std::max<int>(kAmountWidth, text.size());
  return {start, row, text.rightJustified(kAmountWidth, u' ')};
}

QString aligned(const QString& text, int width, int16_t mode) {
  return MODULE1::AlignText(text, static_cast<int16_t>(width), mode);
}

}  // namespace

QStringList FormRows() {
  const QString blanks = Vb::Space(40);
  const QString dashes(40, u'-');
  const QString itemRule = u"    +-------------+------+----------------------------------------------+--------+--------+"_s;
  QStringList rows{u"    +"_s + dashes + u"+---+"_s + dashes + u'+',
                   u"    |"_s + blanks + u"| X |"_s + blanks + u'|',
                   u"    |"_s + blanks + u"+---+"_s + blanks + u'|'};
  for (int row = 3; row <= 7; ++row) rows << u"    |"_s + blanks + u"  |  "_s + blanks + u'|';
  rows << u"    +-------------+------+---------------------+------------------------+--------+--------+"_s
       << u"    |   CÓDIGO    | CANT.|                DESCRIPCIÓN                   |  UNIT. |  TOTAL |"_s << itemRule;
  for (int i = 0; i < kMaxItems; ++i)
    rows << u"    |             |      |                                              |        |        |"_s;
  rows << itemRule << u"    |                                                               SUBTOTAL:             |"_s
       << u"    |                                                              IVA INSC.:             |"_s
       << u"    |                                                           IVA NO INSC.:             |"_s
       << u"    |                                                                  TOTAL:             |"_s
       << u"    +"_s + QString(85, u'-') + u'+';
  return rows;
}

QList<Cell> Cells(const QuotationLines::Customer& customer, const QList<Item>& items,
                  const QuotationLines::Figures& figures) {
  QList<Cell> cells;
  if (customer.codigo > 0) {
    cells.append({kCustomerColumn, 4, u"CLI: ("_s + QString::number(customer.codigo) + u") "_s + customer.nombre});
    cells.append({kCustomerColumn, 5, u"DIR: "_s + customer.dir});
  }
  if (customer.resp == 0) {
    cells.append({kCustomerColumn, 6, u"IVA: Resp. Inscripto"_s});
    cells.append({kCustomerColumn, 7, u"CUIT: "_s + QuotationLines::CuitText(customer.cuit)});
  }
  int row = kFirstItemRow;
  // The list must hold kMaxItems at most: the loop does not stop there, and a 49th item would land
  // on the rule at row 59.
  for (const Item& item : items) {
    const double f = QuotationLines::VatDivisor(customer.resp, item.vatFactor);
    cells.append({kCodeColumn, row, aligned(item.code, kCodeWidth, MODULE1::kAlignRight)});
    cells.append({kQuantityColumn, row, aligned(item.quantity, kQuantityWidth, MODULE1::kAlignRight)});
    cells.append({kDescriptionColumn, row, aligned(item.description, kDescriptionWidth, MODULE1::kAlignLeft)});
    const double unit = Vb::Val(item.unitPrice);
    // A unit price that reads as zero leaves its cell blank, while the line's total is written
    // even when zero.
    if (unit != 0) cells.append(amountCell(kUnitColumn, row, unit / f));
    cells.append(amountCell(kTotalColumn, row, Vb::Val(item.total) / f));
    ++row;
  }
  const bool netOfVat = customer.resp == 0 || customer.resp == 1;
  // Buyers whose VAT is not shown apart get the same total in the subtotal and total rows, and
  // both VAT rows stay blank.
  cells.append(amountCell(kTotalColumn, kSubtotalRow, (netOfVat ? figures.net : figures.total).toDouble()));
  if (netOfVat) {
    if (figures.surcharged) cells.append(amountCell(kTotalColumn, kVatNiRow, figures.surcharge.toDouble()));
    cells.append(amountCell(kTotalColumn, kVatRow, figures.vat.toDouble()));
  }
  cells.append(amountCell(kTotalColumn, kTotalRow, figures.total.toDouble()));
  return cells;
}

}  // namespace QuotationPage
