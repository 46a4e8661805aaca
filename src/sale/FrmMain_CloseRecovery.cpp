// A close that the last run left between the printer and the end of the posting: at the
// printer start the printer says whether the sale's document was printed; with the
// parked sales the printed sale is posted from the step the close journal reached, once,
// and is not given back to the receipt. A sale the printer did not print comes back as
// any sale cut short does.
#include <QLabel>
#include <QScopeGuard>

#include "core/DayTotalsFile.h"
#include "core/ErrorLog.h"
#include "core/ReceiptModel.h"
#include "core/VbFormat.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "fiscal/FiscalState.h"
#include "mainwindow/FrmMain.h"
#include "sale/CloseJournal.h"
#include "sale/CloseRecovery.h"
#include "sale/ReceiptGridFile.h"
#include "sale/SaleEntry.h"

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

bool FrmMain::finishInterruptedClose() {
  std::optional<CloseJournal> journal = CloseJournal::Read();
  // Still undecided (the printer did not answer): the sale comes back, and its close asks again.
  if (!journal || journal->step == CloseJournal::Step::Printing) return false;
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
    return false;
  }
  return true;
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
    if (Linea >= ReceiptModel::kRows) break;
    for (int col = 0; col < ReceiptGridFile::kColumns; ++col) Receipt->SetTextMatrix(Linea, col, cells[col]);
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
