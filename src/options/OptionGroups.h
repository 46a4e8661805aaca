#pragma once
#include <QString>
#include <vector>

#include "options/OptionRow.h"

// The tree of option groups beside a page's grid, and the page's index of captions.
namespace OptionGroups {

struct GroupNode {
  QString key;      // "T" for the root, "G7", "G3A", ...
  QString text;     // equal to the GroupName of the rows the node shows
  QString parent;   // empty for the root
  QString picture;  // key of its picture in the page's image list
};

// Root "Vendal" first, then the 25 nodes in the order they are added to the tree.
const std::vector<GroupNode>& Nodes();
// The printer-line groups (fantasy name, header, trailer): narrower captions, fixed font.
bool IsPrinterLineNode(const QString& key);

// "|" then, for every row in table order, its caption, "|", its grid line in four digits
// (0001 for the first row) and "|".
QString CaptionIndex(const std::vector<OptionRow>& rows);
// The grid line of the first row bearing `caption` (without regard to case); 0 when none.
int LineOfCaption(const QString& index, const QString& caption);

}  // namespace OptionGroups
