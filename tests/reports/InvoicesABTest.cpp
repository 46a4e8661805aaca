// The receipt-invoices A and B list: the previous month at opening, the rows of the
// picked days in either order, and the fixed-width export.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QPointer>
#include <QPushButton>

#include "controls/FlexGrid.h"
#include "core/Database.h"
#include "fiscal/SaleRecords.h"
#include "platform/Clock.h"
#include "platform/Shell.h"
#include "reports/FrmCompAB.h"
#include "reports/InvoicesABReport.h"
#include "reports/WindowFit.h"
#include "support/TestEnvironment.h"

namespace {

class InvoicesAB : public VendalTest {
 protected:
  void SetUp() override {
    // Mid-March makes February 2026, with its 28 days, the previous month that the window opens
    // on.
    Clock::Fix(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    Shell::SetRecorder([this](const QString& path) {
      opened << path;
      return true;
    });
    Database store(SaleRecords::ComprobantesABPath(), SaleRecords::kComprobantesABSchema);
    const QString insert = "INSERT INTO Main (Fecha, PV, Nro, Cli, Nombre, CUIT, IVA, Neto, \"Iva RI\", \"Iva NI\", "
                           "Importe, Date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // The three rows probe the edges of February: one on the evening before it starts, one inside
    // it, and one late on its last day, which a range ending at that day's midnight would lose.
    store.Exec(insert, {"31/01/26", "0001", "00000041", 250, "FERRETERIA EL TORNILLO", "30712345678", "RI", "100.00",
                        "21.00", "0.00", "121.00", "2026-01-31T18:00:00"});
    // The name has 40 characters, ten more than its column in the export, so that the cut can be
    // checked.
    store.Exec(insert, {"02/02/26", "0001", "00000042", 251, "DISTRIBUIDORA DEL NORTE SOCIEDAD ANONIMA", "30711111112",
                        "RI", "1000.00", "210.00", "0.00", "1210.00", "2026-02-02T09:30:00"});
    store.Exec(insert, {"28/02/26", "0001", "00000043", 252, "KIOSCO LUCIA", "27222222223", "NI", "50.00", "10.50",
                        "5.25", "65.75", "2026-02-28T21:10:00"});
  }

  void TearDown() override {
    delete window.data();
    // The recorder from SetUp captures this fixture; the one put in its place captures nothing and
    // can stay after the test.
    Shell::SetRecorder([](const QString&) { return false; });
    Clock::Release();
    VendalTest::TearDown();
  }

  // Becomes null if the window is destroyed earlier, so the delete in TearDown cannot free it
  // twice.
  QPointer<FrmCompAB> window;
  QStringList opened;
};

TEST_F(InvoicesAB, OpensOnThePreviousMonthAndExportsFixedWidthLines) {
  window = new FrmCompAB;
  EXPECT_EQ(window->DTP[0]->date(), QDate(2026, 2, 1));
  EXPECT_EQ(window->DTP[1]->date(), QDate(2026, 2, 28));
  // The heading row and the two February receipts; 00000041 of 31 January is left out, so 00000042
  // comes first.
  ASSERT_EQ(window->Grd->Rows(), 3);
  EXPECT_EQ(window->Grd->TextMatrix(1, 2), "00000042");
  window->show();
  SaveScreenshot(window, "FrmCompAB");
  window->Command1[1]->click();
  const QByteArray bytes = TestEnvironment::readDataFile("Comprobantes A y B.txt");
  // Splitting at the line feed alone leaves the carriage return on each line, so the length check
  // covers the line ends as well.
  const QList<QByteArray> lines = bytes.split('\n');
  ASSERT_EQ(lines.size(), 4);  // three lines and nothing after the last line end
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[i].size(), 121) << i;  // 120 and the CR
  EXPECT_EQ(lines[0], "Fecha     PV   Nro      Cli  Nombre                         CUIT        IVA       Neto "
                      "    Iva RI     Iva NI    Importe \r");
  // The name starts after 10 + 5 + 9 + 5 = 29 characters. It is cut to 30, and the space between
  // columns makes 31.
  EXPECT_EQ(lines[1].mid(29, 31), "DISTRIBUIDORA DEL NORTE SOCIED ");
  EXPECT_EQ(opened, QStringList{InvoicesABReport::ExportPath()});
}

TEST_F(InvoicesAB, DatesPickedTheWrongWayRoundListTheSameRows) {
  window = new FrmCompAB;
  window->DTP[0]->setDate(QDate(2026, 2, 28));
  // The range taken in order runs from 1 January to 28 February and holds all three receipts, so
  // the grid has four rows with the headings.
  window->DTP[1]->setDate(QDate(2026, 1, 1));
  window->Command1[0]->click();
  EXPECT_EQ(window->Grd->Rows(), 4);
  EXPECT_EQ(window->DTP[0]->date(), QDate(2026, 2, 28));  // the pickers keep what was picked
}

TEST(InvoicesABExport, ALongerAmountWidensItsColumnOnEveryLine) {
  // Both large amounts have 11 characters, one more than their columns normally hold.
  QStringList row = {"02/02/26", "0001", "00000042", "251", "X", "30711111112", "RI", "12345678.00", "1.00", "0.00",
                     "12345679.00"};
  const QStringList lines = InvoicesABReport::ExportLines({row});
  ASSERT_EQ(lines.size(), 2);
  // Two columns grow by one, so 120 becomes 122. The heading line grows with them, which keeps the
  // columns aligned; there is no carriage return to count here.
  EXPECT_EQ(lines[0].size(), 122);
  EXPECT_EQ(lines[1].size(), 122);
  EXPECT_TRUE(lines[1].contains(" 12345678.00 ")) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].endsWith(" 12345679.00 ")) << lines[1].toStdString();
}

}  // namespace
