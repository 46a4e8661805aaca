// A sale closed as a quotation or a delivery note: the page quotation of a station
// without a fiscal printer, the non-fiscal documents of a fiscal printer, the audit tape,
// the debt-book charge and what stays on the receipt when nothing was printed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "core/Database.h"
#include "core/DepartmentRecord.h"
#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "core/VbError.h"
#include "customers/CliDatabase.h"
#include "customers/DebtBook.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/RecordingPrinter.h"
#include "sale/FrmDesc.h"
#include "support/ArticleFixture.h"
#include "support/SaleClose.h"
#include "support/SaleRecordRows.h"
#include "support/TestEnvironment.h"

namespace {

// A printer gone off line: it fails on its first text.
class FailingPrinter : public RecordingPrinter {
 public:
  void Text(const PrintedText&) override { throw VbError(482, "Error de impresora"); }
};

constexpr int kQuotation = 9;  // the tender dialog's entries
constexpr int kDeliveryNote = 10;

class QuotationClose : public SaleCloseTest {
 protected:
  static QList<PluRecord> withLongNames() {
    QList<PluRecord> records = articles();
    records.append(ArticleFixture::Article(3030, "GASEOSA LIMA LIMON DOS LITROS", 12.10f));
    return records;
  }
  void attachCustomer(int16_t resp) {
    M1.CliCodigo = 15;
    M1.CliNombre = QString("Ferretería Sur");
    M1.CliDir = QString("Mitre 10");
    M1.CliResp = resp;
    M1.CliCUIT = 20123456789;
    main.ImgDocOpen->show();
  }
  // A character cell of the page in Courier New 10 bold.
  static QPointF cellAt(int column, int row) {
    const PrinterFont kept = Printer.Font();
    Printer.setFontName("Courier New");
    Printer.setFontSize(10);
    Printer.setFontBold(true);
    const QPointF at(column * Printer.TextWidth("w"), row * Printer.TextHeight("W"));
    Printer.setFontName(kept.Name);
    Printer.setFontSize(kept.Size);
    Printer.setFontBold(kept.Bold);
    return at;
  }
  const PrintedText* printed(const QString& text) const {
    for (const PrintedText& t : paper.texts)
      if (t.text == text) return &t;
    return nullptr;
  }
  void expectAt(const QString& text, int column, int row) const {
    const QPointF at = cellAt(column, row);
    const bool found = std::any_of(paper.texts.cbegin(), paper.texts.cend(), [&](const PrintedText& t) {
      return t.text == text && std::abs(t.x - at.x()) < 0.01 && std::abs(t.y - at.y()) < 0.01;
    });
    EXPECT_TRUE(found) << text.toStdString() << " at " << column << ", " << row << "\n"
                       << paper.textStrings().join("\n").toStdString();
  }
  static QString archivedAs() {
    QStringList details;
    for (const QSqlRecord& row : SaleRecordRows::Archive()) details << row.value("Detalle").toString();
    return details.join(" | ");
  }
  static QList<QSqlRecord> bookEntries() {
    Database book(DebtBook::Path(), DebtBook::kSchema);
    return book.Select("SELECT Nombre, Cli, Importe FROM Main ORDER BY Serial");
  }

  // Department 2 is of VAT class 2, at 10.5 %.
  void reducedRateOnF2() {
    QByteArray departments;
    for (int n = 1; n <= DepartmentTable::kCount; ++n) {
      DepartmentRecord department;
      if (n == 2) department.Iva = 2;
      department.Negativo = n == 25 || n == 26;  // the discounts, as a new installation has them
      departments += department.ToBytes();
    }
    TestEnvironment::writeDataFile("Dpt.dbe", departments);
    set("iva2", "1.105");
  }
  // 100.00 at 10.5 % quoted to a buyer not registered for VAT.
  void quoteAtTheReducedRate() {
    keypad("10000");
    press(Qt::Key_F2);
    attachCustomer(1);
    tenderWith(kQuotation);
    closeWith();
    ASSERT_TRUE(prompts().shown().isEmpty()) << prompts().texts().join('\n').toStdString();
    ASSERT_EQ(main.Linea, 1);
  }

