// A closed sale printed and posted: the document by printer kind, checked answer by answer
// on a fiscal printer; then the audit tape, register and sales-by-day rows, the day's
// totals and the receipt number (broadcast once they are on disk), the articles and the
// customer, the home delivery, the last-receipt copy and the archive row. The close
// journal records each step as it is done, so that a close interrupted anywhere is
// finished by the next start exactly once, or given back to the receipt when the printer
// did not print it. A printer that fails leaves the sale on the receipt, unposted.
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSysInfo>
#include <QToolButton>
#include <QUuid>
#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "controls/ReceiptView.h"
#include "core/Amounts.h"
#include "core/ArticleFile.h"
#include "core/Database.h"
#include "core/DayTotalsFile.h"
#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/ReceiptModel.h"
#include "core/ReceiptPosting.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "fiscal/ReceiptItems.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/TerminationSignals.h"
#include "sale/CloseJournal.h"
#include "sale/ClosePreflight.h"
#include "sale/CloseRecovery.h"
#include "sale/HeldDocument.h"
#include "sale/SaleEntry.h"
#include "sale/SalePlace.h"

using Vb::Currency;

namespace {

constexpr int16_t kQuotation = 10;
constexpr int16_t kDeliveryNote = 11;

// A figure of a home delivery's file name: seven blanks and the figure, of which the
// last ten characters; a wider figure without its zero decimals, and whole, widening the
// name, when even that is wider (no reader takes the name apart by its columns).
QString nameFigure(const QString& text, double amount) {
  constexpr int kWidth = 10;
  const QString figure =
      text.size() <= kWidth ? text : Amounts::InWidth(Currency::fromDouble(amount), kWidth, Amounts::Fit::Stored).value_or(text);
  return Vb::Right(Vb::Space(7) + figure, std::max(kWidth, int(figure.size())));
}

QString homeDeliveryFile(int32_t number, double total, double tendered) {
  return M1.DataPath + QStringLiteral("Tkt ") + Vb::Format(number, QStringLiteral("0000000")) +
         Vb::Format(Clock::Now(), QStringLiteral(" dd-mm hh.mm")) + nameFigure(Vb::CStr(total), total) +
         nameFigure(SaleEntry::MoneyText(tendered), tendered) + QStringLiteral("  Cli(") +
         QString::number(M1.CliCodigo) + QStringLiteral(")  .env");
}

// What the archive calls the document; empty for a receipt, named by its number later.
QString documentDetail(const CloseJournal& journal) {
  return journal.stockMove                          ? QStringLiteral("Mov. de Stock")
         : journal.dialogResult == kQuotation    ? QStringLiteral("Presupuesto")
         : journal.dialogResult == kDeliveryNote ? QStringLiteral("Remito")
                                                 : QString();
}

// Quotations and delivery notes are printed by their own documents and a stock movement
// is not printed; a receipt goes to the receipt printer.
bool isReceipt(const CloseJournal& journal) { return documentDetail(journal).isEmpty(); }

// The printer kind the journal's close printed with; this run's for a journal that does not say.
int16_t printedWith(const CloseJournal& journal) { return journal.printerKind.value_or(FS.PrinterKind[0]); }

// The total the document charges: its lines, as posted, and the billing rounding it prints.
Currency chargedTotal(const FrmMain& main) {
  return ReceiptPosting::PostingTotal(*main.Receipt, main.Linea) +
         ReceiptItems::DocumentRounding(*main.Receipt, main.Linea, !main.ImgDocOpen->isHidden());
}

// The number the document bears: a receipt the one the till gave it when it was printed,
// kept in its journal, whatever number the till has taken since (another station's); a
// document that takes no number the last receipt's, 99999999 right before 0.
int32_t documentNumber(const CloseJournal& journal) {
  if (isReceipt(journal)) return journal.receiptNumber;
  return journal.receiptNumber == 0 ? DiarioRecord::kLastReceiptNumber : journal.receiptNumber - 1;
}

CloseJournal journalOf(FrmMain& main) {
  CloseJournal journal;
  journal.printerKind = FS.PrinterKind[0];
  journal.dialogResult = M1.DialogResult;
  journal.paymentForm = main.FormaDePago;
  journal.tendered = main.ImporteAbonado;
  journal.paidInCashBefore = main.PaidInCashBefore;
  journal.previousBalance = M1.SaldoAnterior;
  journal.cashierNumber = main.NumeroCajeroActual;
  journal.cashierName = main.NombreCajeroActual;
  journal.homeDelivery = main.FlagEnvioDom;
  journal.stockMove = SaleEntry::StockMoveOn(main);
  journal.deliveryNoteFrom = M1.DocRemitoFrom;
  journal.deliveryNoteTo = M1.DocRemitoTo;
  journal.key = QUuid::createUuid().toString(QUuid::WithoutBraces);
  journal.printed = Clock::Now();
  journal.month = journal.printed.date().month();
  if (M1.CliCodigo > 0)
    if (const std::optional<CloseJournal::CustomerBooks> found = HeldDocument::CustomerBooksOf(M1.CliCodigo, journal.month))
      journal.customerAtThePaper = CustomerFigures::RecordAtThePaper{found->visits, found->month};
  journal.sale = SalePlace::OnReceipt();
  journal.table = SaleEntry::OpenTable(main);
  journal.holdsSale = true;  // its copy, written with it, takes the sale as the receipt shows it
  return journal;
}

// The printer's document of the sale: a receipt-invoice on the model that prints them.
QString printerDocument(const FrmMain& main) {
  if (main.ImgDocOpen->isHidden() || FS.PrinterKind[0] != 2) return QStringLiteral("T");
  return M1.CliResp == 0 || M1.CliResp == 1 ? QStringLiteral("A") : QStringLiteral("B");
}

// What the customer paid at this close, whose sale's document the printer turned out to have
// printed before a cut: the order added to the sale since is in that figure, and is
// registered at its own close without being charged again. Zero at every other close.
Currency takenByThisClose;

// A restaurant table's sale that its journal holds leaves its table's account, so that no
// later posting, start, tick or give-back takes the table's next order for it; in table
// mode the counter sale leaves the counter's account (table 0) alike, which then holds the
// next counter sale. Not one the cashier voided since its close was cut (its account went
// with the void), nor one whose account was cleared before. A removal that fails is
// logged, and tried again by the posting. A shop without tables has no account to leave.
// A sale given back to its account, its document found printed since, leaves there what
// was added to it after (SalePlace::KeepOrderAddedTo): the text the cashier is to be told,
// empty when nothing was; an account that cannot be rewritten for it raises, as it was.
QString leaveTheTable(FrmMain& main, CloseJournal& journal) {
  if ((journal.table == 0 && !main.TableMode) || journal.offTable || journal.offReceipt) return {};
  if (!journal.holdsSale) {
    const QString kept =
        SalePlace::KeepOrderAddedTo(journal, SaleEntry::TableAccountFile(journal.table), takenByThisClose);
    journal.offTable = !kept.isEmpty();
    if (journal.offTable) return kept;
  }
  journal.offTable = SaleEntry::RemoveTableAccount(main, journal.table);
  if (!journal.offTable)
    ResumeNext([&] { MODULE1::WriteAppLog(75, QStringLiteral("CloseJournal ") + SaleEntry::TableAccountFile(journal.table)); });
  return {};
}

// An order kept at a restaurant table, or on the screen, where a sale found printed was
// given back: the cashier is told where it waits, and what it comes to.
void tellOrderKept(const QString& kept) {
  if (kept.isEmpty()) return;
  MODULE1::Play_Sound(1);
  Prompt::MsgBox(kept, vbExclamation);
}

// What the cashier added on the screen to a sale given back there, whose close found its
// document printed: held by the swap file while the printed sale is posted through the
// receipt (SalePlace::KeepOrderAddedOnReceipt), the text to tell of it; empty when nothing was.
QString orderKeptOnTheScreen;

// That order back on the screen once the printed sale's posting is over, and the cashier told.
void bringBackOrderKept(FrmMain& main) {
  const QString kept = std::exchange(orderKeptOnTheScreen, QString());
  if (kept.isEmpty()) return;
  const QString swap = M1.DataPath + SalePlace::SwapFileName();
  {
    const QScopedValueRollback restoring(main.RestoringCrash, true);
    SalePlace::MovedOntoReceipt(SalePlace::SaleIn(swap));
    main.Factura_Load(swap, true);
  }
  QFile::remove(PathMapper::ToLocal(swap));
  tellOrderKept(kept);
}

// The order kept in the counter's account of table mode, at the close of the sale it was
// added to, back on the screen as a visit to a table brings it back: the screen never shows
// less than the account holds, which its next line would write over.
void bringBackCounterAccount(FrmMain& main) {
  const QString copy = M1.DataPath + QStringLiteral("GetMesaTkt.tmp");
  if (!MODULE1::CopyFileTo(SaleEntry::TableAccountFile(0), copy)) return;
  main.Factura_Load(copy, false);
  QFile::remove(PathMapper::ToLocal(copy));
}

// The first journal of a sale goes with a copy of the sale, and takes a restaurant table's
// sale from its table's account; a journal that cannot be written stops the close before
// the printer takes anything of it (raised, naming the file), the table's account holding
// the sale as before.
void beginJournal(FrmMain& main, CloseJournal& journal, CloseJournal::Step step) {
  main.Factura_Save(M1.DataPath + CloseJournal::SaleFileName());
  journal.step = step;
  journal.offTable = false;
  journal.Write();
  leaveTheTable(main, journal);
}

void putRecords(int fileNumber, const std::map<int, QByteArray>& records) {
  for (const auto& [number, bytes] : records) OpenFiles::Get(fileNumber).Put(number, bytes);
}

// Who keeps a close's key in a database that several stations write.
QString stationName() { return QSysInfo::machineHostName() + QLatin1Char(' ') + M1.DataPath; }

// A sale that the cashier voided or parked while its journal waited for the printer to say
// whether it was printed, or that waits so at its restaurant table, is settled before this
// sale prints over that journal: printed, it waits in its journal to be posted (and a slot,
// or its table's account, holding it goes), and the preflight then refuses this close until
// it is; not printed, its journal goes and the sale stays where the cashier put it, or at
// its table. Empty when the close may go on, else why not.
QString settleSaleTakenOff(FrmMain& main) {
  std::optional<CloseJournal> pending = CloseJournal::Read();
  if (!pending || SalePlace::IsOnReceipt(*pending)) return {};
  const bool takenOff = SalePlace::TakenOff(*pending);
  if (!takenOff && !SalePlace::AtItsTable(*pending)) return {};
  const QString document = QStringLiteral("El comprobante Tkt# ") + QString::number(pending->receiptNumber);
  PrinterFault fault = PrinterFault::None;
  const CloseRecovery::Settled settled = CloseRecovery::SettlePrinter(pending, fault);
  if (settled == CloseRecovery::Settled::Unknown) {
    const QString where = takenOff ? QStringLiteral(", que se quitó de la pantalla. ")
                                   : QStringLiteral(", que espera en la mesa ") + QString::number(pending->table) +
                                         QStringLiteral(" sin registrar: ciérrela o anúlela antes de cerrar otra venta. ");
    return QStringLiteral("La impresora fiscal no confirmó si imprimió la venta del comprobante Tkt# ") +
           QString::number(pending->receiptNumber) + where + PFiscal::FaultText(fault);
  }
  if (settled == CloseRecovery::Settled::Clear) return {};
  pending->step = CloseJournal::Step::Printed;
  pending->offReceipt = takenOff;
  QString kept;
  try {
    pending->Write();
    // Its table's account goes once the journal holds it printed, and the journal then says
    // so, before the table takes another order; what was added there since stays.
    if (!takenOff) {
      kept = leaveTheTable(main, *pending);
      if (pending->offTable) pending->Write();
    }
  } catch (const VbError& e) {
    ResumeNext([&] { MODULE1::WriteAppLog(e.number(), QStringLiteral("CloseJournal")); });
    return document + QStringLiteral(" se imprimió y todavía no se registró: ") + e.description();
  }
  SalePlace::DropSlotsOf(pending->sale);
  tellOrderKept(kept);
  return {};
}

// This sale's journal still at the printer's step (a start without the printer gave the
// sale back unconfirmed) is kept aside before this close, without the printer, writes its
// own: the printer is asked about that document when it answers again. The held journal
// names this close, and what it charges, so that the books can then be made to hold what
// the printer's paper charged, and the customer it posts to, with what it adds to that
// customer's purchases (as postCustomer does) and that customer's record as it finds it. A
// journal that cannot be kept stops the close before anything is printed (raised, naming
// the file).
void holdDocumentAtThePrinter(const FrmMain& main, const CloseJournal& later, double laterTotal) {
  std::optional<CloseJournal> pending = CloseJournal::Read();
  if (!pending || !pending->AtThePrinter() || !SalePlace::IsOnReceipt(*pending)) return;
  pending->laterKey = later.key;
  pending->laterDetail = documentDetail(later);
  pending->laterPosts = later.stockMove || isReceipt(later);
  pending->laterTotal = laterTotal;
  pending->laterNumber = documentNumber(later);
  pending->laterForm = later.paymentForm;
  pending->laterCashier = later.cashierNumber;
  pending->laterCustomer = M1.CliCodigo;
  Currency purchase = Currency::fromDouble(laterTotal);
  if (pending->laterPosts) purchase = purchase - ReceiptPosting::AccountPayments(*main.Receipt, main.Linea);
  const bool coversDeliveryNotes = later.deliveryNoteFrom != 0 || later.deliveryNoteTo != 0;
  pending->laterPurchase = coversDeliveryNotes ? 0 : purchase.toDouble();
  pending->laterMonth = Clock::Today().month();
  if (M1.CliCodigo > 0) pending->laterCustomerBefore = HeldDocument::CustomerBooksOf(M1.CliCodigo, pending->laterMonth);
  const QString sale = M1.DataPath + CloseJournal::SaleFileName();
  if (QFile::exists(PathMapper::ToLocal(sale)))
    TextFile::WriteFileAtomically(M1.DataPath + CloseJournal::HeldSaleFileName(), TextFile::ReadAll(sale));
  pending->WriteHeld();
}

// The close is the later close of a document the printer held: once the printer says it
// printed that document, the close's records are made to hold the paper's.
bool namedByTheHeldDocument(const CloseJournal& journal) {
  const std::optional<CloseJournal> held = CloseJournal::ReadHeld();
  return held && held->laterKey == journal.key;
}

// What a fiscal document added to the day's fiscal figures while it was printed.
CloseJournal::FiscalFigures fiscalFiguresAdded(const DiarioRecord& before, const DiarioRecord& after) {
  CloseJournal::FiscalFigures added;
  added.receipts = (after.TotalReceipts - before.TotalReceipts).toDouble();
  added.receiptCount = static_cast<int16_t>(after.Receipts - before.Receipts);
  added.invoices = (after.TotalReceiptsFactura - before.TotalReceiptsFactura).toDouble();
  added.invoiceCount = static_cast<int16_t>(after.ReceiptsFactura - before.ReceiptsFactura);
  added.vat = (after.IvaGeneral - before.IvaGeneral).toDouble();
  added.surcharge = (after.Retenciones - before.Retenciones).toDouble();
  return added;
}

QString failureText(PrinterFault fault) {
  return QStringLiteral("No se pudo imprimir el comprobante. ") + PFiscal::FaultText(fault) +
         QStringLiteral("\nLa venta sigue en pantalla y no se registró.\nDesea reintentar la impresión?");
}

}  // namespace

