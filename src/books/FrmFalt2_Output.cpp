// The shortage list taken out of the system: printed on the receipt printer or the page
// printer, and put on the clipboard for the spreadsheet.
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>

#include "books/FrmFalt2.h"
#include "books/ShortageLines.h"
#include "core/Module1State.h"
#include "core/VbFormat.h"
#include "fiscal/PFiscal.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"
#include "platform/Printer.h"
#include "platform/Prompt.h"
#include "platform/Shell.h"
#include "printing/Letterhead.h"
#include "printing/PrintedList.h"

using namespace Qt::StringLiterals;

namespace {
const QString kTemplate = u"Faltantes.xlt"_s;
const QString kReceiptTitle = u"-LISTADO DE FALTANTES-"_s;
}  // namespace

// The texts of a list without its date and guide: the shortages of list 0 or 1, the
// stock lines of list 2.
QStringList FrmFalt2::texts(int Index) const {
  const QListWidget* list = Index == kStock ? List2 : List1[static_cast<size_t>(Index)];
  const int skipped = Index == kByDate ? 11 : 4;
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) lines.append(list->item(i)->text().mid(skipped));
  return lines;
}

void FrmFalt2::Imprimir(int Index) {
  PrintedList::SetUp(u"Listado de Artículos Faltantes."_s, u"Courier New"_s, 12);
  if (!PrintedList::AskPrintDialog()) return;
  const QListWidget* list = Index == kStock ? List2 : List1[static_cast<size_t>(Index)];
  QStringList whole;
  for (int i = 0; i < list->count(); ++i) whole.append(list->item(i)->text());
  for (int16_t copy = 1; copy <= M1.PrintCopies; ++copy) {
    if (M1.PrintDest > 0) printOnReceipt(Index, texts(Index));
    else if (M1.PrintDest == 0 && !PrintedList::PrintPages([this, &whole] { return printPage(whole); })) return;
  }
}

void FrmFalt2::printOnReceipt(int Index, const QStringList& lines) {
  FrmMain& main = FrmMain::Instance();
  main.PrintDummyDoc();
  PFiscal::Open_NonFiscal();
  PFiscal::Print_NonFiscalText(kReceiptTitle, 1);
  PFiscal::Feed_Paper();
  for (const QString& line : Index == kStock ? lines : ShortageLines::ReceiptLines(lines))
    PFiscal::Print_NonFiscalText(line, 0);
  PFiscal::Print_NonFiscalText(Vb::String(M1.ReceiptWidth, u'-'), 0);
  PFiscal::Close_NonFiscal();
  if (M1.FinalHeaderOn) main.Print_FinalHeader();
}

// One copy on the page printer: the letterhead, every line, the date under them. A list
// longer than the page goes on to the next one.
bool FrmFalt2::printPage(const QStringList& lines) {
  PrintedList::Hourglass hourglass;
  MODULE1::Print_Membrete();
  for (const QString& line : lines) {
    if (Printer.CurrentY() + Printer.TextHeight(line) > Printer.ScaleHeight()) Printer.NewPage();
    Printer.Print(line);
  }
  Printer.Print();
  Printer.Print(Clock::Today().toString(u"dd/MM/yyyy"_s));
  Printer.EndDoc();
  return true;
}

// The rows go on the clipboard; the spreadsheet template, when the shop has one, opens
// for the user to paste them into.
void FrmFalt2::ExportList(int Index) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(ShortageLines::ExportText(texts(Index)));
  const QString document = M1.DataPath + kTemplate;
  if (!QFileInfo(PathMapper::ToLocal(document)).isFile()) {
    Prompt::MsgBox(u"Los datos han sido copiados al portapapeles."_s, vbInformation);
    return;
  }
  if (!Shell::Open(document))
    Prompt::MsgBox(u"Los datos han sido copiados al portapapeles, pero no se pudo abrir "_s + document + u"."_s,
                   vbCritical, u"Vendal"_s);
}
