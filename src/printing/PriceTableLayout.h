#pragma once
#include <QString>
#include <array>

// How the full-screen price table lays out a selection list: the count on the list's first
// line picks one of four layouts (8, 10 or 12 articles one to a row, or 24 two to a row).
namespace PriceTableLayout {

struct Layout {
  int fontSize;
  std::array<int, 5> columnWidths;  // twips
  int rowHeight;                    // twips, rows 0 to 12
  int capacity;                       // articles shown
  bool twoPerRow;
};

// The cells of one article: its row and the columns of its description and price.
struct Slot {
  int row;
  int descriptionColumn;
  int priceColumn;
};

Layout ForCount(double count);
// Slot i (0-based) of the layout, in reading order: rows from the top, left slot first.
Slot SlotOf(const Layout& layout, int index);

// The title: the file name after the last "\" without its last four characters, in capitals.
QString Title(const QString& listPath);

// What the table hands back for the key that closed it: "" for Esc, else the key code.
QString HandBack(int keyCode);

}  // namespace PriceTableLayout
