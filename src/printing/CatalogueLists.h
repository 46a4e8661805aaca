#pragma once
#include <QStringList>

#include "printing/CatalogueRows.h"

// The printed lists of the catalogue: each asks the print dialog, then the categories
// (M1.ParamStr, the category selection string) or, for the offers, a closing text, and
// prints its copies on the page printer (letterhead, then two columns or one ruled
// sheet a page, the turn-over question between pages) or on the receipt printer (one
// non-fiscal document a copy).
namespace MODULE1 {

void Print_OrderNote();
void Print_PriceList();
// The articles of the catalogue's search-result list, which holds the offers.
void Print_Offers();
void Print_CostStock();
void Print_Shortages();

}  // namespace MODULE1

// What the lists read of the catalogue window.
namespace CatalogueLists {

// The catalogue list `list` (its lines and category name).
CatalogueRows::Source ListOf(int16_t list);
// The search-result list.
CatalogueRows::Source FoundList();
// The source with the price of each line's article read from its record, for the lists
// that print prices.
CatalogueRows::Source WithPrices(CatalogueRows::Source source);

}  // namespace CatalogueLists