  RecordingPrinter paper;
};

// A quotation says what the station's sale will charge: 100.00 at 10.5 % to a buyer not
// registered for VAT is 90.50 net and 9.50 of VAT, never the 108.68 of the general rate on
// the whole total; a station without a fiscal printer charges no surcharge, and quotes none.
TEST_F(QuotationClose, ThePageQuotationChargesAsTheSaleRateByRate) {
  reducedRateOnF2();
  loadFiscal(0);
  quoteAtTheReducedRate();
  expectAt("   90.50", 82, 11);
  expectAt("   90.50", 82, 60);
  expectAt("    9.50", 82, 61);
  expectAt("  100.00", 82, 63);
}

// A registered buyer's quotation: each line's price net of its own rate, a discount on the
// total net of the rates it goes at (-10.00 at 10.5 % and -5.00 at 21 %, -13.18 net), and
// the invoice's net and VAT rate by rate.
TEST_F(QuotationClose, ThePageQuotationShowsEachLineNetOfItsOwnRate) {
  reducedRateOnF2();
  loadFiscal(0);
  keypad("10000");
  press(Qt::Key_F2);
  sellOnDepartment("5000");
  Modal::SetHandler("FrmDesc", [](QWidget& form) {
    auto& dialog = static_cast<FrmDesc&>(form);
    dialog.Combo1->setEditText("10");
    dialog.Command1[1]->click();  // off the total
  });
  main.MnuFunc[14]->trigger();
  ASSERT_EQ(main.Linea, 4);
  attachCustomer(0);
  tenderWith(kQuotation);
  closeWith();
  ASSERT_TRUE(prompts().shown().isEmpty()) << prompts().texts().join('\n').toStdString();
  expectAt("   90.50", 82, 11);
  expectAt("   41.32", 82, 12);
  expectAt("  -13.18", 82, 13);
  expectAt("  118.64", 82, 60);
  expectAt("   16.36", 82, 61);
  expectAt("  135.00", 82, 63);
}

// A quotation charges what this station's sale of the same lines charges: the surcharge of
// a buyer not registered for VAT only on the printer that charges it (kind 2, whose window
// asks for it with the total); a station without a fiscal printer, or with one of kind 1,
// sells 100.00 at 10.5 % to that buyer for 100.00, and quotes 100.00.
struct QuotedCase {
  int16_t kind;
  const char* surcharge;  // empty: none quoted
  const char* total;
};

class QuotationAsTheSale : public QuotationClose, public ::testing::WithParamInterface<QuotedCase> {
 protected:
  // The quotation's surcharge and total as the station prints them: in the page's cells,
  // or on the fiscal printer's paper (the total double width).
  void expectQuoted(const QuotedCase& c) {
    const QString surcharge = QString::fromLatin1(c.surcharge);
    const QString total = QString::fromLatin1(c.total);
    if (c.kind < 1) {
      expectAt(total.rightJustified(8), 82, 63);
      const QPointF cell = cellAt(82, 62);  // "IVA NO INSC.:"
      const auto at = std::find_if(paper.texts.cbegin(), paper.texts.cend(), [&](const PrintedText& t) {
        return std::abs(t.x - cell.x()) < 0.01 && std::abs(t.y - cell.y()) < 0.01;
      });
      EXPECT_EQ(at == paper.texts.cend() ? QString() : at->text.trimmed(), surcharge);
      return;
    }
    const QString paperText = tape();
    const QString spaced = QString("$" + total).split("", Qt::SkipEmptyParts).join(' ');
    EXPECT_TRUE(paperText.contains(spaced + "\n")) << c.kind << "\n" << paperText.toStdString();
    EXPECT_EQ(paperText.contains("IVA NO INSRIPTO"), !surcharge.isEmpty()) << c.kind << "\n" << paperText.toStdString();
    if (!surcharge.isEmpty()) {
      EXPECT_TRUE(paperText.contains(QRegularExpression("IVA NO INSRIPTO: +" + QRegularExpression::escape(surcharge))))
          << paperText.toStdString();
    }
  }
};

TEST_P(QuotationAsTheSale, TheQuotationChargesWhatTheSaleOfTheSameLinesCharges) {
  const QuotedCase& c = GetParam();
  reducedRateOnF2();
  loadFiscal(c.kind);
  quoteAtTheReducedRate();
  expectQuoted(c);

  keypad("10000");
  press(Qt::Key_F2);
  attachCustomer(1);
  tenderWith(0);
  closeWith();
  ASSERT_TRUE(prompts().shown().isEmpty()) << prompts().texts().join('\n').toStdString();
  const QList<QSqlRecord> archive = SaleRecordRows::Archive();
  ASSERT_EQ(archive.size(), 2);
  EXPECT_EQ(Vb::Currency::fromDouble(archive.last().value("Importe").toDouble()),
            Vb::Currency::fromDouble(QString::fromLatin1(c.total).toDouble()))
      << "the sale charges what was quoted";
}

INSTANTIATE_TEST_SUITE_P(Printers, QuotationAsTheSale,
                         ::testing::Values(QuotedCase{0, "", "100.00"}, QuotedCase{1, "", "100.00"},
                                           QuotedCase{2, "4.75", "104.75"}),
                         [](const auto& info) { return "Kind" + std::to_string(info.param.kind); });

TEST_F(QuotationClose, ThePageQuotationShowsARegisteredBuyerNetPricesAndTheTaxNumber) {
  QImage letterhead(100, 50, QImage::Format_RGB32);
  letterhead.fill(Qt::blue);
  letterhead.save(TestEnvironment::localDataFile("Membrete.bmp"), "BMP");
  loadFiscal(0, withLongNames());
  keypad("2*");
  sell("3030");
  sell("4444");
  // A line whose article has gone prints the grid's own description.
  main.Receipt->SetTextMatrix(2, 0, "99999");
  attachCustomer(0);
  tenderWith(kQuotation);
  closeWith();
  const PrintedText* title = printed("PRESUPUESTO");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->font.Name, "Arial");
  EXPECT_EQ(title->font.Size, 18);
  expectAt("CUIT: 20-12345678-9", 50, 7);
  expectAt("IVA: Resp. Inscripto", 50, 6);
  expectAt(QString("GASEOSA LIMA LIMON DOS LITROS").leftJustified(46), 27, 11);
  expectAt("   10.00", 73, 11);  // 12.10 net of VAT
  expectAt("   20.00", 82, 11);
  expectAt(QString("BICICLETA").leftJustified(46), 27, 12);
  expectAt("10203.03", 82, 12);  // 12345.67; a line of one unit has no unit price
  expectAt("10223.03", 82, 60);
  expectAt("12369.87", 82, 63);
  ASSERT_EQ(paper.pictures.size(), 1) << "the letterhead";
  EXPECT_EQ(paper.pictures[0].x, 800);
  EXPECT_EQ(paper.pictures[0].y, 400);
  EXPECT_NEAR(paper.pictures[0].width, RecordingPrinter::kPageWidth / 3.5, 0.01);
  EXPECT_EQ(paper.endedDocuments, 1);
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(archivedAs(), "Presupuesto");
}

