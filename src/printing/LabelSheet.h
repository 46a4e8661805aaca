#pragma once
#include <QDate>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <functional>

#include "core/PluRecord.h"
#include "printing/PrintFormat.h"

// The sheet of price labels: a grid of equal cells laid on the page printer from its top
// left printable corner, each cell one label drawn from a print format.
namespace LabelSheet {

struct Grid {
  int16_t Columns = 0;
  int16_t Rows = 0;
  double CellWidth = 0;  // twips
  double CellHeight = 0;
  int32_t PerPage() const { return int32_t(Columns) * Rows; }
  bool HasCells() const { return Columns > 0 && Rows > 0; }
};

// The numeric value of FactWidthPrintable or FactHeightPrintable (default 1): the
// fraction of the page width or height given to labels.
double PrintableFactor(const QString& key);

// The columns that fit `fw` of the page width, and one row fewer than fit `fh` of its
// height. A label width or height of 0 is error 11, a count beyond 16 bits error 6.
Grid GridOf(const PrintFormat& format, const QSizeF& page, double fw, double fh);
// The grid of the format on the printer's page, with the settings' factors.
Grid PrinterGrid(const PrintFormat& format);

// The figures of the label window's information panel.
struct Panel {
  int32_t Pages = 0;
  int32_t PerPage = 0;
  int32_t Labels = 0;
  int32_t Printable = 0;  // labels per page x pages
  int32_t Unused = 0;     // cells of those pages left free
  bool operator==(const Panel&) const = default;
};
// No labels, or no cell on a page, give no page.
Panel PanelOf(int32_t labels, int32_t perPage);

// How a long description that overflows its label is split over two lines.
struct SplitOptions {
  bool Split = false;      // "Dividir Descripción Larga"
  bool OtherFont = false;  // "Cambiar 2da. línea a fuente :"
  bool Impact = true;      // else "ArialNarrow"
  int16_t ShrinkIndex = 1;  // 90 %, 80 %, 70 %, 60 %
};

// Prints a long description that, from x, runs past the right edge of the label at
// (left, width) over two lines with the printer's current font: the words that fit, then
// the rest right aligned, on the same line when there is room, else on the next. False,
// printing nothing, when the text fits or no word boundary gives a first line that fits.
bool PrintSplit(const QString& text, double x, double y, double left, double width, const SplitOptions& split);

// The text an element prints.
using TextOf = std::function<QString(const PrintFormatElement&)>;

// Draws the label of cell (row, column): its outline, then every element in file order.
void DrawLabel(const PrintFormat& format, const Grid& grid, int row, int column, const TextOf& textOf,
               const SplitOptions& split = {});

// Whether an article gets a second label with its second price: it has one (a second
// price of 0 is none) and it differs from the price.
bool HasSecondPrice(const PluRecord& rec);

// What an article's label shows for each content kind (1 to 10); the literal text for
// any other kind. `categories` is the whole text of Rubr.dbe.
QString ArticleText(const PrintFormatElement& element, const PluRecord& rec, bool secondPrice,
                    const QString& categories, const QDate& today);
// The blank format's text: nothing for kinds 1 to 10, the literal text otherwise.
QString BlankText(const PrintFormatElement& element);
// The name of the category of guide letters `guide` in the category file's text, found
// without regard to letter case; empty when it is not there.
QString CategoryName(const QString& categories, const QString& guide);

}  // namespace LabelSheet