// The sale is copied beside the close journal, printed (the printer confirming its
// document), and posted step by step; a failure of the printer leaves it on the receipt.
void FrmMain::PrintAndPost() {
  // However the close ends (a failure it raises included), the next document is printed
  // and recorded as usual.
  const auto done = qScopeGuard([] {
    FS.EndDocument();
    takenByThisClose = {};
  });
  Factura->setUpdatesEnabled(false);
  CloseJournal journal = journalOf(*this);
  MODULE1::Play_Sound(3);
  QString refusal = settleSaleTakenOff(*this);
  if (refusal.isEmpty()) refusal = ClosePreflight::Refusal(*this, journal);
  if (!refusal.isEmpty()) {
    MODULE1::Play_Sound(1);
    Prompt::MsgBox(refusal + QStringLiteral("\nLa venta sigue en pantalla y no se imprimió."), vbCritical);
  }
  if (!refusal.isEmpty() || !printClosedSaleOrTell(journal)) {
    saleStaysOnReceipt();
    return;
  }
  try {
    postClosedSale(journal, false);
  } catch (const VbError& e) {
    keepPrintedSaleInJournal(journal, e);
  }
  bringBackOrderKept(*this);
}

// False when the sale was not printed, or its journal could not be written: the cashier is
// told what failed (a full disk naming the file).
bool FrmMain::printClosedSaleOrTell(CloseJournal& journal) {
  try {
    return printClosedSale(journal);
  } catch (const VbError& e) {
    const QString place = QStringLiteral("frmmain.CashTend");
    ResumeNext([&] { MODULE1::WriteAppLog(e.number(), place); });
    MODULE1::Play_Sound(1);
    Prompt::MsgBox(e.message(QStringLiteral(" en ") + place) + QStringLiteral("\nLa venta sigue en pantalla y no se registró."),
                   vbCritical);
    return false;
  }
}

