// Around the fiscal receipt: the receipt opened in advance after every document, the
// one-cent receipt that finishes a receipt left open, the recall of the last receipt
// and the pause of a printer out of paper.
#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QToolButton>

#include "core/DataControl.h"
#include "core/DayTotalsFile.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/StoredCount.h"
#include "core/VbFormat.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"

using Vb::Currency;

namespace {

// Index shared by M1.Dptos, which gives the printed description, and by the day's DptoImporte,
// DptoCant and DptoUnid, so the cent is booked under the department whose name the receipt shows.
constexpr int16_t kDummyDepartment = 12;
// Currency counts in ten-thousandths, so raw 100 is 100 / 10000 = 0.01, the same amount
// PrintDummyDoc passes to the printer as a double.
const Currency kOneCent = Currency::fromRaw(100);

// Trailer lines 11 and 12 carry the item count of a receipt; 16 to 20 are the shop's.
void programDummyTrailer() {
  // Blanks the two count lines, since this receipt has no item count of its own to show there.
  if (M1.PrintItemsTrailer) {
    PFiscal::Set_TrailerLine(QString(), 11, 0);
    PFiscal::Set_TrailerLine(QString(), 12, 0);
  }
  for (int k = 5; k <= 9; ++k)
    PFiscal::Set_TrailerLine(MODULE1::GetSett(QStringLiteral("TrailerCaption") + QString::number(k), QString()),
                             static_cast<int16_t>(11 + k), 0);
}

// The dummy sale in the day's totals, read again from the file first.
void bookDummySale(int16_t cashier) {
  // Must come before the additions: they go on top of the figures just read, and the caller's
  // DayTotalsFile::Save writes the result back. Reloading any later would discard them.
  DayTotalsFile::Reload();
  DiarioRecord& d = M1.DiarioRec;
  d.DptoImporte[kDummyDepartment] = d.DptoImporte[kDummyDepartment] + kOneCent;
  d.DptoCant[kDummyDepartment] += 1;
  StoredCount::Add(d.DptoUnid[kDummyDepartment], 1);
  d.GranTotal = d.GranTotal + kOneCent;
  StoredCount::Add(d.Comprobantes, 1);
  StoredCount::Add(d.Receipts, 1);
  d.TotalReceipts = d.TotalReceipts + kOneCent;
  // The hour, 0 to 23, is used directly as the index: a receipt finished at 14:35 adds its cent
  // and one customer to slot 14.
  const int hour = Clock::Now().time().hour();
  d.HoraImporte[hour] = d.HoraImporte[hour] + kOneCent;
  d.HoraClientes[hour] += 1;
  // A cashier number outside the table skips only the per-cashier figure; the cent still counts in
  // every other total.
  if (cashier >= 0 && cashier < static_cast<int>(d.CajeroImporte.size()))
    d.CajeroImporte[cashier] = d.CajeroImporte[cashier] + kOneCent;
  d.Efectivo = d.Efectivo + kOneCent;
  // Moves on to the next receipt's number, so whatever needs the number of the receipt just closed
  // has to run before this function.
  d.NumeroComprobante = DiarioRecord::NextReceiptNumber(d.NumeroComprobante);
}

}  // namespace

// Opens the receipt and heads the audit tape with the current number, which is not advanced here.
// The FiscalDocOpen flag it leaves is what lets a later PrintDummyDoc finish this receipt; with
// CheckAnswers off, the flag is set without looking at DocumentFault.
void FrmMain::Print_FinalHeader() {
  PFiscal::Open_FiscalReceipt(QStringLiteral("T"));
  const QDateTime now = FS.DocumentMoment();
  PrintToCinta(QStringLiteral("P.V.") + Vb::Format(M1.SalesPointNo, QStringLiteral("0000")) +
               QStringLiteral("  -  No.T.") + Vb::Format(M1.DiarioRec.NumeroComprobante, QStringLiteral("00000000")));
  PrintToCinta(QStringLiteral("FECHA : ") + Vb::Format(now, QStringLiteral("dd-mm-yy")) + QStringLiteral("      HORA : ") +
               Vb::Format(now, QStringLiteral("hh:mm:ss")));
  PrintToCinta(QString());
  if (!FS.CheckAnswers || FS.DocumentFault == PrinterFault::None) FS.FiscalDocOpen = -1;  // a refused open opened nothing
}

