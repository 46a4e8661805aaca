#pragma once
#include <QString>

#include "core/VbFormat.h"

// Amounts as the sale enters them and the printed documents write them.
namespace Amounts {

// The amount a single-precision field of a record stands for: its shortest decimal text
// (12345.67, not the 12345.669921875 the field holds).
Vb::Currency FromSingle(float value);
// In the money format `M1.MoneyFormat`.
QString MoneyText(Vb::Currency amount);
QString MoneyText(double amount);
bool IsWhole(double value);

}  // namespace Amounts
