/*
 * Prints the catalogue's lists from the article lines that the FrmBusq window holds. An entry
 * point hands run() a ListLayout; run() asks its questions and then, for each copy, has
 * printPageCopy or printReceiptCopy read the lists, turn them into rows or receipt lines and print
 * them. Order note and price list share printRuledColumns, the offers have printOffers, both
 * flowing through flowInColumns, and the two ruled forms share printSheet. M1 carries the print
 * choices and the last article record read, and Printer keeps font and position from one call to
 * the next, so the order of the printing steps matters.
 */
#include "printing/CatalogueLists.h"

#include <algorithm>
#include <functional>

#include "catalogue/CatalogueLines.h"
#include "catalogue/FrmBusq.h"
#include "catalogue/FrmSelRubr.h"
#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/VbFormat.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/Prompt.h"
#include "printing/Letterhead.h"
#include "printing/PrintedList.h"
#include "printing/SheetLines.h"

using namespace Qt::StringLiterals;
using CatalogueRows::Row;
using CatalogueRows::Source;

namespace CatalogueLists {

// Copies the lines out of the window, so the result does not follow later changes of the list. The
// prices stay empty until WithPrices fills them.
Source ListOf(int16_t list) {
  const CatalogueList* shown = FrmBusq::Instance().ListAt(list);
  Source source{shown->Tag, {}};
  for (int i = 0; i < shown->ListCount(); ++i) source.lines << shown->List(i);
  return source;
}

// The results stand two past the last category number: with 40 categories they are list 42.
Source FoundList() { return ListOf(int16_t(M1.RubroCount + 2)); }

Source WithPrices(Source source) {
  // Starts from an empty list so that prices[i] belongs to lines[i]. A line without a record price
  // adds an empty string, which keeps the two lists in step and lets CatalogueRows fall back on
  // the line's own column.
  source.prices.clear();
  for (const QString& line : source.lines) source.prices << MODULE1::RecordPriceOfLine(line).value_or(QString());
  return source;
}

}  // namespace CatalogueLists

