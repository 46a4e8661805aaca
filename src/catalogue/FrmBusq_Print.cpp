// The catalogue window's printing: the print submenu and the printout of the list on show.
#include <QListWidget>

#include "catalogue/CatalogueLines.h"
#include "catalogue/FrmBusq.h"
#include "catalogue/ShownListPrint.h"
#include "core/VbFormat.h"
#include "platform/Printer.h"
#include "printing/CatalogueLists.h"
#include "printing/CodeBook.h"
#include "printing/FrmPrintByFormat.h"
#include "printing/FrmPrnUsrLst.h"
#include "printing/Letterhead.h"
#include "printing/PrintedList.h"

using namespace Qt::StringLiterals;

namespace {

// The lines one after the other, as many a page as fit under the letterhead or the top of
// the sheet, the turn-over question between pages; false when the user cancels there.
bool printPages(const QStringList& lines) {
  MODULE1::Print_Membrete();
  PrintedList::Hourglass hourglass;
  qsizetype next = 0;
  for (;;) {
    const int16_t perPage = Vb::CInt((Printer.ScaleHeight() - Printer.CurrentY()) / (Printer.TextHeight(u"Ap"_s) * 1.1));
    for (int16_t n = 0; n < qMax<int16_t>(perPage, 1) && next < lines.size(); ++n) Printer.Print(lines[next++]);
    Printer.EndDoc();
    if (next == lines.size()) return true;
    if (!PrintedList::TurnOver()) return false;
  }
}

}  // namespace

void FrmBusq::mnuPrint_Click(int16_t Index) {
  switch (Index) {
    case 0: MODULE1::Print_OrderNote(); break;
    case 1: MODULE1::Print_PriceList(); break;
    case 2: MODULE1::Print_CostStock(); break;
    case 3: MODULE1::Print_Shortages(); break;
    case 9: Module2::Print_RubroIndex(); break;
    case 11: MODULE1::Print_ByFormat(); break;
    case 12: showBeside<FrmPrnUsrLst>("FrmPrnUsrLst"); break;
    default: break;
  }
}

void FrmBusq::Imprimir() {
  const QString header = lstrubr->count() > 0 ? lstrubr->item(0)->text() : QString();
  PrintedList::SetUp(ShownListPrint::PrintTitle(header), u"Courier New"_s, 11);
  if (!PrintedList::AskPrintDialog()) return;
  const CatalogueList* shown = Shown();
  for (int16_t copy = 1; copy <= M1.PrintCopies; ++copy) {
    QStringList lines;
    for (int i = 0; i < shown->ListCount(); ++i) lines << shown->List(i);
    if (M1.PrintDest == 0) {
      // Paper shows each price whole, from the article's record, where the line's column
      // has seven characters.
      QStringList printedLines;
      for (const QString& line : lines) printedLines << MODULE1::PrintedLine(line);
      if (!PrintedList::PrintPages([&] { return printPages(printedLines); })) return;
    } else if (M1.PrintDest > 0) {
      // The index has no title of its own in its header: its printout's title stands.
      const QString title = ShownListPrint::IsIndexHeader(header) ? PrintedList::Purpose()
                                                                   : ShownListPrint::HeaderTitle(header);
      const QString rule(40, u'-');
      QStringList printed = {rule};
      for (const QString& line : lines)
        printed << ShownListPrint::ReceiptLine(line, MODULE1::RecordPriceOfLine(line).value_or(QString()));
      printed << rule;
      PrintedList::PrintOnReceipt(title, printed);
    }
  }
}
