// The figures a sale charges beside its lines: a payment in dollars, the net and the VAT of
// an invoice, the surcharge of a buyer not registered for VAT. The printer's paper, the
// audit tape, the archive, the register and the window say the same figure to the cent,
// on every route to the printer.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "core/Amounts.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/Settings.h"
#include "customers/FrmInfoCli.h"
#include "platform/Modal.h"
#include "sale/FrmCashDol.h"
#include "support/ArticleFixture.h"
#include "support/Keyboard.h"
#include "support/SaleClose.h"
#include "support/SaleRecordRows.h"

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
      EXPECT_TRUE(tapeLines.contains(line("NETO SIN IVA", net))) << name << tapeText;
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
  void TearDown() override {
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished();
    }
    ChargedFigureSales::TearDown();
  }

  // Starts the program on the test's own loopback address and points the station at it.
  void startProgram() {
    const QString address = "127.0.0.92";
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress(address), 0));
    const QByteArray portBase = QByteArray::number(probe.serverPort() - 1);
    probe.close();
    ASSERT_TRUE(serverData.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VENDAL_PRINT_SERVER_PORT_BASE", portBase);
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    const QString path =
        QFileInfo(QCoreApplication::applicationDirPath() + "/../tools/fiscal-emulator/fiscal-emulator").absoluteFilePath();
    program.start(path, {"--data", serverData.path(), "--model", "2", "--printer", "1", "--listen", address});
    ASSERT_TRUE(program.waitForStarted()) << path.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.readAll().contains("escuchando") || !program.isOpen(); }, 60000));
    ASSERT_EQ(program.state(), QProcess::Running);
    qputenv("VENDAL_PRINT_SERVER_PORT_BASE", portBase);
    set("PrinterShare", "1");
    set("ServidorRemoto", address);
  }

  QString serverPaper() {
    QFile paperFile(QDir(serverData.path()).filePath("EmuladorFiscal.txt"));
    return paperFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(paperFile.readAll()) : QString();
  }

  QTemporaryDir serverData;
  QProcess program;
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

}  // namespace
