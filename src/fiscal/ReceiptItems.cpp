#include "fiscal/ReceiptItems.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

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

// The discount departments: a discount on the last article and one on the total.
constexpr int kArticleDiscount = 25;
constexpr int kTotalDiscount = 26;
bool discountDepartment(int department) { return department == kArticleDiscount || department == kTotalDiscount; }

// One receipt row as the printing reads it.
struct Row {
  QString code;
  double quantity = 0;
  double unitPrice = 0;
  QString description;
  bool offer = false;
  int department = 0;
  double vatFactor = 0;
};

// A line sold on a department key (no article code): the line a discount on the last
// article takes its amount from is the last of them before it.
bool departmentLine(const Row& row) { return row.code.isEmpty() && !discountDepartment(row.department); }

Row readRow(const ReceiptModel& receipt, int r) {
  Row row;
  row.code = receipt.TextMatrix(r, 0);
  row.quantity = Vb::Val(receipt.TextMatrix(r, 1));
  row.description = receipt.TextMatrix(r, 2);
  QString price = receipt.TextMatrix(r, 3);
  row.offer = price.startsWith(QLatin1Char('!'));
  if (row.offer) price.remove(0, 1);
  row.unitPrice = row.quantity == 1 ? Vb::Val(receipt.TextMatrix(r, 4)) : Vb::Val(price);
  row.department = static_cast<int>(Vb::Val(receipt.TextMatrix(r, 6)));
  row.vatFactor = vatFactorOf(row.department);
  return row;
}

Currency lineAmount(const Row& row) { return Amounts::LineAmount(Currency::fromDouble(row.unitPrice), row.quantity); }

// An item as the printer charges it: at its VAT rate, with its amount as charged.
struct Charge {
  double vatFactor;
  Currency amount;
};

// The items of a receipt as they are read, by VAT rate: a discount goes at the rate of what
// it discounts, whatever its department's VAT class, so that its net and VAT come off the
// rate that carried them.
class RateBook {
 public:
  // Every row read, in its order, an item or not: a discount on the last article after it
  // goes at the rate of the last department line.
  void Read(const Row& row) {
    if (departmentLine(row)) lastDepartmentLine_ = row.vatFactor;
  }
  // What an item row charges: itself at its own rate; a discount on the last article at
  // the rate of the department line whose amount it took; a discount on the total a part
  // at each rate of the items before it, each its share of them. A discount with nothing
  // to go by keeps its department's.
  std::vector<Charge> Take(const Row& row) {
    const Currency amount = lineAmount(row);
    std::vector<Charge> charges;
    if (row.department == kArticleDiscount && lastDepartmentLine_) charges.push_back({*lastDepartmentLine_, amount});
    if (row.department == kTotalDiscount) charges = shares(amount);
    if (charges.empty()) charges.push_back({row.vatFactor, amount});
    for (const Charge& charge : charges) {
      const int64_t rate = Amounts::RateOf(charge.vatFactor);
      byRate_[rate] = byRate_[rate] + charge.amount;
      factors_.emplace(rate, charge.vatFactor);
    }
    return charges;
  }
  const std::map<int64_t, Currency>& ByRate() const { return byRate_; }

 private:
  // `discount` over the rates the items so far charge something at, in cents: each rate
  // its share cut to the cent, and the cents the cuts leave one each to the largest
  // remainders (the lower rate first between equals), so that the parts add up to the
  // discount exactly.
  std::vector<Charge> shares(Currency discount) const {
    struct Part {
      int64_t rate;
      int64_t cents;
      __int128 remainder;
    };
    std::vector<Part> parts;
    __int128 whole = 0;
    for (const auto& [rate, sum] : byRate_)
      if (sum > Currency{}) whole += sum.raw / 100;
    if (whole == 0) return {};
    const int64_t cents = discount.raw / 100;
    int64_t given = 0;
    for (const auto& [rate, sum] : byRate_) {
      if (!(sum > Currency{})) continue;
      const __int128 exact = __int128(cents) * (sum.raw / 100);
      const __int128 remainder = exact % whole;
      parts.push_back({rate, static_cast<int64_t>(exact / whole), remainder < 0 ? -remainder : remainder});
      given += parts.back().cents;
    }
    std::vector<Part*> byRemainder;
    for (Part& part : parts) byRemainder.push_back(&part);
    std::stable_sort(byRemainder.begin(), byRemainder.end(),
                     [](const Part* a, const Part* b) { return a->remainder > b->remainder; });
    const int64_t step = cents < given ? -1 : 1;
    for (auto part = byRemainder.begin(); given != cents; ++part, given += step) (*part)->cents += step;
    std::vector<Charge> charges;
    for (const Part& part : parts)
      if (part.cents != 0) charges.push_back({factors_.at(part.rate), Currency::fromRaw(part.cents * 100)});
    return charges;
  }

  std::map<int64_t, Currency> byRate_;
  std::map<int64_t, double> factors_;  // each rate's factor as its first item gave it
  std::optional<double> lastDepartmentLine_;  // the factor of the last department line read
};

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
  RateBook rates;
  for (int r = 1; r < linea; ++r) {
    if (reading) reading(r);
    const Row row = readRow(receipt, r);
    rates.Read(row);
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
    const std::vector<Charge> charges = rates.Take(row);
    if (charges.size() == 1) {
      PFiscal::Print_Item(description, row.quantity, std::abs(row.unitPrice), charges.front().vatFactor,
                          row.unitPrice > 0 ? 1 : 2, 0);
      if (row.quantity != 1)
        printed.tape << Vb::Format(row.quantity, QStringLiteral("0.000")) + QStringLiteral(" x ") +
                            Vb::CStr(row.unitPrice);
      printed.tape << MODULE1::PadBetween(description, Amounts::ChargedText(lineAmount(row)));
      continue;
    }
    // A discount on the total at several rates: a line a rate.
    for (const Charge& charge : charges) {
      const Currency size = charge.amount < Currency{} ? Currency{} - charge.amount : charge.amount;
      PFiscal::Print_Item(description, 1, size.toDouble(), charge.vatFactor, charge.amount > Currency{} ? 1 : 2, 0);
      printed.tape << MODULE1::PadBetween(description, Amounts::ChargedText(charge.amount));
    }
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
  RateBook rates;
  for (int r = 1; r < linea; ++r) {
    const Row row = readRow(receipt, r);
    rates.Read(row);
    if (kindOf(row) == Kind::Item) rates.Take(row);
  }
  return rates.ByRate();
}

std::vector<double> RowVatFactors(const ReceiptModel& receipt, int linea) {
  std::vector<double> factors(std::max(linea, 1), M1.VatFactor);
  RateBook rates;
  for (int r = 1; r < linea; ++r) {
    const Row row = readRow(receipt, r);
    rates.Read(row);
    factors[r] = row.vatFactor;
    if (kindOf(row) != Kind::Item) continue;
    const std::vector<Charge> charges = rates.Take(row);
    double net = 0;
    for (const Charge& charge : charges) net += charge.amount.toDouble() / charge.vatFactor;
    factors[r] = charges.size() == 1 ? charges.front().vatFactor : lineAmount(row).toDouble() / net;
  }
  return factors;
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