// Quotations and delivery notes call this first, so that the receipt waiting open is closed before
// their non-fiscal document begins. The trailer lines are programmed even when no receipt is open;
// the printing and the booking then do not happen.
void FrmMain::PrintDummyDoc() {
  programDummyTrailer();
  if (FS.FiscalDocOpen == 0) return;
  const QString upper = M1.Dptos[kDummyDepartment].Descripcion.str().toUpper();
  // Lower_Accents gets its own copy, so the tape line further down uses the plain upper-case
  // description whatever the call does to its argument.
  QString printed = upper;
  PFiscal::Print_Item(PFiscal::Lower_Accents(printed), 1, 0.01, M1.VatFactor, 1, 0);
  PFiscal::Close_FiscalReceipt();
  FS.FiscalDocOpen = 0;  // the virtual printer has no document of its own to close

  PrintToCinta(MODULE1::PadBetween(upper, QStringLiteral("0.01")));
  PrintToCinta(MODULE1::PadBetween(QStringLiteral("TOTAL:"), QStringLiteral("0.01")));
  PrintToCinta(QString(M1.ReceiptWidth, QLatin1Char('_')));
  // Registered before bookDummySale advances the number: if receipt 57 was open, the register gets
  // 57, while IncNumTk and the label below get the number that follows it.
  Write_FactReg(Clock::Now(), M1.DiarioRec.NumeroComprobante, 0.01, NombreCajeroActual, M1.CliCodigo,
                SaleRecords::RegisterVatClass(M1.CliResp));

  bookDummySale(NumeroCajeroActual);
  CommandToNet(QStringLiteral("IncNumTk"), M1.DiarioRec.NumeroComprobante);
  DayTotalsFile::Save();
  Z1Pending = true;
  MODULE1::SaveSett(QStringLiteral("z1dirty"), QStringLiteral("Si"));
  Lbl[1]->setText(QStringLiteral("Tkt.# ") + Vb::Format(M1.DiarioRec.NumeroComprobante, QStringLiteral("00000000")));
  SaleRecords::AddToDaySales(SaleRecords::BoundOr(*DataSalesByDate, SaleRecords::DiarioMdbPath()), kOneCent,
                             Clock::Today());
}

// Printer kinds -1 and 1 to 3 reload the sale from Recall.dbp after Anular(0); any other kind only
// logs the request. NumeroComprobante is the next number to use, so the log names the one before:
// 58 gives ticket 57.
void FrmMain::Reprint_LastTique() {
  const int16_t kind = FS.PrinterKind[0];
  if (kind == -1 || (kind >= 1 && kind <= 3)) {
    Anular(0);
    Factura_Load(M1.DataPath + QStringLiteral("Recall.dbp"), false);
  }
  Write_Bkspc(QStringLiteral("Re-impresión Ult.Ticket #") + QString::number(M1.DiarioRec.NumeroComprobante - 1), 0,
              false);
}

// A nonzero Value shows the out-of-paper state and zero clears it; the tooltip, the message and
// the check mark of menu entry 15 change together in both branches.
void FrmMain::SSPrinter_Click(int16_t Value) {
  if (Value != 0) {
    MODULE1::Play_Sound(14);
    mnuSistema[15]->setChecked(true);
    SSPrinter->setToolTip(QStringLiteral("Impresora Fiscal sin papel!"));
    SSPrinterMsg->show();
    return;
  }
  SSPrinter->setToolTip(QStringLiteral("Impresora Fiscal habilitada."));
  SSPrinterMsg->hide();
  mnuSistema[15]->setChecked(false);
  MODULE1::Play_Sound(0);
}
