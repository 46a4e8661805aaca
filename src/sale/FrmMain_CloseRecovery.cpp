// A close that the last run left between the printer and the end of the posting: at the
// printer start the printer says whether the sale's document was printed; with the
// parked sales the printed sale is posted from the step the close journal reached, once,
// and is not given back to the receipt. A sale the printer did not print comes back as
// any sale cut short does. A printed sale that cannot be posted yet stays in the journal,
// off the receipt, and is posted as soon as the receipt is free again: every start says
// so until it is. The journal of a sale neither posted nor back on the receipt is never
// removed: a sale that cannot be given back (no room for its copy, another sale on the
// receipt) waits in it and comes back at the first tick that can give it back. Where the
// sale is, is read from the records of its places by its identity (sale/SalePlace).
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <optional>

#include "core/ArticleFile.h"
#include "core/DayTotalsFile.h"
#include "core/ErrorLog.h"
#include "core/ReceiptModel.h"
#include "core/VbFormat.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "fiscal/FiscalState.h"
#include "mainwindow/FrmMain.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "sale/CloseJournal.h"
#include "sale/CloseRecovery.h"
#include "sale/HeldDocument.h"
#include "sale/ReceiptGridFile.h"
#include "sale/SaleEntry.h"
#include "sale/SalePlace.h"

