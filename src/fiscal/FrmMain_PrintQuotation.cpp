// Quotations and delivery notes: the sale closed as a document that is neither a receipt
// nor counted in the day's totals. A quotation prints on the page printer as a ruled form
// or on the fiscal printer as a non-fiscal document; a delivery note prints on the fiscal
// printer and is charged to the customer's debt-book account.

#include <QLabel>

#include "core/Amounts.h"
#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "core/ReceiptPosting.h"
#include "core/ReceiptText.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "customers/FrmDeudas.h"
#include "fiscal/PFiscal.h"
#include "fiscal/QuotationLines.h"
#include "fiscal/QuotationPage.h"
#include "fiscal/ReceiptItems.h"
#include "mainwindow/FrmMain.h"
#include "platform/Printer.h"
#include "platform/Prompt.h"
#include "printing/FrmMembrete.h"

using namespace Qt::StringLiterals;

namespace {

using ReceiptPosting::kAccountPayment;
using ReceiptPosting::kCarryForward;
using ReceiptPosting::kConsignmentMark;
const QChar kDoubleWidth(244);
constexpr double kTitleX = 7000;
constexpr double kTitleY = 340;
constexpr double kLetterheadX = 800;
constexpr double kLetterheadY = 400;
constexpr double kLetterheadShare = 3.5;  // the letterhead is this part of the page width

QuotationLines::Customer documentCustomer() {
  return {M1.CliCodigo, M1.CliNombre.str(), M1.CliDir.str(), M1.CliResp, M1.CliCUIT};
}

QString cell(const FrmMain& main, int row, int col) { return main.Receipt->TextMatrix(row, col); }

// The printer's position at a character cell of the current font.
void PrnGoto(double x, double y) {
  Printer.setCurrentX(x * Printer.TextWidth(u"w"_s));
  Printer.setCurrentY(y * Printer.TextHeight(u"W"_s));
}

void setPrinterFont(const QString& name, double size) {
  Printer.setFontName(name);
  Printer.setFontSize(size);
  Printer.setFontBold(true);
}

// The letterhead at the page's top left, a share of the page width, its shape kept.
void printLetterhead() {
  const FrmMembrete& letterhead = FrmMembrete::Instance();
  if (letterhead.Picture().isNull()) return;
  const QSizeF box = letterhead.BoxSize();
  const double width = Printer.ScaleWidth() / kLetterheadShare;
  Printer.PaintPicture(letterhead.Picture(), kLetterheadX, kLetterheadY, width, width * box.height() / box.width());
}

// The items as the page prints them: an article's long description, the grid's own for a
// line without an article or whose code no longer names one.
QList<QuotationPage::Item> pageItems(const FrmMain& main) {
  QList<QuotationPage::Item> items;
  const std::vector<double> factors = ReceiptItems::RowVatFactors(*main.Receipt, main.Linea);
  for (int r = 1; r < main.Linea; ++r) {
    QString code = cell(main, r, 0);
    QString description = cell(main, r, 2);
    if (!code.isEmpty() && MODULE1::Get_Plu(code, false)) description = Vb::Trim(M1.PluRec.DescLarga.str());
    items.append({cell(main, r, 0), cell(main, r, 1), description, cell(main, r, 3), cell(main, r, 4), factors[r]});
  }
  return items;
}

// The totals as this station's sale of the same lines would charge them: its items rate by
// rate, with the billing rounding it prints, and the surcharge of a buyer not registered for
// VAT only where the station's printer charges it (a document that charges it prints no
// rounding).
QuotationLines::Figures quotedFigures(const FrmMain& main) {
  const bool customerAttached = !main.ImgDocOpen->isHidden();
  const Vb::Currency rounding = ReceiptItems::DocumentRounding(*main.Receipt, main.Linea, customerAttached);
  const Amounts::ReceiptVat invoice =
      Amounts::VatByRate(ReceiptItems::DocumentByRate(*main.Receipt, main.Linea, rounding));
  return QuotationLines::FiguresOf(invoice, Vb::Currency::fromDouble(main.OldTotal), M1.CliResp,
                                   ReceiptItems::ChargesSurcharge(customerAttached));
}

void printLine(const QString& line) { PFiscal::Print_NonFiscalText(line, 0); }

// The head after the title, the items (each also on the audit tape) and the totals.
void printBody(FrmMain& main, const QStringList& head) {
  for (const QString& line : head) printLine(line);
  const std::vector<double> factors = ReceiptItems::RowVatFactors(*main.Receipt, main.Linea);
  double itemsSum = 0;
  for (int r = 1; r < main.Linea; ++r) {
    const double divisor = QuotationLines::VatDivisor(M1.CliResp, factors[r]);
    const double unit = Vb::Val(cell(main, r, 3));
    const double amount = Vb::Val(cell(main, r, 4)) / divisor;
    const QString line = QuotationLines::ItemLine(cell(main, r, 1), cell(main, r, 2),
                                                  unit == 0 ? QString() : Amounts::MoneyText(unit / divisor),
                                                  Amounts::MoneyText(amount));
    printLine(line);
    main.PrintToCinta(line);
    itemsSum += amount;
  }
  for (const QString& line : QuotationLines::TotalLines(quotedFigures(main), M1.CliResp, itemsSum, M1.ReceiptWidth))
    printLine(line);
}

// The pending balance of the customer's account, printed once.
void printBalance(FrmMain& main) {
  if (main.PrintSaldoCliente > 0 && main.PrintSaldoNumCli > 0) {
    const QString dashes(M1.ReceiptWidth, u'-');
    const QString account = u"Cli: ("_s + QString::number(main.PrintSaldoNumCli) + u')';
    const Vb::Currency owed = Vb::Currency::fromDouble(main.PrintSaldoCliente);
    const QString balance = Amounts::MoneyText(owed);
    // Twenty double-width columns: the figure keeps its value in the nine after the label.
    const QString doubleWidth = kDoubleWidth + u"Saldo C.C.:"_s + Amounts::ShownInWidth(u"$"_s, owed, 9).rightJustified(9);
    for (const QString& line : {dashes, account, doubleWidth, dashes})
      printLine(line);
    for (const QString& line : {dashes, account, MODULE1::PadBetween(u"Saldo C.C.:"_s, balance), dashes})
      main.PrintToCinta(line);
  }
  main.PrintSaldoNumCli = 0;
}

}  // namespace

