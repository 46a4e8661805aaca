// A receipt number is given to one sale only: the printer's number at a start and a number
// announced by another station are taken only when ahead of the till's own, so receipt-
// invoices "A" (numbered apart by the printer), cancelled attempts, restarts and a master
// restarted with an older number never make the document register repeat a number.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSet>

#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "fiscal/FiscalState.h"
#include "fiscal/FrmFConnect.h"
#include "fiscal/PFiscal.h"
#include "platform/Modal.h"
#include "support/ArticleFixture.h"
#include "support/NetPeer.h"
#include "support/SaleClose.h"

namespace {

class ReceiptNumbering : public SaleCloseTest {
 protected:
  // 5.00 on department 3, paid in cash, with a registered buyer: a receipt-invoice "A"
  // on the PR4F.
  void closeSale(bool invoiceA) {
    sellOnDepartment("500");
    if (invoiceA) {
      attachRegisteredBuyer(7);
    }
    tenderWith(0);
    closeWith();
    ASSERT_EQ(main.Linea, 1) << "closed";
  }

  // The station starts again, as a new run, on the disk and printer as they were left.
  void startAgain() { startAsNewRun(FiscalEmulator::kModelPR4F); }

  static QList<int> registerNumbers() {
    QList<int> numbers;
    for (const QSqlRecord& row : rows("Cinta Testigo.mdb", "SELECT Numero FROM ListaDocs ORDER BY rowid"))
      numbers << row.value(0).toInt();
    return numbers;
  }

  static void expectRisingNumbers(const QList<int>& numbers, qsizetype documents) {
    ASSERT_EQ(numbers.size(), documents);
    for (qsizetype i = 1; i < numbers.size(); ++i)
      EXPECT_GT(numbers[i], numbers[i - 1]) << "document " << i << " of " << ::testing::PrintToString(numbers);
  }
};

TEST_F(ReceiptNumbering, InvoicesACancelledAttemptAndTwoRestartsNeverRepeatANumber) {
  loadFiscal(2);
  closeSale(false);
  closeSale(true);
  closeSale(true);
  // An attempt cut short by the end of the run: the start cancels it, and the printer's
  // receipt count has spent a number on it.
  PFiscal::Open_FiscalReceipt(QStringLiteral("T"));
  PFiscal::Print_Item(QStringLiteral("SODA"), 1, 2, 1.21, 1, 0);
  startAgain();
  ASSERT_TRUE(tape().contains("COMPROBANTE CANCELADO")) << tape().toStdString();
  closeSale(false);
  closeSale(true);
  startAgain();
  closeSale(false);
  expectRisingNumbers(registerNumbers(), 6);
  EXPECT_EQ(M1.DiarioRec.NumeroComprobante, registerNumbers().last() + 1);
}

// The printer's number is still taken when it is ahead: a till whose day's file is older
// than the printer goes on after the printer's last receipt.
TEST_F(ReceiptNumbering, APrinterAheadOfTheTillGivesItsNumber) {
  loadFiscal(2);
  closeSale(false);
  for (int i = 0; i < 3; ++i) {
    PFiscal::Open_FiscalReceipt(QStringLiteral("T"));
    PFiscal::Cancel_FiscalReceipt();
  }
  startAgain();
  EXPECT_EQ(M1.DiarioRec.NumeroComprobante, 5);
  EXPECT_EQ(main.Lbl[1]->text(), "Tkt.# 00000005");
}

// A slave that shares the numbering, its master restarted with an older number: the
// master's word at the registration does not take the slave's count back, and the slave
// tells the master its own.
TEST_F(ReceiptNumbering, AMasterRestartedWithAnOlderNumberDoesNotTakeASlaveBack) {
  set("SincroNumTkt", "Si");
  loadFiscal(2);
  // The station turns slave of a master at this process's address.
  main.TcpNetListener->close();
  const QString address = NetPeer::StationAddress();
  FS.RemoteServer = address;
  M1.StationMode = 2;
  M1.StationName = QStringLiteral("Caja 2");
  auto master = std::make_unique<RawStation>();
  ASSERT_TRUE(master->ListenAsMaster(address));
  main.OpenNetwork();
  ASSERT_TRUE(master->WaitFor(QStringLiteral("Register")));
  closeSale(false);
  closeSale(false);
  const int32_t held = M1.DiarioRec.NumeroComprobante;

  master->Close();
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return main.ReconnectPending; }));
  master = std::make_unique<RawStation>();
  ASSERT_TRUE(master->ListenAsMaster(address));
  main.TmrReconnect_Timer();
  // Right after registering the slave tells the master the number it holds.
  ASSERT_TRUE(master->WaitFor(QStringLiteral("IncNumTk")));
  EXPECT_EQ(master->Words().first(), "Register");
  EXPECT_EQ(master->records[master->Words().indexOf("IncNumTk")].param, QString::number(held));
  master->Send(NetPeer::Record("IncNumTk", "Master", "1") + NetPeer::Record("EchoMsg", "Master", "Caja 2"));
  ASSERT_TRUE(master->WaitFor(QStringLiteral("EchoAnsw")));
  EXPECT_EQ(M1.DiarioRec.NumeroComprobante, held);

  closeSale(false);
  expectRisingNumbers(registerNumbers(), 3);
  EXPECT_EQ(registerNumbers().last(), held);
}

}  // namespace