// A quotation or delivery note: false when it was not printed, so that the sale stays on
// the receipt rather than being archived as a document nobody has. A delivery note has
// no page of its own; a stock movement prints nothing.
bool FrmMain::printDocument(const CloseJournal& journal) {
  if (journal.stockMove) return true;
  const bool fiscal = FS.PrinterKind[0] >= 1;
  if (journal.dialogResult == kQuotation && !fiscal) return Print_PresupuestoStd();
  if (journal.dialogResult == kQuotation) Print_Presupuesto();
  if (journal.dialogResult == kDeliveryNote && fiscal) Print_Remito();
  return true;
}

bool FrmMain::printClosedSale(CloseJournal& journal) {
  DayTotalsFile::Reload();
  OldTotal = chargedTotal(*this).toDouble();
  const bool fiscal = FS.PrinterKind[0] == 1 || FS.PrinterKind[0] == 2;
  if (isReceipt(journal) && fiscal) {
    for (;;) {
      const PrinterFault fault = tryFiscalReceipt(journal);
      if (fault == PrinterFault::None) return true;
      DayTotalsFile::Reload();  // what the failed document added in memory goes
      MODULE1::Play_Sound(1);
      if (Prompt::MsgBox(failureText(fault), vbRetryCancel | vbCritical, QStringLiteral("Vendal")) != vbRetry)
        return false;
      DayTotalsFile::Reload();
      OldTotal = chargedTotal(*this).toDouble();
      ImporteAbonado = journal.tendered;
    }
  }
  journal.receiptNumber = M1.DiarioRec.NumeroComprobante;
  holdDocumentAtThePrinter(*this, journal, OldTotal);
  if (isReceipt(journal)) {
    FS.HoldRecords = true;
    if (FS.PrinterKind[0] >= 1)
      Print_TiqueFiscal();
    else
      Print_TiqueStd();
  } else if (!printDocument(journal)) {
    return false;
  }
  beginJournal(*this, journal, CloseJournal::Step::Printed);
  CloseJournal::Reached("Impreso");
  return true;
}