TEST_F(QuotationClose, AQuotationOfMoreThan48LinesIsNotPrintedAndTheSaleStays) {
  loadFiscal(0);
  for (int i = 0; i < 49; ++i) sellOnDepartment("100");
  ASSERT_EQ(main.Linea, 50);
  tenderWith(kQuotation);
  prompts().expectMsgBox(
      "No se pueden imprimir más de 48 líneas. Por favor fraccione el documento antes de imprimir.");
  closeWith();
  EXPECT_TRUE(paper.texts.isEmpty());
  EXPECT_EQ(main.Linea, 50);
  EXPECT_TRUE(SaleRecordRows::Archive().isEmpty());
}

TEST_F(QuotationClose, APageThePrinterRefusesIsNoQuotationAndTheSaleStays) {
  loadFiscal(0);
  sell("5678");
  FailingPrinter offLine;  // installed over the recording fixture's printer
  tenderWith(kQuotation);
  prompts().expectMsgBox("Error de impresora");
  closeWith();
  EXPECT_EQ(offLine.killedDocuments, 1);
  EXPECT_EQ(offLine.endedDocuments, 0);
  EXPECT_EQ(main.Linea, 2);
  EXPECT_TRUE(SaleRecordRows::Archive().isEmpty());
}

TEST_F(QuotationClose, TheFiscalQuotationPrintsTheBreakdownAndOneAuditTapeRowPerGridRow) {
  loadFiscal(2);  // the printer that charges a buyer not registered for VAT the surcharge
  sell("5678");
  sell("1234");
  attachCustomer(1);
  tenderWith(kQuotation);
  closeWith();
  const QString paperText = tape();
  for (const char* expected : {"PRESUPUESTO", "CLI: (15) Ferretería Sur", "IVA: Resp. No Inscripto",
                               "CUIT: 20-12345678-9", "SUB-T*TAL:", "IVA NO INSRIPTO:", "IVA INSCRIPTO:"})
    EXPECT_TRUE(paperText.contains(expected)) << expected << "\n" << paperText.toStdString();
  // A line of one unit has no unit price in the grid: the Unit. field stays empty.
  EXPECT_EQ(auditTape(), QStringList({"1    |GASEOSA LIMA        |      |  1.65",
                                      "1    |RON AÑEJO           |      | 10.17"}));
  EXPECT_EQ(archivedAs(), "Presupuesto");
}