bool FrmMain::Print_PresupuestoStd() {
  if (Linea - 1 > QuotationPage::kMaxItems) {
    Prompt::MsgBox(u"No se pueden imprimir más de 48 líneas. Por favor fraccione el documento antes de imprimir."_s,
                   vbCritical);
    return false;
  }
  const QList<QuotationPage::Item> items = pageItems(*this);
  try {
    setPrinterFont(u"Arial"_s, 18);
    Printer.setCurrentX(kTitleX);
    Printer.setCurrentY(kTitleY);
    Printer.Print(u"PRESUPUESTO"_s);
    printLetterhead();
    Printer.setCurrentX(0);
    Printer.setCurrentY(0);
    setPrinterFont(u"Courier New"_s, 10);
    for (const QString& row : QuotationPage::FormRows()) Printer.Print(row);
    for (const QuotationPage::Cell& text : QuotationPage::Cells(documentCustomer(), items, quotedFigures(*this))) {
      PrnGoto(text.column, text.row);
      Printer.Print(text.text);
    }
    Printer.EndDoc();
  } catch (const VbError& error) {
    // A page the printer did not take is no quotation: the sale stays to be closed again.
    Printer.KillDoc();
    Prompt::MsgBox(error.description(), vbCritical);
    return false;
  }
  return true;
}

void FrmMain::Print_Presupuesto() {
  PrintDummyDoc();
  PFiscal::Open_NonFiscal();
  printBody(*this,
            QuotationLines::HeadLines(u"[X]"_s, u"PRESUPUESTO"_s, documentCustomer(), M1.ReceiptWidth));
  printBalance(*this);
  PFiscal::Close_NonFiscal();
  countCommissionAndDeposits();
  if (M1.FinalHeaderOn) Print_FinalHeader();
}

void FrmMain::Print_Remito() {
  PrintDummyDoc();
  PFiscal::Open_NonFiscal();
  const QString number = QuotationLines::DeliveryNoteNumber(M1.SalesPointNo, M1.CliCC, M1.CliRemito);
  printBody(*this, QuotationLines::HeadLines(u"[R]"_s, u"REMITO No. "_s + number, documentCustomer(),
                                             M1.ReceiptWidth));
  const auto width = static_cast<int16_t>(M1.ReceiptWidth);
  printLine(MODULE1::AlignText(u"Doc. no válido como Factura"_s, width, MODULE1::kAlignCenter));
  printLine(MODULE1::AlignText(u"Mercadería No Abonada"_s, width, MODULE1::kAlignCenter));
  PFiscal::Close_NonFiscal();
  // The account is charged the sale's own amount, never the surcharge of a non-registered
  // buyer that only the printed total carries.
  FrmDeudas::ChargeDeliveryNote(Amounts::MoneyText(OldTotal));
  countCommissionAndDeposits();
  if (M1.FinalHeaderOn) Print_FinalHeader();
}

// Consignment lines and container deposits are not part of the document's total: the
// close adds them to the archived amount.
void FrmMain::countCommissionAndDeposits() {
  Vb::Currency commission;
  Vb::Currency deposit;
  for (int r = 1; r < Linea; ++r) {
    const QString description = cell(*this, r, 2);
    if (description == kAccountPayment || description == kCarryForward) continue;
    const double quantity = Vb::Val(cell(*this, r, 1));
    QString unitText = cell(*this, r, 3);
    if (unitText.startsWith(u'!')) unitText.remove(0, 1);
    const double price = quantity != 1 ? Vb::Val(unitText) : Vb::Val(cell(*this, r, 4));
    const double code = Vb::Val(cell(*this, r, 0));
    if (description.contains(kConsignmentMark))
      commission = commission + Amounts::LineAmount(Vb::Currency::fromDouble(price), quantity);
    else if (code > 0 && code < 6)
      deposit = deposit + Amounts::LineAmount(Vb::Currency::fromDouble(price), quantity);
  }
  CommissionSalesAmount = commission.toDouble();
  DepositAmount = deposit.toDouble();
}