// One attempt at the fiscal receipt. A document that an earlier attempt or an ended run
// left on the printer is settled first: booked when it was printed, cancelled when not.
PrinterFault FrmMain::tryFiscalReceipt(CloseJournal& journal) {
  // The document of a sale closed without the printer first, which this one must not be
  // printed on.
  PrinterFault heldFault = PrinterFault::None;
  if (CloseRecovery::SettleHeld(heldFault) == CloseRecovery::Settled::Unknown) {
    FS.DocumentFault = heldFault;
    return heldFault;
  }
  HeldDocument::Finish();
  // Only a journal of the sale on the receipt is this close's own: any other waits.
  std::optional<CloseJournal> pending = CloseJournal::Read();
  if (pending && !SalePlace::IsOnReceipt(*pending)) pending.reset();
  // A document the start found open was not opened for this sale (it may be a document of
  // an earlier sale that a cut left open): it is cancelled before this sale opens its own.
  const bool foundOpen = FS.FiscalDocOpen != 0 && FS.FoundOpen;
  if (FS.DocumentFault != PrinterFault::None || (pending && pending->AtThePrinter()) || foundOpen) {
    PrinterFault fault = PrinterFault::None;
    const CloseRecovery::Settled settled = CloseRecovery::SettlePrinter(pending, fault, SalePlace::DroppingJournalOf(pending));
    if (settled == CloseRecovery::Settled::Unknown) {
      FS.DocumentFault = fault;  // still to be settled
      return fault;
    }
    FS.DocumentFault = PrinterFault::None;
    if (settled == CloseRecovery::Settled::Printed) {
      takenByThisClose = Currency::fromDouble(OldTotal);
      journal = *pending;
      orderKeptOnTheScreen = SalePlace::KeepOrderAddedOnReceipt(journal, takenByThisClose);
      bookPrintedReceipt(journal);
      return PrinterFault::None;
    }
  }

  // The printer takes no packet of the document before the journal says that this sale's
  // document is being opened: a start that finds a document open then knows it for this
  // sale's and cancels it, where it would take it for a receipt opened in advance and
  // print the sale again on it, or after it.
  journal.document = printerDocument(*this);
  // A receipt-invoice finishes a receipt opened in advance and opens its own.
  journal.openedInAdvance = journal.document == QLatin1String("T") && FS.FiscalDocOpen != 0;
  journal.receiptNumber = M1.DiarioRec.NumeroComprobante;
  beginJournal(*this, journal, CloseJournal::Step::Opening);
  CloseJournal::Reached("Abriendo");

  FS.HeldTape.clear();
  FS.HeldInvoiceRow.clear();
  FS.HoldRecords = true;
  FS.CheckAnswers = true;
  FS.DocumentFault = PrinterFault::None;
  const DiarioRecord counted = M1.DiarioRec;
  printReceiptBody();
  if (FS.DocumentFault == PrinterFault::None) {
    // The number the printer gave the document, kept before it is closed: a start that
    // finds the journal asks the printer whether that number was closed.
    const PFiscal::PrinterStatus status = PFiscal::Get_Status();
    if (!status.answered || status.fault != PrinterFault::None || !status.documentOpen) {
      FS.DocumentFault = status.fault == PrinterFault::None ? PrinterFault::Refused : status.fault;
    } else {
      journal.printerNumber = journal.document == QLatin1String("A") ? status.lastInvoiceA : status.lastReceipt;
      // A receipt opened in advance, finished before this document, took a number.
      journal.receiptNumber = M1.DiarioRec.NumeroComprobante;
      journal.step = CloseJournal::Step::Printing;
      journal.charged = OldTotal;  // the paper's TOTAL, its surcharge and rounding included
      journal.fiscal = fiscalFiguresAdded(counted, M1.DiarioRec);
      // The paper's lines go with the printer's step: a sale closed again without the
      // printer before it says whether it printed this document has them put on the audit
      // tape once it says so. The posting makes them again from the sale, so the journals
      // it writes do not carry them.
      journal.tape = FS.HeldTape;
      try {
        journal.Write();  // the sale's copy is on the disk since the opening
      } catch (const VbError&) {
        cancelFiscalReceipt();
        throw;
      }
      journal.tape.clear();
      CloseJournal::Reached("Imprimiendo");
      PFiscal::Close_FiscalReceipt();
    }
  }
  const PrinterFault fault = FS.DocumentFault;
  FS.CheckAnswers = false;
  if (fault != PrinterFault::None) {
    FS.HoldRecords = false;
    FS.HeldTape.clear();
    FS.HeldInvoiceRow.clear();
    PFiscal::Release_Control();
    FS.DocumentFault = fault;  // the next attempt settles the printer first
    return fault;
  }
  finishReceipt();
  // The journal keeps step Printing: the printer tells a start that the document is printed.
  CloseJournal::Reached("Impreso");
  return PrinterFault::None;
}

