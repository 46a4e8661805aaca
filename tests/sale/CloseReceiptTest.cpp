// Closing a receipt with the close key: the amounts tendered, the change and the rest,
// the refusals, and what a completed close leaves on disk and on the wire.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <QWindow>
#include <QtTest/QTest>
#include <algorithm>

#include "core/DayTotalsFile.h"
#include "core/Module1State.h"
#include "core/RecordCodec.h"
#include "core/Settings.h"
#include "core/VbDate.h"
#include "fiscal/FiscalState.h"
#include "platform/Modal.h"
#include "sale/CloseJournal.h"
#include "sale/FrmCashT.h"
#include "sale/FrmScreen.h"
#include "support/ArticleFixture.h"
#include "support/SaleClose.h"
#include "support/SaleRecordRows.h"

namespace {

// Gives the shared fixture a name of its own, so that these tests are grouped and reported as
// CloseReceipt.
class CloseReceipt : public SaleCloseTest {};

// The day's totals field by field at their offsets in Diario.dbe.
int64_t currencyAt(const QByteArray& record, int offset) { return RecordBuffer(record).Currency(offset); }
int16_t integerAt(const QByteArray& record, int offset) { return RecordBuffer(record).Integer(offset); }
int32_t longAt(const QByteArray& record, int offset) { return RecordBuffer(record).Long(offset); }

TEST_F(CloseReceipt, ACashSaleIsAddedToTheDaysTotalsOnDisk) {
  loadFiscal();
  // The file may be shorter than a full record before the first close, so it is padded with zero
  // bytes and each offset read below finds a zero. The copy taken after the close is not padded,
  // because its length is asserted.
  const QByteArray before = diarioBytes().leftJustified(DiarioRecord::kLength, '\0');
  sellOnDepartment("500");
  tenderWith(0);
  closeWith();
  const QByteArray after = diarioBytes();
  ASSERT_EQ(after.size(), DiarioRecord::kLength);
  EXPECT_EQ(longAt(after, 0), longAt(before, 0) + 1) << "the receipt number";
  // A Currency is stored as an integer of ten-thousandths: the keys 500 mean 5.00, which is 50000
  // here.
  EXPECT_EQ(currencyAt(after, 552) - currencyAt(before, 552), 50000) << "GranTotal";
  EXPECT_EQ(currencyAt(after, 992) - currencyAt(before, 992), 50000) << "Efectivo";
  EXPECT_EQ(integerAt(after, 600), integerAt(before, 600) + 1) << "Comprobantes";
  // The department amounts are 8 bytes each from offset 12, so department 3 is at 36. Its units
  // are 4 bytes each from 228, at 240, and the hours are 8 bytes each from 608, with ten o'clock
  // at 688.
  EXPECT_EQ(currencyAt(after, 12 + 3 * 8) - currencyAt(before, 12 + 3 * 8), 50000) << "department 3";
  EXPECT_EQ(longAt(after, 228 + 3 * 4), longAt(before, 228 + 3 * 4) + 1) << "units of department 3";
  EXPECT_EQ(currencyAt(after, 608 + 10 * 8) - currencyAt(before, 608 + 10 * 8), 50000) << "sales at 10 o'clock";
  EXPECT_EQ(currencyAt(after, 1048), currencyAt(before, 1048) + 50000) << "the free cashier";
  EXPECT_EQ(currencyAt(after, 576) - currencyAt(before, 576), 50000) << "plain fiscal receipts";
  EXPECT_EQ(integerAt(after, 602), integerAt(before, 602) + 1);
  EXPECT_EQ(main.Lbl[1]->text(), "Tkt.# " + Vb::Format(longAt(after, 0), "00000000"));
  EXPECT_EQ(MODULE1::GetSett("z1dirty", "No"), "Si");
}

TEST_F(CloseReceipt, AnAmountShortOfTheTotalLeavesTheRestDueAndAnotherGivesTheChange) {
  loadFiscal();
  sellOnDepartment("8500");
  // 50.00 against 85.00 leaves 35.00 due. No answer for the tender dialog is prepared, because a
  // short amount leaves the receipt open.
  closeWith("5000");
  EXPECT_EQ(main.LblSbtl->text(), "RESTAN...");
  EXPECT_EQ(main.LblTotal->text(), "35.00");
  EXPECT_EQ(FrmScreen::Instance().LblDesc->text(), "Restan...");
  EXPECT_EQ(FrmScreen::Instance().LblPrec->text(), "35.00");
  // Linea is the row the next line will take, one more than the lines sold: 2 with one line, 1 on
  // an empty receipt.
  EXPECT_EQ(main.Linea, 2) << "the receipt stays open";
  prompts().expectMsgBox("Cierre de ticket pendiente");
  sellOnDepartment("100");
  EXPECT_EQ(main.Linea, 2) << "no line is added while a rest is due";

  QString shownAtTender;
  double tenderedAtTender = 0;
  // The dialog runs inside the close, so its answer has to be prepared before closeWith. The
  // callback reads the window while the dialog is up, before the close ends and the figures for
  // this sale are gone.
  tenderWith(0, {}, {}, [&](FrmCashT&) {
    shownAtTender = main.LblSbtl->text() + " " + main.LblTotal->text();
    tenderedAtTender = main.ImporteAbonado;
  });
  closeWith("4000");
  // The rest was 35.00 and 40.00 was typed, so 35.00 - 40.00 gives -5.00: change after a typed
  // amount is shown negative here, while the tape prints it as a positive CAMBIO.
  EXPECT_EQ(shownAtTender, "VUELTO -5.00");
  // Both payments are added up, 50.00 + 40.00, and the tape below must show the same 90.00 as
  // cash.
  EXPECT_DOUBLE_EQ(tenderedAtTender, 90.0);
  EXPECT_EQ(main.Linea, 1) << "closed";
  const QStringList tape = auditTape();
  ASSERT_GE(tape.size(), 3);
  EXPECT_EQ(tape[tape.size() - 3], "Efectivo:                          90.00");
  EXPECT_EQ(tape[tape.size() - 2], "CAMBIO:                             5.00");
}

TEST_F(CloseReceipt, TheRestPaidWithoutAnAmountLeavesNothingTenderedToPrint) {
  loadFiscal();
  sellOnDepartment("8500");
  closeWith("5000");
  // Starts at a value the window would not hold, so the 0.0 expected below also proves that the
  // callback ran.
  double tenderedAtTender = -1;
  tenderWith(0, {}, {}, [&](FrmCashT&) { tenderedAtTender = main.ImporteAbonado; });
  // With no amount typed, the key pays exactly the 35.00 still due. Together with the first 50.00
  // that makes 85.00, so there is no change and ImporteAbonado is back at zero by the time the
  // dialog opens.
  closeWith();
  EXPECT_EQ(tenderedAtTender, 0.0) << "85.00 tendered equals the total shown";
  EXPECT_FALSE(auditTape().join("|").contains("CAMBIO"));
}

TEST_F(CloseReceipt, OnAnEmptyReceiptTheKeyShowsTheLastChangeAndTheLastTotalInTurn) {
  loadFiscal();
  sellOnDepartment("3500");
  tenderWith(0);
  closeWith("5000");
  // The receipt is empty now, so the key closes nothing and needs no dialog answer. The first
  // press shows the last total, 35.00, and the next one the last change, 50.00 - 35.00.
  closeWith();
  EXPECT_EQ(main.LblSbtl->text(), "TOTAL");
  EXPECT_EQ(main.LblTotal->text(), "35.00");
  closeWith();
  EXPECT_EQ(main.LblSbtl->text(), "VUELTO");
  EXPECT_EQ(main.LblTotal->text(), "-15.00");
  EXPECT_EQ(FrmScreen::Instance().LblDesc->text(), "VUELTO:");
}

TEST_F(CloseReceipt, ABanknoteGivesThePositiveChangeAndIsCounted) {
  loadFiscal();
  sellOnDepartment("3500");
  tenderWith(2);  // "Efectivo  50 $"
  closeWith();
  EXPECT_EQ(main.LblSbtl->text(), "VUELTO");
  // The 50 note pays 35.00 and the change is shown as 15.00, without the minus sign that an amount
  // typed by the cashier gives.
  EXPECT_EQ(main.LblTotal->text(), "15.00");
  EXPECT_EQ(MODULE1::GetSett("Bill1", 0), "1");
  // The day's cash grows by the 35.00 sold, not by the 50.00 handed over; the tape line below
  // carries the 50.00.
  EXPECT_EQ(diario().Efectivo.raw, 350000) << "the form of payment is Efectivo";
  EXPECT_TRUE(auditTape().contains("Efectivo:                          50.00"));
}

// A line described by the caller on department 1.
void describedLine(FrmMain& main, const QString& description, const QString& cents) {
  // Add_Dpto takes its input from these fields and not from arguments, so the amount, the
  // department and the description must all be in place before the call.
  M1.EntryBuffer = cents;
  main.KeyDpto = 1;
  M1.ParamStr = description;
  main.Add_Dpto();
}

TEST_F(CloseReceipt, AnAccountPaymentIsRegisteredButNotSold) {
  loadFiscal();
  sellOnDepartment("8000");
  describedLine(main, "<< PAGO A CUENTA >> ", "5000");
  tenderWith(0);
  closeWith();
  const auto register_ = rows("Cinta Testigo.mdb", "SELECT Importe FROM ListaDocs");
  ASSERT_EQ(register_.size(), 1);
  // The register gets 80.00, while the day's total below gets 30.00, which is the 80.00 less the
  // 50.00 of the account payment.
  EXPECT_DOUBLE_EQ(register_[0].value(0).toDouble(), 80.0);
  EXPECT_EQ(diario().GranTotal.raw, 300000);
  EXPECT_EQ(diario().DptoImporte[1].raw, 0) << "the payment is in no department";
}

TEST_F(CloseReceipt, AConsignmentLineStaysOutOfTheSaleButNotOutOfTheDocument) {
  loadFiscal();
  sellOnDepartment("2000");
  // The description ends in a no-break space, U+00A0. Typing an ordinary space here would make it
  // a different string.
  describedLine(main, "COMISION" + QString(QChar(160)), "1000");
  tenderWith(0);
  closeWith();
  // Of the 30.00 on the receipt, 20.00 is posted to the day. The 10.00 of the consignment line
  // goes to the AcDiarioHideChar setting, while LastDocTotal and the archive keep the full 30.00.
  EXPECT_EQ(diario().GranTotal.raw, 200000);
  EXPECT_EQ(MODULE1::GetSett("AcDiarioHideChar", ""), "10");
  EXPECT_DOUBLE_EQ(main.LastDocTotal, 30.0);
  EXPECT_EQ(SaleRecordRows::Archive().value(0).value("Importe").toDouble(), 30.0);
  EXPECT_FALSE(auditTape().join("|").contains("COMISION")) << "no item is printed for it";
}

TEST_F(CloseReceipt, AQuotationIsArchivedButNotPosted) {
  loadFiscal();
  const QByteArray before = diarioBytes();
  sell("5678");
  tenderWith(9);  // "Presupuesto"
  closeWith();
  EXPECT_EQ(main.Linea, 1);
  // The whole file is compared byte for byte, so a change in a field this suite does not name
  // would be caught too.
  EXPECT_EQ(diarioBytes(), before) << "neither totals nor receipt number";
  EXPECT_EQ(auditTape().size(), 1) << "the item line of the non-fiscal quotation only";
  EXPECT_TRUE(rows("Cinta Testigo.mdb", "SELECT * FROM ListaDocs").isEmpty()) << "nothing registered";
  // The article 5678 is record 2 of Plu.dbe, and its sold counter must not move for a quotation.
  EXPECT_EQ(ArticleFixture::RecordOf("Plu.dbe", 2).Vendidas, 0.0f);
  const auto archive = SaleRecordRows::Archive();
  ASSERT_EQ(archive.size(), 1);
  EXPECT_EQ(archive[0].value("Detalle").toString(), "Presupuesto");
  // The archived blob is the same grid file that is kept as the last receipt.
  EXPECT_EQ(archive[0].value("Data").toByteArray(), ArticleFixture::FileBytes("Recall.dbp"));
}

TEST_F(CloseReceipt, AStockMovementIsPostedWithoutPrintingUnderTheLastNumber) {
  loadFiscal();
  // The stored number is the one the next receipt will take. A stock movement leaves it alone and
  // is registered under the one before it, next - 1.
  const int32_t next = diario().NumeroComprobante;
  sell("5678");
  press(Qt::Key_Slash, Qt::KeypadModifier, "/");  // the stock-movement key
  // Without this mode the close would be an ordinary sale and the checks below would fail for the
  // wrong reason, so the test stops here.
  ASSERT_FALSE(main.Lbl[4]->isHidden());
  tenderWith(0);
  closeWith();
  EXPECT_EQ(diario().NumeroComprobante, next);
  // The movement does reach the day's total: 2.00 for one unit of 5678.
  EXPECT_EQ(diario().GranTotal.raw, 20000);
  EXPECT_TRUE(auditTape().isEmpty());
  const auto register_ = rows("Cinta Testigo.mdb", "SELECT Numero FROM ListaDocs");
  ASSERT_EQ(register_.size(), 1);
  EXPECT_EQ(register_[0].value(0).toInt(), next - 1);
  EXPECT_EQ(SaleRecordRows::Archive().value(0).value("Detalle").toString(), "Mov. de Stock");
  EXPECT_TRUE(main.Lbl[4]->isHidden()) << "the mode ends with the close";
}

// One row of the table below: the dialog entry to choose and the field of the day's record that
// must receive the sale.
struct PaymentForm {
  const char* name;
  int entry;   // in the tender dialog
  int offset;  // of the day's payment field; 0 for none
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// place of the raw bytes of the struct.
void PrintTo(const PaymentForm& p, std::ostream* os) { *os << p.name; }

class PaymentForms : public SaleCloseTest, public ::testing::WithParamInterface<PaymentForm> {};

TEST_P(PaymentForms, EachFormOfPaymentIsAddedToItsOwnTotal) {
  loadFiscal();
  sellOnDepartment("500");
  // Coupons ask for their total in a further box. The 5 entered equals the 5.00 sold, so nothing
  // is left due.
  if (GetParam().entry == 4) prompts().expectInputBox("Ingrese el monto total de Cupones", "5");
  tenderWith(GetParam().entry);
  closeWith();
  const QByteArray after = diarioBytes();
  // Walks the six 8-byte payment fields from 992 to 1032. Each must hold 0 except the chosen one,
  // so an amount posted to a wrong field or to two of them fails. Home delivery has offset 0,
  // which matches none, and so expects six zeros.
  for (int offset = 992; offset <= 1032; offset += 8)
    EXPECT_EQ(currencyAt(after, offset), offset == GetParam().offset ? 50000 : 0) << "offset " << offset;
  EXPECT_EQ(currencyAt(after, 552), 50000) << "the day's total in every case";
}

// The names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Forms, PaymentForms,
                         ::testing::Values(PaymentForm{"Cash", 0, 992}, PaymentForm{"CreditCard", 6, 1000},
                                           PaymentForm{"Cheque", 8, 1008}, PaymentForm{"Coupons", 4, 1016},
                                           PaymentForm{"Credit", 7, 1024}, PaymentForm{"HomeDelivery", 11, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// One way to have the close refused, with the exact message it must give.
struct Refusal {
  const char* name;
  const char* keys;  // typed before Enter
  const char* multiplier;
  bool paymentRequired;
  const char* message;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class CloseRefused : public SaleCloseTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(CloseRefused, LeavesTheSaleAndResetsTheEntry) {
  if (GetParam().paymentRequired) set("MontoDePagoObligatorio", "Si");
  loadFiscal();
  sellOnDepartment("500");
  // Set directly on the window; the other rows pass 1, which means that no multiplication is
  // pending.
  main.BufferMult = GetParam().multiplier;
  prompts().expectMsgBox(QString::fromUtf8(GetParam().message));
  closeWith(GetParam().keys);
  EXPECT_EQ(main.Linea, 2);
  // A refusal clears what was typed and puts the multiplier back to 1, so the cashier starts the
  // entry afresh with the sale line untouched.
  EXPECT_EQ(M1.EntryBuffer, "");
  EXPECT_EQ(main.LblMult->text(), "1");
  EXPECT_EQ(main.AmountDue, 0);
  EXPECT_EQ(diario().GranTotal.raw, 0);
}

// Each row breaks a single rule and keeps the other values neutral, so the message can come from
// that rule alone.
INSTANTIATE_TEST_SUITE_P(
    Refusals, CloseRefused,
    ::testing::Values(Refusal{"PendingMultiplier", "", "3", false,
                              "ERROR: Multiplicacion pendiente.      No se puede terminar el ticket."},
                      Refusal{"AmountRequired", "", "1", true, "ERROR: Introduzca la cantidad abonada por el Cliente."},
                      Refusal{"TypedFraction", "12.5", "1", false, "[ 12.5 ] ERROR: Punto decimal innecesario."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloseReceipt, AReceiptOfNoAmountCannotBeClosed) {
  loadFiscal();
  sellOnDepartment("500");
  // Turns the next line negative: 5.00 - 5.00 leaves a total of zero. Both lines must still be
  // there after the refusal, hence Linea 3.
  press(Qt::Key_Minus);  // negative line
  sellOnDepartment("500");
  prompts().expectMsgBox("El importe total no debe ser inferior a 1 centavo.");
  closeWith();
  EXPECT_EQ(main.Linea, 3);
}

TEST_F(CloseReceipt, EscapeInTheTenderDialogVoidsTheReceiptAndPostsNothing) {
  loadFiscal();
  sellOnDepartment("8500");
  closeWith("5000");
  tenderCancelled();
  // The message names the 50.00 already paid, not the total of 85.00 nor the 35.00 due.
  prompts().expectMsgBox("Comprobante anulado. Devuelva al cliente $50.00 abonados.");
  closeWith();
  EXPECT_TRUE(prompts().allAnswered()) << "what was paid is named, to be given back";
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(main.AmountDue, 0);
  EXPECT_EQ(main.ImporteAbonado, 0);
  // The close key disables the printer switch, so the cancelled path has to enable it again.
  EXPECT_TRUE(main.SSPrinter->isEnabled());
  EXPECT_EQ(diario().GranTotal.raw, 0);
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("UndoVoid.dbp"))) << "the void keeps its undo copy";
}

TEST_F(CloseReceipt, ArticleCountersAreRewrittenAtTheRecordRead) {
  QList<PluRecord> records = articles();
  // With a minimum set, the stock is counted: 10 - 2 sold = 8. The rum below has a stock but no
  // minimum, so its 7 stays while its sold counter still rises.
  records[0].StockMin = 2;  // GASEOSA LIMA, stock 10, record 2
  records[1].Stock = 7;     // RON AÑEJO, stock not counted
  // Marks the soda for the sales history. The rum is not marked, so PluSales.mdb must hold one row
  // in all, with both units of the soda added into it.
  records[0].Historial = 1;
  loadFiscal(1, records);
  sell("5678");
  sell("5678");
  sell("1234");
  tenderWith(0);
  closeWith();
  const PluRecord soda = ArticleFixture::RecordOf("Plu.dbe", 2);
  EXPECT_EQ(soda.Stock, 8.0f);
  EXPECT_EQ(soda.Vendidas, 2.0f);
  EXPECT_EQ(soda.VendidasPeriodo, 2.0f);
  EXPECT_EQ(soda.VendidasHoy, 2);
  EXPECT_EQ(Vb::FromOADate(soda.FechaUltVenta), QDateTime(QDate(2024, 3, 4), QTime(10, 20, 30)));
  EXPECT_EQ(Vb::FromOADate(soda.FechaVendidas), QDateTime(QDate(2024, 3, 4), QTime(10, 20, 30)));
  const PluRecord rum = ArticleFixture::RecordOf("Plu.dbe", 3);
  EXPECT_EQ(rum.Stock, 7.0f) << "its stock is not counted";
  EXPECT_EQ(rum.Vendidas, 1.0f);
  const auto history = rows("PluSales.mdb", "SELECT Plu, Op, Qty FROM Main");
  ASSERT_EQ(history.size(), 1);
  // The code is stored scaled by ten thousand: 5678 becomes 56780000.
  EXPECT_EQ(history[0].value(0).toLongLong(), 56780000);
  EXPECT_EQ(history[0].value(2).toDouble(), 2.0);
}

TEST_F(CloseReceipt, TheLastReceiptIsKeptAsItsGridFileAndTheSaleLeavesTheGridAndTheDisk) {
  loadFiscal();
  sell("5678");
  sellOnDepartment("1250");
  // Proves that the recovery file was there, so its absence after the close means that it was
  // removed.
  ASSERT_TRUE(QFile::exists(TestEnvironment::localDataFile("Break_Restore.tmp")));
  QByteArray grid;
  // The grid is serialised while the dialog is open, with the lines still in it, since the close
  // clears them before it returns.
  tenderWith(0, {}, {}, [&](FrmCashT&) { grid = serialisation(); });
  closeWith();
  EXPECT_EQ(ArticleFixture::FileBytes("Recall.dbp"), grid);
  EXPECT_EQ(main.Linea, 1);
  EXPECT_TRUE(cell(1, 2).isEmpty());
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Break_Restore.tmp")));
  EXPECT_DOUBLE_EQ(main.Total, 0);
}

TEST_F(CloseReceipt, TheNewReceiptNumberGoesOutOnTheNetworkAfterTheTotalsAreOnDisk) {
  loadFiscal();
  NetCapture net;
  // The capture must be attached before the sale, or the message sent during the close would be
  // missed.
  ASSERT_TRUE(net.Attach(main));
  sellOnDepartment("500");
  tenderWith(0);
  closeWith();
  const auto sent = net.Take();
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].word, "IncNumTk");
  EXPECT_EQ(sent[0].param, QString::number(diario().NumeroComprobante));
}

TEST_F(CloseReceipt, CtrlEnterClosesAsAHomeDeliveryNamedByTheReceipt) {
  loadFiscal();
  // Fixes the receipt number that appears in the file name, in memory and on disk alike.
  M1.DiarioRec.NumeroComprobante = 1234;
  DayTotalsFile::Save();
  sellOnDepartment("8500");
  prompts().expectInputBox("Ingrese el monto para el cual se envía el vuelto.", "100");
  tenderWith(0);
  press(Qt::Key_Return, Qt::ControlModifier);
  // The name is built from the number in seven digits, the day and month, the time, the total, and
  // the tendered amount in a column of ten: 100.00 has six characters and gets four spaces.
  EXPECT_TRUE(
      QFile::exists(TestEnvironment::localDataFile("Tkt 0001234 04-03 10.20       85    100.00  Cli(0)  .env")));
  EXPECT_FALSE(main.Image4->isHidden());
  // The delivery flag must not outlast the close, or the next sale would be taken as a delivery
  // too.
  EXPECT_FALSE(main.FlagEnvioDom);
}

TEST_F(CloseReceipt, AHomeDeliveryNameKeepsAWideTenderedAmountAsItsOwnFigure) {
  loadFiscal();
  M1.DiarioRec.NumeroComprobante = 1234;
  DayTotalsFile::Save();
  // The column is ten wide. 12500000.00 would need eleven, so a whole amount drops its decimals
  // and is padded with two spaces. 12500000.25 keeps its cents and widens the name by one
  // character.
  const QList<QPair<QString, QString>> cases = {{"12500000", "  12500000"}, {"12500000.25", "12500000.25"}};
  for (const auto& [tendered, inName] : cases) {
    sellOnDepartment("8500");
    prompts().expectInputBox("Ingrese el monto para el cual se envía el vuelto.", tendered);
    tenderWith(0);
    press(Qt::Key_Return, Qt::ControlModifier);
    const QStringList kept = QDir(TestEnvironment::localDataDir()).entryList({"*.env"}, QDir::Files);
    // The files of both rounds lie in the folder and their receipt numbers differ, so the end of
    // each name is compared, from the total on.
    EXPECT_TRUE(std::any_of(kept.begin(), kept.end(),
                            [&](const QString& name) { return name.endsWith("85" + inName + "  Cli(0)  .env"); }))
        << tendered.toStdString() << ": " << kept.join(", ").toStdString();
  }
}

// What the close key changed on the window ("TOTAL" beside the total, the printer switch
// disabled) is on the screen while the receipt prints, the event loop held by the close.
TEST_F(CloseReceipt, TheWindowShowsTheTotalWhileTheReceiptPrints) {
  loadFiscal();
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  const auto areaOf = [&](const QWidget& widget) { return QRect(widget.mapTo(&main, QPoint(0, 0)), widget.size()); };
  const QRect area = areaOf(*main.LblSbtl) | areaOf(*main.SSPrinter);
  // Copies what the screen really holds. paintedAfresh renders the widgets anew, whether or not
  // they were repainted on screen, so comparing the two shows a window left out of date.
  const auto onScreen = [&] {
    return main.windowHandle()->screen()->grabWindow(main.winId()).toImage().copy(area).convertToFormat(
        QImage::Format_RGB32);
  };
  const auto paintedAfresh = [&] { return main.grab(area).toImage().convertToFormat(QImage::Format_RGB32); };
  sellOnDepartment("500");
  QCoreApplication::processEvents();
  const QImage subtotal = onScreen();
  // If the two ways of taking the picture differed already here, the later comparison would prove
  // nothing.
  ASSERT_EQ(subtotal, paintedAfresh());

  QImage shownWhilePrinting;
  QImage total;
  // Called from inside the close at its steps; the pictures are taken at the printing step, before
  // control returns to the event loop.
  CloseJournal::StepHook() = [&](const char* step) {
    if (QByteArray(step) != "Imprimiendo") return;
    shownWhilePrinting = onScreen();
    total = paintedAfresh();
  };
  tenderWith(0);
  closeWith();
  // The hook refers to local variables of this test, so it is removed before the first ASSERT can
  // return and leave it dangling.
  CloseJournal::StepHook() = nullptr;
  ASSERT_EQ(main.Linea, 1) << "closed";
  ASSERT_FALSE(shownWhilePrinting.isNull());
  // Guards the next check: if the window had not changed since the subtotal, an old picture would
  // pass as the right one.
  EXPECT_NE(total, subtotal);
  EXPECT_EQ(shownWhilePrinting, total);
}

}  // namespace
