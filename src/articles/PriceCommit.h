#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

#include "core/PluRecord.h"
#include "core/TypedNumber.h"

// The commit of the price window: the values of its boxes written into the article of
// the catalogue's selected line or, with a group code, into every article of that price
// group; then the catalogue lines, the other stations, the change journal, the activity
// log, the scale log, the header's code-index time and the supplier list.
namespace PriceCommit {

// The figures of the boxes, each taken for the field it goes to (see Fields): 0 margin,
// 1 cost, 2 price, 3 units per pack, 4 price 2, 5 print format, 6 group, 7 discount,
// 8 order cost; and the supplier.
struct Boxes {
  std::array<double, 9> figure{};
  QString supplier;
};

// The fields of the boxes, in that order: the units and the format are 16-bit fields of
// the record, the group a Currency, the others Singles.
const std::array<TypedNumber::Field, 9>& Fields();

// The memo fields as the memo panel left them, when it stored or cleared a memo.
struct Memo {
  float Costo2 = 0;
  float MemoPrecio = 0;
  float MemoPrecio2 = 0;
  float MemoDescuento = 0;
  double FechaMemo = 0;
};

// What the window kept from its load.
struct Loaded {
  float price = 0;         // the stored price
  float cost = 0;          // the cost as shown (a stored 0 as 0.01)
  double costVariation = 0;  // tenths of a per cent, 0 when no cost was entered
  std::optional<Memo> memo;
  QStringList suppliers;   // the supplier box's list
};

struct Result {
  bool written = false;      // false when the article is no longer on file
  Vb::Currency code;
  float price = 0;           // the article's new price
  bool history = false;      // its sales-history switch
  int16_t priceVariation = 0;
};

// Runs the commit.
Result Run(const Boxes& boxes, const Loaded& loaded);

}  // namespace PriceCommit
