// What the paper charges is what the till asks for, gives back and books: a billing
// rounding printed as a line of its own, a price of more than two decimals charged at the
// price the paper prints, and a shop without cents charged the cents its lines make. The
// grid, the window, the printer's paper, the audit tape, the register, the archive and the
// day say one figure, on every route to the printer.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <tuple>

#include "core/Amounts.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "platform/RecordingPrinter.h"
#include "support/ArticleFixture.h"
#include "support/EmulatorProgram.h"
#include "support/SaleClose.h"
#include "support/SaleRecordRows.h"

namespace {

QList<PluRecord> shopArticles() {
  return {ArticleFixture::Article(5001, QStringLiteral("JAMON"), 3.01f),
          ArticleFixture::Article(5002, QStringLiteral("CLAVO"), 0.125f),
          ArticleFixture::Article(5003, QStringLiteral("TORNILLO"), 2.125f),
          ArticleFixture::Article(5004, QStringLiteral("PAN"), 12.32f),
          ArticleFixture::Article(5005, QStringLiteral("AZUCAR"), 12.30f),
          ArticleFixture::Article(5006, QStringLiteral("QUESO"), 4500.0f),
          ArticleFixture::Article(5007, QStringLiteral("VINO"), 1200.0f)};
}

QString tapeLine(const QString& left, const QString& right) { return MODULE1::PadBetween(left, right); }
bool paperHas(const QString& paper, const QString& left, const QString& right) {
  return paper.contains(QRegularExpression("\n" + QRegularExpression::escape(left) + " +" +
                                           QRegularExpression::escape(right) + "\n"));
}

enum class Route { BuiltIn, PrintServer };

struct Line {
  const char* quantity;  // empty: one
  const char* code;
};

// One receipt as the cashier keys it, and what every record of it says.
struct Receipt {
  const char* name;
  std::vector<Line> lines;
  const char* shown;     // the window's total before the close
  const char* tendered;  // typed; empty: paid exactly
  const char* charged;   // the paper's TOTAL, the register, the archive, the day
  const char* change;    // empty: none
};

class PaperCharges : public SaleCloseTest {
 protected:
  void loadOn(Route route) {
    if (route == Route::BuiltIn) {
      set("PrinterShare", "-1");
      set("PortSerial", "EMU");
    }
    loadFiscal(1, shopArticles());
  }

  void keyLines(const std::vector<Line>& lines) {
    for (const Line& l : lines) {
      if (*l.quantity) keypad(QString::fromLatin1(l.quantity) + "*");
      sell(QString::fromLatin1(l.code));
    }
  }

