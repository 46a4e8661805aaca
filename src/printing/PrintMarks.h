#pragma once
#include <QString>
#include <cstdint>

// The price-changed marks that label printing clears: cleared by print format without
// printing, and set again from the list of the last label run.
namespace PrintMarks {

// Sets the mark again on each article listed in PrintClearedPlus.dbp that the code index
// still finds, writing its record back where it was read. False when there is no list.
bool RestoreCleared();

}  // namespace PrintMarks

namespace MODULE1 {

// Asks for a format (1 to 9, or 10 for all) and clears the marks of its articles, then
// tells the stations and reloads the catalogue lists. Any other answer does nothing.
void Reset_PrintMarks();

}  // namespace MODULE1