// A document whose close could not say it is closing is not closed: the printer cancels
// it now, and its journal, still at the opening, goes; or at the next attempt when the
// printer does not answer, the journal keeping it known as this sale's meanwhile.
void FrmMain::cancelFiscalReceipt() {
  FS.CheckAnswers = false;
  FS.HoldRecords = false;
  FS.HeldTape.clear();
  FS.HeldInvoiceRow.clear();
  std::optional<CloseJournal> opening = CloseJournal::Read();
  if (opening && (opening->step != CloseJournal::Step::Opening || !SalePlace::IsOnReceipt(*opening))) opening.reset();
  PrinterFault fault = PrinterFault::None;
  if (CloseRecovery::SettlePrinter(opening, fault, SalePlace::DroppingJournalOf(opening)) == CloseRecovery::Settled::Unknown)
    FS.DocumentFault = fault;
  PFiscal::Release_Control();
}

// A document the printer printed while its close did not see it through (an answer
// lost, a run that ended): its records are made again from the sale as it was printed,
// without sending a packet, for the posting to write.
void FrmMain::bookPrintedReceipt(const CloseJournal& journal) {
  loadJournalSale(journal);
  DayTotalsFile::Reload();
  // The document keeps its own number while its records are made again. The till then
  // goes on after it, or from the number it took since the document was printed when that
  // is ahead (the printer's at a start, another station's while the posting waited).
  const int32_t held = M1.DiarioRec.NumeroComprobante;
  const auto goOn = qScopeGuard([held, own = journal.receiptNumber] {
    if (held > own) DayTotalsFile::RaiseReceiptNumber(held);
  });
  M1.DiarioRec.NumeroComprobante = journal.receiptNumber;
  OldTotal = chargedTotal(*this).toDouble();
  FS.HeldTape.clear();
  FS.HeldInvoiceRow.clear();
  FS.HoldRecords = true;
  // A receipt opened in advance is booked as its close printed it: on the open document,
  // whose heading the tape already holds.
  FS.FiscalDocOpen = journal.openedInAdvance ? -1 : 0;
  if (!isReceipt(journal)) return;
  if (printedWith(journal) < 1) {
    M1.DiarioRec.NumeroComprobante = DiarioRecord::NextReceiptNumber(M1.DiarioRec.NumeroComprobante);
    return;
  }
  const QScopedValueRollback replay(FS.Replaying, true);
  const QScopedValueRollback paper(FS.ReplayedPaper, journal.printed);
  Print_TiqueFiscal();
}

