#include "catalogue/CategoryChanges.h"

#include <cmath>

#include "core/Amounts.h"
#include "core/ReceiptText.h"
#include "core/Rounding.h"
#include "core/TypedNumber.h"
#include "core/VbFormat.h"

namespace CategoryChanges {
namespace {

constexpr QChar kKeptApartMark(0xA0);

double roundedPrice(double amount) { return Vb::Val(MODULE1::RoundPrice(amount)); }

// The refusal of a price or cost worked out for the record that its Single cannot keep to
// the cent, naming the field and the article; none when it keeps it.
std::optional<QString> keptRefusal(const PluRecord& rec, const QString& field, double figure) {
  const QString name = field + QStringLiteral(" de ") + Vb::Trim(rec.DescLarga.str()) + QStringLiteral(" (código ") +
                       Vb::CStr(rec.Codigo.toDouble()) + QLatin1Char(')');
  return TypedNumber::WorkedOutRefusal(figure, {.name = name, .store = TypedNumber::Store::Single});
}

// A Single of the record as the till reads it (its shortest decimal text), so that a figure
// worked out from it is the one the user sees.
double shown(float single) { return Amounts::FromSingle(single).toDouble(); }

// The distance from the first price to the second as the till shows them: 110,30 less
// 100,15 is 10,15 to the cent, whatever their Singles differ by.
double secondPriceGap(const PluRecord& rec) {
  return (Amounts::FromSingle(rec.Precio2) - Amounts::FromSingle(rec.Precio)).toDouble();
}

// The price, its date and its pack cost before a change, which the article editor shows
// as the previous price; the discount and the cost share one number (millions the
// discount).
void takePreviousPrice(PluRecord& rec, float oldPrice, float oldCost) {
  rec.UnidPackAnt = rec.UnidPack;
  rec.FechaPrecioAnt = rec.FechaPrecio;
  rec.PrecioAnt = oldPrice;
  rec.CostoDescAnt = float(double(rec.Descuento) * 1000000 + oldCost);
}

// The price from the net unit cost and the margin, as a Single before the rounding.
std::optional<double> priceFromCost(const PluRecord& rec) {
  const std::optional<double> net = NetUnitCost(rec);
  if (!net || rec.Margen == 0) return std::nullopt;
  return double(float(*net * rec.Margen));
}

}  // namespace

Percent ReadPercent(PercentItem item, double p) {
  if (p == 0) return {Percent::Empty};
  const double highest = item == PercentItem::Prices ? 1000 : 2000;
  if (p < -99 || p > highest) return {Percent::Refused};
  return {Percent::Accepted, 1 + p / 100, p};
}

QString PercentQuestion(PercentItem item, double percent) {
  static const QString tails[] = {
      QStringLiteral(" por ciento el Costo de todos los artículos de este Rubro?."),
      QStringLiteral(" por ciento el Precio de Venta de todos los artículos de este Rubro?."),
      QStringLiteral(" por ciento el Costo y el Precio de todos los artículos de este Rubro?."),
  };
  return QStringLiteral("Confirma que desea ") +
         (percent < 0 ? QStringLiteral("Disminuir") : QStringLiteral("Incrementar")) + QStringLiteral(" en ") +
         Vb::CStr(std::fabs(percent)).replace(QLatin1Char('.'), QLatin1Char(',')) + tails[int(item)];
}

std::optional<double> NetUnitCost(const PluRecord& rec) {
  if (rec.UnidPack < 1) return std::nullopt;
  const double net = (double(rec.Costo) - double(rec.Costo) * rec.Descuento / 100) / rec.UnidPack;
  if (net == 0) return std::nullopt;
  return net;
}

PriceChange ScaleCost(PluRecord& rec, double factor, double now) {
  const double cost = factor * shown(rec.Costo);
  if (std::optional<QString> refusal = keptRefusal(rec, QStringLiteral("Costo"), cost)) return {false, *refusal};
  takePreviousPrice(rec, rec.Precio, rec.Costo);
  rec.Costo = float(cost);
  rec.FechaPrecio = now;
  return {true, {}};
}

PriceChange SetPrice(PluRecord& rec, double amount, float oldCost, double now) {
  const double price = roundedPrice(amount);
  if (std::optional<QString> refusal = keptRefusal(rec, QStringLiteral("Precio"), price)) return {false, *refusal};
  const bool secondPrice = rec.Precio2 != 0;
  const double price2 = price + secondPriceGap(rec);
  if (secondPrice)
    if (std::optional<QString> refusal = keptRefusal(rec, QStringLiteral("Precio 2"), price2))
      return {false, *refusal};
  const float old = rec.Precio;
  rec.Precio = float(price);
  if (rec.Precio != old) {
    takePreviousPrice(rec, old, oldCost);
    rec.FechaPrecio = now;
    rec.PrecioModif = true;
  }
  if (secondPrice) rec.Precio2 = float(price2);
  return {true, {}};
}

PriceChange ScalePrice(PluRecord& rec, double factor, double now) {
  return SetPrice(rec, factor * rec.Precio, rec.Costo, now);
}

PriceChange PriceFromCost(PluRecord& rec, double now) {
  const std::optional<double> price = priceFromCost(rec);
  if (!price) return {};
  return SetPrice(rec, *price, rec.Costo, now);
}

PriceChange ScaleCostAndPrice(PluRecord& rec, double factor, double now) {
  if (!priceFromCost(rec)) return {};
  PluRecord scaled = rec;
  const float oldCost = scaled.Costo;
  const double cost = factor * shown(scaled.Costo);
  if (std::optional<QString> refusal = keptRefusal(rec, QStringLiteral("Costo"), cost)) return {false, *refusal};
  scaled.Costo = float(cost);
  if (const std::optional<double> price = priceFromCost(scaled)) {
    const PriceChange set = SetPrice(scaled, *price, oldCost, now);
    if (!set.changed) return set;
  }
  rec = scaled;
  return {true, {}};
}

bool MarginFromPrice(PluRecord& rec) {
  const std::optional<double> net = NetUnitCost(rec);
  if (!net) return false;
  rec.Margen = float(rec.Precio / *net);
  return true;
}

PriceChange Price2PlusAmount(PluRecord& rec, double amount) {
  const double price = shown(rec.Precio) + amount;
  if (std::optional<QString> refusal = keptRefusal(rec, QStringLiteral("Precio 2"), price)) return {false, *refusal};
  rec.Precio2 = float(price);
  return {true, {}};
}

PriceChange Price2PlusPercent(PluRecord& rec, double percent) {
  const double x = Vb::Val(Vb::CStr(rec.Precio * percent / 100));
  const double price = roundedPrice(rec.Precio + x);
  if (std::optional<QString> refusal = keptRefusal(rec, QStringLiteral("Precio 2"), price)) return {false, *refusal};
  rec.Precio2 = float(price);
  return {true, {}};
}

void SetShortText(PluRecord& rec, ShortText how) {
  if (how == ShortText::FromLong) {
    rec.DescCorta = MODULE1::FiscalSafeText(rec.DescLarga.str()).toUpper();
    return;
  }
  const QString kept = MODULE1::FiscalSafeText(rec.DescCorta.str()).toUpper().left(19).leftJustified(19);
  rec.DescCorta = kept + (how == ShortText::KeptApart ? kKeptApartMark : QLatin1Char(' '));
}

}  // namespace CategoryChanges
