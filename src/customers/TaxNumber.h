#pragma once
#include <QString>
#include <optional>

// A customer's tax or identity number as people write it. A CUIT is eleven digits, most
// often written "20-12345678-9", and a DNI "12.345.678": the dashes, blanks and points
// are how the number is written, not part of it. The customer file keeps the digits, and
// the invoice, the fiscal printer and the records get the number they make. A text that
// is not such a number is refused, never read as the number of its first digits (which
// would put 20 on a Factura A for "20-12345678-9").
namespace TaxNumber {

// The document types of the customer file, by their index: 0 "CUIT", 1 "DNI", 2 "LE",
// 3 "LC", 4 "CI", 5 "Pasaporte".
inline constexpr int kCuit = 0;
inline constexpr int kMostDigits = 11;

// The digits of `written` for a document of type `kind`: a CUIT's eleven, another
// document's one to eleven. None when the text holds anything but digits and the
// dashes, blanks and points between them, or not that many digits.
std::optional<QString> Digits(const QString& written, int kind);

// The message that refuses `written` for the document `name` of type `kind`, or none
// when Digits takes it.
std::optional<QString> Refusal(const QString& written, int kind, const QString& name);

// The number the sale carries for a number the customer file keeps: its digits' value,
// 0 (no number) for a stored text Digits does not take.
double Number(const QString& stored, int kind);

}  // namespace TaxNumber