namespace {

QString documentOf(const CloseJournal& journal) {
  return QStringLiteral("El comprobante Tkt# ") + QString::number(journal.receiptNumber);
}

void tellStillPending(const CloseJournal& journal, const VbError& e) {
  MODULE1::Play_Sound(1);
  Prompt::MsgBox(documentOf(journal) + QStringLiteral(" ya se imprimió, pero no se pudo registrar: ") +
                     e.description() +
                     QStringLiteral(".\nQueda pendiente: Vendal lo registrará en cuanto pueda, sin volver a imprimirlo."),
                 vbExclamation);
}

bool onDisk(int fileNumber, int record, const QByteArray& bytes) {
  return OpenFiles::IsOpen(fileNumber) && OpenFiles::Get(fileNumber).Get(record) == bytes;
}

// What the cashier is told of a sale that could not be given back (to the screen, or to its
// restaurant table), after what the printer said.
QString keptText(const CloseJournal& journal, const QString& printerSaid, const QString& notBack) {
  const QString place = SalePlace::PlaceName(journal);
  const QString screen = journal.table > 0 ? QStringLiteral("la pantalla") : QStringLiteral("esta");
  return printerSaid + QStringLiteral(", y la venta no se pudo devolver a ") + place + QStringLiteral(" (") + notBack +
         QStringLiteral("). La venta queda guardada, sin registrar, y volverá a ") + place + QStringLiteral(" en cuanto ") +
         screen + QStringLiteral(" quede sin venta y haya lugar en el disco.");
}

QString notConfirmed(const CloseJournal& journal) {
  return QStringLiteral("La impresora fiscal no confirmó si imprimió la venta que se estaba cerrando (Tkt# ") +
         QString::number(journal.receiptNumber) + QLatin1Char(')');
}

QString notPrinted(const CloseJournal& journal) {
  return QStringLiteral("La impresora fiscal no registra como impreso el comprobante Tkt# ") +
         QString::number(journal.receiptNumber) + QStringLiteral(", que se estaba cerrando");
}

// Where the sale not printed is to be closed again: on the screen, or at its restaurant
// table, whose account kept it (tables start closed).
QString backToClose(const CloseJournal& journal) {
  if (journal.table > 0)
    return QStringLiteral(". La venta espera en la mesa ") + QString::number(journal.table) +
           QStringLiteral(" sin registrar: ábrala y ciérrela de nuevo.");
  return QStringLiteral(". La venta vuelve a la pantalla sin registrar: ciérrela de nuevo.");
}
const QString kAskedAgain =
    QStringLiteral(" Al cerrarla, Vendal le preguntará a la impresora si la imprimió antes de imprimirla.");

// Where a sale the printer did not confirm waits, given back: on the screen, or at its
// restaurant table, whose account holds it again.
QString backUnconfirmed(const CloseJournal& journal) {
  const QString asked = QStringLiteral(": al cerrarla, Vendal se lo preguntará a la impresora antes de imprimirla.");
  if (journal.table > 0)
    return QStringLiteral(". La venta espera en la mesa ") + QString::number(journal.table) +
           QStringLiteral(" sin registrar") + asked;
  return QStringLiteral(". La venta vuelve a la pantalla") + asked;
}

void tellExclamation(const QString& text) {
  MODULE1::Play_Sound(1);
  Prompt::MsgBox(text, vbExclamation);
}

// The journal as the start or a failure leaves it; when it cannot be written the last one
// stays, whole, and the failure is logged.
void rewrite(const CloseJournal& journal) {
  ResumeNext([&] {
    try {
      journal.Write();
    } catch (const VbError& e) {
      MODULE1::WriteAppLog(e.number(), QStringLiteral("CloseJournal"));
    }
  });
}

// A posting cut short by a failure leaves its rows rolled back and its record files as far
// as it wrote them; the journal is made to say what is still to be written, and that its
// sale now waits off the receipt. A posting that failed before its own journal leaves the
// printer's step: the sale is printed all the same (its close saw the printer's answer),
// and is never again taken for the document of a later close. When the day's totals do
// not hold the sale yet, nothing of it reached the records: the sale goes back to the
// printed step, so that its posting counts it on the totals and counters of that moment,
// whatever the till writes there in between (a cash movement, a daily close). Otherwise
// what the disk holds already goes from the journal, and the posting never puts these
// older bytes over what was written since.
void settleWithTheDisk() {
  std::optional<CloseJournal> journal = CloseJournal::Read();
  if (!journal) return;
  if (journal->step != CloseJournal::Step::Posting) {
    if (journal->offReceipt && journal->step == CloseJournal::Step::Printed) return;  // as the disk holds it
    journal->step = CloseJournal::Step::Printed;
    journal->offReceipt = true;
    rewrite(*journal);
    return;
  }
  journal->offReceipt = true;
  if (!journal->dayTotals.isEmpty() && !DayTotalsFile::Holds(journal->dayTotals)) {
    journal->step = CloseJournal::Step::Printed;
    journal->scaleEmployees.clear();
    journal->articles.clear();
    journal->settings.clear();
    journal->homeDeliveryFile.clear();
  } else {
    std::erase_if(journal->scaleEmployees,
                  [](const auto& record) { return onDisk(DayTotalsFile::kPersonal2File, record.first, record.second); });
    std::erase_if(journal->articles,
                  [](const auto& record) { return onDisk(MODULE1::kPluFile, record.first, record.second); });
    std::erase_if(journal->settings,
                  [](const auto& setting) { return MODULE1::GetSett(setting.first, QString()) == setting.second; });
  }
  journal->dayTotals.clear();
  rewrite(*journal);
}

}  // namespace

