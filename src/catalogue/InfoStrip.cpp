/*
 * Works out an article's figures once and hands them over as finished texts, so the strip's
 * display needs no arithmetic. Figures that do not apply keep their empty text.
 */
#include "catalogue/InfoStrip.h"

#include "core/CodeIndex.h"
#include "core/PluRecord.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"
#include "sale/SaleEntry.h"

namespace {

constexpr int kAliasShown = 6;  // a longer alias does not fit its label: "Click" shows it

QString money(double value, const QString& format) { return Vb::Format(value, format); }

}  // namespace

InfoStrip InfoStrip::Of(const PluRecord& rec, const QString& moneyFormat, double vatFactor) {
  InfoStrip strip;
  const double cost = SaleEntry::FromSingle(rec.Costo).toDouble();
  strip.fecha = Vb::Format(Vb::FromOADate(rec.FechaPrecio), QStringLiteral("dd/mm/yyyy"));
  strip.costo[0] = money(cost, moneyFormat);
  if (vatFactor > 0) strip.costo[1] = money(cost / vatFactor, moneyFormat);
  // A second price of 0 counts as not set, and the ordinary price is shown instead.
  strip.costo[2] = money(SaleEntry::FromSingle(rec.Precio2 != 0 ? rec.Precio2 : rec.Precio).toDouble(), moneyFormat);
  strip.costo[3] = QString::number(rec.Formato);
  strip.costo[4] = Vb::CStr(SaleEntry::FromSingle(rec.Descuento).toDouble());
  strip.barcode = MODULE1::CodeText(rec.Codigo);

  strip.aliasTag = MODULE1::CodeText(rec.Alias);
  if (rec.Alias.raw != 0) strip.small[2] = strip.aliasTag.size() > kAliasShown ? QStringLiteral("Click") : strip.aliasTag;

  // The discount is a percentage and touches only the small figures: cost 120 less 10 gives 108,
  // and a pack of 12 then shows 9 a unit. Pack units win over the bulk, which multiplies the net
  // cost instead.
  const double netCost = cost - cost * SaleEntry::FromSingle(rec.Descuento).toDouble() / 100;
  const int bulk = rec.UnidBulto == 0 ? 1 : rec.UnidBulto;
  int units = 0;
  if (rec.UnidPack > 1) {
    strip.small[1] = money(netCost / rec.UnidPack, moneyFormat);
    units = rec.UnidPack;
  } else if (bulk > 1) {
    strip.small[1] = money(netCost * bulk, moneyFormat);
    units = bulk;
  }
  if (units > 1) {
    // Divides the figure as already formatted, so it follows the rounded cost on show.
    if (vatFactor > 0) strip.small[0] = money(Vb::Val(strip.small[1]) / vatFactor, moneyFormat);
    strip.small[3] = QLatin1Char('x') + QString::number(units);
  }
  return strip;
}
