// A close that the last run left between the printer and the end of the posting: at the
// printer start the printer says whether the sale's document was printed; with the
// parked sales the printed sale is posted from the step the close journal reached, once,
// and is not given back to the receipt. A sale the printer did not print comes back as
// any sale cut short does. A printed sale that cannot be posted yet stays in the journal,
// off the receipt, and is posted as soon as the receipt is free again: every start says
// so until it is.
#include <QLabel>
#include <QScopeGuard>
#include <QTableWidget>

#include "core/DayTotalsFile.h"
#include "core/ErrorLog.h"
#include "core/VbFormat.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "fiscal/FiscalState.h"
#include "mainwindow/FrmMain.h"
#include "platform/Prompt.h"
#include "sale/CloseJournal.h"
#include "sale/CloseRecovery.h"
#include "sale/ReceiptGrid.h"
#include "sale/ReceiptGridFile.h"
#include "sale/SaleEntry.h"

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

}  // namespace

// Runs while the printer still holds what it did: before the start cancels a document
// left open, which would make a document cut short look closed.
void FrmMain::settleInterruptedClose() {
  std::optional<CloseJournal> journal = CloseJournal::Read();
  if (!journal || journal->step != CloseJournal::Step::Printing) return;
  PrinterFault fault = PrinterFault::None;
  if (CloseRecovery::SettlePrinter(journal, fault) != CloseRecovery::Settled::Printed) return;
  journal->step = CloseJournal::Step::Printed;
  if (!journal->Write()) ResumeNext([] { MODULE1::WriteAppLog(61, QStringLiteral("CloseJournal")); });
}

bool FrmMain::finishInterruptedClose(bool tellFailure) {
  std::optional<CloseJournal> journal = CloseJournal::Read();
  if (!journal) return false;
  // Still undecided (the printer did not answer): the sale comes back, and its close asks again.
  if (journal->step == CloseJournal::Step::Printing) {
    if (tellFailure)
      Prompt::MsgBox(QStringLiteral("La impresora fiscal no confirmó si imprimió la venta que se estaba cerrando "
                                    "(Tkt# ") +
                         QString::number(journal->receiptNumber) +
                         QStringLiteral("). La venta vuelve a la pantalla: al cerrarla, Vendal se lo preguntará a la "
                                        "impresora antes de imprimirla."),
                     vbExclamation);
    return false;
  }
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
    Factura_Clear();
    DayTotalsFile::Reload();  // what the booking counted in memory goes with it
    if (tellFailure) tellStillPending(*journal, e);
    return false;
  }
  return true;
}

void FrmMain::keepPrintedSaleInJournal(const CloseJournal& journal, const VbError& e) {
  ResumeNext([&] { MODULE1::WriteAppLog(e.number(), QStringLiteral("en frmmain.CashTend (Cierre_Pendiente)")); });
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
  if (!journal || journal->step == CloseJournal::Step::Printing) return;
  if (!finishInterruptedClose(false)) return;
  Prompt::MsgBox(documentOf(*journal) + QStringLiteral(", que estaba pendiente, quedó registrado."), vbInformation);
}

// The sale as it was printed, cell by cell, with its customer and how it was paid: not
// sold again, so that what is posted is what the printer printed.
void FrmMain::loadJournalSale(const CloseJournal& journal) {
  const ReceiptGridFile::Document sale =
      ReceiptGridFile::Decode(TextFile::ReadAll(M1.DataPath + CloseJournal::SaleFileName()));
  Factura_Clear();
  M1.CliCUIT = sale.CliCUIT;
  M1.CliDir = sale.CliDir;
  M1.CliDoc = sale.CliDoc;
  M1.CliNombre = sale.CliNombre;
  M1.CliResp = sale.CliResp;
  M1.CliCodigo = sale.CliCodigo;
  M1.CliPerfil = sale.CliPerfil;
  ImgDocOpen->setVisible(sale.CustomerAttached);
  for (const ReceiptGridFile::Row& cells : sale.Rows) {
    if (Linea >= ReceiptGrid::kRows) break;
    for (int col = 0; col < ReceiptGridFile::kColumns; ++col) ReceiptGrid::SetTextMatrix(*Factura, Linea, col, cells[col]);
    ++Linea;
  }
  M1.DialogResult = journal.dialogResult;
  FormaDePago = journal.paymentForm;
  ImporteAbonado = journal.tendered;
  M1.SaldoAnterior = journal.previousBalance;
  M1.DocRemitoFrom = journal.deliveryNoteFrom;
  M1.DocRemitoTo = journal.deliveryNoteTo;
  FlagEnvioDom = journal.homeDelivery;
  SaleEntry::SetStockMove(*this, journal.stockMove);
}
