// The closed sale on the fiscal printer: a plain receipt, or a receipt-invoice A or B when
// a customer is attached, with the notes the sale needs at its foot. Every printed line
// is mirrored on the audit tape; the document is added to the day's totals in memory (the
// close writes them) and, for an invoice to a registered customer, its row for the
// receipt-invoice store is made. The close holds the records and checks the printer's
// answers: it stores them only once the printer confirmed the document.
#include <QDateTime>
#include <QLabel>
#include <QScopedValueRollback>
#include <cmath>

#include "controls/ReceiptView.h"
#include "core/Amounts.h"
#include "core/ArticleFile.h"
#include "core/DataControl.h"
#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "core/ReceiptPosting.h"
#include "core/ReceiptText.h"
#include "core/Settings.h"
#include "core/StoredCount.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "fiscal/ProgrammedLines.h"
#include "fiscal/ReceiptItems.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/FrmMain.h"
#include "platform/Prompt.h"

using Vb::Currency;

namespace {

// Rounded once, to the cent: a first rounding to the fourth decimal would carry a
// 55.40496 up to 55.41.
QString twoDecimals(double amount) { return Vb::Format(amount, QStringLiteral("0.00")); }
QString money(double amount) { return Amounts::ChargedText(Vb::Currency::fromDouble(amount)); }
QString dashes() { return QString(M1.ReceiptWidth, QLatin1Char('-')); }

// A number as plain decimal text, whole numbers without a point.
QString plainDecimal(double value) {
  return Amounts::IsWhole(value) ? QString::number(value, 'f', 0) : Vb::CStr(value);
}

bool customerAttached(const FrmMain& main) { return !main.ImgDocOpen->isHidden(); }

QString documentKindText(int16_t kind) {
  static const char* const kKinds[] = {"C.U.I.T.", "D.N.I.", "L.E.", "L.C.", "C.I", "PASAPORTE"};
  return kind >= 0 && kind <= 5 ? QString::fromLatin1(kKinds[kind]) : QString();
}

QString vatConditionText(int16_t condition) {
  static const char* const kConditions[] = {"IVA RESPONSABLE INSCRIPTO",
                                            "IVA RESPONSABLE NO INSCRIPTO",
                                            "NO RESPONSABLE",
                                            "EXENTO",
                                            "A CONS.FINAL",
                                            "A CONS.FINAL"};
  return condition >= 0 && condition <= 5 ? QString::fromLatin1(kConditions[condition]) : QString();
}

// The receipt-invoice opens on the models that take the customer's data (kind 2) and
// on the virtual printer; a receipt opened in advance is finished first.
void openReceiptInvoice(FrmMain& main) {
  {
    // The receipt opened in advance is a document of its own, already booked: its records
    // are written and its answers are not this sale's.
    const QScopedValueRollback hold(FS.HoldRecords, false);
    const QScopedValueRollback check(FS.CheckAnswers, false);
    main.PrintDummyDoc();
  }
  PFiscal::Set_HeaderLine(QStringLiteral("Dir.: ") + M1.CliDir.str(), 9, 0);
  PFiscal::Set_HeaderLine(QStringLiteral("Cliente Nro.: ") + QString::number(M1.CliCodigo), 10, 0);
  PFiscal::Set_CustomerData(M1.CliNombre, M1.CliCUIT, M1.CliResp, M1.CliDoc);
  const QString letter = M1.CliResp == 0 || M1.CliResp == 1 ? QStringLiteral("A") : QStringLiteral("B");
  PFiscal::Open_FiscalReceipt(letter);
  const QDateTime now = FS.DocumentMoment();
  main.PrintToCinta(MODULE1::PadBetween(
      QStringLiteral("TIQUE FACTURA \"") + letter + QLatin1Char('"'),
      QStringLiteral("Nro. ") + Vb::Format(M1.SalesPointNo, QStringLiteral("0000")) + QStringLiteral("-00000000")));
  main.PrintToCinta(
      MODULE1::PadBetween(QString(), QStringLiteral("FECHA : ") + Vb::Format(now, QStringLiteral("dd-mm-yy"))));
  main.PrintToCinta(
      MODULE1::PadBetween(QString(), QStringLiteral("HORA  : ") + Vb::Format(now, QStringLiteral("hh:mm:ss"))));
  main.PrintToCinta(dashes());
  main.PrintToCinta(QStringLiteral("Nombre: ") + M1.CliNombre.str());
  main.PrintToCinta(documentKindText(M1.CliDoc) + QStringLiteral(" : ") + plainDecimal(M1.CliCUIT));
  main.PrintToCinta(vatConditionText(M1.CliResp));
  main.PrintToCinta(QStringLiteral("Dir.: ") + M1.CliDir.str());
  main.PrintToCinta(dashes());
}

// Step 2: the document kind counted in the day's totals, and the receipt opened.
void openDocument(FrmMain& main) {
  const Currency total = Currency::fromDouble(main.OldTotal);
  if (customerAttached(main)) {
    // The opening may finish a receipt opened in advance, which reads the day's totals
    // again from the file: this document is counted after it, so that its count is kept.
    const bool invoice = FS.PrinterKind[0] == 2 || FS.PrinterKind[0] == 3;
    if (invoice) openReceiptInvoice(main);
    M1.DiarioRec.TotalReceiptsFactura = M1.DiarioRec.TotalReceiptsFactura + total;
    StoredCount::Add(M1.DiarioRec.ReceiptsFactura, 1);
    if (invoice) return;
    // Kind 1 prints the customer among the notes, on a plain receipt: the one opened in
    // advance, or one opened now, so that the items never reach a printer with no
    // document open.
  } else {
    M1.DiarioRec.TotalReceipts = M1.DiarioRec.TotalReceipts + total;
    StoredCount::Add(M1.DiarioRec.Receipts, 1);
  }
  if (FS.FiscalDocOpen == 0) main.Print_FinalHeader();
}

void printDeliveryNotes() {
  if (M1.DocRemitoFrom <= 0 && M1.DocRemitoTo <= 0) return;
  const QString account = QString::number(M1.CliCC);
  PFiscal::Print_FiscalText(QStringLiteral("Correspondiente a Remitos:"));
  PFiscal::Print_FiscalText(account + QLatin1Char('-') + Vb::Format(M1.DocRemitoFrom, QStringLiteral("000000")) +
                            QStringLiteral("  al  ") + account + QLatin1Char('-') +
                            Vb::Format(M1.DocRemitoTo, QStringLiteral("000000")));
  PFiscal::Feed_Paper();
}

}  // namespace

