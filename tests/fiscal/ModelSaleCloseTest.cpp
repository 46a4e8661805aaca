// A sale closed and posted from the receipt alone, without the sales window: its items
// printed on the fiscal printer, and its figures posted to the day's totals in Diario.dbe.
#include <gtest/gtest.h>

#include <QStringList>
#include <map>

#include "core/DayTotalsFile.h"
#include "core/DiarioRecord.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/ReceiptModel.h"
#include "core/ReceiptPosting.h"
#include "core/ReceiptText.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "fiscal/ReceiptItems.h"
#include "platform/Clock.h"
#include "support/ArticleFixture.h"
#include "support/FiscalTestPrinter.h"

namespace {

using Packets = QList<QByteArray>;
using Vb::Currency;

// Joins with 0x1c, the same character 28 that SetUp puts in FS.FiscalFieldSep, so an expected
// packet can be compared byte for byte with a recorded one.
QByteArray packet(const QList<QByteArray>& fields) { return fields.join("\x1c"); }

class ModelSaleClose : public FiscalTest {
 protected:
  // The base fixture is set up first. Diario.dbe has to be open on its file number before
  // DayTotalsFile::Reload runs, and TearDown closes it before the base is torn down. The clock is
  // held at 10:20:30, which is why the sale is expected in HoraImporte[10].
  void SetUp() override {
    FiscalTest::SetUp();
    Clock::Fix(QDateTime(QDate(2024, 3, 4), QTime(10, 20, 30)));
    M1.VatFactor = 1.21;
    M1.MoneyFormat = QStringLiteral("0.00");
    FS.PrinterKind[0] = 1;
    FS.FiscalFieldSep = QChar(28);
    recordPackets();
    OpenFiles::Open(DayTotalsFile::kDiarioFile, M1.DataPath + QStringLiteral("Diario.dbe"), DiarioRecord::kLength);
    DayTotalsFile::Reload();
  }
  void TearDown() override {
    OpenFiles::Close(DayTotalsFile::kDiarioFile);
    FiscalTest::TearDown();
  }

  // Fills one row from column 0 and moves linea on, so linea stays one past the last filled row;
  // rows start at 1. After four calls it is 5, the end bound handed to the printing and posting
  // functions.
  void line(const QStringList& cells) {
    for (int col = 0; col < cells.size(); ++col) receipt.SetTextMatrix(linea, col, cells[col]);
    ++linea;
  }
  // Reads the record from the file, not from memory, so a posting shows up here only after
  // DayTotalsFile::Save.
  static DiarioRecord diario() { return DiarioRecord::FromBytes(ArticleFixture::FileBytes(QStringLiteral("Diario.dbe"))); }

  ReceiptModel receipt;
  int linea = 1;
};

TEST_F(ModelSaleClose, TheReceiptAlonePrintsItsItemsAndPostsItsFigures) {
  //    code    qty  description           unit     total    units dpto
  line({"5678", "2", "GASEOSA LIMA", "2.00", "4.00", "2", "4"});
  line({"", "1", "Varios", "", "3.50", "1", "5"});
  line({"", "1", QStringLiteral("REVISTA") + ReceiptPosting::kConsignmentMark, "", "1.50", "1", "6"});
  line({"", "1", ReceiptPosting::kAccountPayment, "", "10.00", "1", "0"});
  const DiarioRecord before = diario();

  const Currency total = ReceiptPosting::PostingTotal(receipt, linea);
  PFiscal::Open_FiscalReceipt(QStringLiteral("T"));
  QList<int> read;
  // The callback is told of all four rows, including the consignment and the account payment that
  // send no item packet. The 1.50 of the consignment comes back as commission.
  const ReceiptItems::Printed items = ReceiptItems::Print(receipt, linea, std::nullopt, [&](int row) { read << row; });
  // The 10 tendered goes to the printer as it is, while the day's cash rises only by the 7.50
  // sold.
  PFiscal::Pay_Total(QStringLiteral("Efectivo:"), 10);
  PFiscal::Close_FiscalReceipt();
  std::map<int, QByteArray> scaleEmployees;
  std::map<QString, QString> settings;
  ReceiptPosting::PostDepartments(receipt, linea, scaleEmployees);
  ReceiptPosting::PostDayTotals(total, 2, QStringLiteral("Efectivo"), settings);
  DayTotalsFile::Save();

  EXPECT_EQ(total.toDouble(), 7.50) << "the consignment and the account payment are no sale of the shop's";
  EXPECT_EQ(read, QList<int>({1, 2, 3, 4}));
  EXPECT_EQ(items.commission.toDouble(), 1.50);
  EXPECT_EQ(items.deposit.toDouble(), 0);
  // Only the line of two units gets a quantity line before it; the single unit goes straight to
  // its description and amount.
  EXPECT_EQ(items.tape, QStringList({"2.000 x 2", MODULE1::PadBetween("GASEOSA LIMA", "4.00"),
                                     MODULE1::PadBetween("VARIOS", "3.50")}));
  // Keeps the packets that open, itemize, pay and close the receipt, in the order sent, and leaves
  // out other traffic with the printer.
  Packets sent;
  for (const QByteArray& p : server->packets)
    if (p.startsWith('@') || p.startsWith('B') || p.startsWith('D') || p.startsWith('E')) sent << p;
  EXPECT_EQ(sent, Packets({packet({"@", "T", "T"}),
                           packet({"B", "GASEOSA LIMA", "2.000", "2.00", "21.00", "M", "0.0", "1", "T"}),
                           packet({"B", "VARIOS", "1.000", "3.50", "21.00", "M", "0.0", "1", "T"}),
                           packet({"D", "Efectivo:", "10.00", "T", "1"}), "E"}));
  EXPECT_TRUE(tape().contains("GASEOSA LIMA"));

  const DiarioRecord after = diario();
  // The raw figures count ten-thousandths: 4.00 + 3.50 = 7.50 is 75000, and department 4's 4.00 is
  // 40000. Differences are compared, so the figures already in the file don't matter.
  EXPECT_EQ(after.GranTotal.raw - before.GranTotal.raw, 75000);
  EXPECT_EQ(after.Efectivo.raw - before.Efectivo.raw, 75000);
  EXPECT_EQ(after.CajeroImporte[2].raw - before.CajeroImporte[2].raw, 75000);
  EXPECT_EQ(after.HoraImporte[10].raw - before.HoraImporte[10].raw, 75000);
  EXPECT_EQ(after.Comprobantes, before.Comprobantes + 1);
  EXPECT_EQ(after.DptoImporte[4].raw - before.DptoImporte[4].raw, 40000);
  EXPECT_EQ(after.DptoCant[4] - before.DptoCant[4], 2);
  EXPECT_EQ(after.DptoUnid[4] - before.DptoUnid[4], 2);
  EXPECT_EQ(after.DptoImporte[5].raw - before.DptoImporte[5].raw, 35000);
  EXPECT_EQ(after.DptoImporte[6].raw, before.DptoImporte[6].raw) << "a consignment is no department's sale";
  EXPECT_TRUE(settings.empty()) << "cash changes no setting";
}

}  // namespace