// Runs while the printer still holds what it did: before the start cancels a document
// left open, which would make a document cut short look closed, or takes one for a
// receipt opened in advance. A document open while the journal says the sale's was being
// opened is the sale's: it is cancelled, and the sale comes back to be closed again. A sale that the printer
// does not show as printed comes back to the receipt, even when its close had cleared the
// receipt taking it for printed; the journal goes only once the sale is back. One the
// printer cannot confirm comes back too, its journal kept for its close to ask the printer
// again, as one does when the till starts without its printer. A restaurant table's sale
// comes back to its table's account, not to the screen, and waits there. A sale the cashier had
// voided or parked stays where it is: printed, it is posted from its journal; not printed,
// its journal goes; unconfirmed, the next close asks. A journal held for the printer, its
// sale closed without it since, is asked about first.
void FrmMain::settleInterruptedClose(bool printerStarted) {
  PrinterFault heldFault = PrinterFault::None;
  // Unknown, the next close asks again before it prints; the books follow once the day's
  // files are open (HeldDocument::Finish).
  if (printerStarted) ResumeNext([&] { CloseRecovery::SettleHeld(heldFault); });
  std::optional<CloseJournal> journal = CloseJournal::Read();
  if (!journal || !journal->AtThePrinter()) return;
  PrinterFault fault = PrinterFault::None;
  bool notPrintedSaid = false;
  QString notBack;
  const auto giveBack = [&] {
    notPrintedSaid = true;
    if (!SalePlace::TakenOff(*journal)) notBack = SalePlace::GiveBack(*journal);
    if (notBack.isEmpty()) CloseJournal::Remove();
  };
  if (printerStarted && CloseRecovery::SettlePrinter(journal, fault, giveBack) == CloseRecovery::Settled::Printed) {
    journal->step = CloseJournal::Step::Printed;
    rewrite(*journal);
    return;
  }
  if (SalePlace::TakenOff(*journal)) return;
  if (!notPrintedSaid) notBack = SalePlace::GiveBack(*journal);
  const QString printerSaid = notPrintedSaid ? notPrinted(*journal) : notConfirmed(*journal);
  if (!notBack.isEmpty()) {
    tellExclamation(keptText(*journal, printerSaid, notBack) + (notPrintedSaid ? QString() : kAskedAgain));
  } else if (notPrintedSaid) {
    tellExclamation(printerSaid + backToClose(*journal));
  } else {
    Prompt::MsgBox(printerSaid + backUnconfirmed(*journal), vbExclamation);
  }
}

bool FrmMain::finishInterruptedClose(bool tellFailure) {
  std::optional<CloseJournal> journal = CloseJournal::Read();
  if (!journal) {
    // The copy of a sale whose journal went (its close ended, or never began) is left over.
    const QString sale = PathMapper::ToLocal(M1.DataPath + CloseJournal::SaleFileName());
    if (!QFile::exists(PathMapper::ToLocal(M1.DataPath + CloseJournal::FileName()))) QFile::remove(sale);
    return false;
  }
  // Still at the printer's step: on the receipt, away (it comes back at the first tick
  // that can give it back) or taken off, for a close to ask the printer.
  if (journal->AtThePrinter()) return false;
  const auto done = qScopeGuard([] { FS.EndDocument(); });
  try {
    bookPrintedReceipt(*journal);
    postClosedSale(*journal, true);
    // What the booking counted again in memory for steps already on disk goes.
    DayTotalsFile::Reload();
    Lbl[1]->setText(QStringLiteral("Tkt.# ") + Vb::Format(M1.DiarioRec.NumeroComprobante, QStringLiteral("00000000")));
  } catch (const VbError& e) {
    // The sale stays where it is, in the journal, for the next start.
    ResumeNext([&] { MODULE1::WriteAppLog(e.number(), QStringLiteral("en frmmain.form_load (Cierre_Pendiente)")); });
    settleWithTheDisk();
    Factura_Clear();
    DayTotalsFile::Reload();  // what the booking counted in memory goes with it
    if (tellFailure) tellStillPending(*journal, e);
    return false;
  }
  return true;
}

void FrmMain::keepPrintedSaleInJournal(const CloseJournal& journal, const VbError& e) {
  ResumeNext([&] { MODULE1::WriteAppLog(e.number(), QStringLiteral("en frmmain.CashTend (Cierre_Pendiente)")); });
  settleWithTheDisk();
  CloseJournal::Reached("Pendiente");
  // A journal left at the printer's step (it could not be rewritten) keeps a sale that is
  // now neither posted nor on the receipt: away, no other close takes its place.
  Factura_Clear();
  FlagEnvioDom = false;
  SaleEntry::SetStockMove(*this, false);
  saleStaysOnReceipt();
  tellStillPending(journal, e);
}

