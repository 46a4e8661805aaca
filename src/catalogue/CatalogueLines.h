#pragma once
#include <QString>
#include <cstdint>
#include <optional>

class CatalogueList;
struct PluListFields;

// The catalogue line of an article and the upkeep of the catalogue lists when one article
// changes. A line (61 characters) is: the guide code (3), " | ", the long description
// (30), "|", "!" for an article on offer, the price right-aligned in 7 (a wider price without
// its zero decimals, then rounded to units, then "*******"), "*" for a marked
// article, "|", "+" for a group leader or "-" for another group member, and the code
// right-aligned in CodeColWidth (13) from column 49. Nothing is kept beside a line: the
// code is always read back from it.
namespace MODULE1 {

// The line of the article in M1.PluRec.
QString Format_PluLine();
// The line of an article read from its record.
QString Format_PluLine(const PluListFields& article);
// The code of a line: the number from its column 49 on, 0 when there is none.
double CodeOfLine(const QString& line);
// The price of a line's article in the money format, read from its record by the line's
// code: a printed list shows every price whole, where the line's column has seven
// characters. Nothing for a line that is no article's or whose record cannot be read.
std::optional<QString> RecordPriceOfLine(const QString& line);
// The line as a page prints it: its price column holds RecordPriceOfLine, the line as
// much wider as the price needs; the line as it stands when that gives nothing.
QString PrintedLine(const QString& line);
// The first line of `list` whose code is `code`; -1 when none has it.
int FindCodeLine(const CatalogueList& list, double code);
// The list of two guide letters, found in M1.RubroIndex; 0 when none has them.
int16_t ListOfGuide(const QString& letters, Qt::CaseSensitivity sensitivity);

// The code of line n of the list on show, or of its selected line when n is omitted.
double LineCode(std::optional<int16_t> n = std::nullopt);

// `line` is the line the caller has just built for the article in M1.PluRec.
// Replaces the article's line in its category list (none for a guide of no list).
void Update_RubroLine(const QString& line);
// The news list follows the article's mark: its line replaced or added, or removed.
void Sync_MarkedLine(const QString& line);
// After an edit made from another list: the news line of the selected line's article is
// replaced; with `add`, a marked article without one gets its line.
void Update_MarkedLine(const QString& line, bool add);
// Saves the search-result list as the next search file of the run ("1.search", ...):
// the count, then one code a line.
void Save_SearchList();

}  // namespace MODULE1
