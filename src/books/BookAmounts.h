#pragma once
#include <QString>
#include <optional>

#include "core/VbFormat.h"

// Amounts the payment books keep as fixed-width texts: the money format, right-aligned.
namespace BookAmounts {

// `amount` right-aligned in `width` characters: its money text `M1.MoneyFormat`, or that
// text without its zero decimals when only that fits ("  125000" in 8); none when neither
// fits, so that no book ever stores a cut amount.
std::optional<QString> RightAligned(double amount, int width);

// The amount a stored text stands for (its leading number), exact to the ten-thousandth.
Vb::Currency ValueOf(const QString& stored);

}  // namespace BookAmounts
