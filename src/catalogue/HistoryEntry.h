#pragma once
#include <QString>
#include <cstdint>

// One place in the catalogue's history, kept as a text of 22 characters: the list on
// show (columns 1-5), its selected line (6-10), its top line (11-15), the search file it
// shows (16-20, 0 unless it is the search-result list) and the guide letters of its
// header (21-22, blanks on the category index). Numbers take five digits with leading
// zeros; no selected line (-1) is written "-0001", so the text keeps its columns.
struct HistoryEntry {
  int16_t list = 0;
  int selected = -1;
  int top = 0;
  int16_t searchFile = 0;
  QString letters = QStringLiteral("  ");

  QString Encode() const;
  static HistoryEntry Decode(const QString& text);
};
