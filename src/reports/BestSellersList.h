#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The best sellers of the last statistics period (BestSeller.dbe, written at exit) as the
// best-sellers window lists and prints them: grouped by category in guide-letter order,
// the articles of a category by units sold, most first.
namespace BestSellersList {

// A list built from the statistics file: the display lines (a header per category, then
// its articles' catalogue lines, " | " and the units) and the name of the last category.
struct Listing {
  QStringList lines;
  QString lastCategory;
};

// The category header: "--------- ", the name, a blank and 55 dashes.
QString HeaderLine(const QString& name);
// The name after the first "XY," of the category file's text (letters in any case), 43
// characters trimmed; empty when the file has no such category.
QString CategoryName(const QString& categoryText, const QString& letters);

// Reads `statisticsPath` and the category file: the articles in `scope`, each looked up in
// the article file (read whole once); a code the index no longer holds is left out.
// `progress` hears the share done, 0 to 100. The shared article buffer is left as it was.
// Nothing when the statistics file does not exist.
std::optional<Listing> Build(const QString& statisticsPath, const QString& scope,
                             const std::function<void(int percent)>& progress);

// The lines printed for `lines` of `scope`: the title, the category name for a category
// scope, an empty line, then the articles in one column or in two side by side (a
// category scope only); the whole catalogue prints its display lines as they are.
QStringList PrintLines(const QStringList& lines, const QString& scope, bool twoColumns, const QString& category);

}  // namespace BestSellersList
