// A close that the last run left between the printer and the end of the posting: at the
// printer start the printer says whether the sale's document was printed; with the
// parked sales the printed sale is posted from the step the close journal reached, once,
// and is not given back to the receipt. A sale the printer did not print comes back as
// any sale cut short does. A printed sale that cannot be posted yet stays in the journal,
// off the receipt, and is posted as soon as the receipt is free again: every start says
// so until it is.
#include <QFile>
#include <QLabel>
#include <QScopeGuard>

#include "core/ArticleFile.h"
#include "core/DayTotalsFile.h"
#include "core/DiarioRecord.h"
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

bool onDisk(int fileNumber, int record, const QByteArray& bytes) {
  return OpenFiles::IsOpen(fileNumber) && OpenFiles::Get(fileNumber).Get(record) == bytes;
}

// The day's totals on the disk are those the posting wrote, but for the receipt number,
// which a start takes from the printer into the file before it posts.
bool dayTotalsHold(const QByteArray& posted) {
  if (!OpenFiles::IsOpen(DayTotalsFile::kDiarioFile)) return false;
  const DiarioRecord expected = DiarioRecord::FromBytes(posted);
  DiarioRecord found = DiarioRecord::FromBytes(OpenFiles::Get(DayTotalsFile::kDiarioFile).Get(1));
  found.NumeroComprobante = expected.NumeroComprobante;
  return found.ToBytes() == expected.ToBytes();
}

QString crashFile() { return M1.DataPath + QStringLiteral("Break_Restore.tmp"); }

// The journal's copy of the sale in the receipt's recovery file, from which the start brings
// a sale cut short back, when the close cleared the receipt: `given` then says so. False
// when the copy could not be written (logged): the journal keeps the sale.
bool saleBackOnReceipt(bool& given) {
  const QString sale = M1.DataPath + CloseJournal::SaleFileName();
  if (QFile::exists(PathMapper::ToLocal(crashFile())) || !QFile::exists(PathMapper::ToLocal(sale))) return true;
  try {
    TextFile::WriteFileAtomically(crashFile(), TextFile::ReadAll(sale));
  } catch (const VbError& e) {
    ResumeNext([&] { MODULE1::WriteAppLog(e.number(), QStringLiteral("en frmmain.form_load (Cierre_Pendiente)")); });
    return false;
  }
  given = true;
  return true;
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
  if (!journal->dayTotals.isEmpty() && !dayTotalsHold(journal->dayTotals)) {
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
// left open, which would make a document cut short look closed. A sale that the printer
// does not show as printed comes back to the receipt, even when its close had cleared the
// receipt taking it for printed; the journal goes only once the sale is back.
void FrmMain::settleInterruptedClose() {
  std::optional<CloseJournal> journal = CloseJournal::Read();
  if (!journal || journal->step != CloseJournal::Step::Printing) return;
  PrinterFault fault = PrinterFault::None;
  bool givenBack = false;
  const auto giveBack = [&] {
    if (!saleBackOnReceipt(givenBack)) return;
    CloseJournal::Remove();
  };
  const CloseRecovery::Settled settled = CloseRecovery::SettlePrinter(journal, fault, giveBack);
  if (settled == CloseRecovery::Settled::Printed) {
    journal->step = CloseJournal::Step::Printed;
    rewrite(*journal);
    return;
  }
  // Still undecided, the journal stays and its close asks the printer again: the sale is
  // back on the receipt all the same, as the start tells.
  if (settled == CloseRecovery::Settled::Unknown) saleBackOnReceipt(givenBack);
  if (!givenBack || CloseJournal::Read()) return;
  MODULE1::Play_Sound(1);
  Prompt::MsgBox(QStringLiteral("La impresora fiscal no registra como impreso el comprobante Tkt# ") +
                     QString::number(journal->receiptNumber) +
                     QStringLiteral(", que se estaba cerrando. La venta vuelve a la pantalla sin registrar: "
                                    "ciérrela de nuevo."),
                 vbExclamation);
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
