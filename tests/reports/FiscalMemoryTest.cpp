// The fiscal memory report: the printer's daily closes with their running grand total,
// the export, a printer that falls silent while it is read, a station without a fiscal
// printer, and the reports menu item that asks before reading.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include "controls/FlexGrid.h"
#include "core/Module1State.h"
#include "fiscal/PFiscal.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Shell.h"
#include "platform/WindowRegistry.h"
#include "reports/FiscalMemoryReport.h"
#include "reports/FrmFiscalMem.h"
#include "reports/WindowFit.h"
#include "support/SaleClose.h"
#include "windows/FrmBusy.h"

namespace {

const QString kHeaderLine = "Nro. Fecha    Ult.Tkt  Ult.'A'       Importe       I.V.A.     Imp.Int.      G.Total ";

class FiscalMemory : public SaleCloseTest {
 protected:
  // The recorder captures this fixture, so TearDown has to clear it before the fixture goes away.
  void SetUp() override {
    SaleCloseTest::SetUp();
    Shell::SetRecorder([this](const QString& path) {
      opened << path;
      return true;
    });
  }
  void TearDown() override {
    Shell::SetRecorder(nullptr);
    // The QPointer turns null if the window was destroyed earlier, and deleting null does nothing,
    // so tests that never open a window pass through here too.
    delete window.data();
    SaleCloseTest::TearDown();
  }

  // One daily close per amount, each after one receipt of that amount (none for 0).
  static void closeDays(const QList<double>& amounts) {
    int day = 1;
    for (double amount : amounts) {
      // The day advances for a zero amount as well: three amounts give closes on 1, 2 and 3
      // February 2026. A list longer than 28 would run past the end of the month.
      Clock::Fix(QDateTime(QDate(2026, 2, day++), QTime(22, 0)));
      if (amount > 0) {
        PFiscal::Open_FiscalReceipt("T");
        PFiscal::Print_Item("QUESO", 1, amount, 1.21, 1, 0);
        // Paying exactly the price of the single item leaves no balance when the receipt is
        // closed.
        PFiscal::Pay_Total("Efectivo", amount);
        PFiscal::Close_FiscalReceipt();
      }
      PFiscal::Close_Day_Z();
    }
  }

  void open() {
    window = new FrmFiscalMem;
    window->show();
    // Handles the events still pending after show, because the tests look at the grid as soon as
    // this returns.
    QCoreApplication::processEvents();
  }
  QStringList column(int col) const {
    QStringList texts;
    // Row 0 holds the headings, so a grid without closes gives an empty list.
    for (int r = 1; r < window->Grd->Rows(); ++r) texts << window->Grd->TextMatrix(r, col);
    return texts;
  }
  static QStringList exported() {
    QStringList lines = QString::fromLatin1(TestEnvironment::readDataFile("Consulta de Memoria Fiscal.txt")).split("\r\n");
    // A file that ends in CRLF leaves one empty piece after the split. Just that one is dropped,
    // so a further blank line would still show up in the counts.
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
  }

  QStringList opened;
  QPointer<FrmFiscalMem> window;
};

TEST_F(FiscalMemory, ListsEveryCloseWithItsRunningGrandTotalAndExportsThem) {
  loadFiscal();
  closeDays({100.00, 250.50, 0.00});
  open();
  EXPECT_EQ(window->Label1->text(), "Imp. Fiscal Hasar 614F en port 1");
  ASSERT_EQ(window->Grd->Rows(), 4);
  EXPECT_EQ(window->Grd->TextMatrix(0, 0), "Nro.Z");
  EXPECT_EQ(window->Grd->TextMatrix(0, 7), "G.Total");
  EXPECT_EQ(column(0), QStringList({"0001", "0002", "0003"}));
  // The total starts at zero: 0 + 100.00 = 100.00, then + 250.50 = 350.50, and the close without
  // sales repeats 350.50.
  EXPECT_EQ(column(7), QStringList({"100.00", "350.50", "350.50"}));
  EXPECT_FALSE(FrmBusy::Instance().isVisible());
  SaveScreenshot(window, "FrmFiscalMem");
  EXPECT_EQ(LookFaults(window), QStringList());

  window->Command1_Click();
  const QStringList lines = exported();
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], kHeaderLine);
  for (const QString& line : lines) EXPECT_EQ(line.size(), 84) << line.toStdString();
  EXPECT_EQ(lines[2].right(13), "      350.50 ");
  EXPECT_EQ(opened, QStringList({M1.DataPath + "Consulta de Memoria Fiscal.txt"}));
}

