// A line whose amount ends in half a cent: the till rounds it as it shows it (a half away
// from zero, on the decimal value), and the printer's paper, the audit tape, the archive
// and the day's totals say the same figure to the cent, on every route to the printer.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/Amounts.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "fiscal/PFiscal.h"
#include "support/ArticleFixture.h"
#include "support/EmulatorProgram.h"
#include "support/SaleClose.h"
#include "support/SaleRecordRows.h"

namespace {

QList<PluRecord> halfCentArticles() {
  return {ArticleFixture::Article(3001, QStringLiteral("QUESO"), 12345.65f),
          ArticleFixture::Article(3002, QStringLiteral("FIDEOS"), 3.01f),
          ArticleFixture::Article(3003, QStringLiteral("CARAMELO"), 0.07f),
          ArticleFixture::Article(3004, QStringLiteral("CHICLE"), 0.04f)};
}

struct HalfCent {
  const char* quantity;
  const char* code;
  const char* description;
  const char* amount;  // as the till shows it
};

const HalfCent kHalfCents[] = {{"0.5", "3001", "QUESO", "6172.83"},   // 6172.825
                               {"2.5", "3002", "FIDEOS", "7.53"},     // 7.525
                               {"0.5", "3002", "FIDEOS", "1.51"},     // 1.505
                               {"1.5", "3003", "CARAMELO", "0.11"},   // 0.105
                               {"0.125", "3004", "CHICLE", "0.01"},   // 0.005
                               {"3.5", "3004", "CHICLE", "0.14"}};    // no half: 0.14

enum class Route { BuiltIn, PrintServer };

class HalfCentSales : public SaleCloseTest {
 protected:
  void loadOn(Route route) {
    if (route == Route::BuiltIn) {
      set("PrinterShare", "-1");
      set("PortSerial", "EMU");
    }
    set("ControlerWithVisor", "Si");
    loadFiscal(1, halfCentArticles());
  }

  // Sells each line of the table as a sale of its own, paid exactly, and reads it on the
  // paper, on the audit tape, in the archive and on the customer's display.
  void sellEveryHalfCent() {
    int archived = 0;
    for (const HalfCent& c : kHalfCents) {
      const QString line = QString::number(archived + 1) + ": " + c.quantity + " x " + c.code;
      const QString paper = sellAndClose(c.quantity, c.code);
      ASSERT_TRUE(prompts().shown().isEmpty()) << line.toStdString() << prompts().texts().join('\n').toStdString();
      const QString amount = QString::fromLatin1(c.amount);
      EXPECT_TRUE(
          paper.contains(QRegularExpression(QStringLiteral("\n%1 \\(21.00\\) +%2\n").arg(c.description, amount))))
          << line.toStdString() << "\n" << paper.toStdString();
      EXPECT_TRUE(paper.contains(QRegularExpression("\nTOTAL +" + amount + "\n")))
          << line.toStdString() << "\n" << paper.toStdString();
      const QList<QSqlRecord> archive = SaleRecordRows::Archive();
      ASSERT_EQ(archive.size(), ++archived) << line.toStdString();
      EXPECT_EQ(Amounts::MoneyText(archive.last().value("Importe").toDouble()), amount) << line.toStdString();
      EXPECT_TRUE(auditTape().contains(MODULE1::PadBetween("TOTAL:", amount))) << line.toStdString();
      EXPECT_TRUE(printer()->DisplayLine(0).startsWith("$" + amount + " ")) << printer()->DisplayLine(0).toStdString();
    }
  }

  // Sells `quantity` of `code` and closes the sale paid with `tendered` typed (exact when
  // empty); the paper that sale printed.
  QString sellAndClose(const QString& quantity, const QString& code, const QString& tendered = {}) {
    const qsizetype printed = tape().size();
    keypad(quantity + "*");
    sell(code);
    tenderWith(0);
    closeWith(tendered);
    return tape().mid(printed);
  }
};

class HalfCentReceipt : public HalfCentSales, public ::testing::WithParamInterface<Route> {};

TEST_P(HalfCentReceipt, ThePaperTheTapeAndTheArchiveAgreeToTheCent) {
  loadOn(GetParam());
  sellEveryHalfCent();
}

// 2.5 x 3.01 paid with 10.00: the total, the payment and the change add up on the paper,
// as on the audit tape and the screen.
TEST_P(HalfCentReceipt, TheChangeOfAHalfCentTotalAddsUp) {
  loadOn(GetParam());
  const QString paper = sellAndClose("2.5", "3002", "1000");
  EXPECT_TRUE(paper.contains(QRegularExpression("\nTOTAL +7.53\n"))) << paper.toStdString();
  EXPECT_TRUE(paper.contains(QRegularExpression(" +10.00\n"))) << paper.toStdString();
  EXPECT_TRUE(paper.contains(QRegularExpression("\nSU VUELTO +2.47\n"))) << paper.toStdString();
  EXPECT_TRUE(auditTape().contains(MODULE1::PadBetween("CAMBIO:", "2.47"))) << auditTape().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Routes, HalfCentReceipt, ::testing::Values(Route::BuiltIn, Route::PrintServer),
                         [](const auto& info) { return info.param == Route::BuiltIn ? "BuiltIn" : "PrintServer"; });

// The printer's Z adds the day's documents as it printed them, and the day's totals add
// them as charged: the same figure, which the till's own daily report prints.
TEST_F(HalfCentSales, TheZOfADayOfHalfCentsIsTheDaysTotal) {
  loadOn(Route::PrintServer);
  sellEveryHalfCent();
  const qsizetype printed = tape().size();
  PFiscal::Close_Day_Z();
  const QString z = tape().mid(printed);
  const QString dayTotal = Amounts::MoneyText(diario().GranTotal);
  EXPECT_EQ(dayTotal, "6182.13");
  EXPECT_TRUE(z.contains(QRegularExpression("\nTOTAL VENTAS +" + dayTotal + "\n"))) << z.toStdString();
}

// The print server program, a process of its own with its own data folder, prints the
// station's half cent as the station's books keep it.
class HalfCentOnTheServerProgram : public SaleCloseTest {
 protected:
  QTemporaryDir serverData;
  EmulatorProgram program;
};

TEST_F(HalfCentOnTheServerProgram, PrintsTheLineAndTheTotalAsTheBooksKeepThem) {
  const QString address = "127.0.0.86";
  ASSERT_TRUE(serverData.isValid());
  ASSERT_TRUE(program.start(address, serverData.path())) << program.said.constData();
  PrintOnTheProgram(address, program.portBase());
  loadFiscal(1, halfCentArticles());
  keypad("0.5*");
  sell("3001");
  EXPECT_EQ(cell(1, 4), "6172.83");
  tenderWith(0);
  closeWith();
  ASSERT_TRUE(prompts().shown().isEmpty()) << prompts().texts().join('\n').toStdString();

  const QString paper = program.paper();
  EXPECT_TRUE(paper.contains(QRegularExpression("\nQUESO \\(21.00\\) +6172.83\n"))) << paper.toStdString();
  EXPECT_TRUE(paper.contains(QRegularExpression("\nTOTAL +6172.83\n"))) << paper.toStdString();
  const QList<QSqlRecord> archive = SaleRecordRows::Archive();
  ASSERT_EQ(archive.size(), 1);
  EXPECT_EQ(Amounts::MoneyText(archive[0].value("Importe").toDouble()), "6172.83");
}

}  // namespace
