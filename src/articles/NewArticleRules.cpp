/*
 * Works out the figures and code proposals for a new article as free functions that keep no state
 * of their own. The price suggestion and both captions start from one formula, the cost less its
 * supplier discount, so they agree on what an article costs. Results that cannot be computed come
 * back as an empty optional or a shortened caption. The code proposals probe the code index in
 * memory and do not reserve what they return, so a proposed code stays free only until someone
 * adds it.
 */
#include "articles/NewArticleRules.h"

#include <cmath>

#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/Module1State.h"
#include "core/Rounding.h"
#include "mainwindow/FrmMain.h"

namespace NewArticleRules {
namespace {

constexpr double kDrawRange = 1e9;
constexpr double kLowestScaleCode = 2000000, kScaleCodesEnd = 3000000;

double netCost(double cost, double discount) { return cost - cost * discount / 100; }

}  // namespace

std::optional<double> NetUnitCost(double cost, double discount, double units) {
  if (units == 0) return std::nullopt;
  const double unit = netCost(cost, discount) / units;
  // Catches what the zero test lets through: an overflow or a not-a-number input ends as no cost.
  if (!std::isfinite(unit)) return std::nullopt;
  return unit;
}

std::optional<QString> SuggestedPrice(double cost, double discount, double units, double margin) {
  const std::optional<double> unit = NetUnitCost(cost, discount, units);
  if (!unit) return std::nullopt;
  return Vb::Format(Vb::Val(MODULE1::RoundPrice(*unit * margin)), M1.MoneyFormat);
}

QString RealMarginText(double price, double cost, double discount, double units) {
  const QString caption = QStringLiteral("% real: ");
  if (cost == 0) return caption + QStringLiteral("1.00");
  const double net = netCost(cost, discount);
  if (net == 0) return caption;
  // Price 15 for a pack of 12 that costs 120 net: 15 / 120 * 12 gives "1.50".
  return caption + Vb::Format(price / net * units, QStringLiteral("0.00"));
}

QString NetUnitCostText(double cost, double discount, double units) {
  if (discount == 0 && units == 1) return {};
  const std::optional<double> unit = NetUnitCost(cost, discount, units);
  if (!unit) return {};
  return QStringLiteral("(c/u ") + Vb::Format(*unit, M1.MoneyFormat) + QLatin1Char(')');
}

double FirstFreeCode(double from) {
  double code = from;
  while (MODULE1::ExistPlu(Vb::CStr(code))) code += 1;
  return code;
}

QString RandomStoreCode(std::mt19937_64& random) {
  std::uniform_real_distribution<double> fraction(0.0, 1.0);
  QString code;
  do {
    const auto drawn = static_cast<int64_t>(std::floor(fraction(random) * kDrawRange));
    // The twelve zeros pad short draws and left(12) cuts the surplus: a draw of 12345 gives
    // "794123450000", a nine-digit draw fills all twelve places.
    const QString base = (QStringLiteral("794") + QString::number(drawn) + QString(12, u'0')).left(12);
    code = FrmMain::CalcControlDigitEAN13(base);
  } while (MODULE1::ExistPlu(code));
  return code;
}

bool IsScaleCode(double code) { return code >= kLowestScaleCode && code < kScaleCodesEnd; }

// 2512345 gives "2500000".
QString ScaleBlock(double code) { return Vb::CStr(code).left(2) + QStringLiteral("00000"); }

Vb::Currency CodeOfText(const QString& text) {
  return Vb::Currency::fromDouble(Vb::Val(Vb::Right(Vb::Trim(text), 13)));
}

}  // namespace NewArticleRules
