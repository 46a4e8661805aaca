// The figures a sale charges beside its lines: a payment in dollars, the net and the VAT of
// an invoice, the surcharge of a buyer not registered for VAT. The printer's paper, the
// audit tape, the archive, the register and the window say the same figure to the cent,
// on every route to the printer.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "core/Amounts.h"
#include "core/DepartmentRecord.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/Settings.h"
#include "customers/FrmInfoCli.h"
#include "fiscal/PFiscal.h"
#include "office/FrmClock.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "sale/FrmCashDol.h"
#include "sale/FrmDesc.h"
#include "support/ArticleFixture.h"
#include "support/EmulatorProgram.h"
#include "support/Keyboard.h"
#include "support/SaleClose.h"
#include "support/SaleRecordRows.h"
#include "support/TestEnvironment.h"

namespace {

QList<PluRecord> shopArticles() {
  return {ArticleFixture::Article(4001, QStringLiteral("CIEN"), 100.00f),
          ArticleFixture::Article(4002, QStringLiteral("FIDEOS"), 3.01f),
          ArticleFixture::Article(4003, QStringLiteral("ARROZ"), 9.03f),
          ArticleFixture::Article(4004, QStringLiteral("TORTA"), 1001.01f),
          ArticleFixture::Article(4005, QStringLiteral("JAMON"), 37036.95f)};
}

QString line(const QString& left, const QString& right) { return MODULE1::PadBetween(left, right); }
QRegularExpression paperLine(const QString& left, const QString& right) {
  return QRegularExpression("\n" + QRegularExpression::escape(left) + " +" + QRegularExpression::escape(right) + "\n");
}

struct InvoiceCase {
  const char* name;
  int condition;       // the customer window's VAT condition
  const char* quantity;
  const char* code;    // empty: on department F3
  const char* cents;   // the department's amount
  const char* total;   // as charged
  const char* net;
  const char* vat;
  const char* surcharge;  // empty: none
};

const InvoiceCase kInvoices[] = {
    {"A 0.5 x 3.01", 0, "0.5", "4002", "", "1.51", "1.25", "0.26", ""},
    {"A 0.5 x 9.03", 0, "0.5", "4003", "", "4.52", "3.74", "0.78", ""},
    {"A 0.5 x 1001.01", 0, "0.5", "4004", "", "500.51", "413.64", "86.87", ""},
    {"A 0.5 x 37036.95", 0, "0.5", "4005", "", "18518.48", "15304.53", "3213.95", ""},
    {"B 0.5 x 3.01", 2, "0.5", "4002", "", "1.51", "1.25", "0.26", ""},
    {"B 0.5 x 1001.01", 2, "0.5", "4004", "", "500.51", "413.64", "86.87", ""},
    {"B 0.5 x 37036.95", 2, "0.5", "4005", "", "18518.48", "15304.53", "3213.95", ""},
    {"NoInscripto CIEN", 1, "", "4001", "", "108.68", "82.64", "17.36", "8.68"},
    {"NoInscripto 0.5 x 3.01", 1, "0.5", "4002", "", "1.64", "1.25", "0.26", "0.13"},
    {"NoInscripto department 121.00", 1, "", "", "12100", "131.50", "100.00", "21.00", "10.50"},
    {"NoInscripto department 1.21", 1, "", "", "121", "1.32", "1.00", "0.21", "0.11"},
    {"NoInscripto department 3.63", 1, "", "", "363", "3.95", "3.00", "0.63", "0.32"},
    {"NoInscripto department 6.05", 1, "", "", "605", "6.58", "5.00", "1.05", "0.53"},
};

enum class Route { BuiltIn, PrintServer };

class ChargedFigureSales : public SaleCloseTest {
 protected:
  // Sells `quantity` (empty: one) of `code`, or on department F3 when `code` is empty.
  void sellLine(const QString& quantity, const QString& code, const QString& departmentCents = {}) {
    if (!quantity.isEmpty()) keypad(quantity + "*");
    if (code.isEmpty())
      sellOnDepartment(departmentCents);
    else
      sell(code);
  }

  // The customer typed in the customer window with its VAT condition and invoiced, as the
  // cashier attaches one.
  void invoiceTo(int condition) {
    main.show();
    ASSERT_TRUE(WaitForKeyboard(&main));
    FrmInfoCli customers(&main);
    customers.show();
    ASSERT_TRUE(WaitForKeyboard(&customers));
    PressKey(Qt::Key_Return);  // a new customer
    customers.Combo1[0]->setCurrentIndex(condition);
    customers.Combo1[1]->setCurrentIndex(0);  // CUIT
    const auto typeAndEnter = [](const QString& text) {
      QTest::keyClicks(QApplication::focusWidget(), text);
      PressKey(Qt::Key_Return);
    };
    typeAndEnter("JUAN PEREZ");
    typeAndEnter("SAN MARTIN 123");
    PressKey(Qt::Key_Return);  // past the document type list
    typeAndEnter("20-12345678-9");
    customers.Command1[0]->click();  // Facturar
    ASSERT_TRUE(customers.isHidden());
  }

  // Closes the sale paid with `dollars` typed in the dollars window at `rate`.
  void payInDollars(const QString& rate, const QString& dollars) {
    MODULE1::SaveSett("TipoDeCambio", rate);
    Modal::SetHandler("FrmCashDol", [dollars](QWidget& form) {
      form.show();
      ASSERT_TRUE(WaitForKeyboard(&form));
      PressKey(Qt::Key_Return);  // the rate as it stands
      TypeKeys(dollars);
      PressKey(Qt::Key_Return);
    });
    tenderWith(5);  // Dólares
    closeWith();
  }

  QString lastArchived() {
    const QList<QSqlRecord> archive = SaleRecordRows::Archive();
    return archive.isEmpty() ? QString() : Amounts::MoneyText(archive.last().value("Importe").toDouble());
  }
  QSqlRecord lastInvoiceRow() {
    const auto store =
        rows("Comprobantes A y B.mdb", "SELECT Neto, \"Iva RI\", \"Iva NI\", Importe FROM Main ORDER BY rowid");
    return store.isEmpty() ? QSqlRecord() : store.last();
  }
  // The audit tape from line `from` on.
  QStringList tapeFrom(qsizetype from) { return auditTape().mid(from); }