void FrmMain::saleStaysOnReceipt() {
  Factura->setUpdatesEnabled(true);
  DayTotalsFile::Reload();
  ImporteAbonado = AmountDue = OldTotal = PaidInCashBefore = 0;
  CommissionSalesAmount = DepositAmount = 0;
  SSPrinter->setEnabled(true);
  closeEntryReset();
  // A journal kept at the printer's step (the printer did not say whether it printed the
  // document) gives the sale back to its recovery file, the receipt's record from now on,
  // which may not have held the sale as this close took it; a restaurant table's sale, or
  // the counter sale of table mode, to its account, which its close cleared.
  if (const std::optional<CloseJournal> kept = CloseJournal::Read();
      kept && kept->AtThePrinter() && kept->holdsSale && SalePlace::IsOnReceipt(*kept))
    SalePlace::GiveBack(*kept);
  // What was paid before this close stays paid: the sale's recovery file records it.
  if (!SaleEntry::ResumePartPayment(*this, SaleEntry::RecoveryFile(*this))) SubTotal(1);
}

// What the posting will write to the record files, taken into the journal before any of
// it is written: the day's totals and the scale employees' records, the settings' new
// values, the articles' records and the home-delivery copy's name.
void FrmMain::preparePosting(CloseJournal& journal, bool posts, int32_t number,
                             std::map<int, QByteArray> articles) {
  if (posts) {
    ReceiptPosting::PostDepartments(*Receipt, Linea, journal.scaleEmployees);
    // The day adds what was charged: the posting total with the billing rounding the cashier took.
    ReceiptPosting::PostDayTotals(Currency::fromDouble(OldTotal), journal.cashierNumber, journal.paymentForm,
                                  journal.settings, Currency::fromDouble(journal.paidInCashBefore));
    journal.settings[QStringLiteral("AcDiarioHideChar")] =
        ReceiptPosting::SettingPlus(QStringLiteral("AcDiarioHideChar"), CommissionSalesAmount);
    journal.settings[QStringLiteral("AcDiarioHideEnvases")] =
        ReceiptPosting::SettingPlus(QStringLiteral("AcDiarioHideEnvases"), DepositAmount);
    journal.settings[QStringLiteral("z1dirty")] = QStringLiteral("Si");
    journal.dayTotals = M1.DiarioRec.ToBytes();
    journal.articles = std::move(articles);
  }
  if (journal.homeDelivery) journal.homeDeliveryFile = homeDeliveryFile(number, OldTotal, journal.tendered);
  // Nothing is posted before the journal holds what the posting writes: a posting cut short
  // without it would be counted again on the totals it had already reached.
  journal.step = CloseJournal::Step::Posting;
  journal.Write();
  CloseJournal::Reached("Asentando");
}

