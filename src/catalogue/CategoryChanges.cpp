#include "catalogue/CategoryChanges.h"

#include <cmath>

#include "core/ReceiptText.h"
#include "core/Rounding.h"
#include "core/VbFormat.h"

namespace CategoryChanges {
namespace {

constexpr QChar kKeptApartMark(0xA0);

float roundedPrice(double amount) { return float(Vb::Val(MODULE1::RoundPrice(amount))); }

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

void ScaleCost(PluRecord& rec, double factor, double now) {
  takePreviousPrice(rec, rec.Precio, rec.Costo);
  rec.Costo = float(factor * rec.Costo);
  rec.FechaPrecio = now;
}

void SetPrice(PluRecord& rec, double amount, float oldCost, double now) {
  const float old = rec.Precio;
  const float gap = rec.Precio2 - rec.Precio;
  rec.Precio = roundedPrice(amount);
  if (rec.Precio != old) {
    takePreviousPrice(rec, old, oldCost);
    rec.FechaPrecio = now;
    rec.PrecioModif = true;
  }
  if (rec.Precio2 != 0) rec.Precio2 = rec.Precio + gap;
}

void ScalePrice(PluRecord& rec, double factor, double now) { SetPrice(rec, factor * rec.Precio, rec.Costo, now); }

bool PriceFromCost(PluRecord& rec, double now) {
  const std::optional<double> price = priceFromCost(rec);
  if (!price) return false;
  SetPrice(rec, *price, rec.Costo, now);
  return true;
}

bool ScaleCostAndPrice(PluRecord& rec, double factor, double now) {
  if (!priceFromCost(rec)) return false;
  const float oldCost = rec.Costo;
  rec.Costo = float(factor * rec.Costo);
  if (const std::optional<double> price = priceFromCost(rec)) SetPrice(rec, *price, oldCost, now);
  return true;
}

bool MarginFromPrice(PluRecord& rec) {
  const std::optional<double> net = NetUnitCost(rec);
  if (!net) return false;
  rec.Margen = float(rec.Precio / *net);
  return true;
}

void Price2PlusAmount(PluRecord& rec, double amount) { rec.Precio2 = float(rec.Precio + amount); }

void Price2PlusPercent(PluRecord& rec, double percent) {
  const double x = Vb::Val(Vb::CStr(rec.Precio * percent / 100));
  rec.Precio2 = roundedPrice(rec.Precio + x);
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
