#pragma once
#include <QString>
#include <optional>

#include "core/VbFormat.h"

// Amounts the payment books keep as fixed-width texts: the money format, right-aligned.
namespace BookAmounts {

// `amount` in the money format `M1.MoneyFormat`, right-aligned in `width` characters; none
// when the formatted text is wider, so that no book ever stores a cut amount.
std::optional<QString> RightAligned(double amount, int width);

// The amount a stored text stands for (its leading number), exact to the ten-thousandth.
Vb::Currency ValueOf(const QString& stored);

}  // namespace BookAmounts
