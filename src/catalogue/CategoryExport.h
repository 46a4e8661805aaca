#pragma once
#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "catalogue/ExportLayout.h"
#include "core/PluRecord.h"

// The category export's texts, apart from any window: the articles of a catalogue list
// field by field as text (fixed-width columns, comma- or tab-delimited) for a text
// editor, or as tab-separated rows for a spreadsheet. Amounts use M1.MoneyFormat and the
// cost without VAT M1.VatFactor, read at each call.
namespace CategoryExport {

// The category names by guide letters, read once per export from the category file.
class CategoryNames {
 public:
  static CategoryNames Read();
  explicit CategoryNames(const QList<QPair<QString, QString>>& lettersAndNames);
  // The name of the category whose record begins with the first two guide letters (any
  // case), blank-padded to 43 characters; 43 blanks when no record begins so.
  QString Name(const QString& guide) const;

 private:
  QHash<QString, QString> names_;
};

// A free column's amount rounded by `rounding` (ExportLayout::Rounding) on the last
// digit of its money text: to 5 cents, to 10 cents, or to 5 and 9 cents.
QString RoundPrice(double value, int16_t rounding);

// The articles of catalogue lines, in order, read with Get_Plu by the code from column
// 49; a line whose code the article file does not hold gives no article.
QList<PluRecord> ArticlesOfLines(const QStringList& lines);

// A figure that its fixed-width column cannot hold: the field, the article's code, the
// figure and the column's width.
struct TooWide {
  QString field;
  QString code;
  QString figure;
  int width = 0;
  // What the user is told: nothing was exported, naming the field and the article.
  QString Message() const;
  bool operator==(const TooWide&) const = default;
};

// The text for the text editor: the list title, the column titles between two dash lines
// when asked for, then one line per article; every line ends in CR LF. In the fixed-width
// style a figure keeps its value in its column (an amount without its zero decimals when
// that fits) or the export is refused: nothing, with `tooWide` told the first such figure.
std::optional<QString> EditorText(const ExportLayout::Layout& layout, const QString& listTitle,
                                  const QList<PluRecord>& articles, const CategoryNames& categories,
                                  TooWide* tooWide = nullptr);

// The spreadsheet rows: "Precios al dd/mm/yyyy. Sujetos a variación.", a tab and CR,
// then one row per article, its cells separated by tabs and ended by CR.
QString SheetRows(const ExportLayout::Layout& layout, const QList<PluRecord>& articles,
                  const CategoryNames& categories, const QDate& today);
// What the clipboard receives: the list title, CR, the rows.
QString SheetClipboard(const QString& listTitle, const QString& rows);

// The files the exports write in the data folder, and their bytes.
QString EditorFilePath();
QString SheetFilePath();
QByteArray EditorFileBytes(const QString& text);
QByteArray SheetFileBytes(const QString& rows);

}  // namespace CategoryExport
