#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include "options/OptionRow.h"

// The 250 rows of an options page, in their order: group, caption, key, how the value is
// shown, edited and stored back, its default and its help text.
namespace OptionCatalogue {

// How the stored text becomes the shown one.
enum class Display {
  AsStored,
  ProperCase,
  ListByNumber,  // item (number of the value + listOffset) of the display list
  Percent,
  YesNoNumber,
  Money,
  PlainNumber,
  KeyCombination,
  Role,
};

struct OptionDefinition {
  OptionRow row;             // everything but ValueText and KeyValue
  Display display = Display::AsStored;
  int listOffset = 0;
  QStringList displayList;   // when it differs from the row's choices
};

// What some defaults depend on: the data folder and the station's name when unnamed.
struct DefaultsContext {
  QString dataPath;
  QString stationName;
};

std::vector<OptionDefinition> Definitions(const DefaultsContext& context);

// The 24 group captions, in the order of their first row.
QStringList GroupNames();

}  // namespace OptionCatalogue
