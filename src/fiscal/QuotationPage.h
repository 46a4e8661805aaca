#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "fiscal/QuotationLines.h"

// The quotation printed on the page printer: a form ruled with characters and the texts
// put into its cells by character cell (a column the width of "w", a row the height of
// "W" in Courier New 10 bold). Up to 48 items fit the form.
namespace QuotationPage {

constexpr int kMaxItems = 48;

// The form's 65 rows, each 91 characters: the customer box, the item table and the totals.
QStringList FormRows();

// An item as the receipt grid holds it, with the description to print (the article's
// long description, or the grid's own for a line without an article).
struct Item {
  QString code;
  QString quantity;
  QString description;
  QString unitPrice;  // the grid's texts, read as numbers
  QString total;
  double vatFactor = 1;  // the rate the line is charged at
};

// A text to print at a character cell.
struct Cell {
  int column = 0;
  int row = 0;
  QString text;
  bool operator==(const Cell&) const = default;
};

// Every text of the form's cells, in printing order: the customer, the items (prices net
// of VAT for buyers 0 and 1), the subtotal, the VAT and the total of `figures`. An amount
// wider than its cell is printed whole, ending where the cell ends.
QList<Cell> Cells(const QuotationLines::Customer& customer, const QList<Item>& items,
                  const QuotationLines::Figures& figures);

}  // namespace QuotationPage
