#pragma once
#include <QString>
#include <optional>

#include "core/PluRecord.h"

// What the catalogue's "change every article of the list" items do to one article record,
// apart from any window: prices, costs and margins, the second price, the short
// description and the figures checked before a pass. `now` is the moment of the change
// as a date number. A function that returns false, or a price change not `changed`, left
// the record untouched, and the pass does not write it.
namespace CategoryChanges {

// The percentage items: costs (0), prices (1), costs and prices (4).
enum class PercentItem { Costs, Prices, CostsAndPrices };

// The percentage taken from the answer (an empty answer is 0): 0 ends the item silently;
// below -99 or above the item's bound (2000, prices 1000) it is refused.
struct Percent {
  enum Outcome { Empty, Refused, Accepted } outcome;
  double factor = 1;  // 1 + p / 100
  double typed = 0;   // p
};
Percent ReadPercent(PercentItem item, double p);
// "Confirma que desea Incrementar en 7,5 por ciento el Precio de Venta de ...", with the
// percentage as typed.
QString PercentQuestion(PercentItem item, double percent);

// Net cost of one unit: pack cost less the supplier discount, over the units per pack;
// none when the article has fewer than one unit per pack or no net cost.
std::optional<double> NetUnitCost(const PluRecord& rec);

// What a price or cost item made of a record: whether the pass writes it, and, when a
// price or cost it works out (the rounded price, the second price, the scaled cost) is one
// the record's Single cannot keep to the cent, the message that refuses it, naming the
// field and the article (the record untouched then).
struct PriceChange {
  bool changed = false;
  QString refusal;
};

// Item 0: the pack cost times the factor, the previous-price record taken first.
PriceChange ScaleCost(PluRecord& rec, double factor, double now);

// Items 1, 2 and 4 set a new price this way: rounded by the price mode; when it differs,
// the previous-price record is taken (with `oldCost` as its cost), the price date set
// and the article marked. A second price keeps its distance from the first, to the cent
// as the till shows both; none stays none.
PriceChange SetPrice(PluRecord& rec, double amount, float oldCost, double now);
// Item 1.
PriceChange ScalePrice(PluRecord& rec, double factor, double now);
// Item 2: the price from the net unit cost and the margin; an article without cost,
// margin or units per pack keeps its price.
PriceChange PriceFromCost(PluRecord& rec, double now);
// Item 4: the cost times the factor, then the price from it; skipped as item 2.
PriceChange ScaleCostAndPrice(PluRecord& rec, double factor, double now);
// Item 17: the margin that gives the present price from the net unit cost.
bool MarginFromPrice(PluRecord& rec);
// Item 11: the second price as the first plus a fixed amount (not rounded), or plus a
// percentage of it (rounded by the price mode).
PriceChange Price2PlusAmount(PluRecord& rec, double amount);
PriceChange Price2PlusPercent(PluRecord& rec, double percent);

// The short-description items: the first 20 characters of the long description, or the
// first 19 of the short one and the kept-apart mark (character 160) or a blank; always
// in capitals and fiscal-safe.
enum class ShortText { FromLong, KeptApart, Visible };
void SetShortText(PluRecord& rec, ShortText how);

}  // namespace CategoryChanges