  // An invoice whose figures end in a half cent: the net and the VAT come from the total as
  // charged and add up to it, and a buyer not registered for VAT is charged the surcharge
  // the paper prints, on its own line, with the change of what the paper charges.
  // Sells every invoice of the table, each to a customer typed in the customer window, and
  // reads it on `paper` (the printer's), the tape, the archive and the store.
  void sellEveryInvoice(const std::function<QString()>& paper) {
    int registered = 0;
    for (const InvoiceCase& c : kInvoices) {
      const std::string name = c.name;
      const bool letterA = c.condition <= 1;
      const QString charged = QString::fromLatin1(c.total);
      const QString net = QString::fromLatin1(c.net);
      const QString vat = QString::fromLatin1(c.vat);
      const QString surcharge = QString::fromLatin1(c.surcharge);
      // 1000.00 tendered (a longer figure would be a code), or paid exactly
      const bool paidExactly = charged.toDouble() > 1000;
      const QString tendered = paidExactly ? QString() : QStringLiteral("100000");
      const QString change =
          Amounts::MoneyText(Vb::Currency::fromDouble(1000) - Vb::Currency::fromDouble(charged.toDouble()));

      sellLine(c.quantity, c.code, c.cents);
      invoiceTo(c.condition);
      const qsizetype taped = auditTape().size();
      const qsizetype printed = paper().size();
      tenderWith(0);
      closeWith(tendered);
      const QString printedPaper = paper().mid(printed);
      ASSERT_TRUE(prompts().shown().isEmpty()) << name << prompts().texts().join('\n').toStdString();

      EXPECT_TRUE(printedPaper.contains(letterA ? "FACTURA \"A\"" : "FACTURA \"B\"")) << name << printedPaper.toStdString();
      EXPECT_TRUE(printedPaper.contains(paperLine("TOTAL", charged))) << name << printedPaper.toStdString();
      EXPECT_EQ(printedPaper.contains(paperLine("SU VUELTO", change)), !paidExactly) << name << printedPaper.toStdString();
      if (letterA) {
        EXPECT_TRUE(printedPaper.contains(paperLine("NETO SIN IVA (21.00)", net))) << name << printedPaper.toStdString();
        EXPECT_TRUE(printedPaper.contains(paperLine("IVA 21.00%", vat))) << name << printedPaper.toStdString();
      }
      EXPECT_EQ(printedPaper.contains("IVA NO INSCRIPTO"), !surcharge.isEmpty()) << name << printedPaper.toStdString();
      if (!surcharge.isEmpty()) {
        EXPECT_TRUE(printedPaper.contains(paperLine("IVA NO INSCRIPTO", surcharge))) << name << printedPaper.toStdString();
      }

      const QStringList tapeLines = tapeFrom(taped);
      const std::string tapeText = tapeLines.join('\n').toStdString();
      EXPECT_TRUE(tapeLines.contains(line("NETO SIN IVA 21%", net))) << name << tapeText;
      EXPECT_TRUE(tapeLines.contains(line("IVA 21%", vat))) << name << tapeText;
      EXPECT_EQ(tapeLines.contains(line("IVA NO INSCRIPTOS", surcharge)), !surcharge.isEmpty()) << name << tapeText;
      EXPECT_TRUE(tapeLines.contains(line("TOTAL:", charged))) << name << tapeText;
      EXPECT_EQ(tapeLines.contains(line("CAMBIO:", change)), !paidExactly) << name << tapeText;

      if (!paidExactly) {
        EXPECT_EQ(main.LblSbtl->text(), "VUELTO") << name;
        EXPECT_EQ(main.LblTotal->text(), "-" + change) << name << ": what is still due, below zero";
      }
      EXPECT_EQ(lastArchived(), charged) << name;
      const QSqlRecord row = lastInvoiceRow();
      ASSERT_EQ(SaleRecordRows::Archive().size(), ++registered) << name;
      EXPECT_EQ(row.value("Neto").toString(), net) << name;
      EXPECT_EQ(row.value("Iva RI").toString(), vat) << name;
      EXPECT_EQ(row.value("Iva NI").toString(), surcharge) << name;
      EXPECT_EQ(row.value("Importe").toString(), charged) << name;
    }
  }
};

class ChargedFigures : public ChargedFigureSales, public ::testing::WithParamInterface<Route> {
 protected:
  void loadOn(int16_t kind) {
    if (GetParam() == Route::BuiltIn) {
      set("PrinterShare", "-1");
      set("PortSerial", "EMU");
    }
    loadFiscal(kind, shopArticles());
  }
};

// Dollars at a rate with cents: the pesos they make are worked out once, to the cent, and
// the paper takes the payment and gives the change the tape and the window show.
TEST_P(ChargedFigures, DollarsAtARateWithCentsArePaidAndChangedToTheCentTheTillShows) {
  loadOn(1);
  const struct {
    const char* departmentCents;
    const char* rate;
    const char* dollars;
    const char* paid;  // the dollars in pesos, as shown
    const char* change;
  } cases[] = {{"1000", "1001.01", "2.5", "2502.53", "2492.53"},  // 2502.525
               {"40000", "1000.53", "0.5", "500.27", "100.27"},   // 500.265
               {"10000", "333.33", "1.5", "500.00", "400.00"},    // 499.995
               {"753", "1000.01", "0.5", "500.01", "492.48"}};    // 500.005
  for (const auto& c : cases) {
    const std::string name = std::string(c.dollars) + " at " + c.rate;
    sellOnDepartment(c.departmentCents);
    const qsizetype taped = auditTape().size();
    const qsizetype printed = tape().size();
    payInDollars(c.rate, c.dollars);
    const QString paper = tape().mid(printed);
    ASSERT_TRUE(prompts().shown().isEmpty()) << name << prompts().texts().join('\n').toStdString();
    EXPECT_TRUE(paper.contains(paperLine(QString::fromUtf8("Dólares equiv. a:"), c.paid))) << name << paper.toStdString();
    EXPECT_TRUE(paper.contains(paperLine("SU VUELTO", c.change))) << name << paper.toStdString();
    const QStringList tapeLines = tapeFrom(taped);
    EXPECT_TRUE(tapeLines.contains(line(QString::fromUtf8("Dólares equiv. a:"), c.paid)))
        << name << tapeLines.join('\n').toStdString();
    EXPECT_TRUE(tapeLines.contains(line("CAMBIO:", c.change))) << name << tapeLines.join('\n').toStdString();
    EXPECT_EQ(main.LblSbtl->text(), "VUELTO") << name;
    EXPECT_EQ(main.LblTotal->text(), c.change) << name;
  }
}

// 101.15 holds a VAT of 17.5549...: rounded once, 17.55, the day and the printer's Z add
// the VAT the receipt was charged. (The station whose own print server drives the printer
// closes its Z.)
TEST_F(ChargedFigureSales, AReceiptsVatIsRoundedOnceForTheDayAndTheZ) {
  loadFiscal(1, shopArticles());
  const DiarioRecord before = diario();
  sellOnDepartment("10115");
  tenderWith(0);
  closeWith();
  ASSERT_TRUE(prompts().shown().isEmpty()) << prompts().texts().join('\n').toStdString();
  EXPECT_EQ(Amounts::MoneyText(diario().IvaGeneral - before.IvaGeneral), "17.55");
  const qsizetype printed = tape().size();
  PFiscal::Close_Day_Z();
  const QString z = tape().mid(printed);
  EXPECT_TRUE(z.contains(paperLine("IVA", "17.55"))) << z.toStdString();
  EXPECT_TRUE(z.contains(paperLine("TOTAL VENTAS", "101.15"))) << z.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Routes, ChargedFigures, ::testing::Values(Route::BuiltIn, Route::PrintServer),
                         [](const auto& info) { return info.param == Route::BuiltIn ? "BuiltIn" : "PrintServer"; });

// Invoices are printed by the model that takes them (PR4F) on the till's own print server.
TEST_F(ChargedFigureSales, AnInvoicesNetVatAndSurchargeAddUpToTheTotalOnThePaperTheTapeAndTheBooks) {
  loadFiscal(2, shopArticles());
  sellEveryInvoice([this] { return tape(); });

  // Paid in dollars: 0.5 at 1,000.53 are 500.27 for an invoice of 108.68.
  sell("4001");
  invoiceTo(1);
  const qsizetype printed = tape().size();
  payInDollars("1000.53", "0.5");
  const QString paper = tape().mid(printed);
  EXPECT_TRUE(paper.contains(paperLine("TOTAL", "108.68"))) << paper.toStdString();
  EXPECT_TRUE(paper.contains(paperLine("SU VUELTO", "391.59"))) << paper.toStdString();
  EXPECT_TRUE(auditTape().contains(line("CAMBIO:", "391.59")));
  EXPECT_EQ(main.LblTotal->text(), "391.59");
}

// The print server program, a process of its own with its own data folder, prints the
// invoices' figures and takes the station's dollars as the station works them out.
class ChargedFiguresOnTheServerProgram : public ChargedFigureSales {
 protected:
  // Starts the program on the test's own loopback address and points the station at it.
  void startProgram() {
    const QString address = "127.0.0.92";
    ASSERT_TRUE(serverData.isValid());
    ASSERT_TRUE(program.start(address, serverData.path(), {"--model", "2"})) << program.said.constData();
    PrintOnTheProgram(address, program.portBase());
  }

