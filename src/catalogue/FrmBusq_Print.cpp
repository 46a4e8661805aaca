// The catalogue window's printing: the print submenu and the printout of the list on show.
#include <QApplication>
#include <QListWidget>

#include "catalogue/FrmBusq.h"
#include "catalogue/ShownListPrint.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "fiscal/PFiscal.h"
#include "mainwindow/FrmMain.h"
#include "platform/Printer.h"
#include "printing/CatalogueLists.h"
#include "printing/Letterhead.h"
#include "printing/PrintedList.h"

using namespace Qt::StringLiterals;

namespace {

// The hourglass while a printout runs, whatever way it ends.
struct Hourglass {
  Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Hourglass() { QApplication::restoreOverrideCursor(); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;
};

// The lines one after the other, as many a page as fit under the letterhead or the top of
// the sheet, the turn-over question between pages; false when the user cancels there.
bool printPages(const QStringList& lines) {
  MODULE1::Print_Membrete();
  Hourglass hourglass;
  qsizetype next = 0;
  for (;;) {
    const int16_t perPage = Vb::CInt((Printer.ScaleHeight() - Printer.CurrentY()) / (Printer.TextHeight(u"Ap"_s) * 1.1));
    for (int16_t n = 0; n < qMax<int16_t>(perPage, 1) && next < lines.size(); ++n) Printer.Print(lines[next++]);
    Printer.EndDoc();
    if (next == lines.size()) return true;
    if (!PrintedList::TurnOver()) return false;
  }
}

void printReceipt(const QString& title, const QStringList& lines) {
  FrmMain& main = FrmMain::Instance();
  main.PrintDummyDoc();
  PFiscal::Open_NonFiscal();
  PFiscal::Print_NonFiscalText(title, 1);
  const QString rule(40, u'-');
  PFiscal::Print_NonFiscalText(rule, 0);
  for (const QString& line : lines) PFiscal::Print_NonFiscalText(ShownListPrint::ReceiptLine(line), 0);
  PFiscal::Print_NonFiscalText(rule, 0);
  PFiscal::Close_NonFiscal();
  if (M1.FinalHeaderOn) main.Print_FinalHeader();
}

}  // namespace

void FrmBusq::mnuPrint_Click(int16_t Index) {
  switch (Index) {
    case 0: MODULE1::Print_OrderNote(); break;
    case 1: MODULE1::Print_PriceList(); break;
    case 2: MODULE1::Print_CostStock(); break;
    case 3: MODULE1::Print_Shortages(); break;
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
      try {
        if (!printPages(lines)) return;
      } catch (const VbError&) {
        Printer.KillDoc();
        PrintedList::ShowPrintError();
        return;
      }
    } else if (M1.PrintDest > 0) {
      // The index has no title of its own in its header: its printout's title stands.
      const QString title = ShownListPrint::IsIndexHeader(header) ? PrintedList::Purpose()
                                                                   : ShownListPrint::HeaderTitle(header);
      printReceipt(title, lines);
    }
  }
}
