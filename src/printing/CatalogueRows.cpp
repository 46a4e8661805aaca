/*
 * Turns the catalogue's fixed-column article lines into the rows that the page and receipt
 * printers use. Small functions cut one part each out of a line, counting columns from 1, and the
 * row builders combine them per category. Nothing is kept between calls.
 */
#include "printing/CatalogueRows.h"

#include "core/VbFormat.h"

using namespace Qt::StringLiterals;

namespace CatalogueRows {

QList<int16_t> SelectedLists(const QString& selection) {
  const QStringList fields = selection.split(u',');
  const int count = int(Vb::Val(fields.value(0)));
  QList<int16_t> lists;
  // The closing comma leaves an empty last field, which stops the loop when the count is too high:
  // "4,3,5," gives lists 3 and 5.
  for (int i = 1; i <= count && i < fields.size() && !fields[i].isEmpty(); ++i) lists << int16_t(Vb::Val(fields[i]));
  return lists;
}

QString CategoryRow(const QString& name) { return u"***"_s + Vb::Left(name, 35).leftJustified(35, u' '); }

QString Description(const QString& line) { return Vb::Mid(line, 7, 30); }
QString FlagAndPrice(const QString& line, const QString& price) {
  // With flag "*" and price "12.50" the result is "*  12.50"; with a blank flag the trim leaves
  // "12.50".
  return Vb::Trim(price.isEmpty() ? Vb::Mid(line, 38, 8) : Vb::Mid(line, 38, 1) + price.rightJustified(7));
}
QString Price(const QString& line, const QString& price) { return price.isEmpty() ? Vb::Trim(Vb::Mid(line, 39, 7)) : price; }
// An index past the end gives an empty string, so a source without prices needs no special case.
QString PriceAt(const Source& source, qsizetype i) { return source.prices.value(i); }
QString Code(const QString& line) { return Vb::Trim(Vb::Mid(line, 49)); }

QList<Row> OrderNote(const QList<Source>& categories) {
  QList<Row> rows;
  for (const Source& category : categories) {
    rows.append({CategoryRow(category.name), {}, true, {}});
    for (const QString& line : category.lines) rows.append({Description(line).leftJustified(30, u' '), {}, false, {}});
  }
  return rows;
}

QList<Row> PriceList(const QList<Source>& categories) {
  QList<Row> rows = OrderNote(categories);
  // Walks the rows in the order OrderNote laid them, one for the category and then one a line;
  // both loops must keep that order.
  int i = 0;
  for (const Source& category : categories) {
    rows[i].right = rows[i].text;
    ++i;
    for (qsizetype k = 0; k < category.lines.size(); ++k)
      rows[i++].right = FlagAndPrice(category.lines[k], PriceAt(category, k));
  }
  return rows;
}

QList<Row> Offers(const Source& found) {
  QList<Row> rows;
  for (qsizetype k = 0; k < found.lines.size(); ++k)
    rows.append({Vb::Trim(Description(found.lines[k])), Price(found.lines[k], PriceAt(found, k)), false, {}});
  return rows;
}

QList<Row> Sheet(const QList<Source>& categories) {
  QList<Row> rows;
  for (const Source& category : categories) {
    rows.append({CategoryRow(category.name), {}, true, {}});
    for (const QString& line : category.lines) rows.append({{}, {}, false, Code(line)});
  }
  return rows;
}

}  // namespace CatalogueRows