  QString serverPaper() const { return program.paper(); }

  QTemporaryDir serverData;
  EmulatorProgram program;
};

TEST_F(ChargedFiguresOnTheServerProgram, PrintsTheInvoicesFiguresAndTheDollarsAsTheStationBooksThem) {
  startProgram();
  loadFiscal(2, shopArticles());
  sellEveryInvoice([this] { return serverPaper(); });

  sellOnDepartment("1000");
  const qsizetype printed = serverPaper().size();
  payInDollars("1001.01", "2.5");
  const QString paper = serverPaper().mid(printed);
  EXPECT_TRUE(paper.contains(paperLine(QString::fromUtf8("Dólares equiv. a:"), "2502.53"))) << paper.toStdString();
  EXPECT_TRUE(paper.contains(paperLine("SU VUELTO", "2492.53"))) << paper.toStdString();
  EXPECT_EQ(main.LblTotal->text(), "2492.53");
}

// A shop with a reduced rate: department 2 is of VAT class 2, at 10.5 %.
QList<PluRecord> rateArticles() {
  PluRecord fideos = ArticleFixture::Article(4102, QStringLiteral("FIDEOS"), 100.00f);
  fideos.Dpto = 2;
  return {ArticleFixture::Article(4101, QStringLiteral("JAMON"), 3.01f), fideos,
          ArticleFixture::Article(4103, QStringLiteral("CIEN"), 100.00f),
          ArticleFixture::Article(3, QStringLiteral("ENVASE CERVEZA LITRO"), 1.00f)};
}

using Figures = std::vector<std::pair<const char*, const char*>>;  // a label and its figure

struct RateCase {
  const char* name;
  int condition;     // the customer's VAT condition; -1: no customer, a plain receipt
  Figures lines;     // a quantity and a code; an empty code sells the quantity's cents on F3,
                     // "F2" or "F4" on that key; "%25" and "%26" take the quantity's percentage
                     // off the last article and off the total in the discount window
  const char* tendered;  // typed in cents; empty: paid exactly
  const char* total;     // asked for, printed, taped, archived, registered and booked
  const char* change;
  Figures paper;     // the summary's lines on the printer's paper
  Figures tape;      // and on the audit tape
  const char* net;   // the store row's; empty: no row
  const char* vat;
  const char* surcharge;  // empty: none
  const char* notOnPaper = nullptr;  // a text the printer's paper must not show
};

// 0.5 x JAMON is 1.51 at 21 %, 0.5 x FIDEOS 50.00 at 10.5 %.
const RateCase kRateCases[] = {
    {"Factura A at two rates", 0, {{"0.5", "4101"}, {"0.5", "4102"}}, "10000", "51.51", "48.49",
     {{"NETO SIN IVA (10.50)", "45.25"}, {"IVA 10.50%", "4.75"}, {"NETO SIN IVA (21.00)", "1.25"}, {"IVA 21.00%", "0.26"}},
     {{"NETO SIN IVA 10.5%", "45.25"}, {"IVA 10.5%", "4.75"}, {"NETO SIN IVA 21%", "1.25"}, {"IVA 21%", "0.26"}},
     "46.50", "5.01", ""},
    {"not registered at 10.5 %", 1, {{"1", "4102"}}, "20000", "104.75", "95.25",
     {{"NETO SIN IVA (10.50)", "90.50"}, {"IVA 10.50%", "9.50"}, {"IVA NO INSCRIPTO", "4.75"}},
     {{"NETO SIN IVA 10.5%", "90.50"}, {"IVA 10.5%", "9.50"}, {"IVA NO INSCRIPTOS", "4.75"}},
     "90.50", "9.50", "4.75"},
    {"not registered at two rates", 1, {{"0.5", "4101"}, {"0.5", "4102"}}, "", "54.02", "",
     {{"IVA 10.50%", "4.75"}, {"IVA 21.00%", "0.26"}, {"IVA NO INSCRIPTO", "2.51"}},
     {{"IVA 10.5%", "4.75"}, {"IVA 21%", "0.26"}, {"IVA NO INSCRIPTOS", "2.51"}},
     "46.50", "5.01", "2.51"},
    {"Factura A of 101.15", 0, {{"10115", ""}}, "", "101.15", "",
     {{"NETO SIN IVA (21.00)", "83.60"}, {"IVA 21.00%", "17.55"}},
     {{"NETO SIN IVA 21%", "83.60"}, {"IVA 21%", "17.55"}},
     "83.60", "17.55", ""},
    {"a plain receipt of 101.15", -1, {{"10115", ""}}, "", "101.15", "", {}, {}, "", "", ""},
};
// The VAT each receipt adds to the day, as printed: 5.01, 9.50, 5.01, 17.55 and 17.55.
const Vb::Currency kDayVat = Vb::Currency::fromDouble(54.62);
const Vb::Currency kDaySurcharge = Vb::Currency::fromDouble(7.26);
const Vb::Currency kDaySales = Vb::Currency::fromDouble(412.58);

// Invoices go to the model that takes them (PR4F) through a print server: the till's own,
// with the printer in the program, or the print server program.
enum class InvoiceRoute { TillsServer, ServerProgram };

class RateSales : public ChargedFiguresOnTheServerProgram, public ::testing::WithParamInterface<InvoiceRoute> {
 protected:
  void openShop(int16_t kind = 2) {
    QByteArray departments;
    for (int n = 1; n <= DepartmentTable::kCount; ++n) {
      DepartmentRecord department;
      if (n == 2) department.Iva = 2;
      if (n == 4) department.Iva = 3;  // exempt goods
      department.Negativo = n == 25 || n == 26;  // the discounts, as a new installation has them
      departments += department.ToBytes();
    }
    TestEnvironment::writeDataFile("Dpt.dbe", departments);
    set("iva2", "1.105");
    set("iva3", "1.00");
    if (GetParam() == InvoiceRoute::ServerProgram) startProgram();
    loadFiscal(kind, rateArticles());
  }

