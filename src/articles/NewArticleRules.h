#pragma once
#include <QString>
#include <optional>
#include <random>

#include "core/PluRecord.h"

// The figures and code proposals of the new-article window, apart from the window: the
// net cost of one unit and the price worked out from it, the real margin, the free codes
// the window proposes and the scale codes that the scales must learn about.
namespace NewArticleRules {

// The cost of one unit after the supplier discount (per cent): (C - C x D / 100) / U.
// None when the units are 0 or the result is no finite number.
std::optional<double> NetUnitCost(double cost, double discount, double units);
// The suggested price of one unit, the net unit cost times the margin factor, rounded by
// the price rounding mode and written in the money format. None where the net unit cost
// is none.
std::optional<QString> SuggestedPrice(double cost, double discount, double units, double margin);
// "% real: " and the factor by which the price exceeds the net unit cost, "0.00";
// "% real: 1.00" while the cost is 0, and "% real: " alone when the net cost is 0.
QString RealMarginText(double price, double cost, double discount, double units);
// "(c/u " net unit cost ")", empty with no discount and 1 unit (or no net unit cost).
QString NetUnitCostText(double cost, double discount, double units);

// The lowest code from `from` up that is not in the code index.
double FirstFreeCode(double from);
// A 13-digit in-store code: "794", the digits of a draw below 10^9, zeros up to 12
// characters and the EAN-13 check digit; drawn again until the code index lacks it.
QString RandomStoreCode(std::mt19937_64& random);

// The codes of scale articles: seven digits beginning with 20 to 29.
bool IsScaleCode(double code);
// The first two digits of a scale code and five zeros: the block the next "Bal" starts at.
QString ScaleBlock(double code);

// The code a box holds: the number of its last 13 characters.
Vb::Currency CodeOfText(const QString& text);

}  // namespace NewArticleRules
