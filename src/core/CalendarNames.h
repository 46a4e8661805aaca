#pragma once
#include <QString>

// The Spanish month and weekday names of the sales window's calendar. The date texts
// take their month abbreviations from here, and the weekday backup folders are named
// after these weekdays, so the spelling must never change.
namespace CalendarNames {

// "Enero" .. "Diciembre" for 1 .. 12; the empty text for any other number.
QString MonthName(int month);

// "Domingo" (1) .. "Sábado" (7). Other numbers count on from there week by week, so the
// backup menus' 0 .. -5 name the days of the week before (0 Saturday .. -5 Monday).
QString WeekdayName(int day);

}  // namespace CalendarNames