  QString paper() { return GetParam() == InvoiceRoute::ServerProgram ? serverPaper() : tape(); }

  // The register's (the documents list of the audit tape's database) last amount.
  QString lastRegistered() {
    const auto register_ = rows("Cinta Testigo.mdb", "SELECT Importe FROM ListaDocs ORDER BY rowid");
    return register_.isEmpty() ? QString() : Amounts::MoneyText(register_.last().value(0).toDouble());
  }

  // Ctrl+E on the sales window, the percentage typed over the discount window's box (a
  // click into it first) and a click on the button (0 the last article's, 1 the total's).
  void discount(const QString& percentage, int button) {
    Modal::SetHandler("FrmDesc", [percentage, button](QWidget& form) {
      auto& dialog = static_cast<FrmDesc&>(form);
      form.show();
      ASSERT_TRUE(WaitForKeyboard(&form));
      QTest::mouseClick(dialog.Combo1->lineEdit(), Qt::LeftButton);
      ASSERT_EQ(QApplication::focusWidget(), dialog.Combo1);
      PressKey(Qt::Key_A, Qt::ControlModifier);  // all of it
      TypeKeys(percentage);
      QTest::mouseClick(dialog.Command1[button], Qt::LeftButton);
    });
    // The window takes the key itself when no control of it has the keyboard.
    ASSERT_TRUE(WaitForKeyboard(&main));
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &main, Qt::Key_E, Qt::ControlModifier);
  }

  // Sells the case with the cashier's keys and reads it everywhere it is kept.
  void sellCase(const RateCase& c) {
    const std::string name = c.name;
    main.show();
    ASSERT_TRUE(WaitForKeyboard(&main));
    for (const auto& [quantity, code] : c.lines) {
      const QByteArray key = code;
      if (key.isEmpty()) {
        sellOnDepartment(quantity);
      } else if (key == "F2" || key == "F4") {
        keypad(quantity);
        press(key == "F2" ? Qt::Key_F2 : Qt::Key_F4);
      } else if (key.startsWith('%')) {
        discount(quantity, key == "%25" ? 0 : 1);
      } else {
        sellLine(quantity == QByteArray("1") ? QString() : QString(quantity), code);
      }
    }
    if (c.condition >= 0) invoiceTo(c.condition);
    const DiarioRecord before = diario();
    const qsizetype taped = auditTape().size();
    const qsizetype printed = paper().size();
    QString asked;
    tenderWith(0, {}, {}, [&](FrmCashT&) { asked = main.LblTotal->text(); });
    closeWith(c.tendered);
    ASSERT_TRUE(prompts().shown().isEmpty()) << name << prompts().texts().join('\n').toStdString();
    ASSERT_EQ(main.Linea, 1) << name << ": closed";
    const QString total = c.total;
    const QString change = c.change;
    EXPECT_EQ(asked, QByteArray(c.tendered).isEmpty() ? total : "-" + change) << name << ": what the window asked";

    const QString printedPaper = paper().mid(printed);
    EXPECT_TRUE(printedPaper.contains(paperLine("TOTAL", total))) << name << printedPaper.toStdString();
    EXPECT_EQ(printedPaper.contains(paperLine("SU VUELTO", change)), !change.isEmpty())
        << name << printedPaper.toStdString();
    for (const auto& [label, figure] : c.paper)
      EXPECT_TRUE(printedPaper.contains(paperLine(label, figure))) << name << " " << label << printedPaper.toStdString();
    // The printer prints no surcharge of 0.00.
    const QByteArray surcharge = c.surcharge;
    EXPECT_EQ(printedPaper.contains("IVA NO INSCRIPTO"), !surcharge.isEmpty() && surcharge != "0.00")
        << name << printedPaper.toStdString();
    if (c.notOnPaper) {
      EXPECT_FALSE(printedPaper.contains(c.notOnPaper)) << name << printedPaper.toStdString();
    }

    const QStringList tapeLines = tapeFrom(taped);
    for (const auto& [label, figure] : c.tape)
      EXPECT_TRUE(tapeLines.contains(line(label, figure))) << name << " " << label << tapeLines.join('\n').toStdString();
    EXPECT_TRUE(tapeLines.contains(line("TOTAL:", total))) << name << tapeLines.join('\n').toStdString();
    EXPECT_EQ(tapeLines.contains(line("CAMBIO:", change)), !change.isEmpty()) << name;

    EXPECT_EQ(lastArchived(), total) << name;
    EXPECT_EQ(lastRegistered(), total) << name;
    if (QByteArray(c.net).size() > 0) {
      const QSqlRecord row = lastInvoiceRow();
      EXPECT_EQ(row.value("Neto").toString(), c.net) << name;
      EXPECT_EQ(row.value("Iva RI").toString(), c.vat) << name;
      EXPECT_EQ(row.value("Iva NI").toString(), c.surcharge) << name;
      EXPECT_EQ(row.value("Importe").toString(), total) << name;
    }
    const DiarioRecord after = diario();
    EXPECT_EQ(Amounts::MoneyText(after.GranTotal - before.GranTotal), total) << name;
    EXPECT_EQ(Amounts::MoneyText(after.Retenciones - before.Retenciones),
              QByteArray(c.surcharge).isEmpty() ? "0.00" : c.surcharge) << name;
  }
};

// Each rate's net and VAT come from that rate's lines, and a buyer not registered for VAT
// is asked for and charged the surcharge of each rate, as the paper prints them: the
// tape, the store, the register, the archive and the day say the same. The day's Z adds
// each receipt's VAT as printed, and the final report's VAT is the same.
TEST_P(RateSales, EachRatesNetVatAndSurchargeAreThePapersEverywhereAndTheDayAddsThem) {
  openShop();
  const DiarioRecord opened = diario();
  for (const RateCase& c : kRateCases) sellCase(c);
  const DiarioRecord day = diario();
  EXPECT_EQ(day.IvaGeneral - opened.IvaGeneral, kDayVat);
  EXPECT_EQ(day.Retenciones - opened.Retenciones, kDaySurcharge);

  main.Image4->hide();  // no home deliveries today
  Modal::SetHandler("FrmX1", [](QWidget&) {});
  const qsizetype printed = paper().size();
  const qsizetype taped = auditTape().size();
  main.Z1();
  // The Z is closed by the station whose own print server drives the printer.
  if (GetParam() == InvoiceRoute::TillsServer) {
    const QString z = paper().mid(printed);
    EXPECT_TRUE(z.contains(paperLine("IVA", Amounts::MoneyText(kDayVat)))) << z.toStdString();
    EXPECT_TRUE(z.contains(paperLine("TOTAL VENTAS", Amounts::MoneyText(kDaySales)))) << z.toStdString();
  }
  const QStringList report = tapeFrom(taped);
  const auto reportHas = [&](const QString& label, Vb::Currency figure) {
    const QRegularExpression wanted("^" + QRegularExpression::escape(label) + " +" +
                                    QRegularExpression::escape(Amounts::MoneyText(figure)) + "$");
    return std::any_of(report.begin(), report.end(), [&](const QString& l) { return wanted.match(l).hasMatch(); });
  };
  EXPECT_TRUE(reportHas("Iva general", kDayVat)) << report.join('\n').toStdString();
  EXPECT_TRUE(reportHas(QString::fromUtf8("Débito Fiscal"), kDayVat + kDaySurcharge)) << report.join('\n').toStdString();
  EXPECT_TRUE(reportHas("GRAN TOTAL", kDaySales)) << report.join('\n').toStdString();
}

