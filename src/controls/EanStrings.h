#pragma once
#include <QString>

// The module strings of EAN barcodes: one character per module, "1" dark and "0" light,
// leftmost first, guard patterns included, quiet zones left to the drawing. The check
// digit is the code's last digit as given: it is neither computed nor verified.
namespace Ean {

// The 95 modules of the 13-digit `code`; empty unless the code is exactly 13 digits.
QString EAN13BarCode(const QString& code);
// The 67 modules of the 8-digit `code`; empty unless the code is exactly 8 digits.
QString EAN8BarCode(const QString& code);

}  // namespace Ean