  // Keys the receipt, closes it in cash and reads it everywhere; the paper it printed.
  QString closeAndRead(const Receipt& r) {
    const std::string name = r.name;
    keyLines(r.lines);
    EXPECT_EQ(main.LblTotal->text(), r.shown) << name;
    const qsizetype printed = tape().size();
    const qsizetype taped = auditTape().size();
    const Vb::Currency dayBefore = diario().GranTotal;
    const Vb::Currency receiptsBefore = diario().TotalReceipts;
    tenderWith(0);
    closeWith(QString::fromLatin1(r.tendered));
    EXPECT_TRUE(prompts().shown().isEmpty()) << name << prompts().texts().join('\n').toStdString();
    EXPECT_EQ(main.Linea, 1) << name << ": closed";
    const QString paper = tape().mid(printed);
    const QStringList tapeLines = auditTape().mid(taped);
    const QString charged = QString::fromLatin1(r.charged);
    const QString change = QString::fromLatin1(r.change);

    EXPECT_TRUE(paperHas(paper, "TOTAL", charged)) << name << paper.toStdString();
    EXPECT_TRUE(tapeLines.contains(tapeLine("TOTAL:", charged))) << name << tapeLines.join('\n').toStdString();
    EXPECT_EQ(paperHas(paper, "SU VUELTO", change), !change.isEmpty()) << name << paper.toStdString();
    EXPECT_EQ(tapeLines.contains(tapeLine("CAMBIO:", change)), !change.isEmpty())
        << name << tapeLines.join('\n').toStdString();
    if (!change.isEmpty()) {
      EXPECT_EQ(main.LblSbtl->text(), "VUELTO") << name;
      EXPECT_EQ(main.LblTotal->text(), "-" + change) << name;
    }
    const Vb::Currency chargedFigure = Vb::Currency::fromDouble(charged.toDouble());
    EXPECT_EQ(Vb::Currency::fromDouble(SaleRecordRows::Archive().last().value("Importe").toDouble()), chargedFigure)
        << name << ": the archive";
    const QList<QSqlRecord> register_ = rows("Cinta Testigo.mdb", "SELECT Importe FROM ListaDocs ORDER BY rowid");
    EXPECT_EQ(Vb::Currency::fromDouble(register_.last().value("Importe").toDouble()), chargedFigure)
        << name << ": the register";
    EXPECT_EQ(diario().GranTotal - dayBefore, chargedFigure) << name << ": the day";
    EXPECT_EQ(diario().TotalReceipts - receiptsBefore, chargedFigure) << name << ": the day's receipts";
    return paper;
  }
};

// A billing rounding: the window shows and takes the billed total, and the paper prints the
// rounding on a line of its own, so that its TOTAL and change are the window's.
struct Rounded {
  int mode;
  Receipt receipt;
  const char* rounding;
};

const Rounded kRounded[] = {
    {1, {"5 cents, 2.5 x 3.01", {{"2.5", "5001"}}, "7.55", "2000", "7.55", "12.45"}, "0.02"},
    {1, {"5 cents, 12.32", {{"", "5004"}}, "12.30", "2000", "12.30", "7.70"}, "-0.02"},
    {1, {"5 cents, paid exactly", {{"2.5", "5001"}}, "7.55", "", "7.55", ""}, "0.02"},
    {2, {"10 cents, 2.5 x 3.01", {{"2.5", "5001"}}, "7.50", "2000", "7.50", "12.50"}, "-0.03"},
    {2, {"10 cents, 0.5 x 3.01", {{"0.5", "5001"}}, "1.50", "200", "1.50", "0.50"}, "-0.01"},
    {3, {"5 and 9, 2.5 x 3.01", {{"2.5", "5001"}}, "7.55", "2000", "7.55", "12.45"}, "0.02"},
    {3, {"5 and 9, 12.30", {{"", "5005"}}, "12.29", "2000", "12.29", "7.71"}, "-0.01"},
    {3, {"5 and 9, 12.32", {{"", "5004"}}, "12.35", "2000", "12.35", "7.65"}, "0.03"},
};

class BillingRoundingOnThePaper : public PaperCharges, public ::testing::WithParamInterface<std::tuple<Route, int>> {};

TEST_P(BillingRoundingOnThePaper, TheRoundingIsALineOfItsOwnAndEveryRecordKeepsTheBilledTotal) {
  const auto [route, mode] = GetParam();
  set("Modo_Redond", QString::number(mode));
  loadOn(route);
  for (const Rounded& c : kRounded) {
    if (c.mode != mode) continue;
    const qsizetype taped = auditTape().size();
    const QString paper = closeAndRead(c.receipt);
    const QString rounding = QString::fromLatin1(c.rounding);
    EXPECT_TRUE(paperHas(paper, "REDONDEO (21.00)", rounding)) << c.receipt.name << paper.toStdString();
    EXPECT_TRUE(auditTape().mid(taped).contains(tapeLine("REDONDEO", rounding))) << c.receipt.name;
  }
}

INSTANTIATE_TEST_SUITE_P(RoutesAndModes, BillingRoundingOnThePaper,
                         ::testing::Combine(::testing::Values(Route::BuiltIn, Route::PrintServer),
                                            ::testing::Values(1, 2, 3)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == Route::BuiltIn ? "BuiltIn" : "PrintServer") +
                                  "Mode" + std::to_string(std::get<1>(info.param));
                         });

class LinesAsPrinted : public PaperCharges, public ::testing::WithParamInterface<Route> {};

// Without a billing rounding the paper prints no rounding line.
TEST_P(LinesAsPrinted, WithoutABillingRoundingThePaperPrintsNoRoundingLine) {
  loadOn(GetParam());
  const QString paper = closeAndRead({"2.5 x 3.01", {{"2.5", "5001"}}, "7.53", "2000", "7.53", "12.47"});
  EXPECT_FALSE(paper.contains("REDONDEO")) << paper.toStdString();
}

// A price of three decimals is charged at the cent the grid's Pr.Unit. shows and the
// printer takes: 3 x 0.13 is 0.39, 1 x 2.13 is 2.13.
TEST_P(LinesAsPrinted, APriceOfThreeDecimalsIsChargedAtThePriceThePaperPrints) {
  loadOn(GetParam());
  keyLines({{"3", "5002"}, {"", "5003"}});
  EXPECT_EQ(cell(1, 3).trimmed(), "0.13");
  EXPECT_EQ(cell(1, 4), "0.39");
  EXPECT_EQ(cell(2, 4), "2.13");
  const QString paper = closeAndRead({"3 x 0.125 + 2.125", {}, "2.52", "300", "2.52", "0.48"});
  EXPECT_TRUE(paper.contains("\n3.000 x 0.13\n")) << paper.toStdString();
  EXPECT_TRUE(paperHas(paper, "CLAVO (21.00)", "0.39")) << paper.toStdString();
  EXPECT_TRUE(paperHas(paper, "TORNILLO (21.00)", "2.13")) << paper.toStdString();
}

