/*
 * Works out how many labels fit a printer page and draws them one at a time. The format's size and
 * the page give the Grid; DrawLabel turns a row and column into a position, outlines the cell and
 * prints the format's elements there. The text comes from a callback, so article labels and blank
 * ones share the drawing. The printer's current font is shared state: text widths depend on it, so
 * it must be set before a text is measured.
 */
#include "printing/LabelSheet.h"

#include <array>
#include <cmath>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/VbDate.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "platform/Printer.h"

using namespace Qt::StringLiterals;

namespace LabelSheet {
namespace {

constexpr double kLeftMargin = 0.02;   // of the label width, alignment 1
constexpr double kRightMargin = 0.03;  // of the label width, alignment 3 and a split's second part
constexpr double kSameLineGap = 30;    // twips between the parts of a split kept on one line
// What a category record of 46 characters has left after two guide letters and a comma.
constexpr int kCategoryName = 43;
constexpr std::array<double, 4> kShrink = {0.9, 0.8, 0.7, 0.6};

// The whole part of a count of cells, which must fit 16 bits.
int16_t cells(double value) {
  const double whole = std::floor(value);
  // A count such as 40000 raises an error here instead of being changed by the cast below.
  if (whole > 32767 || whole < -32768) RaiseError(6);
  return int16_t(whole);
}

double divided(double a, double b) {
  // A format without width or height thus ends as an error the label run can show, not as an
  // infinite count.
  if (b == 0) RaiseError(11);
  return a / b;
}

void setFont(const PrintFormatElement& e) {
  // The whole font is set for each element, because PrintSplit may have left another name, size
  // and weight on the printer.
  Printer.setFontName(e.FontName.isEmpty() ? u"Arial"_s : e.FontName);
  Printer.setFontSize(e.Points());
  Printer.setFontBold(e.Bold != 0);
  Printer.setFontItalic(e.Italic != 0);
  Printer.setFontUnderline(e.Underline != 0);
  Printer.setForeColor(uint32_t(e.Color));
}

void printAt(double x, double y, const QString& text) {
  Printer.setCurrentX(x);
  Printer.setCurrentY(y);
  Printer.Print(text);
}

// Where a text of the element starts in the label at (left, width).
double leftEdge(const PrintFormatElement& e, double left, double width, const QString& text) {
  // With left 0, width 3000 and a text 1000 wide, case 1 starts at 60, case 2 at 1000 and case 3
  // at 3000 - 1000 - 90 = 1910.
  switch (e.Align) {
    case 1: return left + kLeftMargin * width;
    case 2: return left + width / 2 - Printer.TextWidth(text) / 2;
    case 3: return left + width - Printer.TextWidth(text) - kRightMargin * width;
    default: return left + width * e.X;  // 0, and any code the editor does not write
  }
}

QString money(float amount) { return Vb::Format(double(amount), M1.MoneyFormat); }

QString date(double oaDate) { return Vb::Format(Vb::FromOADate(oaDate).date(), u"dd/mm/yyyy"_s); }


// The rightmost blank before which the text, printed from x, ends inside the label; -1
// when there is none.
qsizetype splitPoint(const QString& text, double x, double right) {
  // Going back from the end, the first hit keeps as many words as possible in the first part.
  for (qsizetype i = text.size() - 1; i >= 0; --i)
    if (text[i] == u' ' && x + Printer.TextWidth(text.left(i)) < right) return i;
  return -1;
}

}  // namespace

// A long description too wide for its label: the words that fit, then the rest right
// aligned, on the same line when there is room, else on the next.
bool PrintSplit(const QString& text, double x, double y, double left, double width, const SplitOptions& split) {
  const double right = left + width;
  // False means nothing has been printed, and DrawLabel then prints the text whole.
  if (x + Printer.TextWidth(text) <= right) return false;
  const qsizetype at = splitPoint(text, x, right);
  if (at < 0) return false;  // no word boundary fits: printed whole
  const QString first = text.left(at);
  const QString second = text.mid(at + 1);
  // Both measures belong to the first part's font, so they are taken before the font changes; the
  // second part is measured after.
  const double firstEnd = x + Printer.TextWidth(first);
  const double firstHeight = Printer.TextHeight(first);
  printAt(x, y, first);
  if (split.OtherFont) {
    Printer.setFontName(split.Impact ? u"Impact"_s : u"ArialNarrow"_s);
    Printer.setFontBold(false);
    // An index out of range takes the nearest entry. Index 2 at 14 points gives 9.8, cut to 9.
    const double factor = kShrink[qBound(0, int(split.ShrinkIndex), 3)];
    Printer.setFontSize(std::floor(factor * Printer.FontSize()));
  }
  const double secondLeft = right - Printer.TextWidth(second) - kRightMargin * width;
  // In a label from 0 to 3000, a second part 540 wide starts at 2370. If the first ends at 2300,
  // the limit is 2330 and both share the line, the second centred on the first's height; if it
  // ends at 2350, the second drops below.
  const double secondTop = secondLeft > firstEnd + kSameLineGap
                               ? y + (firstHeight - Printer.TextHeight(second)) / 2
                               : y + firstHeight;
  printAt(secondLeft, secondTop, second);
  return true;
}

// CountLabels and the run both use this test, so a change here moves the count and the printing
// together.
bool HasSecondPrice(const PluRecord& rec) { return rec.Precio2 != 0 && rec.Precio2 != rec.Precio; }

double PrintableFactor(const QString& key) { return Vb::Val(MODULE1::GetSett(key, u"1"_s)); }

Grid GridOf(const PrintFormat& format, const QSizeF& page, double fw, double fh) {
  Grid grid;
  grid.CellWidth = format.WidthTwips();
  grid.CellHeight = format.HeightTwips();
  // A page 11900 wide holds 3 cells of 3900; with a factor of 0.95 it is 11305 / 3900 = 2.9, so 2.
  grid.Columns = cells(divided(fw * page.width(), grid.CellWidth));
  // One row is held back: a height of 8.4 cells gives 7 rows. A label that fits just once leaves 0
  // rows.
  grid.Rows = int16_t(cells(divided(fh * page.height(), grid.CellHeight)) - 1);
  return grid;
}

Grid PrinterGrid(const PrintFormat& format) {
  return GridOf(format, {Printer.ScaleWidth(), Printer.ScaleHeight()}, PrintableFactor(u"FactWidthPrintable"_s),
                PrintableFactor(u"FactHeightPrintable"_s));
}

Panel PanelOf(int32_t labels, int32_t perPage) {
  Panel panel;
  panel.PerPage = perPage;
  panel.Labels = labels;
  // For 25 labels at 12 a page, 24 / 12 + 1 = 3 pages, with 36 cells and 11 unused; 24 labels give
  // 23 / 12 + 1 = 2 pages and none unused.
  if (labels > 0 && perPage > 0) panel.Pages = (labels - 1) / perPage + 1;
  panel.Printable = perPage * panel.Pages;
  panel.Unused = panel.Printable - labels;
  return panel;
}

void DrawLabel(const PrintFormat& format, const Grid& grid, int row, int column, const TextOf& textOf,
               const SplitOptions& split) {
  const double left = grid.CellWidth * column;
  const double top = grid.CellHeight * row;
  Printer.setDrawWidth(1);
  Printer.Line(left, top, left + grid.CellWidth, top + grid.CellHeight, 0, LineKind::Box);
  for (const PrintFormatElement& e : format.Elements) {
    setFont(e);
    const QString text = textOf(e);
    const double y = top + grid.CellHeight * e.Y;
    const double x = leftEdge(e, left, grid.CellWidth, text);
    if (e.Kind == 2 && split.Split && PrintSplit(text, x, y, left, grid.CellWidth, split)) continue;
    printAt(x, y, text);
  }
}

QString ArticleText(const PrintFormatElement& element, const PluRecord& rec, bool secondPrice,
                    const QString& categories, const QDate& today) {
  switch (element.Kind) {
    // The label's turn decides the price here, whereas case 10 shows the second price on both
    // labels.
    case 1: return money(secondPrice ? rec.Precio2 : rec.Precio);
    case 2: return Vb::Trim(rec.DescLarga.str());
    case 3: return Vb::Trim(rec.DescCorta.str());
    case 4: return u"Dpto."_s + QString::number(rec.Dpto);
    case 5: return CategoryName(categories, rec.Guia.str());
    case 6: return Vb::Trim(rec.Guia.str().left(2));
    case 7: return Vb::Format(rec.Codigo, u"0"_s);
    case 8: return date(rec.FechaPrecio);
    case 9: return Vb::Format(today, u"dd/mm/yyyy"_s);
    case 10: return money(rec.Precio2);
    default: return element.Text;
  }
}

QString BlankText(const PrintFormatElement& element) {
  // The range must match the kinds ArticleText fills from data; one added there alone would print
  // its literal text on blank labels.
  return element.Kind >= 1 && element.Kind <= 10 ? QString() : element.Text;
}

QString CategoryName(const QString& categories, const QString& guide) {
  // Guide letters AB search for "AB,", and the name starts three characters after the hit, past
  // the letters and the comma.
  const qsizetype at = categories.indexOf(Vb::Trim(guide.left(2)) + u',', 0, Qt::CaseInsensitive);
  return at < 0 ? QString() : Vb::Trim(categories.mid(at + 3, kCategoryName));
}

}  // namespace LabelSheet
