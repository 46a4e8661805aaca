#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// The rows of the printed catalogue lists, built from the catalogue window's lists (the
// 61-character article lines and the category name kept with each list). A row carries
// its kind, so that an article whose description begins with "*" prints as an article.
namespace CatalogueRows {

// One catalogue list as the printed lists read it.
struct Source {
  QString name;
  QStringList lines;
  // The price of each line's article from its record, whole: a line's column has seven
  // characters. A line without one (none given, or empty) prints its own column.
  QStringList prices = {};
};

struct Row {
  QString text;
  QString right;          // the price list's and the offers' right-hand text
  bool category = false;
  QString code;           // the sheets' article code, as the line gives it
  bool operator==(const Row&) const = default;
};

// The catalogue list numbers of a category selection string ("2,3,5,": two categories,
// lists 3 and 5), in the order of the choice; fields past the count are ignored and a
// count beyond the numbers given takes those there are.
QList<int16_t> SelectedLists(const QString& selection);

// "***" and the category name blank-padded or cut to 35 characters.
QString CategoryRow(const QString& name);

// The parts of an article line: the long description (columns 7 to 36), the offer flag
// with the price (38 to 45, trimmed), the price alone (39 to 45, trimmed) and the code
// (from column 49, trimmed). Given the article's `price`, the flag and the price show it,
// right-aligned in 7 or wider.
QString Description(const QString& line);
QString FlagAndPrice(const QString& line, const QString& price = {});
QString Price(const QString& line, const QString& price = {});
QString Code(const QString& line);
// The price of line i of `source` from its record; empty when it has none.
QString PriceAt(const Source& source, qsizetype i);

// Order note: per category its row, then each description blank-padded to 30.
QList<Row> OrderNote(const QList<Source>& categories);
// Price list: the order note's rows, an article with its flag and price at the right.
QList<Row> PriceList(const QList<Source>& categories);
// Offers: each line of the list, its trimmed description with its price at the right.
QList<Row> Offers(const Source& found);
// Costs and stock, shortages: per category its row, then the code of each line.
QList<Row> Sheet(const QList<Source>& categories);

}  // namespace CatalogueRows