void FrmMain::Print_TiqueFiscal() {
  printReceiptBody();
  PFiscal::Close_FiscalReceipt();
  finishReceipt();
}

// Everything before the close: the opening, the items, the totals and the notes.
void FrmMain::printReceiptBody() {
  PFiscal::Capture_Control();
  openDocument(*this);
  printDeliveryNotes();

  // Item lines; the grid follows the line read.
  const std::optional<QString> offerText = PrintOfferText ? std::optional<QString>(OfferText) : std::nullopt;
  const ReceiptItems::Printed items =
      ReceiptItems::Print(*Receipt, Linea, offerText, [this](int row) { Factura->Select(row, 0, 7); });
  for (const QString& line : items.tape) PrintToCinta(line);
  const Currency rounding = ReceiptItems::DocumentRounding(*Receipt, Linea, customerAttached(*this));
  if (const auto roundingLine = ReceiptItems::PrintRounding(rounding)) PrintToCinta(*roundingLine);
  DepositList = items.depositList;
  CommissionSalesAmount = items.commission.toDouble();
  DepositAmount = items.deposit.toDouble();
  const double lastVatFactor = items.lastVatFactor;

  // The cashier may keep the receipt from being cut: a return of all but 0.10 follows. A
  // receipt booked again after an interruption was cut, or not, long ago.
  if (ConfirmClose && !FS.Replaying && Vb::Val(LblTotal->text()) > 5 && Vb::Val(LblItems->text()) > 1 &&
      M1.DialogResult == 1 && Prompt::MsgBox(QStringLiteral("Cortar ticket..."), vbOKCancel | vbExclamation) == vbCancel)
    PFiscal::Print_Item(QStringLiteral("DEVOLUCIóN DE COMPRA"), 1, std::abs(Vb::Val(LblTotal->text()) - 0.10),
                        lastVatFactor, 2, 0);

  // The document's VAT, rate by rate as the printer works it out and adds it to its Z.
  const Amounts::ReceiptVat vat = Amounts::VatByRate(ReceiptItems::DocumentByRate(*Receipt, Linea, rounding));
  M1.DiarioRec.IvaGeneral = M1.DiarioRec.IvaGeneral + vat.Vat();
  printInvoiceSummary(vat);
  printTotals();
  composeTrailer();
}

// Everything after the printer closed the document; the sales by day are the close's.
void FrmMain::finishReceipt() {
  FS.FiscalDocOpen = 0;
  PrintSaldoNumCli = 0;
  ImporteAbonado = 0;
  // The shop's own trailer lines come back, and after a receipt-invoice its header lines
  // 9 and 10, which carried the customer.
  ProgrammedLines::Restore(FS.PrinterKind[0] != 1 && customerAttached(*this));
  showLastPrint();
  M1.DiarioRec.NumeroComprobante = DiarioRecord::NextReceiptNumber(M1.DiarioRec.NumeroComprobante);
  PrintToCinta(QString(M1.ReceiptWidth, QLatin1Char('_')));
  if (M1.FinalHeaderOn && !FS.Replaying) Print_FinalHeader();
  PFiscal::Release_Control();
}