// 100.00 at 21 % to a buyer not registered for VAT is 108.68: 100.00 typed leaves 8.68 to
// pay, and the receipt closes only when it is paid.
TEST_P(RateSales, APaymentOfTheLinesAloneLeavesTheSurchargeToPay) {
  openShop();
  sell("4103");
  invoiceTo(1);
  tenderWith(0);
  closeWith("10000");
  EXPECT_EQ(main.Linea, 2) << "the receipt is not closed";
  EXPECT_EQ(main.LblSbtl->text(), "RESTAN...");
  EXPECT_EQ(main.LblTotal->text(), "8.68");
  const qsizetype printed = paper().size();
  const qsizetype taped = auditTape().size();
  closeWith("868");
  ASSERT_TRUE(prompts().shown().isEmpty()) << prompts().texts().join('\n').toStdString();
  ASSERT_EQ(main.Linea, 1);
  const QString printedPaper = paper().mid(printed);
  EXPECT_TRUE(printedPaper.contains(paperLine("TOTAL", "108.68"))) << printedPaper.toStdString();
  EXPECT_FALSE(printedPaper.contains("SU VUELTO -")) << printedPaper.toStdString();
  const QStringList tapeLines = tapeFrom(taped);
  EXPECT_TRUE(tapeLines.contains(line("CAMBIO:", "0.00"))) << tapeLines.join('\n').toStdString();
  EXPECT_EQ(lastArchived(), "108.68");
  EXPECT_EQ(Amounts::MoneyText(diario().Efectivo), "108.68");
}

// A buyer not registered for VAT attached while the rest is due: the close shows and asks
// the total with his surcharge less what was paid, 108.68 - 10.00, and the paper charges the
// total with no change, as the tape and the day book it.
TEST_P(RateSales, ABuyerAttachedWhileTheRestIsDueIsAskedTheTotalWithHisSurchargeLessWhatWasPaid) {
  openShop();
  sell("4103");
  closeWith("1000");
  ASSERT_EQ(main.LblSbtl->text(), "RESTAN...");
  ASSERT_EQ(main.LblTotal->text(), "90.00");
  invoiceTo(1);
  QString asked;
  tenderWith(0, {}, {}, [&](FrmCashT&) { asked = main.LblSbtl->text() + " " + main.LblTotal->text(); });
  const qsizetype printed = paper().size();
  const qsizetype taped = auditTape().size();
  const DiarioRecord before = diario();
  closeWith();
  ASSERT_TRUE(prompts().shown().isEmpty()) << prompts().texts().join('\n').toStdString();
  ASSERT_EQ(main.Linea, 1);
  EXPECT_EQ(asked, "RESTAN... 98.68");
  const QString printedPaper = paper().mid(printed);
  EXPECT_TRUE(printedPaper.contains(paperLine("TOTAL", "108.68"))) << printedPaper.toStdString();
  EXPECT_FALSE(printedPaper.contains("SU VUELTO -")) << printedPaper.toStdString();
  const QStringList tapeLines = tapeFrom(taped);
  EXPECT_TRUE(tapeLines.contains(line("TOTAL:", "108.68"))) << tapeLines.join('\n').toStdString();
  EXPECT_FALSE(tapeLines.join('\n').contains(QRegularExpression("CAMBIO: +-"))) << tapeLines.join('\n').toStdString();
  EXPECT_EQ(lastArchived(), "108.68");
  EXPECT_EQ(Amounts::MoneyText(diario().Efectivo - before.Efectivo), "108.68");
}

