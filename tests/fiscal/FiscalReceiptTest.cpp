// A closed sale on the fiscal printer: the packets the printer receives, the audit tape,
// the stores of the day, the notes at the foot, the receipt-invoices and the archive.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>

#include "core/ArticleFile.h"
#include "core/DayTotalsFile.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/Settings.h"
#include "customers/FrmInfoCli.h"
#include "fiscal/FiscalState.h"
#include "platform/RecordingPrinter.h"
#include "support/ArticleFixture.h"
#include "support/Keyboard.h"
#include "support/SaleClose.h"
#include "support/SaleRecordRows.h"

namespace {

using Packets = QList<QByteArray>;

// Separator between the fields of a packet, character 28.
const QByteArray kFS("\x1c");
// Windows-1252 texts: "RON AÑEJO", and the double-width deposit notes.
const QByteArray kRum = QByteArray("RON A\xd1") + "EJO";
// The literal is broken before the "a" because \xf1a would be read as one hex escape. After the
// \xf4 byte come 20 characters, half of the 40-column line, as in the other notes that start with
// it.
const QByteArray kDeposits = QByteArray("\xf4Se\xf1") + "a/Envases:  $2.00";
// 5.50 is the offer article at 3.50 plus the 2.00 of deposits.
const QByteArray kWithDeposits = QByteArray("\xf4") + "Env. Incl.:    $5.50";

// Puts a separator between fields but none at either end, so a packet of one field is just that
// field.
QByteArray packet(const QList<QByteArray>& fields) { return fields.join(kFS); }

// The shop's own trailer lines 11 to 20 programmed back after the close.
Packets restoredTrailer(const QStringList& captions) {
  // Ten packets, one for each line from 11 to 20 in ascending order. A line without a caption is
  // sent as the single byte 0x7f.
  Packets sent;
  for (int k = 0; k < 10; ++k) {
    // value() gives an empty string past the end of the list, so an empty or short list of
    // captions is enough.
    const QString caption = captions.value(k);
    sent << packet({"]", QByteArray::number(11 + k), caption.isEmpty() ? QByteArray("\x7f") : caption.toLatin1()});
  }
  return sent;
}

// Expected caption and figure lines are padded by the application's own PadBetween, so the tests
// do not spell out the blanks.
QString line(const QString& left, const QString& right) { return MODULE1::PadBetween(left, right); }

class FiscalReceipt : public SaleCloseTest {
 protected:
  // Three sodas at 2.00 and one rum at 12.30: 18.30, paid with 20.00.
  void sellTwoLines() {
    // The multiplier applies to the next article only: the soda goes out as 3.000 and the rum,
    // sold after it, as 1.000.
    keypad("3*");
    sell("5678");
    sell("1234");
  }
};

// Follows one cash sale through its outputs: packets to the printer, audit tape, register of
// documents, day totals and the paper tape. The other tests rely on this sequence and check only
// where they differ from it.
TEST_F(FiscalReceipt, ATwoLineReceiptSendsItsPacketsInOrderAndIsBookedAsPrinted) {
  loadFiscal();
  recordPackets();
  // Read before the sale because closing advances the counter by one; the tape and the register
  // must carry the old number.
  const int32_t number = diario().NumeroComprobante;
  sellTwoLines();
  tenderWith(0);
  // The amount is keyed in cents: "2000" is 20.00, which leaves 1.70 of change on 18.30.
  closeWith("2000");

  // The whole list is compared, so an extra, missing or reordered packet fails the test. The
  // payment goes out after the items and before the closing E.
  Packets expected = {"CaptureControl",
                      packet({"@", "T", "T"}),
                      packet({"B", "GASEOSA LIMA", "3.000", "2.00", "21.00", "M", "0.0", "1", "T"}),
                      packet({"B", kRum, "1.000", "12.30", "21.00", "M", "0.0", "1", "T"}),
                      packet({"D", "Efectivo:", "20.00", "T", "1"}),
                      "*",  // the printer's number of the receipt, asked before it is closed
                      "E"};
  // No captions are set here, so all ten trailer lines come back as 0x7f before control is
  // released.
  expected << restoredTrailer({}) << "ReleaseControl";
  EXPECT_EQ(server->packets, expected);

  const QString head = "P.V.0000  -  No.T." + Vb::Format(number, "00000000");
  // The audit tape shows the unit price as "2", while the paper tape checked below shows "2.00"
  // and adds the VAT rate to the article's line.
  EXPECT_EQ(auditTape(),
            QStringList({head, "FECHA : 04-03-24      HORA : 10:20:30", "", "3.000 x 2", line("GASEOSA LIMA", "6.00"),
                         line(QString::fromUtf8("RON AÑEJO"), "12.30"), "", line("TOTAL:", "18.30"),
                         line("Efectivo:", "20.00"), line("CAMBIO:", "1.70"), QString(40, '_')}));
  EXPECT_EQ(diario().NumeroComprobante, number + 1);
  const auto register_ =
      rows("Cinta Testigo.mdb", "SELECT Fecha, Numero, Importe, Cajero, Cliente, Condicion FROM ListaDocs");
  ASSERT_EQ(register_.size(), 1);
  EXPECT_EQ(register_[0].value(0).toString(), "2024-03-04T10:20:30");
  EXPECT_EQ(register_[0].value(1).toInt(), number);
  EXPECT_DOUBLE_EQ(register_[0].value(2).toDouble(), 18.3);
  EXPECT_EQ(register_[0].value(3).toString(), "Cajero");
  EXPECT_EQ(register_[0].value(4).toString(), "0");
  EXPECT_EQ(register_[0].value(5).toString(), "CF");
  // Main holds one row for the day, with Ventas as the amount sold and Q as the number of
  // documents.
  const auto day = rows("Diario.mdb", "SELECT Fecha, Ventas, Q FROM Main");
  ASSERT_EQ(day.size(), 1);
  EXPECT_EQ(day[0].value(0).toString(), "2024-03-04");
  EXPECT_DOUBLE_EQ(day[0].value(1).toDouble(), 18.3);
  EXPECT_EQ(day[0].value(2).toInt(), 1);

  const QString paper = tape();
  EXPECT_TRUE(paper.contains(QStringLiteral("3.000 x 2.00")));
  EXPECT_TRUE(paper.contains(QRegularExpression("GASEOSA LIMA \\(21.00\\) +6.00")));
  EXPECT_TRUE(paper.contains(QRegularExpression("TOTAL +18.30")));
  EXPECT_TRUE(paper.contains(QRegularExpression("SU VUELTO +1.70")));
}

// 18.30 and then one soda at 2.00 must leave a single row with 20.30 and a count of 2, not two
// rows.
TEST_F(FiscalReceipt, TheSecondDocumentOfTheDayAddsToItsRow) {
  loadFiscal();
  sellTwoLines();
  tenderWith(0);
  closeWith();
  sell("5678");
  closeWith();
  const auto day = rows("Diario.mdb", "SELECT Ventas, Q FROM Main");
  ASSERT_EQ(day.size(), 1);
  EXPECT_DOUBLE_EQ(day[0].value(0).toDouble(), 20.3);
  EXPECT_EQ(day[0].value(1).toInt(), 2);
}

TEST_F(FiscalReceipt, ThePreviousBalanceAndTheNoteAreProgrammedAtTheFootThenTheShopsTrailerComesBack) {
  set("TrailerCaption0", "GRACIAS POR SU COMPRA");
  set("TrailerCaption9", "VUELVA PRONTO");
  loadFiscal(2);
  recordPackets();
  sell("1234");
  tenderWith(0, "entrega el lunes", "100");
  closeWith("2000");

  // The foot is not sent in line order: 17, 18 and 19 carry the balance, then 16 the note, then 20
  // the closing dashes. The present balance is 100.00 + 12.30 = 112.30. The note gets a capital
  // and is centred: 16 characters in 40 columns leave 12 blanks in front.
  const QByteArray dashes(40, '-');
  Packets expected = {packet({"]", "17", dashes}),
                      packet({"]", "18", line("Saldo Anterior:", "$100.00").toLatin1()}),
                      packet({"]", "19", "\xf4Saldo Actual $112.30"}),
                      packet({"]", "16", QByteArray(12, ' ') + "Entrega el lunes"}),
                      packet({"]", "20", dashes}),
                      "*",
                      "E"};
  expected << restoredTrailer({"GRACIAS POR SU COMPRA", "", "", "", "", "", "", "", "", "VUELVA PRONTO"})
           << "ReleaseControl";
  const Packets sent = server->packets;
  const qsizetype from = sent.indexOf(packet({"]", "17", dashes}));
  // indexOf gives -1 when the packet is absent; stopping here keeps the index from - 1 below
  // valid.
  ASSERT_GE(from, 0);
  EXPECT_EQ(sent.mid(from), expected);
  EXPECT_EQ(sent[from - 1], packet({"D", "Efectivo:", "20.00", "T", "1"})) << "after the payment";
  EXPECT_EQ(main.LblLastPrint->text(), "112.30");
  EXPECT_FALSE(main.PctBackLblLastPrint->isHidden()) << "the last document differs from the receipt's own total";
}

// Without cents in the shop's settings, a balance typed as 100.50 must not be rounded to a whole
// amount at the foot.
TEST_F(FiscalReceipt, InAShopWithoutCentsThePreviousBalanceIsPrintedWithItsCents) {
  set("decimales", "0");
  loadFiscal(2);
  recordPackets();
  sell("1234");
  tenderWith(0, {}, "100.50");
  closeWith("2000");
  EXPECT_TRUE(server->packets.contains(packet({"]", "18", line("Saldo Anterior:", "$100.50").toLatin1()})))
      << server->packets.join('\n').toStdString();
}

// In a shop without cents the present balance keeps its cents on every printer that prints
// it: a quarter kilo at 5,941 is a receipt of 1,485.25; after a previous balance of
// 2,345.67 (typed in the tender dialog, or asked for by the standard printer) the balance
// is 3,830.92, after a consignment of 1,000 sold with it 2,485.25.
struct BalanceRoute {
  const char* name;
  // 0 is the standard printer, whose output is read from paper; values above 0 are fiscal kinds,
  // read from the recorded packets.
  int16_t kind;
  bool consignment;     // the balance is the consignment's, no previous balance typed
  const char* printed;  // the balance as printed, in the fiscal packet or on paper
};

class PresentBalance : public FiscalReceipt, public ::testing::WithParamInterface<BalanceRoute> {};

TEST_P(PresentBalance, InAShopWithoutCentsThePresentBalanceIsPrintedWithItsCents) {
  const BalanceRoute& c = GetParam();
  set("decimales", "0");
  set("PromptSaldoAnt", c.kind == 0 ? "Si" : "No");
  QList<PluRecord> records = articles();
  // The article sold in the consignment case: 1,000 each, its name ending in character 160.
  records.append(ArticleFixture::Article(7070, QStringLiteral("REVISTA") + QChar(160), 1000));
  loadFiscal(c.kind, records);
  if (c.kind > 0) recordPackets();
  RecordingPrinter paper;
  // Prices are keyed without cents in this shop, so "5941" is 5,941 and a quarter of it is
  // 1,485.25. With cents, as in the tests further down, "12100" means 121.00.
  keypad("0.25*");
  sellOnDepartment("5941");
  if (c.consignment) sell("7070");
  // The previous balance reaches the sale by one of two ways: through the tender dialog on a
  // fiscal printer, or through the input box that PromptSaldoAnt turns on for the standard
  // printer. The consignment case passes none, because there the balance comes from the articles
  // sold: 1,485.25 + 1,000 = 2,485.25.
  tenderWith(0, {}, c.kind > 0 && !c.consignment ? "2345.67" : QString());
  if (c.kind == 0) prompts().expectInputBox("Introduzca el Saldo anterior del cliente:", "2345.67");
  closeWith("5000");
  // Shows that the standard printer did ask for the balance; an unasked question would stay in the
  // queue.
  ASSERT_TRUE(prompts().allAnswered());
  const QString printed = c.kind > 0 ? QString::fromLatin1(server->packets.join('\n')) : paper.textStrings().join('\n');
  EXPECT_TRUE(printed.contains(QString::fromLatin1(c.printed))) << c.name << "\n" << printed.toStdString();
}

// On the fiscal printers caption and figure touch, since "Saldo Actual" (12) and "$3830.92" (8)
// fill the 20 characters of the line; a shorter $112.30 leaves one blank. On paper the figure must
// open a text string of its own, hence the newline in front.
INSTANTIATE_TEST_SUITE_P(
    Printers, PresentBalance,
    ::testing::Values(BalanceRoute{"Receipt", 1, false, "\xf4Saldo Actual$3830.92"},
                      BalanceRoute{"ReceiptInvoice", 2, false, "\xf4Saldo Actual$3830.92"},
                      BalanceRoute{"Consignment", 1, true, "\xf4Saldo Actual$2485.25"},
                      BalanceRoute{"StandardPrinter", 0, false, "\n 3830.92"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FiscalReceipt, ASaleWithNothingToNoteProgramsNoFoot) {
  loadFiscal();
  recordPackets();
  sell("1234");
  tenderWith(0);
  closeWith();
  const Packets sent = server->packets;
  ASSERT_GE(sent.size(), 13);
  // Eleven packets follow the close, the ten restored trailer lines and ReleaseControl, which puts
  // E twelfth from the end.
  EXPECT_EQ(sent[sent.size() - 12], "E");
  EXPECT_TRUE(main.PctBackLblLastPrint->isHidden());
}

// The deposit is collected from the customer but is not a fiscal sale: 3.50 is sold, 2 x 1.00 is
// deposit, and 5.50 is what the foot and the archive show.
TEST_F(FiscalReceipt, OffersAreAnnouncedAndDepositsAreNotedAtTheFootOnly) {
  QList<PluRecord> records = articles();
  records << ArticleFixture::Article(3, "ENVASE CERVEZA LITRO", 1.0f);
  loadFiscal(1, records);
  recordPackets();
  sell("7001");  // YERBA, on offer
  keypad("2*");
  sell("3");  // two bottles' deposit
  tenderWith(0);
  closeWith();

  const Packets sent = server->packets;
  const qsizetype item = sent.indexOf(packet({"B", "YERBA", "1.000", "3.50", "21.00", "M", "0.0", "1", "T"}));
  ASSERT_GE(item, 1);
  // The offer is announced in a packet of its own directly before the item it refers to.
  EXPECT_EQ(sent[item - 1], packet({"A", "OFERTA!", "0"}));
  // The first packet after the item is already the foot, so no B packet went out for the bottles.
  EXPECT_EQ(sent[item + 1], packet({"]", "16", QByteArray(40, '-')})) << "no item for the deposit";
  EXPECT_EQ(sent.mid(item + 2, 6),
            Packets({packet({"]", "17", kDeposits}), packet({"]", "18", QByteArray(16, ' ') + "LITRO(2)"}),
                     packet({"]", "19", kWithDeposits}), packet({"]", "20", QByteArray(40, '-')}), "*", "E"}));
  // The 2.00 of deposits is kept in a setting, apart from the day's sales.
  EXPECT_EQ(MODULE1::GetSett("AcDiarioHideEnvases", ""), "2");
  // Raw amounts carry four implied decimals, so 35000 is 3.50.
  EXPECT_EQ(diario().GranTotal.raw, 35000) << "the deposit is no sale";
  EXPECT_EQ(SaleRecordRows::Archive().value(0).value("Importe").toDouble(), 5.5);
}

// Answering Cancel to the cut question adds a return item of 18.30 - 0.10 = 18.20 to the receipt.
// It differs from a sale by its lower-case m and follows the last article sold.
TEST_F(FiscalReceipt, AReceiptKeptFromBeingCutCarriesAReturnOfAllButTenCents) {
  set("ConfirmarCierreDeComp", "Si");
  loadFiscal();
  recordPackets();
  sellTwoLines();
  tenderWith(0);
  prompts().expectMsgBox("Cortar ticket...", vbCancel);
  closeWith();
  const Packets sent = server->packets;
  const qsizetype returned =
      sent.indexOf(packet({"B", "DEVOLUCI\xf3N DE COMPRA", "1.000", "18.20", "21.00", "m", "0.0", "1", "T"}));
  ASSERT_GE(returned, 0);
  EXPECT_EQ(sent[returned - 1].left(5), QByteArray("B\x1cRON"));
  // The return exists only in the packets: the day still books 18.30 and the audit tape does not
  // mention it.
  EXPECT_EQ(diario().GranTotal.raw, 183000) << "the day keeps the full amount";
  EXPECT_FALSE(auditTape().join("|").contains(QString::fromUtf8("DEVOLUCIóN"))) << "nothing on the tape";
}

class FiscalReceiptWidths : public FiscalReceipt, public ::testing::WithParamInterface<int> {};

// A receipt width past the tape's 45 characters (48, a common 80 mm roll; the largest the
// option takes) leaves every line's figure whole on the tape, at its end: the blanks
// between the text and the figure give way.
TEST_P(FiscalReceiptWidths, TheAuditTapeKeepsEveryFigureWhole) {
  const int width = GetParam();
  const int kept = std::min(width, 45);
  // Pads to the width kept on the tape, not to the width set. With 48 set, "TOTAL:" and "18.30"
  // take 11 of 45 characters, which leaves 34 blanks.
  const auto fitted = [kept](const QString& left, const QString& right) {
    return left + QString(kept - left.size() - right.size(), ' ') + right;
  };
  set("TktWd", QString::number(width));
  loadFiscal();
  const int32_t number = diario().NumeroComprobante;
  sellTwoLines();
  tenderWith(0);
  closeWith("2000");
  EXPECT_EQ(auditTape(),
            QStringList({"P.V.0000  -  No.T." + Vb::Format(number, "00000000"), "FECHA : 04-03-24      HORA : 10:20:30",
                         "", "3.000 x 2", fitted("GASEOSA LIMA", "6.00"), fitted(QString::fromUtf8("RON AÑEJO"), "12.30"),
                         "", fitted("TOTAL:", "18.30"), fitted("Efectivo:", "20.00"), fitted("CAMBIO:", "1.70"),
                         QString(kept, '_')}));
}

// 40 and 45 fit the tape as they are; 46 is the first width that has to give up a blank.
INSTANTIATE_TEST_SUITE_P(ReceiptWidths, FiscalReceiptWidths, ::testing::Values(40, 45, 46, 48, 255));

TEST_F(FiscalReceipt, CouponsTheItemCountAndTheCashierAreNotedAtTheFoot) {
  set("ImprimirItemsTrailer", "Si");
  set("ImprimirCajeroTrailer", "Si");
  loadFiscal();
  recordPackets();
  main.NumeroCajeroActual = 2;
  main.NombreCajeroActual = "Ana";
  sellOnDepartment("3500");
  // The answer is queued before the tender and the close, so it is ready when the amount is asked
  // for.
  prompts().expectInputBox("Ingrese el monto total de Cupones", "40");
  tenderWith(4);
  closeWith();

  const QByteArray dashes(40, '-');
  const Packets sent = server->packets;
  const qsizetype from = sent.indexOf(packet({"]", "17", dashes}));
  ASSERT_GE(from, 0);
  EXPECT_TRUE(sent[from - 1].startsWith("B")) << "coupons send no payment line";
  // The item count is 21 characters long; (40 - 21) / 2 is 9.5, which goes to the even 10 blanks.
  // The cashier's line is not centred.
  EXPECT_EQ(sent.mid(from, 8),
            Packets({packet({"]", "17", dashes}), packet({"]", "18", line("Importe Abonado:", "40.00").toLatin1()}),
                     packet({"]", "19", "\xf4Saldo a favor:  5.00"}),
                     packet({"]", "11", QByteArray(10, ' ') + "Cant. de Art\xed" + "culos: 1"}),
                     packet({"]", "15", "Cajero: Ana"}), packet({"]", "20", dashes}), "*", "E"}));
  // The day and the cashier are credited with the 35.00 of the sale, not with the 40.00 handed
  // over in coupons. The cashier's number is the index into CajeroImporte.
  EXPECT_EQ(diario().Cupones.raw, 350000);
  EXPECT_EQ(diario().CajeroImporte[2].raw, 350000);
  EXPECT_EQ(MODULE1::GetSett("Bill3", 0), "1");
}

// A coupons amount below zero would print the line of a payment never made.
TEST_F(FiscalReceipt, ACouponsAmountBelowZeroIsRefusedAndAskedAgain) {
  loadFiscal();
  recordPackets();
  sellOnDepartment("1000");
  // The three prompts are queued in the order they must appear: the amount, the refusal quoting
  // the text typed, and the amount again. The second answer counts: 12.00 - 10.00 leaves 2.00 in
  // favour, and the day books the 10.00 of the sale.
  prompts().expectInputBox("Ingrese el monto total de Cupones", "-5");
  prompts().expectMsgBox(QString::fromUtf8("Monto total de Cupones: \"-5\" está fuera de lo permitido"));
  prompts().expectInputBox("Ingrese el monto total de Cupones", "12");
  tenderWith(4);
  closeWith();

  const QByteArray dashes(40, '-');
  const Packets sent = server->packets;
  const qsizetype from = sent.indexOf(packet({"]", "17", dashes}));
  ASSERT_GE(from, 0);
  EXPECT_EQ(sent.mid(from, 3),
            Packets({packet({"]", "17", dashes}), packet({"]", "18", line("Importe Abonado:", "12.00").toLatin1()}),
                     packet({"]", "19", "\xf4Saldo a favor:  2.00"})}));
  EXPECT_EQ(diario().Cupones.raw, 100000);
}

struct InvoiceCase {
  const char* name;
  int16_t kind;
  // In the cases used here 0 is a registered buyer, 1 one not registered and 4 a final consumer.
  int16_t vatCondition;
  const char* letter;  // empty: no receipt-invoice is opened
  // Total as stored, surcharge included. Empty for the final consumer, whose case ends before this
  // field is compared.
  const char* importe;
  const char* ivaNi;  // empty: no surcharge
};

void PrintTo(const InvoiceCase& c, std::ostream* os) { *os << c.name; }

class CustomerReceipt : public FiscalReceipt {
 protected:
  // Fills the customer fields of the shared M1 state directly, without the customer window, and
  // shows the open document image. The tests call it after the articles are entered and before the
  // tender, so the sale closes with this customer.
  void attachCustomer(int16_t vatCondition) {
    M1.CliCodigo = 7;
    M1.CliNombre = QStringLiteral("JUAN PEREZ");
    M1.CliDir = QStringLiteral("SAN MARTIN 123");
    // A double holds whole numbers of eleven digits exactly, so the CUIT can be compared for
    // equality.
    M1.CliCUIT = 20123456789.0;
    M1.CliResp = vatCondition;
    M1.CliDoc = 0;
    main.ImgDocOpen->show();
  }
};

class ReceiptInvoice : public CustomerReceipt, public ::testing::WithParamInterface<InvoiceCase> {};

// 121.00 holds a net of 100.00 and VAT of 21.00. For a buyer not registered, 10.5 % of the net,
// 10.50, is added on top and gives 131.50.
TEST_P(ReceiptInvoice, IsOpenedByLetterAndStoredForRegisteredBuyers) {
  const InvoiceCase& c = GetParam();
  loadFiscal(c.kind);
  recordPackets();
  sellOnDepartment("12100");
  attachCustomer(c.vatCondition);
  tenderWith(0);
  closeWith();

  const Packets sent = server->packets;
  EXPECT_TRUE(sent.contains(packet({"@", c.letter, "T"})));
  EXPECT_EQ(sent.contains(packet({"]", "9", "Dir.: SAN MARTIN 123"})), c.kind == 2);
  const qsizetype closed = sent.indexOf("E");
  ASSERT_GE(closed, 0);
  // Searches from the close onwards, so the same packet sent earlier in the document would not
  // count.
  EXPECT_EQ(sent.mid(closed).contains(packet({"]", "10", "\x7f"})), c.kind == 2)
      << "the shop's header line 10 comes back after a receipt-invoice";
  const auto store =
      rows("Comprobantes A y B.mdb",
           "SELECT Fecha, PV, Nro, Cli, Nombre, CUIT, IVA, Neto, \"Iva RI\", \"Iva NI\", Importe FROM Main");
  // Conditions above 2 leave no row in the store, so there is nothing more to compare.
  if (c.vatCondition > 2) {
    EXPECT_TRUE(store.isEmpty());
    return;
  }
  ASSERT_EQ(store.size(), 1);
  EXPECT_EQ(store[0].value("Fecha").toString(), "04-Mar-24");
  EXPECT_EQ(store[0].value("PV").toString(), "0000");
  EXPECT_EQ(store[0].value("Cli").toInt(), 7);
  // The name is stored padded with blanks, and the comparison includes them.
  EXPECT_EQ(store[0].value("Nombre").toString(), "JUAN PEREZ                    ");
  EXPECT_DOUBLE_EQ(store[0].value("CUIT").toDouble(), 20123456789.0);
  EXPECT_EQ(store[0].value("Neto").toString(), "100.00");
  EXPECT_EQ(store[0].value("Iva RI").toString(), "21.00");
  EXPECT_EQ(store[0].value("Iva NI").toString(), c.ivaNi);
  // The text of a NULL is empty too, so the null check is what tells "no surcharge column written"
  // from an empty string. A registered buyer gets NULL here, unlike the "0.00" expected by
  // NoSurchargePrinter.
  EXPECT_EQ(store[0].value("Iva NI").isNull(), QByteArray(c.ivaNi).isEmpty());
  EXPECT_EQ(store[0].value("Importe").toString(), c.importe);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReceiptInvoice,
                         ::testing::Values(InvoiceCase{"RegisteredOnPR4F", 2, 0, "A", "121.00", ""},
                                           InvoiceCase{"NotRegisteredOnPR4F", 2, 1, "A", "131.50", "10.50"},
                                           InvoiceCase{"FinalConsumerOnPR4F", 2, 4, "B", "", ""},
                                           InvoiceCase{"RegisteredOn614FOnAPlainReceipt", 1, 0, "T", "121.00", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomerReceipt, ANonRegisteredBuyerPaysTheSurchargeEverywhere) {
  loadFiscal(2);
  sellOnDepartment("12100");
  attachCustomer(1);
  // Day figures are compared as differences from this snapshot, taken before the sale is closed,
  // so whatever the day already held does not matter.
  const DiarioRecord before = diario();
  tenderWith(0);
  closeWith();
  const QStringList tapeLines = auditTape();
  EXPECT_TRUE(tapeLines.contains(line("TIQUE FACTURA \"A\"", "Nro. 0000-00000000")));
  EXPECT_TRUE(tapeLines.contains(line("NETO SIN IVA 21%", "100.00")));
  EXPECT_TRUE(tapeLines.contains(line("IVA 21%", "21.00")));
  EXPECT_TRUE(tapeLines.contains(line("IVA NO INSCRIPTOS", "10.50")));
  EXPECT_TRUE(tapeLines.contains(line("TOTAL:", "131.50")));
  EXPECT_TRUE(tapeLines.contains("C.U.I.T. : 20123456789"));
  EXPECT_TRUE(tapeLines.contains("IVA RESPONSABLE NO INSCRIPTO"));
  const DiarioRecord after = diario();
  EXPECT_EQ(after.Retenciones.raw - before.Retenciones.raw, 105000);
  // The invoice total stays at 121.00 while the grand total takes 131.50; the 10.50 between them
  // is booked in Retenciones.
  EXPECT_EQ(after.TotalReceiptsFactura.raw - before.TotalReceiptsFactura.raw, 1210000) << "before the surcharge";
  EXPECT_EQ(after.ReceiptsFactura, before.ReceiptsFactura + 1);
  EXPECT_EQ(after.GranTotal.raw - before.GranTotal.raw, 1315000);
  // Condition 4 is the final consumer, so the next sale does not inherit this buyer's VAT
  // treatment.
  EXPECT_EQ(M1.CliResp, 4) << "the sale leaves with its customer";
}

// A printer that takes no customer's data (the 614F, kind 1) and the direct port (kind 4)
// charge a buyer not registered for VAT no surcharge: the store and the day keep none, and
// the total is the lines'.
class NoSurchargePrinter : public CustomerReceipt, public ::testing::WithParamInterface<int16_t> {};

TEST_P(NoSurchargePrinter, StoresNoSurchargeForABuyerNotRegistered) {
  // The direct port is no device of this machine: the station loads on the 614F and
  // closes the sale as a station of the direct port's kind.
  loadFiscal(1);
  // Has to come after loadFiscal, which sets the station up with a printer that can be loaded
  // here.
  FS.PrinterKind[0] = GetParam();
  sellOnDepartment("12100");
  attachCustomer(1);
  const DiarioRecord before = diario();
  tenderWith(0);
  closeWith();
  // Stops with the prompt texts if a message box or question came up, since the sale may then not
  // have closed as intended.
  ASSERT_TRUE(prompts().shown().isEmpty()) << prompts().texts().join('\n').toStdString();
  const auto store = rows("Comprobantes A y B.mdb", "SELECT \"Iva NI\", Importe FROM Main");
  ASSERT_EQ(store.size(), 1);
  EXPECT_EQ(store[0].value(0).toString(), "0.00");
  EXPECT_EQ(store[0].value(1).toString(), "121.00");
  const DiarioRecord after = diario();
  EXPECT_EQ(after.Retenciones, before.Retenciones);
  EXPECT_EQ(after.GranTotal.raw - before.GranTotal.raw, 1210000);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NoSurchargePrinter, ::testing::Values(int16_t{1}, int16_t{4}),
                         [](const auto& info) { return info.param == 1 ? "On614F" : "OnTheDirectPort"; });

// 100.00 holds a net of 82.6446...: its surcharge of 8.6777... is charged as 8.68, and the
// printed total, the register, the store and the day's totals all carry the same 108.68.
TEST_F(CustomerReceipt, ASurchargeOfAFractionOfACentIsChargedInWholeCentsEverywhere) {
  loadFiscal(2);
  sellOnDepartment("10000");
  attachCustomer(1);
  const DiarioRecord before = diario();
  tenderWith(0);
  closeWith();
  const QStringList tapeLines = auditTape();
  EXPECT_TRUE(tapeLines.contains(line("IVA NO INSCRIPTOS", "8.68")));
  EXPECT_TRUE(tapeLines.contains(line("TOTAL:", "108.68")));
  const DiarioRecord after = diario();
  // 8.68 is 86800 with four implied decimals; an unrounded surcharge would show up here as about
  // 86777.
  EXPECT_EQ(after.Retenciones.raw - before.Retenciones.raw, 86800);
  EXPECT_EQ(after.GranTotal.raw - before.GranTotal.raw, 1086800);
  const auto register_ = rows("Cinta Testigo.mdb", "SELECT Importe FROM ListaDocs");
  ASSERT_EQ(register_.size(), 1);
  EXPECT_DOUBLE_EQ(register_[0].value(0).toDouble(), 108.68);
  const auto store = rows("Comprobantes A y B.mdb", "SELECT \"Iva NI\", Importe FROM Main");
  ASSERT_EQ(store.size(), 1);
  EXPECT_EQ(store[0].value(0).toString(), "8.68");
  EXPECT_EQ(store[0].value(1).toString(), "108.68");
}

// 67.04 / 1.21 is 55.40496: the net is rounded once, to 55.40, and net plus VAT give the
// total on the tape and in the store.
TEST_F(CustomerReceipt, TheNetIsRoundedOnceToTheCent) {
  loadFiscal(2);
  sellOnDepartment("6704");
  attachCustomer(0);
  tenderWith(0);
  closeWith();
  const QStringList tapeLines = auditTape();
  EXPECT_TRUE(tapeLines.contains(line("NETO SIN IVA 21%", "55.40")));
  EXPECT_TRUE(tapeLines.contains(line("IVA 21%", "11.64")));
  EXPECT_TRUE(tapeLines.contains(line("TOTAL:", "67.04")));
  const auto store = rows("Comprobantes A y B.mdb", "SELECT Neto, \"Iva RI\", Importe FROM Main");
  ASSERT_EQ(store.size(), 1);
  EXPECT_EQ(store[0].value(0).toString(), "55.40");
  EXPECT_EQ(store[0].value(1).toString(), "11.64");
  EXPECT_EQ(store[0].value(2).toString(), "67.04");
}

// A new customer typed in the customer window, its CUIT as people write it, and invoiced:
// the Factura A, the audit tape and the store of receipt-invoices carry its eleven digits.
TEST_F(CustomerReceipt, ACuitTypedWithItsDashesReachesTheInvoiceWhole) {
  loadFiscal(2);
  sellOnDepartment("12100");
  main.show();
  // Keystrokes go to the widget that has the focus, so each window must have the keyboard before
  // anything is typed.
  ASSERT_TRUE(WaitForKeyboard(&main));
  FrmInfoCli customers(&main);
  customers.show();
  ASSERT_TRUE(WaitForKeyboard(&customers));
  PressKey(Qt::Key_Return);  // a new customer
  ASSERT_FALSE(customers.FraData->isHidden());
  customers.Combo1[0]->setCurrentIndex(0);  // Resp. Inscripto
  customers.Combo1[1]->setCurrentIndex(0);  // CUIT
  // The focused widget is looked up on each call because Return moves on to the next field.
  const auto typeAndEnter = [](const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
    PressKey(Qt::Key_Return);
  };
  typeAndEnter("JUAN PEREZ");
  typeAndEnter("SAN MARTIN 123");
  PressKey(Qt::Key_Return);  // past the document type list
  // Thirteen characters are typed; the paper tape, the audit tape and the store must show the
  // eleven digits without the dashes.
  typeAndEnter("20-12345678-9");
  customers.Command1[0]->click();  // Facturar
  ASSERT_TRUE(customers.isHidden());
  tenderWith(0);
  closeWith();

  EXPECT_TRUE(tape().contains("Doc. C: 20123456789  IVA: I")) << tape().toStdString();
  EXPECT_TRUE(auditTape().contains("C.U.I.T. : 20123456789"));
  const auto store = rows("Comprobantes A y B.mdb", "SELECT Nombre, CUIT FROM Main");
  ASSERT_EQ(store.size(), 1);
  EXPECT_EQ(store[0].value("Nombre").toString(), "JUAN PEREZ                    ");
  EXPECT_EQ(store[0].value("CUIT").toDouble(), 20123456789.0);
}

TEST_F(CustomerReceipt, AReceiptOpenedInAdvanceIsFinishedFirstAndTheInvoiceIsStillCounted) {
  set("FinalHeader", "Si");
  loadFiscal(2);
  // Opens a receipt before there is a sale. A receipt-invoice cannot go into it, so the close
  // first finishes it as a document of 0.01 and then issues the invoice.
  main.Print_FinalHeader();
  const DiarioRecord before = diario();
  sellOnDepartment("12100");
  attachCustomer(0);
  tenderWith(0);
  closeWith();
  const DiarioRecord after = diario();
  EXPECT_EQ(after.Receipts, before.Receipts + 1) << "the dummy receipt";
  EXPECT_EQ(after.ReceiptsFactura, before.ReceiptsFactura + 1);
  EXPECT_EQ(after.TotalReceiptsFactura.raw - before.TotalReceiptsFactura.raw, 1210000);
  // 121.00 for the invoice plus 0.01 for the dummy receipt is 121.01. Both documents take a
  // number, so the counter moves by two, and the register lists the dummy first.
  EXPECT_EQ(after.GranTotal.raw - before.GranTotal.raw, 1210100);
  EXPECT_EQ(after.NumeroComprobante, before.NumeroComprobante + 2);
  const auto register_ = rows("Cinta Testigo.mdb", "SELECT Importe FROM ListaDocs ORDER BY rowid");
  ASSERT_EQ(register_.size(), 2);
  EXPECT_DOUBLE_EQ(register_[0].value(0).toDouble(), 0.01);
  EXPECT_DOUBLE_EQ(register_[1].value(0).toDouble(), 121.0);
}

TEST_F(FiscalReceipt, TheArchiveKeepsTheLastReceiptAsItsGridFile) {
  loadFiscal();
  const int32_t number = diario().NumeroComprobante;
  sellTwoLines();
  tenderWith(0);
  closeWith();
  const auto archive = SaleRecordRows::Archive();
  ASSERT_EQ(archive.size(), 1);
  EXPECT_EQ(archive[0].value("Detalle").toString(), "Tkt#: " + QString::number(number));
  EXPECT_EQ(archive[0].value("Cli").toString(), "C.F.");
  EXPECT_EQ(archive[0].value("Importe").toDouble(), 18.3);
  // The archived data must match Recall.dbp byte for byte.
  EXPECT_EQ(archive[0].value("Data").toByteArray(), ArticleFixture::FileBytes("Recall.dbp"));
  // Without this check, a missing or empty file would match an empty archive field and the
  // comparison above would pass.
  EXPECT_FALSE(ArticleFixture::FileBytes("Recall.dbp").isEmpty());
}

TEST_F(FiscalReceipt, WithTheFinalHeaderTheNextReceiptOpensAtOnceAndTheNextSaleWritesNoHead) {
  set("FinalHeader", "Si");
  loadFiscal();
  const int32_t number = diario().NumeroComprobante;
  sell("1234");
  tenderWith(0);
  closeWith();
  QStringList tapeLines = auditTape();
  ASSERT_GE(tapeLines.size(), 4);
  // The tape ends with the rule that closes the first receipt, followed by the head of the next
  // one, already numbered number + 1, its date line and a blank line.
  EXPECT_EQ(tapeLines.mid(tapeLines.size() - 4),
            QStringList({QString(40, '_'), "P.V.0000  -  No.T." + Vb::Format(number + 1, "00000000"),
                         "FECHA : 04-03-24      HORA : 10:20:30", ""}));
  // -1 marks a fiscal document as open, although no article of the next sale has been entered yet.
  EXPECT_EQ(FS.FiscalDocOpen, -1);
  const qsizetype heads = tapeLines.filter("No.T.").size();
  // Recording starts only after the first sale, so the index used below counts from the start of
  // the second one.
  recordPackets();
  sell("1234");
  closeWith();
  EXPECT_EQ(auditTape().filter("No.T.").size(), heads + 1) << "only the next pre-opened receipt's head";
  // In an ordinary sale the packet at index 1 is the "@" that opens the receipt; here the first
  // item takes its place. value() gives an empty packet if too few were sent, so the test fails
  // without reading past the list.
  EXPECT_EQ(server->packets.value(1), packet({"B", kRum, "1.000", "12.30", "21.00", "M", "0.0", "1", "T"}))
      << "the items go into the receipt already open";
}

}  // namespace
