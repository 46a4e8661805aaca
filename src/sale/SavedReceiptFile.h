#pragma once
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

// The names of saved receipts: "Tkt " + the receipt number in at least 7 digits + the
// moment of the save (" dd-mmm-yy hh.mm.ss") + the total, right-aligned in 10 characters,
// + " .comp"; a total wider than the 9 characters the list shows keeps its value there
// (without its zero decimals, then rounded to units, else "*********"). With 7 digits the fields stand at fixed positions (number 5-11, day 13-14,
// month 16-18, year 20-21, hour 23-24, minute 26-27, second 29-30, total 31-40); an
// 8-digit number shifts every later field by one, and the reader follows the shift.
namespace SavedReceiptFile {

QString Name(int32_t number, const QDateTime& moment, const QString& total);

struct Entry {
  QString Number;     // the digits of the receipt number as the name holds them
  QDateTime Moment;   // the date, hour and minute of the save
  QString Total;      // the 9 last characters of the total field
};

// The fields of a saved receipt's name; nothing for a name of another shape.
std::optional<Entry> Read(const QString& fileName);

// 1 to 12 for a Spanish month abbreviation ("ene" to "dic", any case); 1 when unknown.
int Month(const QString& abbreviation);

}  // namespace SavedReceiptFile
