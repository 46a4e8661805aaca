#include "fiscal/ReceiptItems.h"

#include <QStringList>
#include <cmath>

#include "core/Amounts.h"
#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "core/ReceiptPosting.h"
#include "core/ReceiptText.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"

using Vb::Currency;

namespace ReceiptItems {
namespace {

// The VAT factor of a department's class; a line outside the department table (an
// article of department 0) takes the general rate.
double vatFactorOf(int department) {
  if (department < 1 || department > DepartmentTable::kCount) return M1.VatFactor;
  const int16_t vatClass = M1.Dptos[department].Iva;
  return vatClass >= 1 && vatClass <= 9 ? M1.VatRates[vatClass] : M1.VatFactor;
}

// One receipt row as the printing reads it.
struct Row {
  QString code;
  double quantity = 0;
  double unitPrice = 0;
  QString description;
  bool offer = false;
  double vatFactor = 0;
};

Row readRow(const ReceiptModel& receipt, int r) {
  Row row;
  row.code = receipt.TextMatrix(r, 0);
  row.quantity = Vb::Val(receipt.TextMatrix(r, 1));
  row.description = receipt.TextMatrix(r, 2);
  QString price = receipt.TextMatrix(r, 3);
  row.offer = price.startsWith(QLatin1Char('!'));
  if (row.offer) price.remove(0, 1);
  row.unitPrice = row.quantity == 1 ? Vb::Val(receipt.TextMatrix(r, 4)) : Vb::Val(price);
  row.vatFactor = vatFactorOf(static_cast<int>(Vb::Val(receipt.TextMatrix(r, 6))));
  return row;
}

Currency lineAmount(const Row& row) { return Amounts::LineAmount(Currency::fromDouble(row.unitPrice), row.quantity); }

// What a row is to the printed receipt: no item (an account payment, the carried-forward
// total), a consignment line or a container deposit (summed apart), or an item.
enum class Kind { None, Consignment, Deposit, Item };

Kind kindOf(const Row& row) {
  if (row.description == ReceiptPosting::kAccountPayment || row.description == ReceiptPosting::kCarryForward)
    return Kind::None;
  if (row.description.contains(ReceiptPosting::kConsignmentMark)) return Kind::Consignment;
  const double code = Vb::Val(row.code);
  return code > 0 && code < 6 ? Kind::Deposit : Kind::Item;
}

// The container named by the last word of the article's long description.
QString depositWord(const QString& code) {
  QString text = code;
  if (!MODULE1::Get_Plu(text, false)) return {};
  const QString description = Vb::Trim(M1.PluRec.DescLarga.str());
  return description.mid(description.lastIndexOf(QLatin1Char(' ')) + 1).left(9);
}

}  // namespace

Printed Print(const ReceiptModel& receipt, int linea, const std::optional<QString>& offerText,
              const std::function<void(int row)>& reading) {
  Printed printed{{}, {}, {}, M1.VatFactor, {}};
  for (int r = 1; r < linea; ++r) {
    if (reading) reading(r);
    const Row row = readRow(receipt, r);
    printed.lastVatFactor = row.vatFactor;
    const Kind kind = kindOf(row);
    if (kind == Kind::None) continue;
    if (row.offer && offerText) PFiscal::Print_FiscalText(*offerText);
    if (kind == Kind::Consignment) {
      printed.commission = printed.commission + lineAmount(row);
      continue;
    }
    if (kind == Kind::Deposit) {
      printed.deposit = printed.deposit + lineAmount(row);
      printed.depositList += depositWord(row.code) + QLatin1Char('(') + Vb::CStr(row.quantity) + QStringLiteral(") ");
      continue;
    }
    const QString description = row.description.toUpper();
    PFiscal::Print_Item(description, row.quantity, std::abs(row.unitPrice), row.vatFactor, row.unitPrice > 0 ? 1 : 2,
                        0);
    if (row.quantity != 1)
      printed.tape << Vb::Format(row.quantity, QStringLiteral("0.000")) + QStringLiteral(" x ") + Vb::CStr(row.unitPrice);
    printed.tape << MODULE1::PadBetween(description, Amounts::ChargedText(lineAmount(row)));
  }
  return printed;
}

std::optional<QString> PrintRounding(Currency rounding) {
  if (rounding == Currency{}) return std::nullopt;
  const QString description = QStringLiteral("REDONDEO");
  const Currency size = rounding < Currency{} ? Currency{} - rounding : rounding;
  PFiscal::Print_Item(description, 1, size.toDouble(), M1.VatFactor, rounding > Currency{} ? 1 : 2, 0);
  return MODULE1::PadBetween(description, Amounts::ChargedText(rounding));
}

std::map<int64_t, Currency> LinesByRate(const ReceiptModel& receipt, int linea) {
  std::map<int64_t, Currency> byRate;
  for (int r = 1; r < linea; ++r) {
    const Row row = readRow(receipt, r);
    if (kindOf(row) != Kind::Item) continue;
    const int64_t rate = Amounts::RateOf(row.vatFactor);
    byRate[rate] = byRate[rate] + lineAmount(row);
  }
  return byRate;
}

bool ChargesSurcharge(bool customerAttached) {
  return (FS.PrinterKind[0] == 2 || FS.PrinterKind[0] == 3) && customerAttached && M1.CliResp == 1;
}

Currency DocumentRounding(const ReceiptModel& receipt, int linea, bool customerAttached) {
  if (ChargesSurcharge(customerAttached)) return {};
  return ReceiptPosting::BillingRounding(receipt, linea);
}

std::map<int64_t, Currency> DocumentByRate(const ReceiptModel& receipt, int linea, Currency rounding) {
  std::map<int64_t, Currency> byRate = LinesByRate(receipt, linea);
  if (rounding != Currency{}) {
    const int64_t general = Amounts::RateOf(M1.VatFactor);
    byRate[general] = byRate[general] + rounding;
  }
  return byRate;
}

Currency NonRegisteredSurcharge(const ReceiptModel& receipt, int linea, bool customerAttached) {
  if (!ChargesSurcharge(customerAttached)) return {};
  return Amounts::VatByRate(LinesByRate(receipt, linea)).Surcharge();
}

}  // namespace ReceiptItems
