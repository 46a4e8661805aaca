// A closed sale printed and posted: the document by printer kind, the register row, the
// day's totals and the receipt number (broadcast once they are on disk), the articles and
// the customer, the home delivery, the last-receipt copy and the archive row; the sale
// leaves the grid, and its crash-recovery copy the disk, only after every posting, so a
// close interrupted before that comes back at the next start.
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>

#include "core/Database.h"
#include "core/DayTotalsFile.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/VbFormat.h"
#include "fiscal/FiscalState.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"
#include "sale/ReceiptGrid.h"
#include "sale/SaleEntry.h"

using Vb::Currency;

namespace {

const QString kAccountPayment = QStringLiteral("<< PAGO A CUENTA >> ");
const QString kCarryForward = QStringLiteral("-----TRANSPORTE-----");
const QChar kConsignmentMark(160);
constexpr int16_t kQuotation = 10;
constexpr int16_t kDeliveryNote = 11;

QString cell(const QTableWidget& grid, int row, int col) { return ReceiptGrid::TextMatrix(grid, row, col); }
Currency lineTotal(const QTableWidget& grid, int row) { return Currency::fromDouble(Vb::Val(cell(grid, row, 4))); }

// The sum of quantity x price of the sale's own lines: a line of one unit by its total,
// any other by its unit price; carried-forward, account-payment, consignment and deposit
// lines stay out.
Currency postingTotal(const QTableWidget& grid, int linea) {
  Currency total;
  for (int row = 1; row < linea; ++row) {
    const QString description = cell(grid, row, 2);
    const double code = Vb::Val(cell(grid, row, 0));
    if (description == kAccountPayment || description == kCarryForward || description.contains(kConsignmentMark) ||
        (code > 0 && code < 6))
      continue;
    const double quantity = Vb::Val(cell(grid, row, 1));
    QString price = cell(grid, row, 3);
    if (price.startsWith(QLatin1Char('!'))) price.remove(0, 1);
    const Currency unit = Currency::fromDouble(quantity == 1 ? Vb::Val(cell(grid, row, 4)) : Vb::Val(price));
    total = total + unit * quantity;
  }
  return total;
}

// Each line into its department and scale employee; the account payments, which are no
// sale, come back to be taken off the posting total.
Currency postDepartments(const QTableWidget& grid, int linea) {
  Currency accountPayments;
  DiarioRecord& d = M1.DiarioRec;
  for (int row = 1; row < linea; ++row) {
    const QString description = cell(grid, row, 2);
    if (description.contains(kConsignmentMark) || description == kCarryForward) continue;
    if (description == kAccountPayment) {
      accountPayments = accountPayments + lineTotal(grid, row);
      continue;
    }
    const int department = static_cast<int>(Vb::Val(cell(grid, row, 6)));
    if (department < 0 || department >= static_cast<int>(d.DptoImporte.size())) continue;
    d.DptoImporte[department] = d.DptoImporte[department] + lineTotal(grid, row);
    d.DptoUnid[department] = Vb::CLng(d.DptoUnid[department] + Vb::Val(cell(grid, row, 5)));
    d.DptoCant[department] += Vb::Val(cell(grid, row, 1));
    const QString employee = cell(grid, row, 10);
    if (!employee.isEmpty()) DayTotalsFile::AddScaleLine(static_cast<int>(Vb::Val(employee)), lineTotal(grid, row));
  }
  return accountPayments;
}

void postPaymentForm(const QString& form, Currency total) {
  DiarioRecord& d = M1.DiarioRec;
  if (form == QLatin1String("Efectivo")) {
    d.Efectivo = d.Efectivo + total;
  } else if (form == QStringLiteral("Tarjeta de Crédito")) {
    d.TarjetaCredito = d.TarjetaCredito + total;
  } else if (form == QLatin1String("Cheque")) {
    d.Cheque = d.Cheque + total;
  } else if (form == QLatin1String("Cupones")) {
    d.Cupones = d.Cupones + total;
    MODULE1::SaveSett(QStringLiteral("Bill3"), Vb::CStr(Vb::Val(MODULE1::GetSett(QStringLiteral("Bill3"), 0)) + 1));
  } else if (form == QStringLiteral("Crédito")) {
    d.Credito = d.Credito + total;
  } else if (form == QStringLiteral("Dólares") || form == QStringLiteral("Dólares equiv. a")) {
    d.MonedaExtranjera = d.MonedaExtranjera + total;
  }
}

void postDayTotals(Currency total, int16_t cashier, const QString& form) {
  DiarioRecord& d = M1.DiarioRec;
  d.GranTotal = d.GranTotal + total;
  DiarioRecord::Count(d.Comprobantes);
  const int hour = Clock::Now().time().hour();
  d.HoraImporte[hour] = d.HoraImporte[hour] + total;
  d.HoraClientes[hour] += 1;
  if (cashier >= 0 && cashier < static_cast<int>(d.CajeroImporte.size()))
    d.CajeroImporte[cashier] = d.CajeroImporte[cashier] + total;
  postPaymentForm(form, total);
}

// A running amount of the day kept in a setting.
void addToSetting(const QString& key, double amount) {
  const Currency sum = Currency::fromDouble(Vb::Val(MODULE1::GetSett(key, 0))) + Currency::fromDouble(amount);
  MODULE1::SaveSett(key, Vb::CStr(sum.toDouble()));
}

// The document just printed: the number before the next one, 99999999 right after a wrap.
int32_t documentNumber() {
  const int32_t next = M1.DiarioRec.NumeroComprobante;
  return next == 0 ? DiarioRecord::kLastReceiptNumber : next - 1;
}

QString homeDeliveryFile(int32_t number, double total, double tendered) {
  return M1.DataPath + QStringLiteral("Tkt ") + Vb::Format(number, QStringLiteral("0000000")) +
         Vb::Format(Clock::Now(), QStringLiteral(" dd-mm hh.mm")) + Vb::Right(Vb::Space(7) + Vb::CStr(total), 10) +
         Vb::Right(Vb::Space(7) + SaleEntry::MoneyText(tendered), 10) + QStringLiteral("  Cli(") +
         QString::number(M1.CliCodigo) + QStringLiteral(")  .env");
}

}  // namespace