namespace MODULE1 {
namespace {

// Decides which rows are built and which routine prints them. CostStock and Shortages get the same
// rows and differ in their SheetSpec.
enum class Kind { OrderNote, PriceList, Offers, CostStock, Shortages };

struct ListLayout {
  Kind kind;
  QString purpose;
  QString fontName;
  double fontSize;
  QString receiptTitle;
};

// Shared with both ruled forms, because on the receipt printer those come out exactly as the order
// note does.
const QString kOrderNoteTitle = u"- NOTA DE PEDIDO -"_s;
const QChar kDoubleWidth = QChar(244);

QList<Source> chosenCategories(const QList<int16_t>& lists) {
  QList<Source> categories;
  for (int16_t list : lists) categories << CatalogueLists::ListOf(list);
  return categories;
}

// The chosen categories with each article's price from its record: a line's column has
// seven characters, a printed list shows every price whole.
QList<Source> pricedCategories(const QList<int16_t>& lists) {
  QList<Source> categories;
  for (int16_t list : lists) categories << CatalogueLists::WithPrices(CatalogueLists::ListOf(list));
  return categories;
}

Source pricedOffers() { return CatalogueLists::WithPrices(CatalogueLists::FoundList()); }

// The category choice of the lists, by M1.PrintPurpose: the category selection string,
// empty when the choice was cancelled.
QString chooseCategories() {
  FrmSelRubr choice;
  Modal::ShowModal(&choice);
  // The choice comes back through the shared M1.ParamStr, so it is read as soon as the window
  // closes.
  return M1.ParamStr;
}

// ---- Two columns a page --------------------------------------------------------------

// Flows `count` rows down the left column and then the right one of each page, the left
// one from the current position, the right one from `top` (0 after the first page); the
// rows a column holds are counted from the page's free height and the pitch of "Ap".
// Between pages the turn-over question; false when the user cancels there. On true
// `lastColumn` is the column of the last row.
bool flowInColumns(int count, double top, const std::function<void(int row, int column)>& printRow, int& lastColumn) {
  lastColumn = 0;
  // The loop below prints a row before it tests for the end, so an empty list has to leave here.
  // The caller still ends the page, which then holds the letterhead and any closing text.
  if (count == 0) return true;
  int row = 0;
  for (;;) {
    // A tenth is added to the text height as line spacing. With a free height of 13300 and a text
    // height of 240 the pitch is 264 and the quotient 50.4, so a column takes 50 rows.
    const double pitch = Printer.TextHeight(u"Ap"_s) * 1.1;
    // A page always takes a row, so that a font taller than the page cannot stall the list.
    const double perColumn = std::max(1.0, (Printer.ScaleHeight() - Printer.CurrentY()) / pitch);
    for (int column = 0; column < 2; ++column) {
      // The right column starts level with the left one, so the row count worked out above holds
      // for both.
      if (column == 1) Printer.setCurrentY(top);
      for (int counter = 1; counter <= perColumn; ++counter) {
        printRow(row++, column);
        // Tested straight after the row, so a list that exactly fills a page brings no turn-over
        // question and no empty page. The page is left open here for the caller to add its closing
        // text and end it.
        if (row == count) {
          lastColumn = column;
          return true;
        }
      }
    }
    // The letterhead stands on the first page alone, so from the second page on the right column
    // starts at the top edge.
    top = 0;
    Printer.EndDoc();
    if (!PrintedList::TurnOver()) return false;
  }
}

// The blanks that rule a row, n of them: the most, from 90 down to 10, that with the
// row's closing text stay narrower than the page width / 2.5.
int rulingBlanks(const QString& closing) {
  // Example: with blanks 50 wide, a closing text of 450 and a page of 11000, the limit is 4400; 79
  // blanks reach it exactly and are refused, so the result is 78.
  for (int n = 90; n >= 10; --n)
    if (Printer.TextWidth(Vb::Space(n) + closing) < Printer.ScaleWidth() / 2.5) return n;
  return 0;
}

bool printRuledColumns(const QList<Row>& rows, bool priceList) {
  Print_Membrete();
  // Taken right after the letterhead, as the right column of the first page must start where the
  // left one does.
  const double top = Printer.CurrentY();
  Printer.setFontUnderline(true);
  const QString box = u"|       |"_s;
  const int n = rulingBlanks(priceList ? u"       |"_s : box);
  // The box of the order note has nine characters, so a price row gets nine more blanks in its
  // place.
  const QString priceRuling = Vb::Space(n + 9);
  const double rulingWidth = Printer.TextWidth(priceRuling);
  // Each row is printed twice on the same line: first the underlined ruling, then the text over it
  // from the same x. The ruling goes out without a line feed, so the text lands on it.
  const auto printRow = [&](int i, int column) {
    const Row& row = rows[i];
    const double x = column == 0 ? 0 : Printer.ScaleWidth() / 2;
    Printer.setFontUnderline(true);
    Printer.setCurrentX(x);
    Printer.PrintNoNewline(priceList ? priceRuling : Vb::Space(n) + (row.category ? Vb::Space(9) : box));
    if (row.category) Printer.setFontBold(true);
    Printer.setCurrentX(x);
    // A category row prints its name alone. In a price list its `right` holds that same name and
    // is passed over here.
    if (!priceList || row.category) {
      Printer.Print(row.text);
    } else {
      Printer.PrintNoNewline(row.text);
      // Right-aligns the price to the end of the ruling: at x = 0, with a ruling 4350 wide and a
      // price 600 wide, it starts at 3750.
      Printer.setCurrentX(x + rulingWidth - Printer.TextWidth(row.right));
      Printer.Print(row.right);
    }
    Printer.setFontBold(false);
  };
  int lastColumn = 0;
  // On a cancel flowInColumns has already ended the page it was on, so there is nothing left to
  // close.
  if (!flowInColumns(int(rows.size()), top, printRow, lastColumn)) return false;
  if (priceList) {
    Printer.setFontItalic(true);
    Printer.setFontBold(false);
    Printer.setFontUnderline(false);
    // The date goes under the last row, in the column where the list ended.
    Printer.setCurrentX(lastColumn == 0 ? 0 : Printer.ScaleWidth() / 2);
    Printer.Print(u" Lista de Precios al "_s + Vb::Format(Clock::Today(), u"dd-mm-yyyy"_s));
  }
  Printer.EndDoc();
  return true;
}

bool printOffers(const QList<Row>& rows, const QString& closing) {
  Print_Membrete();
  const double top = Printer.CurrentY();
  // Half of this width is one column. On a page 11400 wide it is 10800: prices end at 5400 and
  // 10800, and with a margin of 300 the descriptions start at 300 and 5700.
  const double usable = Printer.ScaleWidth() - 600;
  const double margin = Printer.TextWidth(u"G"_s);
  const auto printRow = [&](int i, int column) {
    const double x = margin + (column == 0 ? 0 : usable / 2);
    Printer.setCurrentX(x);
    Printer.PrintNoNewline(rows[i].text);
    Printer.setCurrentX((column == 0 ? usable / 2 : usable) - Printer.TextWidth(rows[i].right));
    Printer.Print(rows[i].right);
  };
  int lastColumn = 0;
  if (!flowInColumns(int(rows.size()), top, printRow, lastColumn)) return false;
  // Changed after the last row, since flowInColumns measures its pitch in the font that is
  // current.
  Printer.setFontSize(13);
  Printer.setFontItalic(true);
  Printer.setFontBold(false);
  Printer.setFontUnderline(false);
  Printer.Print();
  Printer.setCurrentX(margin + (lastColumn == 0 ? 0 : usable / 2));
  Printer.Print(closing);
  Printer.EndDoc();
  return true;
}

// ---- Ruled sheets ----------------------------------------------------------------------

struct SheetSpec {
  QString sample;  // the text whose height sets the pitch
  int width;
  QString header;
  std::function<QString(const PluRecord&)> line;
  std::function<QString(const QString& code)> missing;
};

// The article line of a code; the line of an article that cannot be read says so.
QString articleLine(const SheetSpec& sheet, const QString& code) {
  // The look-up gets a copy, so that `missing` reports the code just as the list gave it, whatever
  // the look-up does to its argument.
  QString wanted = code;
  if (!Get_Plu(wanted, false)) return sheet.missing(code);
  // Get_Plu leaves its result in M1.PluRec, which the next read overwrites, so the line is made at
  // once.
  return sheet.line(M1.PluRec);
}

bool printSheet(const QList<Row>& rows, const SheetSpec& sheet) {
  Print_Membrete();
  Printer.setFontUnderline(true);
  int row = 0;
  for (;;) {
    // The font is set before the page is measured, because perPage depends on the height of the
    // sample text in it.
    Printer.setFontName(PrintedList::FontName());
    Printer.setFontItalic(false);
    Printer.setFontSize(M1.PrintFontSize);
    Printer.setFontBold(M1.PrintFontBold);
    const double perPage = std::max(1.0, (Printer.ScaleHeight() - Printer.CurrentY()) /
                                             (Printer.TextHeight(sheet.sample) * 1.1));
    Printer.Print(sheet.header);
    for (int counter = 1; counter <= perPage; ++counter) {
      // Ends a list that stops part way down a page. An empty list ends here too, after the header
      // of its first page.
      if (row == rows.size()) {
        Printer.EndDoc();
        return true;
      }
      const Row& current = rows[row++];
      if (current.category) {
        Printer.setFontBold(true);
        Printer.Print(SheetLines::CategoryLine(current.text, sheet.width));
        Printer.setFontBold(false);
      } else {
        const QString line = articleLine(sheet, current.code);
        Printer.setFontBold(false);
        Printer.Print(line);
      }
    }
    // Ends a list whose last row was also the last of the page. With 50 rows and 50 to a page the
    // test inside the loop never sees the end, and the user would be asked to turn over for an
    // empty page.
    if (row == rows.size()) {
      Printer.EndDoc();
      return true;
    }
    Printer.EndDoc();
    if (!PrintedList::TurnOver()) return false;
  }
}

// ---- Receipt printer -------------------------------------------------------------------

// Per category its name in double width, then each description and `right` of its line.
QStringList categoryReceiptLines(const QList<Source>& categories,
                                 const std::function<QString(const QString& line, const QString& price)>& right) {
  QStringList lines;
  for (const Source& category : categories) {
    lines << QString(kDoubleWidth) + category.name;
    for (qsizetype k = 0; k < category.lines.size(); ++k)
      lines << PadBetween(CatalogueRows::Description(category.lines[k]),
                          right(category.lines[k], CatalogueRows::PriceAt(category, k)));
  }
  return lines;
}

QStringList offersReceiptLines(const Source& found, const QString& closing) {
  QStringList lines;
  for (const Row& row : CatalogueRows::Offers(found)) lines << PadBetween(row.text, row.right);
  // The closing text gets a single line: what goes past the receipt width is dropped.
  lines << QString() << Vb::Left(closing, M1.ReceiptWidth);
  return lines;
}

// ---- The run ------------------------------------------------------------------------------

const SheetSpec& sheetOf(Kind kind) {
  static const SheetSpec costStock{u"Ap"_s, SheetLines::kCostStockWidth, SheetLines::CostStockHeader(),
                                   SheetLines::CostStockLine, SheetLines::CostStockMissing};
  static const SheetSpec shortages{u"Rb"_s, SheetLines::kShortagesWidth, SheetLines::ShortagesHeader(),
                                   SheetLines::ShortagesLine, SheetLines::ShortagesMissing};
  // Any kind but CostStock gets the shortages form, so this is for the two sheet kinds.
  return kind == Kind::CostStock ? costStock : shortages;
}

bool printPageCopy(const ListLayout& layout, const QList<int16_t>& lists, const QString& closing) {
  // Every copy builds its rows afresh from the lists as they are.
  switch (layout.kind) {
    case Kind::OrderNote: return printRuledColumns(CatalogueRows::OrderNote(chosenCategories(lists)), false);
    case Kind::PriceList: return printRuledColumns(CatalogueRows::PriceList(pricedCategories(lists)), true);
    case Kind::Offers: return printOffers(CatalogueRows::Offers(pricedOffers()), closing);
    case Kind::CostStock:
    case Kind::Shortages: return printSheet(CatalogueRows::Sheet(chosenCategories(lists)), sheetOf(layout.kind));
  }
  return false;
}

void printReceiptCopy(const ListLayout& layout, const QList<int16_t>& lists, const QString& closing) {
  if (layout.kind == Kind::Offers) {
    PrintedList::PrintOnReceipt(layout.receiptTitle, offersReceiptLines(pricedOffers(), closing));
    return;
  }
  if (layout.kind == Kind::PriceList) {
    PrintedList::PrintOnReceipt(layout.receiptTitle,
                                categoryReceiptLines(pricedCategories(lists), CatalogueRows::FlagAndPrice));
    return;
  }
  // The order note and both ruled forms show an empty box in place of a price, so their categories
  // are read without going to the article records.
  const auto box = [](const QString&, const QString&) { return u"[  ]"_s; };
  PrintedList::PrintOnReceipt(layout.receiptTitle, categoryReceiptLines(chosenCategories(lists), box));
}

void run(const ListLayout& layout) {
  PrintedList::SetUp(layout.purpose, layout.fontName, layout.fontSize);
  // A cancel here, or an empty category choice below, leaves before the first copy starts.
  if (!PrintedList::AskPrintDialog()) return;
  QList<int16_t> lists;
  QString closing;
  if (layout.kind == Kind::Offers) {
    // An empty answer does not stop the run; the offers then print with an empty closing line.
    closing = Prompt::InputBox(
        u"OPCIONAL: Introduzca un texto adicional que se imprimirá al final de la Lista de Ofertas: (Ej. Las fechas "
        u"de vigencia de las ofertas.)"_s);
  } else {
    const QString selection = chooseCategories();
    if (selection.isEmpty()) return;
    lists = CatalogueRows::SelectedLists(selection);
  }
  for (int copy = 1; copy <= M1.PrintCopies; ++copy) {
    if (M1.PrintDest == 0) {
      // A false result drops the copies still to come as well, not just the current one.
      if (!PrintedList::PrintPages([&] { return printPageCopy(layout, lists, closing); })) return;
    } else {
      printReceiptCopy(layout, lists, closing);
    }
  }
}

}  // namespace

void Print_OrderNote() {
  run({Kind::OrderNote, u"Nota de Pedido"_s, u"Arial"_s, 12, kOrderNoteTitle});
}

void Print_PriceList() {
  run({Kind::PriceList, u"Lista de Precios"_s, u"Arial"_s, 12, u"- LISTA DE PRECIOS -"_s});
}

void Print_Offers() {
  run({Kind::Offers, u"Artículos en Oferta"_s, u"Arial"_s, 15, u"- ARTÍCULOS EN OFERTA -"_s});
}

void Print_CostStock() {
  // The sheet lines are laid out by character, so their columns need a font whose characters share
  // one width.
  run({Kind::CostStock, u"Planilla de Costos y Stock"_s, u"Courier New"_s, 10, kOrderNoteTitle});
}

void Print_Shortages() {
  run({Kind::Shortages, u"Planilla de Faltantes"_s, u"Courier New"_s, 10, kOrderNoteTitle});
}

}  // namespace MODULE1
