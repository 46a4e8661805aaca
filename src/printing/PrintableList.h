#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

#include "core/PluRecord.h"

// A printable list (".ltb"): a price table of captured article codes, one title row over
// up to four fields repeated in one to four side-by-side column groups; and its file of
// seven lines.
namespace PrintableList {

inline const QString kFilter = QStringLiteral("Listas imprimibles|*.ltb");

enum Field : int16_t { None = 0, Code = 1, LongDesc = 2, Price = 3, Price2 = 4 };

struct Choices {
  int16_t columns = -1;                         // column groups less one; -1 none chosen
  std::array<int16_t, 4> fields{None, None, None, None};
  QString title;
  QString codes;                                // captured codes joined by ","
  bool operator==(const Choices&) const = default;
};

// Seven lines ending in CR LF: the columns entry, the four field entries, the title, the codes.
QByteArray FileBytes(const Choices& choices);
// Nothing for a file shorter than seven lines or with an entry outside its list.
std::optional<Choices> Read(const QByteArray& bytes);

// The table's shape: F fields (those before the first "(Ninguno)"), C column groups, n
// codes, R data rows (n / C rounded up). The code in capture position k stands in group
// k / R, data row k mod R + 1 (row 0 holds the title).
struct Shape {
  int fields = 0;
  int groups = 0;
  int codes = 0;
  int rows = 0;
  static Shape Of(const Choices& choices);
  int gridColumns() const { return groups * fields; }
  int gridRows() const { return 1 + rows; }
};

// The captured codes of `text`; none for the empty text.
QStringList CodesOf(const QString& text);
// The codes of catalogue lines, as plain whole numbers joined by ",".
QString CaptureText(const QStringList& lines);

// A cell of `field` for the article, and the text its column's width is measured on.
QString CellText(int16_t field, const PluRecord& rec);
QString WidthText(int16_t field, const PluRecord& rec);

}  // namespace PrintableList