// The posting of a printed sale. Its record files take the bytes the journal holds, and
// its database rows go in one operation under the journal's key: run again after an
// ended run, the posting writes the same bytes and passes over the databases that hold
// the key, so every row, total and counter is posted once.
void FrmMain::postClosedSale(CloseJournal& journal, bool resumed) {
  const TerminationSignals::Hold posting;  // a shutdown waits for the whole posting
  // A restaurant table's sale (or the counter's of table mode) posted by a start or a tick
  // may still be in its account (given back there, left by a close cut before it cleared
  // it, or by a close of an earlier version): it leaves it first, so that a posting that
  // fails later never leaves it there, offered as an order. An order added to it there
  // since stays, and the cashier is told once the posting is done.
  const QString orderKept = leaveTheTable(*this, journal);
  const bool customerDocument = !ImgDocOpen->isHidden();
  QString detail = documentDetail(journal);
  const bool posts = journal.stockMove || detail.isEmpty();
  const bool fiscalBook = isReceipt(journal) && printedWith(journal) >= 1;
  const int32_t number = documentNumber(journal);
  // Its books are dated by its paper, also when a later start finishes its close.
  const QDateTime paper = journal.PaperMoment();
  // The register row and the sales by day take the total as printed; the day's totals
  // and the customer leave the account payments out.
  const double printedTotal = OldTotal;
  if (posts) OldTotal = (Currency::fromDouble(OldTotal) - ReceiptPosting::AccountPayments(*Receipt, Linea)).toDouble();
  // The customer's profile grows from the sale again on every run; the counters are
  // taken from the journal once it holds them.
  bool profileChanged = false;
  std::map<int, QByteArray> articles;
  if (posts) articles = postedArticles(customerDocument, profileChanged);
  if (journal.step < CloseJournal::Step::Posting) preparePosting(journal, posts, number, std::move(articles));

  Database::Operation written(stationName(), journal.key);
  FS.HoldRecords = false;
  for (const QString& line : std::as_const(FS.HeldTape)) PrintToCinta(line, paper);
  FS.HeldTape.clear();
  storeInvoiceRow();
  if (fiscalBook)
    SaleRecords::AddToDaySales(SaleRecords::BoundOr(*DataSalesByDate, SaleRecords::DiarioMdbPath()),
                               Currency::fromDouble(printedTotal), paper.date());
  if (posts)
    Write_FactReg(paper, number, printedTotal, journal.cashierName, M1.CliCodigo,
                  SaleRecords::RegisterVatClass(M1.CliResp));
  FS.HeldInvoiceRow.clear();
  CloseJournal::Reached("Registros");

  if (posts) {
    if (TableMode) SetCaption(LblTotal, Amounts::ChargedText(Currency::fromDouble(OldTotal)));
    if (!journal.dayTotals.isEmpty()) {  // empty once the day's totals hold the sale
      // The totals as the journal holds them; the receipt number the till holds now, which
      // may have been taken since the journal was written.
      const int32_t next = M1.DiarioRec.NumeroComprobante;
      M1.DiarioRec = DiarioRecord::FromBytes(journal.dayTotals);
      M1.DiarioRec.NumeroComprobante = next;
      DayTotalsFile::Save();
    }
    putRecords(DayTotalsFile::kPersonal2File, journal.scaleEmployees);
    QList<QPair<QString, QString>> settings;
    for (const auto& [key, value] : journal.settings) settings.append({key, value});
    MODULE1::SaveSettings(settings);  // one rewrite of the file, when a value changes
    Z1Pending = true;
    Lbl[1]->setText(QStringLiteral("Tkt.# ") + Vb::Format(M1.DiarioRec.NumeroComprobante, QStringLiteral("00000000")));
    CommandToNet(QStringLiteral("IncNumTk"), M1.DiarioRec.NumeroComprobante);
    CloseJournal::Reached("Totales");
    if (detail.isEmpty()) detail = QStringLiteral("Tkt#: ") + QString::number(number);
    putRecords(MODULE1::kPluFile, journal.articles);
    postArticleRows(paper);
  }
  if (M1.CliCodigo > 0) postCustomer(profileChanged, journal);
  CloseJournal::Reached("Articulos");

  const double archived = (Currency::fromDouble(OldTotal) + Currency::fromDouble(CommissionSalesAmount) +
                           Currency::fromDouble(DepositAmount))
                              .toDouble();
  if (journal.homeDelivery) {
    Factura_Save(journal.homeDeliveryFile);
    Image4->show();
  }
  // The archive takes the sale's copy that the journal holds, which becomes the
  // last-receipt copy when the close ends: the same bytes, already on the disk. A document
  // whose sale the printer may have printed before is filed under this close's key, for the
  // printer's paper to take its row should it say so.
  SaveDocument(detail, M1.CliCodigo, archived, CloseJournal::SaleFileName(),
               !posts && namedByTheHeldDocument(journal) ? journal.key : QString(), paper);
  written.Commit();
  // The record files the posting wrote reach the disk before the journal that holds their
  // bytes goes: a file that cannot be flushed keeps the journal, and the sale pending.
  if (!journal.scaleEmployees.empty()) OpenFiles::Flush(DayTotalsFile::kPersonal2File);
  if (posts) OpenFiles::Flush(DayTotalsFile::kDiarioFile);
  if (!journal.articles.empty()) OpenFiles::Flush(MODULE1::kPluFile);
  CloseJournal::Reached("Archivado");

  FlagEnvioDom = false;
  Factura_Clear();

  CloseJournal::Finish(M1.DataPath + QStringLiteral("Recall.dbp"));
  LastDocTotal = (Currency::fromDouble(journal.previousBalance) + Currency::fromDouble(archived)).toDouble();
  CommissionSalesAmount = DepositAmount = AmountDue = OldTotal = ImporteAbonado = PaidInCashBefore = 0;
  LastPluCode.clear();
  LastDpto = 0;
  OptPrecio2->setChecked(false);
  SSPrinter->setEnabled(true);
  SaleEntry::SetStockMove(*this, false);
  if (!resumed) {
    if (ReceivedDocPending) OpenReceivedDocument();
    if (TableMode) Form_KeyDown(27, 0);  // releases the button of the table just closed
  }
  if (orderKept.isEmpty()) return;
  if (journal.table == 0 && !resumed) bringBackCounterAccount(*this);
  Mark_OpenTables(TablePage);  // the table keeps an order: its light stays on
  tellOrderKept(orderKept);
}
