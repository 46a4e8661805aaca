#pragma once
#include <cstdint>

#include "core/VbFormat.h"

// Rows of the article history database PluSales.mdb written by the article editors.
namespace ArticleHistory {

constexpr int16_t kPriceChange = 1;
constexpr int16_t kStockChange = 2;

// Adds one row (the article code, the operation and its quantity: the new price or
// stock) to the database the sales window is bound to. The article has been written by
// then: a database that cannot take the row is passed over, never stops the editor.
void AddRow(Vb::Currency code, int16_t op, double quantity);

}  // namespace ArticleHistory