// A shop without cents: a weighed line makes cents on the paper, and the till asks for
// them, gives back the change of them and books them; a price with cents is charged at
// the whole pesos the grid shows and the printer is sent.
TEST_P(LinesAsPrinted, AShopWithoutCentsIsChargedTheCentsItsLinesMakeOnThePaper) {
  set("decimales", "0");
  loadOn(GetParam());
  keyLines({{"0.347", "5006"}, {"", "5007"}});
  EXPECT_EQ(cell(1, 3).trimmed(), "4500.");
  EXPECT_EQ(cell(1, 4), "1561.50");
  EXPECT_EQ(cell(2, 4), "1200.");
  QString paper = closeAndRead({"0.347 x 4,500 + 1,200", {}, "2761.50", "3000", "2761.50", "238.50"});
  EXPECT_TRUE(paperHas(paper, "QUESO (21.00)", "1561.50")) << paper.toStdString();

  keyLines({{"0.5", "5001"}});
  EXPECT_EQ(cell(1, 3).trimmed(), "3.");
  EXPECT_EQ(cell(1, 4), "1.50");
  paper = closeAndRead({"0.5 x 3.01", {}, "1.50", "", "1.50", ""});
  EXPECT_TRUE(paper.contains("\n0.500 x 3.00\n")) << paper.toStdString();
  EXPECT_TRUE(paperHas(paper, "JAMON (21.00)", "1.50")) << paper.toStdString();

  // Weighed on a department: the amount typed in pesos.
  keypad("0.347*");
  sellOnDepartment("4500");
  EXPECT_EQ(cell(1, 3).trimmed(), "4500.");
  EXPECT_EQ(cell(1, 4), "1561.50");
  closeAndRead({"0.347 x 4,500 on a department", {}, "1561.50", "2000", "1561.50", "438.50"});
}

INSTANTIATE_TEST_SUITE_P(Routes, LinesAsPrinted, ::testing::Values(Route::BuiltIn, Route::PrintServer),
                         [](const auto& info) { return info.param == Route::BuiltIn ? "BuiltIn" : "PrintServer"; });

// A station without a fiscal printer prints the rounding under the items of its plain
// receipt, which charges the billed total.
TEST_F(PaperCharges, ThePlainReceiptPrintsTheRoundingUnderTheItems) {
  set("Modo_Redond", "1");
  loadFiscal(0, shopArticles());
  RecordingPrinter paper;
  keyLines({{"2.5", "5001"}});
  EXPECT_EQ(main.LblTotal->text(), "7.55");
  tenderWith(0);
  closeWith("2000");
  ASSERT_TRUE(prompts().shown().isEmpty()) << prompts().texts().join('\n').toStdString();
  EXPECT_EQ(main.LblTotal->text(), "-12.45");
  const QStringList printed = paper.textStrings();
  EXPECT_TRUE(printed.contains(QRegularExpression("^\\|     \\| REDONDEO +\\| +\\| +0\\.02\\|$")))
      << printed.join('\n').toStdString();
  EXPECT_TRUE(printed.contains("   7.55")) << printed.join('\n').toStdString();
  EXPECT_EQ(Vb::Currency::fromDouble(SaleRecordRows::Archive().last().value("Importe").toDouble()),
            Vb::Currency::fromDouble(7.55));
  EXPECT_EQ(diario().GranTotal, Vb::Currency::fromDouble(7.55));
}

// The print server program, a process of its own with its own data folder, prints the
// rounding line and charges the billed total the station books.
class PaperChargesOnTheServerProgram : public PaperCharges {
 protected:
  QTemporaryDir serverData;
  EmulatorProgram program;
};

TEST_F(PaperChargesOnTheServerProgram, PrintsTheRoundingLineAndTheBilledTotal) {
  const QString address = "127.0.0.98";
  ASSERT_TRUE(serverData.isValid());
  ASSERT_TRUE(program.start(address, serverData.path())) << program.said.constData();
  PrintOnTheProgram(address, program.portBase());
  set("Modo_Redond", "1");
  loadFiscal(1, shopArticles());

  keyLines({{"2.5", "5001"}});
  EXPECT_EQ(main.LblTotal->text(), "7.55");
  tenderWith(0);
  closeWith("2000");
  ASSERT_TRUE(prompts().shown().isEmpty()) << prompts().texts().join('\n').toStdString();
  EXPECT_EQ(main.LblTotal->text(), "-12.45");
  const QString paper = program.paper();
  EXPECT_TRUE(paperHas(paper, "REDONDEO (21.00)", "0.02")) << paper.toStdString();
  EXPECT_TRUE(paperHas(paper, "TOTAL", "7.55")) << paper.toStdString();
  EXPECT_TRUE(paperHas(paper, "SU VUELTO", "12.45")) << paper.toStdString();
  EXPECT_EQ(Vb::Currency::fromDouble(SaleRecordRows::Archive().last().value("Importe").toDouble()),
            Vb::Currency::fromDouble(7.55));
  EXPECT_EQ(diario().GranTotal, Vb::Currency::fromDouble(7.55));
}

}  // namespace