TEST_F(FiscalMemory, APrinterWithoutClosesGivesTheHeadingsAloneAndExportsTheHeaderLine) {
  loadFiscal();
  open();
  EXPECT_EQ(window->Grd->Rows(), 1);
  EXPECT_EQ(window->Grd->TextMatrix(0, 4), "Importe");
  window->Command1_Click();
  EXPECT_EQ(exported(), QStringList({kHeaderLine}));
}

TEST_F(FiscalMemory, APrinterThatFallsSilentStopsTheReadingAndKeepsTheClosesRead) {
  loadFiscal();
  closeDays({100.00, 250.50, 0.00});
  // The fault is set after closeDays so that the three closes are recorded undisturbed and the
  // silence falls in the window's reading.
  printer()->SetFault(FiscalEmulator::FaultPlan{FiscalEmulator::Fault::Silent, QChar('<'), 3});
  prompts().expectMsgBox("La Impresora Fiscal no responde", vbOK);
  open();
  // One message for the whole reading: it stops at the first silence and does not go on to ask for
  // further closes.
  EXPECT_EQ(prompts().shown().size(), 1);
  EXPECT_EQ(column(7), QStringList({"100.00", "350.50"}));
  EXPECT_FALSE(FrmBusy::Instance().isVisible());
}

TEST_F(FiscalMemory, WithoutAFiscalPrinterTheGridStaysEmpty) {
  load();
  open();
  EXPECT_EQ(window->Grd->Rows(), 1);
  // The single row left has blank headings, unlike a fiscal printer without closes, where the
  // headings are filled in.
  EXPECT_EQ(window->Grd->TextMatrix(0, 4), "");
  EXPECT_EQ(window->Label1->text(), "Impresora estándar en port 1");
}

TEST_F(FiscalMemory, TheMenuItemAsksBeforeReading) {
  loadFiscal();
  const QString question = "Confirma que desea consultar los registros históricos Z de la impresora Fiscal?.\n"
                           "(Esta operación demora varios minutos y no puede interrumpirse.)";
  int shown = 0;
  // The handler counts the showings; it refers to the local counter, which has to outlive both
  // clicks.
  Modal::SetHandler("FrmFiscalMem", [&shown](QWidget&) { ++shown; });
  prompts().expectMsgBox(question, vbNo);
  main.MnuReportes_Click(9);
  EXPECT_EQ(shown, 0);
  prompts().expectMsgBox(question, vbYes);
  main.MnuReportes_Click(9);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(WindowRegistry::Find("FrmFiscalMem"));
}

TEST(FiscalMemoryRow, AddsTheAmountToThePreviousTotalReadAsLeadingNumbers) {
  // This test has no fixture to load the settings, so it sets the format that Row's totals are
  // expected in.
  M1.MoneyFormat = "0.00";
  EXPECT_EQ(FiscalMemoryReport::Row("0004\t05-03-26\t120\t7\t10.5\t1.80\t0", "").last(), "10.50");
  // The amount is the fifth field, and its reading stops at the first character that is no number:
  // 10.50 + 2.25 = 12.75.
  EXPECT_EQ(FiscalMemoryReport::Row("0005\t06-03-26\t121\t7\t2.25abc\t0\t0", "10.50").last(), "12.75");
  // An empty reply still gives eight cells, with the previous total carried on unchanged.
  EXPECT_EQ(FiscalMemoryReport::Row("", "12.75"), QStringList({"", "", "", "", "", "", "", "12.75"}));
}

}  // namespace
