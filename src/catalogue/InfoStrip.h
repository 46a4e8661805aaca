#pragma once
#include <QString>
#include <array>

struct PluRecord;

// The figures the catalogue's info strip shows for an article, beside what its line
// carries: the date of its last price change, the pack cost with and without VAT, the
// second price, the print format, the supplier discount, the barcode, the alias, and the
// unit or bulk cost with its count. An empty strip (the category index, an empty list,
// a line whose code has gone) is all empty texts.
struct InfoStrip {
  QString fecha;                 // LBLfecha
  std::array<QString, 5> costo;  // LBLcosto 0 final cost, 1 without VAT, 2 price 2, 3 print format, 4 discount
  QString barcode;               // ImgBarCode1's value
  std::array<QString, 4> small;  // Label3 0 unit or bulk cost without VAT, 1 the cost, 2 the alias, 3 "x" units
  QString aliasTag;              // Label3(2)'s Tag: the whole alias

  // In the money format and with the VAT factor given; without a VAT factor above 0 the
  // figures without VAT stay empty.
  static InfoStrip Of(const PluRecord& rec, const QString& moneyFormat, double vatFactor);
};