void FrmMain::PrintAndPost() {
  Database::Operation closeRecords;  // one transaction per database the close writes
  const double tendered = ImporteAbonado;
  Factura->setUpdatesEnabled(false);
  const bool customerDocument = !ImgDocOpen->isHidden();
  DayTotalsFile::Reload();
  OldTotal = postingTotal(*Factura, Linea).toDouble();
  MODULE1::Play_Sound(3);

  const int16_t result = M1.DialogResult;
  const bool stockMove = SaleEntry::StockMoveOn(*this);
  QString detail = stockMove                 ? QStringLiteral("Mov. de Stock")
                   : result == kQuotation    ? QStringLiteral("Presupuesto")
                   : result == kDeliveryNote ? QStringLiteral("Remito")
                                             : QString();
  // Quotations and delivery notes are printed by their own documents; a receipt goes to
  // the fiscal printer, or to the standard printer on the kinds without one.
  if (!stockMove && detail.isEmpty()) {
    if (FS.PrinterKind[0] >= 1)
      Print_TiqueFiscal();
    else
      Print_TiqueStd();
  }

  bool profileChanged = false;
  if (stockMove || detail.isEmpty()) {
    const int32_t number = documentNumber();
    Write_FactReg(Clock::Now(), number, OldTotal, NombreCajeroActual, M1.CliCodigo,
                  SaleRecords::RegisterVatClass(M1.CliResp));
    OldTotal = (Currency::fromDouble(OldTotal) - postDepartments(*Factura, Linea)).toDouble();
    if (TableMode) SetCaption(LblTotal, SaleEntry::MoneyText(OldTotal));
    postDayTotals(Currency::fromDouble(OldTotal), NumeroCajeroActual, FormaDePago);
    addToSetting(QStringLiteral("AcDiarioHideChar"), CommissionSalesAmount);
    addToSetting(QStringLiteral("AcDiarioHideEnvases"), DepositAmount);
    DayTotalsFile::Save();
    Z1Pending = true;
    MODULE1::SaveSett(QStringLiteral("z1dirty"), QStringLiteral("Si"));
    Lbl[1]->setText(QStringLiteral("Tkt.# ") + Vb::Format(M1.DiarioRec.NumeroComprobante, QStringLiteral("00000000")));
    CommandToNet(QStringLiteral("IncNumTk"), M1.DiarioRec.NumeroComprobante);
    postArticles(customerDocument, profileChanged);
    if (detail.isEmpty()) detail = QStringLiteral("Tkt#: ") + QString::number(number);
  }
  if (M1.CliCodigo > 0) postCustomer(profileChanged);

  if (FlagEnvioDom) {
    Factura_Save(homeDeliveryFile(documentNumber(), OldTotal, tendered));
    Image4->show();
    FlagEnvioDom = false;
  }
  Factura_Save(M1.DataPath + QStringLiteral("Recall.dbp"));
  const double archived = (Currency::fromDouble(OldTotal) + Currency::fromDouble(CommissionSalesAmount) +
                           Currency::fromDouble(DepositAmount))
                              .toDouble();
  SaveDocument(detail, M1.CliCodigo, archived, QStringLiteral("Recall.dbp"));
  closeRecords.Commit();
  Factura_Clear();

  const bool tableOpen = TableMode && LblTable[0]->text() != QLatin1String("0");
  QFile::remove(PathMapper::ToLocal(tableOpen ? SaleEntry::RecoveryFile(*this)
                                              : M1.DataPath + QStringLiteral("Cuenta_Mesa_000000.vdl")));
  LastDocTotal = (Currency::fromDouble(M1.SaldoAnterior) + Currency::fromDouble(archived)).toDouble();
  CommissionSalesAmount = DepositAmount = AmountDue = OldTotal = ImporteAbonado = 0;
  LastPluCode.clear();
  LastDpto = 0;
  OptPrecio2->setChecked(false);
  SSPrinter->setEnabled(true);
  SaleEntry::SetStockMove(*this, false);
  if (ReceivedDocPending) OpenReceivedDocument();
  if (TableMode) Form_KeyDown(27, 0);  // releases the button of the table just closed
}
