#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The choices of the category export: which article fields become columns, in which
// order and under which titles, the text style, the price width and rounding, and the
// factors of the free columns; and the export format file (".fxp") that keeps them.
namespace ExportLayout {

inline const QString kFreeColumn = QStringLiteral("Campo Libre");
inline const QString kFreeColumnTitle = QStringLiteral("Título de Campo Libre");
constexpr int kMaxEntries = 50;
constexpr int kFactorCount = 51;     // one per possible entry position and one more
constexpr int kEditableFactors = 15; // the factor window and the format file hold these

enum Kind { Text = 0, Picture = 1, Spreadsheet = 2, Database = 3 };
enum Style { FixedWidth = 0, Comma = 1, Tab = 2 };
enum Rounding { NoRounding = 0, ToFive = 1, ToTen = 2, FiveAndNine = 3 };

struct Entry {
  QString name;   // one of Fields() or kFreeColumn
  QString title;
  bool operator==(const Entry&) const = default;
};

struct Layout {
  int16_t kind = Text;
  int16_t style = FixedWidth;
  bool dots = false;
  bool titles = false;
  int16_t rounding = NoRounding;
  int16_t widthIndex = 5;  // the price width is 5 + this
  QList<Entry> entries = DefaultEntries();
  QStringList factors = QStringList(kFactorCount, QStringLiteral("1"));  // by entry position
  int16_t sourceFactor = 0;  // position of the entry the free columns multiply

  int priceWidth() const { return 5 + widthIndex; }
  static QList<Entry> DefaultEntries();
  bool operator==(const Layout&) const = default;
};

// The 28 exportable article fields in the order the window lists them.
const QStringList& Fields();
// Whether a free column can take its product from this field.
bool IsFactorSource(const QString& field);

// The file's bytes: 2N + 23 lines in the single-byte code page, each ending in CR LF.
QByteArray FormatFileBytes(const Layout& layout);
// The layout a format file holds; nothing for a file that ends early or holds a value its
// control cannot take (a kind, style, index or flag out of range, too many entries).
std::optional<Layout> ReadFormatFile(const QByteArray& bytes);

// A factor as the window keeps it: the number read from `text` in its shortest text
// ("1.5", "0"; an empty text is "0").
QString FactorText(const QString& text);

}  // namespace ExportLayout