// The net, VAT and surcharge of a receipt-invoice on the tape, rate by rate as the paper
// prints them, and its row in the store with their sums; the surcharge of a buyer not
// registered for VAT is the one the window asked for.
void FrmMain::printInvoiceSummary(const Amounts::ReceiptVat& vat) {
  const Currency surcharge = ReceiptItems::ChargesSurcharge(customerAttached(*this)) ? vat.Surcharge() : Currency{};
  const auto cents = [](Currency amount) { return Vb::Format(amount, QStringLiteral("0.00")); };
  if (FS.PrinterKind[0] != 1 && customerAttached(*this)) {
    PrintToCinta(QString());
    for (const Amounts::RateFigures& rate : vat.rates) {
      const QString percent = Vb::CStr(double(rate.rate) / 100);
      PrintToCinta(MODULE1::PadBetween(QStringLiteral("NETO SIN IVA ") + percent + QLatin1Char('%'), cents(rate.net)));
      PrintToCinta(MODULE1::PadBetween(QStringLiteral("IVA ") + percent + QLatin1Char('%'), cents(rate.vat)));
    }
    if (M1.CliResp == 1) {
      PrintToCinta(MODULE1::PadBetween(QStringLiteral("IVA NO INSCRIPTOS"), cents(surcharge)));
      M1.DiarioRec.Retenciones = M1.DiarioRec.Retenciones + surcharge;
      OldTotal = (Amounts::ToCent(Currency::fromDouble(OldTotal)) + surcharge).toDouble();
    }
    PrintToCinta(MODULE1::PadBetween(QStringLiteral("CONCEPTOS NO GRAVADOS"), QStringLiteral("0.00")));
    PrintToCinta(QString());
  }
  FS.HeldInvoiceRow =
      SaleRecords::InvoiceRow(FS.DocumentMoment().date(), M1.DiarioRec.NumeroComprobante,
                              {M1.CliCodigo, M1.CliNombre.str(), M1.CliCUIT, M1.CliResp}, vat, surcharge, OldTotal);
}

void FrmMain::storeInvoiceRow() {
  if (FS.HeldInvoiceRow.isEmpty()) return;
  SaleRecords::StoreInvoiceRow(SaleRecords::BoundOr(*DataCompAB, SaleRecords::ComprobantesABPath()), FS.HeldInvoiceRow);
  FS.HeldInvoiceRow.clear();
}

// The payments as the books hold them. A sale paid in several presses shows the cash its
// presses before the last took, then the last press's form with what that press tendered,
// or with the rest when it paid that exactly; a sale paid in one form, its amount tendered.
// A home delivery shows the cash paid before apart in cash too: the paper goes with the
// delivery, and tells what the customer hands at the door and the change for it.
void FrmMain::printTotals() {
  PrintToCinta(QString());
  PrintToCinta(MODULE1::PadBetween(QStringLiteral("TOTAL:"), twoDecimals(OldTotal)));
  const auto pay = [this](const QString& form, Currency amount) {
    PFiscal::Pay_Total(form + QLatin1Char(':'), amount.toDouble());
    PrintToCinta(MODULE1::PadBetween(form + QLatin1Char(':'), twoDecimals(amount.toDouble())));
  };
  const Currency charged = Amounts::ToCent(Currency::fromDouble(OldTotal));
  const Currency tendered = Currency::fromDouble(ImporteAbonado);
  const Currency cashBefore = Currency::fromDouble(PaidInCashBefore);
  if (cashBefore > Currency{} && (FormaDePago != QLatin1String("Efectivo") || FlagEnvioDom)) {
    pay(QStringLiteral("Efectivo"), cashBefore);
    pay(FormaDePago, (tendered > Currency{} ? tendered : charged) - cashBefore);
  } else if (tendered > Currency{}) {
    pay(FormaDePago, tendered);
  }
  if (tendered <= Currency{}) return;
  // The change is of the total as charged, to the cent: the paper's and the screen's.
  PrintToCinta(MODULE1::PadBetween(QStringLiteral("CAMBIO:"), twoDecimals((tendered - charged).toDouble())));
}

// The amount of the last document beside the total, when it differs from the receipt's own.
void FrmMain::showLastPrint() {
  PctBackLblLastPrint->hide();
  LblLastPrint->setText(money(M1.SaldoAnterior + CommissionSalesAmount + OldTotal + DepositAmount));
  const int width = LblLastPrint->sizeHint().width();
  LblLastPrint->resize(width, LblLastPrint->height());
  PctBackLblLastPrint->setGeometry(px(3190) - width, PctBackLblLastPrint->y(), width, PctBackLblLastPrint->height());
  PctBackLblLastPrint->setVisible(LblLastPrint->text() != money(OldTotal));
}