// A printed sale left in the journal is posted at the first tick with the receipt free,
// and the user told; a database still failing is tried again at the next tick.
void FrmMain::postPendingClose() {
  // An open table's account is the receipt's, even while empty.
  if (Linea != 1 || SaleInProgress() || (TableMode && LblTable[0]->text() != QLatin1String("0"))) return;
  const std::optional<CloseJournal> journal = CloseJournal::Read();
  if (!journal) return;
  // A sale that a start could not give back comes back once its copy can be written; the
  // journal stays, for its close to ask the printer before printing it.
  if (journal->AtThePrinter()) {
    const bool joined = SalePlace::JoinsTheTablesOrder(*journal);
    if (!SalePlace::Away(*journal) || !SalePlace::GiveBack(*journal).isEmpty()) return;  // tried again at the next tick
    if (journal->table > 0) {  // back in its table's account, not on the screen
      if (TableMode) Mark_OpenTables(TablePage);
      tellExclamation(QStringLiteral("La venta del comprobante Tkt# ") + QString::number(journal->receiptNumber) +
                      QStringLiteral(", que no se había podido devolver, espera en la mesa ") +
                      QString::number(journal->table) + QStringLiteral(" sin registrar") +
                      (joined ? QStringLiteral(", junto con el pedido que la mesa tomó mientras tanto, que sigue a "
                                               "sus líneas.")
                              : QStringLiteral(".")) +
                      kAskedAgain);
      return;
    }
    {
      const QScopedValueRollback restoring(RestoringCrash, true);
      SalePlace::MovedOntoReceipt(journal->sale);
      Factura_Load(M1.DataPath + CloseJournal::SaleFileName(), true);
    }
    tellExclamation(QStringLiteral("La venta del comprobante Tkt# ") + QString::number(journal->receiptNumber) +
                    QStringLiteral(", que no se había podido devolver, vuelve a la pantalla sin registrar.") +
                    kAskedAgain);
    return;
  }
  if (!finishInterruptedClose(false)) return;
  Prompt::MsgBox(documentOf(*journal) + QStringLiteral(", que estaba pendiente, quedó registrado."), vbInformation);
  HeldDocument::Finish();  // a document the printer held for it waited for its posting
}

// The sale as it was printed, cell by cell, with its customer and how it was paid: not
// sold again, so that what is posted is what the printer printed.
void FrmMain::loadJournalSale(const CloseJournal& journal) {
  const ReceiptGridFile::Document sale =
      ReceiptGridFile::Decode(TextFile::ReadAll(M1.DataPath + CloseJournal::SaleFileName()));
  Factura_Clear();
  SalePlace::MovedOntoReceipt(journal.sale);
  M1.CliCUIT = sale.CliCUIT;
  M1.CliDir = sale.CliDir;
  M1.CliDoc = sale.CliDoc;
  M1.CliNombre = sale.CliNombre;
  M1.CliResp = sale.CliResp;
  M1.CliCodigo = sale.CliCodigo;
  M1.CliPerfil = sale.CliPerfil;
  ImgDocOpen->setVisible(sale.CustomerAttached);
  for (const ReceiptGridFile::Row& cells : sale.Rows) {
    if (Linea >= ReceiptModel::kRows) break;
    for (int col = 0; col < ReceiptGridFile::kColumns; ++col) Receipt->SetTextMatrix(Linea, col, cells[col]);
    ++Linea;
  }
  M1.DialogResult = journal.dialogResult;
  FormaDePago = journal.paymentForm;
  ImporteAbonado = journal.tendered;
  PaidInCashBefore = journal.paidInCashBefore;
  M1.SaldoAnterior = journal.previousBalance;
  M1.DocRemitoFrom = journal.deliveryNoteFrom;
  M1.DocRemitoTo = journal.deliveryNoteTo;
  FlagEnvioDom = journal.homeDelivery;
  SaleEntry::SetStockMove(*this, journal.stockMove);
}
