#pragma once
#include <QString>

// Amounts as the till shows, prints and stores them, in the money format `M1.MoneyFormat`.
namespace MODULE1 {

// The amount rounded by the billing mode `M1.RoundModeBill` (line amounts, subtotals,
// totals): 0 none, 1 to 5 cents, 2 to 10 cents (halves up), 3 to endings 5 and 9.
// Negative amounts round like positive ones; any other mode gives the empty text.
QString RoundBilling(double amount);
// The same by the price mode `M1.RoundModePrice`.
QString RoundPrice(double amount);
// The number of RoundPrice's text, as Vb::Val reads it; without the text where the mode
// rounds nothing and the money format is plain (an import rounds thousands of prices).
double RoundPriceValue(double amount);

// An amount typed with "+", "-", "*" and "/", worked strictly from left to right with no
// precedence (2+3*4 is 20). A "-" or "+" where an operand should start is that operand's
// sign (10*-2 is -20); an empty operand counts 0; "@" ends the expression. Operands are
// typed numbers: "12,5" is 12.5. A text with no operator comes back in the money format
// when it is a number. An operand that is not a number gives the typed text back, for its
// box to refuse; a division by zero is reported and gives the typed text back.
QString EvalExpr(const QString& text);
// Whether every operand of such a typed amount is a number, so that EvalExpr works it out.
bool IsTypedSum(const QString& text);

}  // namespace MODULE1
