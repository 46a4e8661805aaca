// A sale sent from another station: offered on an empty receipt, kept for the end of the
// sale in progress, opened, put off or dropped by the cashier.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>

#include "core/Module1State.h"
#include "mainwindow/FrmMain.h"
#include "network/NetDispatcher.h"
#include "platform/Prompt.h"
#include "support/NetPeer.h"
#include "support/SaleClose.h"

namespace {

const QString kOffer =
    "Se ha enviado un comprobante desde otro punto de venta. Presione SI para abrir el comprobante ahora, NO para "
    "realizar esta operación mas tarde o Cancelar para anular la operación.";

class ReceivedSale : public SaleCloseTest {
 protected:
  void SetUp() override {
    SaleCloseTest::SetUp();
    loadFiscal();
    M1.MasterPath = "\\\\MASTERPC\\Vendal\\";
    TestEnvironment::localShareDir("MASTERPC");
    writeSentSale();
  }

  // The sale as the sending station leaves it in the master's folder: written, then
  // reset off its own receipt.
  void writeSentSale() {
    sell("5678");
    sell("1234");
    sentRows = {row(1), row(2)};
    main.Factura_Save(M1.MasterPath + "ReceivedFromNet.dbp");
    main.Anular(-1);
  }

  void sendTo(const QString& station) { NetDispatcher::Dispatch(main, 0, {"SendTkt", "Caja 7", station}); }
  void sendHere() { sendTo(M1.StationName); }
  void voidKey() { press(Qt::Key_Backspace, Qt::ControlModifier); }
  // The offer a void leaves for later has been made, or the sale it waits for runs on.
  void settle() { QCoreApplication::processEvents(); }
  bool showsSentSale() const { return main.Linea == 3 && row(1) == sentRows[0] && row(2) == sentRows[1]; }
  qsizetype offers() { return prompts().texts().count(kOffer); }

  QList<QStringList> sentRows;
};

TEST_F(ReceivedSale, AnEmptyReceiptIsOfferedTheSaleAtOnceAndYesOpensIt) {
  prompts().expectMsgBox(kOffer, vbYes);
  sendHere();
  ASSERT_EQ(offers(), 1);
  EXPECT_EQ(prompts().shown().last().style, vbQuestion | vbYesNoCancel);
  EXPECT_TRUE(showsSentSale());
  EXPECT_FALSE(main.ReceivedDocPending);

  tenderWith(0);
  closeWith();
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(offers(), 1) << "an opened sale is not offered again";
}

TEST_F(ReceivedSale, CancelDropsTheSale) {
  prompts().expectMsgBox(kOffer, vbCancel);
  sendHere();
  EXPECT_EQ(main.Linea, 1);
  EXPECT_FALSE(main.ReceivedDocPending);
  sell("5678");
  voidKey();
  settle();
  EXPECT_EQ(offers(), 1);
}

// No puts the offer off to the end of the next sale, however it ends.
TEST_F(ReceivedSale, NoBringsTheQuestionBackWhenTheNextSaleIsVoided) {
  prompts().expectMsgBox(kOffer, vbNo);
  sendHere();
  EXPECT_EQ(main.Linea, 1);
  EXPECT_TRUE(main.ReceivedDocPending);

  sell("5678");
  prompts().expectMsgBox(kOffer, vbYes);
  voidKey();
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return offers() == 2; }));
  EXPECT_TRUE(showsSentSale());
  EXPECT_FALSE(main.ReceivedDocPending);
}

TEST_F(ReceivedSale, ASaleInProgressIsClosedBeforeTheQuestion) {
  sell("4444");
  sendHere();
  EXPECT_EQ(offers(), 0);
  EXPECT_TRUE(main.ReceivedDocPending);
  EXPECT_EQ(main.Linea, 2);

  prompts().expectMsgBox(kOffer, vbYes);
  tenderWith(0);
  closeWith();
  EXPECT_EQ(offers(), 1);
  EXPECT_TRUE(showsSentSale());
  EXPECT_EQ(main.LblItems->text(), "2");
}

TEST_F(ReceivedSale, ASaleForAnotherStationOrAPriceCheckerAsksNothing) {
  sendTo("Caja 9");
  EXPECT_FALSE(main.ReceivedDocPending);

  M1.PriceLookUpMode = "Si";
  sendHere();
  EXPECT_TRUE(main.ReceivedDocPending);
  sell("5678");
  voidKey();
  settle();
  EXPECT_EQ(offers(), 0);
  EXPECT_EQ(main.Linea, 1);
}

// The undo of a void voids the sale on screen and loads the one voided before at once: the
// sent sale is not slipped in between, it waits for the end of the sale brought back.
TEST_F(ReceivedSale, TheUndoOfAVoidIsNotMixedWithTheSentSale) {
  sell("4444");
  const QStringList voided = row(1);
  sendHere();
  prompts().expectMsgBox(kOffer, vbNo);
  voidKey();
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return offers() == 1; }));

  main.Undo_Anular();
  settle();
  EXPECT_EQ(offers(), 1);
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(row(1), voided);

  prompts().expectMsgBox(kOffer, vbCancel);
  voidKey();
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return offers() == 2; }));
  EXPECT_EQ(main.Linea, 1);
}

// The shop has one sent-sale file: a second sending while the question is up replaces it,
// and the one answer opens it once.
class SentAgainWhileAsked : public Prompt::Handler {
 public:
  explicit SentAgainWhileAsked(std::function<void()> arrive) : arrive_(std::move(arrive)) {}
  int msgBox(const QString& text, int style, const QString& title) override {
    ++asked;
    if (asked == 1) arrive_();
    return TestEnvironment::prompts().msgBox(text, style, title);
  }
  QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override {
    return TestEnvironment::prompts().inputBox(prompt, title, defaultText);
  }
  int asked = 0;

 private:
  std::function<void()> arrive_;
};

TEST_F(ReceivedSale, ASaleSentAgainWhileTheQuestionIsUpIsOpenedOnce) {
  SentAgainWhileAsked handler([this] { sendHere(); });
  Prompt::SetHandler(&handler);
  prompts().expectMsgBox(kOffer, vbYes);
  sendHere();
  Prompt::SetHandler(&prompts());
  EXPECT_EQ(handler.asked, 1);
  EXPECT_TRUE(showsSentSale());
  EXPECT_FALSE(main.ReceivedDocPending);
}

}  // namespace