// A second after part of the payment the automatic subtotal leaves "RESTAN..." and the rest
// up (the debt book charges what it reads there), and a line refused names that rest: the
// total as charged (a buyer not registered for VAT pays his surcharge, a receipt is billed
// by the billing rounding) less what was paid.
TEST_P(RateSales, ASecondAfterPartOfThePaymentTheRestDueIsShownAndNamed) {
  const struct {
    const char* name;
    int condition;  // -1: no customer
    std::vector<const char*> lines;  // codes; a figure in cents on department F3
    const char* paid;                 // typed in cents
    const char* paidBack;             // as the void names it
    const char* rest;
  } cases[] = {
      {"two of 100.00, 50.00 paid", -1, {"4103", "4103"}, "5000", "50.00", "150.00"},
      {"not registered, two of 100.00 and their surcharge", 1, {"4103", "4103"}, "5000", "50.00", "167.36"},
      {"10.06 billed 10.05, 5.00 paid", -1, {"F3:1006"}, "500", "5.00", "5.05"},
  };
  set("Modo_Redond", "1");
  openShop();
  FrmClock& clock = FrmClock::Instance();  // its one-second tick runs the automatic subtotal
  main.show();
  ASSERT_TRUE(WaitForKeyboard(&main));
  for (const auto& c : cases) {
    for (const QString line : c.lines) {
      if (line.startsWith("F3:")) sellOnDepartment(line.mid(3));
      else sell(line);
    }
    if (c.condition >= 0) invoiceTo(c.condition);
    closeWith(c.paid);
    ASSERT_EQ(main.LblSbtl->text(), "RESTAN...") << c.name;
    Clock::Advance(2000);
    clock.Timer2_Timer();
    EXPECT_EQ(main.LblSbtl->text(), "RESTAN...") << c.name;
    EXPECT_EQ(main.LblTotal->text(), c.rest) << c.name;
    prompts().expectMsgBox(QString("ERROR: Cierre de ticket pendiente.  Faltan abonar ") + c.rest +
                           " $.   Ingrese el importe restante o Anule el ticket.");
    press(Qt::Key_Backspace);
    EXPECT_TRUE(prompts().allAnswered()) << c.name;
    EXPECT_EQ(main.LblTotal->text(), c.rest) << c.name;
    // The void, which alone leaves the close, names what was paid, to be given back.
    prompts().expectMsgBox(QString("Comprobante anulado. Devuelva al cliente $") + c.paidBack + " abonados.");
    press(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_TRUE(prompts().allAnswered()) << c.name;
    ASSERT_EQ(main.Linea, 1) << c.name;
    EXPECT_FALSE(main.PartialPayment) << c.name;
  }
}

// Under a billing rounding an invoice's rounding line is an item at the general rate, whose
// VAT the printer adds: 10.06 billed 10.05 carries VAT 1.74 on the paper, in the store and
// in the day (1.75 would be its lines' alone). A buyer not registered for VAT is charged
// the surcharge the printer works out on every item, so that invoice prints no rounding:
// 10.06 and its 0.87 are asked for, printed and kept as 10.93, never the billed 10.95.
TEST_P(RateSales, UnderABillingRoundingTheInvoicesVatIsThePapersAndANonRegisteredBuyerPaysTheLinesAndSurcharge) {
  set("Modo_Redond", "1");
  openShop();
  const RateCase cases[] = {
      {"Factura A of 10.06 billed 10.05", 0, {{"1006", ""}}, "", "10.05", "",
       {{"IVA 21.00%", "1.74"}}, {{"IVA 21%", "1.74"}}, "8.31", "1.74", ""},
      {"not registered, 10.06 and its surcharge", 1, {{"1006", ""}}, "", "10.93", "",
       {{"IVA 21.00%", "1.75"}, {"IVA NO INSCRIPTO", "0.87"}}, {{"IVA 21%", "1.75"}, {"IVA NO INSCRIPTOS", "0.87"}},
       "8.31", "1.75", "0.87"},
  };
  const DiarioRecord opened = diario();
  for (const RateCase& c : cases) {
    const qsizetype printed = paper().size();
    sellCase(c);
    EXPECT_EQ(paper().mid(printed).contains("REDONDEO"), c.condition == 0) << c.name;
  }
  EXPECT_EQ(diario().IvaGeneral - opened.IvaGeneral, Vb::Currency::fromDouble(3.49));
}

// A discount goes at the rate of what it discounts, whatever its department's VAT class (the
// general rate): one on the last article at the rate of the last department line, whose
// amount it takes, whatever was sold after it; one on the total a line at each rate of the
// items before it, each its share of them to the cent, the lines adding up to the discount.
// 100.00 and 50.00 on F2 are at 10.5 %, 50.00, 80.00 and 10.00 on F3 at 21 %, 10.00 on F4
// exempt; 0.5 x JAMON is 1.51 and CIEN 100.00 at 21 %, FIDEOS 100.00 at 10.5 %.
struct DiscountCase {
  RateCase sale;
  const char* dayVat;  // what the receipt adds to the day's VAT
};
const DiscountCase kDiscountCases[] = {
    {{"Factura A at 10.5 % less 10 % of the article", 0, {{"10000", "F2"}, {"10", "%25"}}, "", "90.00", "",
      {{"-DESCUENTO U.ART:10% (10.50)", "-10.00"}, {"NETO SIN IVA (10.50)", "81.45"}, {"IVA 10.50%", "8.55"}},
      {{"-DESCUENTO U.ART:10%", "-10.00"}, {"NETO SIN IVA 10.5%", "81.45"}, {"IVA 10.5%", "8.55"}},
      "81.45", "8.55", "", "(21.00)"},
     "8.55"},
    {{"not registered at 10.5 % less 10 % of the article", 1, {{"10000", "F2"}, {"10", "%25"}}, "10000", "94.28",
      "5.72", {{"NETO SIN IVA (10.50)", "81.45"}, {"IVA 10.50%", "8.55"}, {"IVA NO INSCRIPTO", "4.28"}},
      {{"NETO SIN IVA 10.5%", "81.45"}, {"IVA 10.5%", "8.55"}, {"IVA NO INSCRIPTOS", "4.28"}},
      "81.45", "8.55", "4.28", "(21.00)"},
     "8.55"},
    {{"Factura A, 10 % off the article at 10.5 % after one at 21 %", 0,
      {{"5000", ""}, {"10000", "F2"}, {"10", "%25"}}, "", "140.00", "",
      {{"-DESCUENTO U.ART:10% (10.50)", "-10.00"}, {"NETO SIN IVA (10.50)", "81.45"}, {"IVA 10.50%", "8.55"},
       {"NETO SIN IVA (21.00)", "41.32"}, {"IVA 21.00%", "8.68"}},
      {{"NETO SIN IVA 10.5%", "81.45"}, {"IVA 10.5%", "8.55"}, {"NETO SIN IVA 21%", "41.32"}, {"IVA 21%", "8.68"}},
      "122.77", "17.23", ""},
     "17.23"},
    {{"Factura A at two rates less 10 % of the total", 0, {{"0.5", "4101"}, {"0.5", "4102"}, {"10", "%26"}}, "",
      "46.36", "",
      {{"-DESCUENTO SBTL.:10% (10.50)", "-5.00"}, {"-DESCUENTO SBTL.:10% (21.00)", "-0.15"},
       {"NETO SIN IVA (10.50)", "40.72"}, {"IVA 10.50%", "4.28"}, {"NETO SIN IVA (21.00)", "1.12"},
       {"IVA 21.00%", "0.24"}},
      {{"-DESCUENTO SBTL.:10%", "-5.00"}, {"-DESCUENTO SBTL.:10%", "-0.15"}, {"NETO SIN IVA 10.5%", "40.72"},
       {"IVA 10.5%", "4.28"}, {"NETO SIN IVA 21%", "1.12"}, {"IVA 21%", "0.24"}},
      "41.84", "4.52", ""},
     "4.52"},
    {{"not registered at two rates less 10 % of the total", 1, {{"0.5", "4101"}, {"0.5", "4102"}, {"10", "%26"}}, "",
      "48.62", "", {{"IVA 10.50%", "4.28"}, {"IVA 21.00%", "0.24"}, {"IVA NO INSCRIPTO", "2.26"}},
      {{"IVA 10.5%", "4.28"}, {"IVA 21%", "0.24"}, {"IVA NO INSCRIPTOS", "2.26"}}, "41.84", "4.52", "2.26"},
     "4.52"},
    // 1.00 off 30.00 at three rates: 0.33 each and the cent left to the lowest rate.
    {{"Factura A at three rates less 1.00 of the total", 0,
      {{"1000", "F2"}, {"1000", ""}, {"1000", "F4"}, {"3.34", "%26"}}, "", "29.00", "",
      {{"NETO SIN IVA (0.00)", "9.66"}, {"NETO SIN IVA (10.50)", "8.75"}, {"IVA 10.50%", "0.92"},
       {"NETO SIN IVA (21.00)", "7.99"}, {"IVA 21.00%", "1.68"}},
      {{"NETO SIN IVA 0%", "9.66"}, {"NETO SIN IVA 10.5%", "8.75"}, {"IVA 10.5%", "0.92"},
       {"NETO SIN IVA 21%", "7.99"}, {"IVA 21%", "1.68"}},
      "26.40", "2.60", ""},
     "2.60"},
    // Every line at the discount departments' own rate: printed and booked as ever.
    {{"Factura A at 21 % less both discounts", 0, {{"10000", ""}, {"10", "%25"}, {"10", "%26"}}, "", "81.00", "",
      {{"-DESCUENTO U.ART:10% (21.00)", "-10.00"}, {"-DESCUENTO SBTL.:10% (21.00)", "-9.00"},
       {"NETO SIN IVA (21.00)", "66.94"}, {"IVA 21.00%", "14.06"}},
      {{"-DESCUENTO U.ART:10%", "-10.00"}, {"-DESCUENTO SBTL.:10%", "-9.00"}, {"NETO SIN IVA 21%", "66.94"},
       {"IVA 21%", "14.06"}},
      "66.94", "14.06", "", "(10.50)"},
     "14.06"},
    {{"a plain receipt at two rates less 10 % of the total", -1, {{"0.5", "4101"}, {"0.5", "4102"}, {"10", "%26"}},
      "5000", "46.36", "3.64", {{"-DESCUENTO SBTL.:10% (10.50)", "-5.00"}, {"-DESCUENTO SBTL.:10% (21.00)", "-0.15"}},
      {{"-DESCUENTO SBTL.:10%", "-5.00"}, {"-DESCUENTO SBTL.:10%", "-0.15"}}, "", "", ""},
     "4.52"},
    // An article sold after the department line: 10 % of that line, at that line's rate.
    {{"Factura A, 10 % off 50.00 at 10.5 % with an article at 21 % after it", 0,
      {{"5000", "F2"}, {"1", "4103"}, {"10", "%25"}}, "", "145.00", "",
      {{"-DESCUENTO U.ART:10% (10.50)", "-5.00"}, {"NETO SIN IVA (10.50)", "40.72"}, {"IVA 10.50%", "4.28"},
       {"NETO SIN IVA (21.00)", "82.64"}, {"IVA 21.00%", "17.36"}},
      {{"-DESCUENTO U.ART:10%", "-5.00"}, {"NETO SIN IVA 10.5%", "40.72"}, {"IVA 10.5%", "4.28"},
       {"NETO SIN IVA 21%", "82.64"}, {"IVA 21%", "17.36"}},
      "123.36", "21.64", "", "-DESCUENTO U.ART:10% (21.00)"},
     "21.64"},
    {{"Factura A, 10 % off 80.00 at 21 % with an article at 10.5 % after it", 0,
      {{"8000", ""}, {"1", "4102"}, {"10", "%25"}}, "", "172.00", "",
      {{"-DESCUENTO U.ART:10% (21.00)", "-8.00"}, {"NETO SIN IVA (21.00)", "59.50"}, {"IVA 21.00%", "12.50"},
       {"NETO SIN IVA (10.50)", "90.50"}, {"IVA 10.50%", "9.50"}},
      {{"-DESCUENTO U.ART:10%", "-8.00"}, {"NETO SIN IVA 21%", "59.50"}, {"IVA 21%", "12.50"},
       {"NETO SIN IVA 10.5%", "90.50"}, {"IVA 10.5%", "9.50"}},
      "150.00", "22.00", "", "-DESCUENTO U.ART:10% (10.50)"},
     "22.00"},
    {{"not registered, 10 % off 50.00 at 10.5 % with an article at 21 % after it", 1,
      {{"5000", "F2"}, {"1", "4103"}, {"10", "%25"}}, "20000", "155.82", "44.18",
      {{"-DESCUENTO U.ART:10% (10.50)", "-5.00"}, {"IVA 10.50%", "4.28"}, {"IVA 21.00%", "17.36"},
       {"IVA NO INSCRIPTO", "10.82"}},
      {{"IVA 10.5%", "4.28"}, {"IVA 21%", "17.36"}, {"IVA NO INSCRIPTOS", "10.82"}},
      "123.36", "21.64", "10.82", "-DESCUENTO U.ART:10% (21.00)"},
     "21.64"},
    // The last of two department lines is the one discounted, an article after both.
    {{"Factura A, 10 % off the second of two department lines", 0,
      {{"5000", "F2"}, {"8000", ""}, {"1", "4102"}, {"10", "%25"}}, "", "222.00", "",
      {{"-DESCUENTO U.ART:10% (21.00)", "-8.00"}, {"NETO SIN IVA (10.50)", "135.75"}, {"IVA 10.50%", "14.25"},
       {"NETO SIN IVA (21.00)", "59.50"}, {"IVA 21.00%", "12.50"}},
      {{"-DESCUENTO U.ART:10%", "-8.00"}, {"NETO SIN IVA 10.5%", "135.75"}, {"IVA 10.5%", "14.25"},
       {"NETO SIN IVA 21%", "59.50"}, {"IVA 21%", "12.50"}},
      "195.25", "26.75", "", "-DESCUENTO U.ART:10% (10.50)"},
     "26.75"},
    {{"a plain receipt, 10 % off 80.00 at 21 % with an article at 10.5 % after it", -1,
      {{"8000", ""}, {"1", "4102"}, {"10", "%25"}}, "20000", "172.00", "28.00",
      {{"-DESCUENTO U.ART:10% (21.00)", "-8.00"}}, {{"-DESCUENTO U.ART:10%", "-8.00"}}, "", "", "",
      "-DESCUENTO U.ART:10% (10.50)"},
     "22.00"},
};

// Each discount case read on the window, the paper, the tape, the store, the register, the
// archive and the day; the Z adds the VAT each receipt printed.
TEST_P(RateSales, ADiscountIsChargedAtTheRateOfWhatItDiscounts) {
  openShop();
  Vb::Currency dayVat;
  Vb::Currency daySales;
  for (const DiscountCase& c : kDiscountCases) {
    const DiarioRecord before = diario();
    sellCase(c.sale);
    EXPECT_EQ(Amounts::MoneyText(diario().IvaGeneral - before.IvaGeneral), c.dayVat) << c.sale.name;
    dayVat = dayVat + Vb::Currency::fromDouble(QByteArray(c.dayVat).toDouble());
    daySales = daySales + Vb::Currency::fromDouble(QByteArray(c.sale.total).toDouble());
  }
  // The Z is closed by the station whose own print server drives the printer.
  if (GetParam() != InvoiceRoute::TillsServer) return;
  main.Image4->hide();  // no home deliveries today
  Modal::SetHandler("FrmX1", [](QWidget&) {});
  const qsizetype printed = paper().size();
  main.Z1();
  const QString z = paper().mid(printed);
  EXPECT_TRUE(z.contains(paperLine("IVA", Amounts::MoneyText(dayVat)))) << z.toStdString();
  EXPECT_TRUE(z.contains(paperLine("TOTAL VENTAS", Amounts::MoneyText(daySales)))) << z.toStdString();
}

// In a shop without cents a discount is in whole pesos, and its lines at each rate take
// the cents their shares make, as the paper prints them: 10 % of 51.50 is 5, -0.15 at 21 %
// and -4.85 at 10.5 %.
TEST_P(RateSales, InAShopWithoutCentsADiscountOnTheTotalIsSharedToTheCent) {
  set("decimales", "0");
  openShop();
  keypad("0.5*");
  sell("4101");  // 1.50 at 21 %
  keypad("0.5*");
  sell("4102");  // 50.00 at 10.5 %
  Modal::SetHandler("FrmDesc", [](QWidget& form) {
    auto& dialog = static_cast<FrmDesc&>(form);
    dialog.Combo1->setEditText("10");
    dialog.Command1[1]->click();
  });
  main.MnuFunc[14]->trigger();
  ASSERT_EQ(main.Linea, 4);
  invoiceTo(0);
  const DiarioRecord before = diario();
  const qsizetype taped = auditTape().size();
  const qsizetype printed = paper().size();
  QString asked;
  tenderWith(0, {}, {}, [&](FrmCashT&) { asked = main.LblTotal->text(); });
  closeWith("50");
  ASSERT_TRUE(prompts().shown().isEmpty()) << prompts().texts().join('\n').toStdString();
  ASSERT_EQ(main.Linea, 1);
  EXPECT_EQ(asked, "-3.50");
  const QString printedPaper = paper().mid(printed);
  for (const auto& [label, figure] :
       Figures{{"-DESCUENTO SBTL.:10% (21.00)", "-0.15"}, {"-DESCUENTO SBTL.:10% (10.50)", "-4.85"},
               {"NETO SIN IVA (10.50)", "40.86"}, {"IVA 10.50%", "4.29"}, {"NETO SIN IVA (21.00)", "1.12"},
               {"IVA 21.00%", "0.23"}, {"TOTAL", "46.50"}, {"SU VUELTO", "3.50"}})
    EXPECT_TRUE(printedPaper.contains(paperLine(label, figure))) << label << printedPaper.toStdString();
  const QStringList tapeLines = tapeFrom(taped);
  for (const auto& [label, figure] :
       Figures{{"-DESCUENTO SBTL.:10%", "-0.15"}, {"-DESCUENTO SBTL.:10%", "-4.85"}, {"IVA 10.5%", "4.29"},
               {"IVA 21%", "0.23"}, {"TOTAL:", "46.50"}, {"CAMBIO:", "3.50"}})
    EXPECT_TRUE(tapeLines.contains(line(label, figure))) << label << tapeLines.join('\n').toStdString();
  const QSqlRecord row = lastInvoiceRow();
  EXPECT_EQ(row.value("Neto").toString(), "41.98");
  EXPECT_EQ(row.value("Iva RI").toString(), "4.52");
  EXPECT_EQ(row.value("Importe").toString(), "46.50");
  const DiarioRecord after = diario();
  EXPECT_EQ(after.IvaGeneral - before.IvaGeneral, Vb::Currency::fromDouble(4.52));
  EXPECT_EQ(after.GranTotal - before.GranTotal, Vb::Currency::fromDouble(46.50));
}

// Under a billing rounding a buyer not registered for VAT is asked for and given back what
// the paper charges, his lines and surcharge as they stand, also when the surcharge comes to
// 0.00 on exempt goods: 1.51, never the 1.50 billed to others.
TEST_P(RateSales, UnderABillingRoundingANonRegisteredBuyerOfExemptGoodsIsAskedWhatThePaperCharges) {
  set("Modo_Redond", "1");
  openShop();
  const RateCase cases[] = {
      {"exempt 1.51, 2.00 tendered", 1, {{"151", "F4"}}, "200", "1.51", "0.49", {{"NETO SIN IVA (0.00)", "1.51"}},
       {{"NETO SIN IVA 0%", "1.51"}, {"IVA NO INSCRIPTOS", "0.00"}}, "1.51", "0.00", "0.00"},
      {"exempt 1.51 paid exactly", 1, {{"151", "F4"}}, "", "1.51", "", {{"NETO SIN IVA (0.00)", "1.51"}},
       {{"NETO SIN IVA 0%", "1.51"}, {"IVA NO INSCRIPTOS", "0.00"}}, "1.51", "0.00", "0.00"},
      {"exempt 2.57, 5.00 tendered", 1, {{"257", "F4"}}, "500", "2.57", "2.43", {{"NETO SIN IVA (0.00)", "2.57"}},
       {{"NETO SIN IVA 0%", "2.57"}, {"IVA NO INSCRIPTOS", "0.00"}}, "2.57", "0.00", "0.00"},
  };
  for (const RateCase& c : cases) {
    const qsizetype printed = paper().size();
    sellCase(c);
    EXPECT_FALSE(paper().mid(printed).contains("REDONDEO")) << c.name;
  }
}

// A printer of tickets (kind 1) charges no surcharge: a buyer not registered for VAT is asked
// for, charged and booked his lines alone.
TEST_P(RateSales, APrinterOfTicketsChargesNoSurcharge) {
  openShop(1);
  sellCase({"not registered on a printer of tickets", 1, {{"1", "4102"}}, "20000", "100.00", "100.00", {}, {}, "90.50",
            "9.50", "0.00"});
}

// Consignment lines and container deposits are no items of the invoice: its VAT and the
// surcharge of a buyer not registered for VAT are its items' alone, as the paper prints them.
TEST_P(RateSales, DepositsAndConsignmentsAreLeftOutOfTheInvoicesVatAndSurcharge) {
  openShop();
  sell("4102");  // 100.00 at 10.5 %
  keypad("2*");
  sell("3");  // two bottles' deposit
  M1.EntryBuffer = "500";
  main.KeyDpto = 1;
  M1.ParamStr = "REVISTA" + QString(QChar(160));  // a consignment line
  main.Add_Dpto();
  ASSERT_EQ(main.Linea, 4);
  invoiceTo(1);
  const DiarioRecord before = diario();
  const qsizetype taped = auditTape().size();
  const qsizetype printed = paper().size();
  QString asked;
  tenderWith(0, {}, {}, [&](FrmCashT&) { asked = main.LblTotal->text(); });
  closeWith();
  ASSERT_TRUE(prompts().shown().isEmpty()) << prompts().texts().join('\n').toStdString();
  ASSERT_EQ(main.Linea, 1);
  EXPECT_EQ(asked, "111.75") << "the lines and the items' surcharge";
  const QString printedPaper = paper().mid(printed);
  for (const auto& [label, figure] : Figures{{"NETO SIN IVA (10.50)", "90.50"}, {"IVA NO INSCRIPTO", "4.75"}})
    EXPECT_TRUE(printedPaper.contains(paperLine(label, figure))) << label << printedPaper.toStdString();
  EXPECT_FALSE(printedPaper.contains("(21.00)")) << printedPaper.toStdString();
  const QStringList tapeLines = tapeFrom(taped);
  for (const auto& [label, figure] : Figures{{"NETO SIN IVA 10.5%", "90.50"}, {"IVA NO INSCRIPTOS", "4.75"}})
    EXPECT_TRUE(tapeLines.contains(line(label, figure))) << label << tapeLines.join('\n').toStdString();
  const QSqlRecord row = lastInvoiceRow();
  EXPECT_EQ(row.value("Neto").toString(), "90.50");
  EXPECT_EQ(row.value("Iva RI").toString(), "9.50");
  EXPECT_EQ(row.value("Iva NI").toString(), "4.75");
  const DiarioRecord after = diario();
  EXPECT_EQ(Amounts::MoneyText(after.IvaGeneral - before.IvaGeneral), "9.50");
  EXPECT_EQ(Amounts::MoneyText(after.Retenciones - before.Retenciones), "4.75");
}

INSTANTIATE_TEST_SUITE_P(Routes, RateSales, ::testing::Values(InvoiceRoute::TillsServer, InvoiceRoute::ServerProgram),
                         [](const auto& info) {
                           return info.param == InvoiceRoute::TillsServer ? "TillsServer" : "ServerProgram";
                         });

}  // namespace