// The debt book leaves an account's balance past its limit for the next document: the
// quotation's twenty double-width columns show it as its own figure.
TEST_F(QuotationClose, TheFiscalQuotationShowsABalanceOverTheLimitAsItsOwnFigure) {
  loadFiscal();
  sell("1234");
  main.PrintSaldoCliente = 1100000;
  main.PrintSaldoNumCli = 7;
  tenderWith(kQuotation);
  closeWith();
  const QString paperText = tape();
  EXPECT_TRUE(paperText.contains("S a l d o   C . C . :     1 1 0 0 0 0 0\n")) << paperText.toStdString();
  EXPECT_TRUE(QStringList(auditTape()).join('\n').contains("1100000.00")) << auditTape().join('\n').toStdString();
}

TEST_F(QuotationClose, TheDeliveryNoteIsNumberedChargedAtItsNetAmountAndCounted) {
  set("SalesPoint", "3");
  loadFiscal();
  {
    Database book(DebtBook::Path(), DebtBook::kSchema);
    book.Exec("INSERT INTO Cli (Nombre, Id, \"Dirección\", Tel1, Tel2, FechaUltPago, MontoUltPago) "
              "VALUES ('Ferretería Sur', 120, 'Mitre 10', '', '', '', '0.00')");
    Database customers(CliDatabase::Path(), CliDatabase::kSchema);
    customers.Exec("INSERT INTO Cli (Codigo, Nombre, Visitas, MesCompras, Compras3, Compras2, Perfil, Remito) "
                   "VALUES (15, 'FERRETERIA SUR', 0, 0, 0, 0, '', 41)");
  }
  sell("5678");
  attachCustomer(1);
  M1.CliCC = 120;
  M1.CliRemito = 41;
  main.NombreCajeroActual = "Marta";
  tenderWith(kDeliveryNote);
  closeWith();
  const QString paperText = tape();
  for (const char* expected : {"[R]", "REMITO No. 03-120-000041", "Doc. no válido como Factura",
                               "Mercadería No Abonada"})
    EXPECT_TRUE(paperText.contains(expected)) << expected << "\n" << paperText.toStdString();
  const auto entries = bookEntries();
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(entries[0].value("Nombre").toString(), "Remito Nro. 03-120-000041");
  EXPECT_EQ(entries[0].value("Cli").toInt(), 120);
  EXPECT_EQ(entries[0].value("Importe").toString(), "     2.00") << "without the non-registered surcharge";
  EXPECT_EQ(auditTape(), QStringList({"1    |GASEOSA LIMA        |      |  1.65"}));
  const auto customer = rows("Cli.mdb", "SELECT Remito FROM Cli");
  ASSERT_EQ(customer.size(), 1);
  EXPECT_EQ(customer[0].value(0).toInt(), 42);
  // The debt book keeps the sale as the entry's document; the close archives the note.
  EXPECT_EQ(archivedAs(), "Doc. Venta C.C. | Remito");
}

}  // namespace
