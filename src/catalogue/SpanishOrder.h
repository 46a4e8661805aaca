#pragma once
#include <QStringView>
#include <optional>
#include <string>

// Spanish order, letter case aside, of texts made of the data files' characters (every
// character of Windows-1252): the order of the Spanish collator at its second level
// (letters, then accents), computed from a table of each character's weights that the
// collator gives (written by tools/spanish-weights). A catalogue load sorts tens of
// thousands of lines; asking the collator for a key per line, or even for its table at
// each start, costs more than the rest of the load.
namespace SpanishOrder {

// A key whose plain comparison orders texts as the collator does: the letter weights, a
// 0, and the accent weights up to the last that is not the lowest. Nothing for a text
// with a character outside the code page, which the caller orders through the collator
// itself.
std::optional<std::string> Key(QStringView text);

}  // namespace SpanishOrder
