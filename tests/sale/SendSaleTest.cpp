// Sending the sale to another station: the sale goes to the master's folder, leaves this
// receipt without a trace, and the station named is told through the master.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTcpServer>

#include "core/Module1State.h"
#include "fiscal/FiscalState.h"
#include "support/ArticleFixture.h"
#include "support/NetPeer.h"
#include "support/SaleRecordRows.h"

#include "LoggedSaleFixture.h"

namespace {

class SendSale : public LoggedSaleTest {
 protected:
  void SetUp() override {
    LoggedSaleTest::SetUp();
    load();
    M1.MasterPath = "\\\\MASTERPC\\Vendal\\";
    TestEnvironment::localShareDir("MASTERPC");  // the master's folder, mounted
    becomeSlave();
  }

  // The loaded station stops listening and dials the raw master as "Caja 2", which then
  // announces the stations of the star.
  void becomeSlave() {
    const QString address = NetPeer::StationAddress();
    main.TcpNetListener->close();
    ASSERT_TRUE(master.ListenAsMaster(address));
    M1.StationMode = 2;
    M1.StationName = "Caja 2";
    FS.RemoteServer = address;
    main.ReconnectPending = true;
    main.TmrReconnect_Timer();
    ASSERT_TRUE(master.WaitFor("Register"));
    master.Send(NetPeer::Record("NewNetCl", "Master", "Master;Caja 2;Caja 3"));
    ASSERT_TRUE(NetPeer::PumpUntil([this] { return main.mnuSend.size() == 3; }));
    master.records.clear();
  }

  // Everything the station sent before this closing record has reached the master.
  QList<NetPeer::Received> sentToMaster() {
    main.CommandToNet("Flushed");
    EXPECT_TRUE(master.WaitFor("Flushed"));
    QList<NetPeer::Received> sent = master.records;
    sent.removeLast();
    return sent;
  }

  static QString sharedFile() { return TestEnvironment::localShareDir("MASTERPC") + "/ReceivedFromNet.dbp"; }
  static QByteArray sharedBytes() {
    QFile file(sharedFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  RawStation master;
};

TEST_F(SendSale, TheSaleGoesToTheMastersFolderAndTheStationIsTold) {
  ASSERT_EQ(main.mnuSend[2]->text(), "Caja 3");
  sell("5678");
  sell("1234");
  const QByteArray sale = serialisation();

  main.mnuSend_Click(2);
  EXPECT_EQ(sharedBytes(), sale);
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(main.Total, 0);
  EXPECT_EQ(main.LblIntro->text(), "Enviado.");
  EXPECT_TRUE(SaleRecordRows::Archive().isEmpty()) << "the sale left without an archive row";
  EXPECT_TRUE(activities().isEmpty()) << "nor a log line";
  EXPECT_TRUE(ArticleFixture::FileBytes("UndoVoid.dbp").isEmpty());

  const auto sent = sentToMaster();
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].bytes, NetPeer::Record("SendTkt", "Caja 2", "Caja 3"));
}

TEST_F(SendSale, ALaterSaleReplacesTheOneSentBefore) {
  sell("5678");
  main.mnuSend_Click(2);
  sell("1234");
  const QByteArray second = serialisation();
  main.mnuSend_Click(1);
  EXPECT_EQ(sharedBytes(), second);
  const auto sent = sentToMaster();
  ASSERT_EQ(sent.size(), 2);
  EXPECT_EQ(sent[1].param, "Master");
}

// A master's folder that cannot be reached keeps the sale here; no station is told of a
// sale that is not there.
TEST_F(SendSale, ASaleThatCannotBeWrittenStaysOnTheReceipt) {
  M1.MasterPath = "\\\\NOSUCHPC\\Vendal\\";
  sell("5678");
  const QByteArray sale = serialisation();
  prompts().expectMsgBox("en mnuSend_Click");

  main.mnuSend_Click(2);
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(serialisation(), sale);
  EXPECT_NE(main.LblIntro->text(), "Enviado.");
  EXPECT_TRUE(sentToMaster().isEmpty());
}

// A sale part of whose payment was taken stays here with what was paid, and no station is told.
TEST_F(SendSale, ASaleWhoseRestIsDueStaysOnTheReceipt) {
  sell("5678");
  sell("1234");
  const QByteArray sale = serialisation();
  keypad("1000");
  press(Qt::Key_Return);
  ASSERT_EQ(main.LblSbtl->text(), "RESTAN...");
  prompts().expectMsgBox("Cierre de ticket pendiente.  Faltan abonar 4.30 $.");

  main.mnuSend_Click(2);
  EXPECT_TRUE(prompts().allAnswered());
  EXPECT_EQ(serialisation(), sale);
  EXPECT_TRUE(main.PartialPayment);
  EXPECT_EQ(main.LblTotal->text(), "4.30");
  EXPECT_FALSE(QFile::exists(sharedFile()));
  EXPECT_TRUE(sentToMaster().isEmpty());
}

TEST_F(SendSale, TheNoneElementSendsNothing) {
  sell("5678");
  main.mnuSend_Click(0);
  EXPECT_EQ(main.Linea, 2);
  EXPECT_TRUE(sentToMaster().isEmpty());
}

}  // namespace
