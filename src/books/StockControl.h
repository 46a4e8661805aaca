#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "core/PluRecord.h"
#include "core/VbFormat.h"

// The stock control of the shortage book, read from the article file in one pass: the
// articles below their minimum stock with the packs to order, and the value of the stock
// at cost. Only articles with a minimum stock count; deleted articles and slave codes never.
namespace StockControl {

constexpr int16_t kAllFormats = -1;

// The units of a stock pack: UnidPackStock, 1 when it is 0.
int UnitsPerPack(const PluRecord& article);
// Whole packs to order: a shortfall of less than a tenth of a pack beyond whole packs is
// dropped, any more asks for one pack more.
int64_t PacksToOrder(const PluRecord& article);
// "GGG (alias) description" in 43 characters, "[stock packs x units u.]", " (packs to
// order x units u.)".
QString Line(const PluRecord& article);

// The lines of every article below its minimum stock, of print format `format` or of
// any with kAllFormats, in the order of the article file.
QStringList ShortageLines(int16_t format);

// The stock at cost: each counted article's cost of a pack times its stock in packs of
// UnidPack units. `negativeStock` hears each article whose stock is below 0 before it is
// added, as it is.
Vb::Currency StockValue(const std::function<void(const PluRecord&)>& negativeStock);
QString NegativeStockMessage(const PluRecord& article);
QString StockValueMessage(Vb::Currency total);

}  // namespace StockControl
