/*
 * Turns a history place into fixed columns of text and back; both directions must agree on the
 * widths.
 */
#include "catalogue/HistoryEntry.h"

#include "core/VbFormat.h"

namespace {

// Cutting from the left keeps five characters whatever the size: 123456 becomes "23456".
QString field(int value) {
  if (value < 0) return QLatin1Char('-') + Vb::Format(double(-value), QStringLiteral("0000")).right(4);
  return Vb::Format(double(value), QStringLiteral("00000")).right(5);
}

// Start counts from 1; a column missing from a short text reads as 0, even for the selected line.
int column(const QString& text, int start) { return int(Vb::Val(Vb::Mid(text, start, 5))); }

}  // namespace

QString HistoryEntry::Encode() const {
  return field(list) + field(selected) + field(top) + field(searchFile) +
         Vb::Left(letters, 2).leftJustified(2, QLatin1Char(' '));
}

HistoryEntry HistoryEntry::Decode(const QString& text) {
  HistoryEntry entry;
  entry.list = int16_t(column(text, 1));
  entry.selected = column(text, 6);
  entry.top = column(text, 11);
  entry.searchFile = int16_t(column(text, 16));
  entry.letters = Vb::Mid(text, 21, 2).leftJustified(2, QLatin1Char(' '));
  return entry;
}
