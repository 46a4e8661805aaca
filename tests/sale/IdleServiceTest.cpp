// The idle service of the clock window's one-second tick: the subtotal a second after
// each activity, then, with the abandon mode 2, the dimmed receipt and the parking and
// void of the sale left alone.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>

#include "core/Amounts.h"
#include "core/Module1State.h"
#include "platform/PathMapper.h"
#include "core/Settings.h"
#include "core/Twips.h"
#include "office/FrmClock.h"
#include "platform/Clock.h"
#include "platform/ModShutDown.h"
#include "platform/Modal.h"
#include "sale/BillingLock.h"
#include "support/ArticleFixture.h"
#include "support/SaleClose.h"
#include "support/SaleWindow.h"

namespace {

class IdleService : public SaleWindowTest {
 protected:
  void loadMode(const QString& mode) {
    set("TimeAbandonMode", mode);
    set("TimeAbandonPreset", "10");
    set("TimeAbandonCancelDoc", "30");
    load();
  }
  // Seconds pass, the clock window's service ticking at each.
  void idle(int seconds) {
    for (int s = 0; s < seconds; ++s) {
      Clock::Advance(1000);
      FrmClock::Instance().Timer2_Timer();
    }
  }
  // Sound 13 is Beep2.wav unless the shop chose another.
  bool shadeSounded() const { return sounds.filter("Beep2.wav").size() == 1; }
  QString timeOutFile() const { return PathMapper::ToLocal(M1.DataPath + "TimeOut.dbp"); }
};

TEST_F(IdleService, AnAbandonedSaleIsDimmedThenParkedAndVoided) {
  loadMode("2");
  sell("1234");
  sell("5678");
  const QByteArray sale = serialisationOfTheSale();  // its rows and its identity
  main.LblSbtl->setText("TOTAL:");  // what the subtotal replaces
  idle(1);
  EXPECT_EQ(main.LblSbtl->text(), "TOTAL:") << "not yet a second idle";
  idle(1);
  EXPECT_EQ(main.LblSbtl->text(), "SUBTOTAL");
  idle(8);
  EXPECT_TRUE(main.PctShadeImg1->isHidden()) << "10 seconds is the preset itself";
  idle(1);
  EXPECT_FALSE(main.PctShadeImg1->isHidden());
  EXPECT_TRUE(shadeSounded());
  idle(5);
  EXPECT_TRUE(shadeSounded()) << "the cover is drawn once";
  idle(14);
  EXPECT_EQ(main.Linea, 3) << "30 seconds is the cancel time itself";
  idle(1);
  EXPECT_EQ(main.Linea, 1);
  QFile parked(timeOutFile());
  ASSERT_TRUE(parked.open(QIODevice::ReadOnly));
  EXPECT_EQ(parked.readAll(), sale);
  EXPECT_EQ(MODULE1::GetSett("LastDocTotal", ""), "14.30");
  EXPECT_DOUBLE_EQ(main.LastDocTotal, 14.30);
  EXPECT_EQ(main.LblTimeOut->text(), "14.30");
  EXPECT_FALSE(main.PctThC->isHidden());
  EXPECT_EQ(main.PctThC->pos(), QPoint(px(3015), px(2160)));
  EXPECT_EQ(main.PctThC2->pos(), QPoint(px(3045), px(2190)));

  press(Qt::Key_Space, Qt::NoModifier, " ");
  EXPECT_EQ(main.Linea, 3) << "Space brings the parked sale back";
  EXPECT_EQ(cell(1, 0), "1234");
  EXPECT_EQ(cell(2, 0), "5678");
}

// A large sale parked keeps its total to the cent on its slot, in the setting and as the
// total the next receipt may carry.
TEST_F(IdleService, AParkedSaleKeepsItsTotalToTheCent) {
  const struct {
    const char* quantity;
    const char* total;
  } cases[] = {{"1001", "12358015.67"}, {"3", "500000.07"}};
  set("TimeAbandonMode", "2");
  set("TimeAbandonPreset", "10");
  set("TimeAbandonCancelDoc", "30");
  load({ArticleFixture::Article(4101, "GRANDE", 12345.67f), ArticleFixture::Article(4102, "MEDIANO", 166666.69f)});
  for (const auto& c : cases) {
    keypad(QString::fromLatin1(c.quantity) + "*");
    sell(c.quantity == QLatin1String("1001") ? "4101" : "4102");
    idle(31);
    ASSERT_EQ(main.Linea, 1) << c.total;
    EXPECT_EQ(main.LblTimeOut->text(), c.total);
    EXPECT_EQ(MODULE1::GetSett("LastDocTotal", ""), c.total);
    EXPECT_EQ(Amounts::MoneyText(main.LastDocTotal), c.total);
  }
}

// A sale part of whose payment was taken is not parked and voided by the idle time-out:
// what was paid stays on the receipt, and the rest is still shown as due.
TEST_F(IdleService, ASaleWithPartOfItsPaymentTakenStaysOnTheReceipt) {
  loadMode("2");
  sell("1234");
  sell("5678");
  keypad("1000");
  press(Qt::Key_Return);
  ASSERT_EQ(main.LblSbtl->text(), "RESTAN...");
  ASSERT_EQ(main.LblTotal->text(), "4.30");
  idle(31);
  EXPECT_EQ(main.Linea, 3);
  EXPECT_TRUE(main.PartialPayment);
  EXPECT_EQ(main.LblSbtl->text(), "RESTAN...");
  EXPECT_EQ(main.LblTotal->text(), "4.30");
  EXPECT_FALSE(QFile::exists(timeOutFile()));
}

TEST_F(IdleService, ModeOneShowsTheSubtotalButNeverDimsNorCancels) {
  loadMode("1");
  sell("5678");
  idle(120);
  EXPECT_EQ(main.LblSbtl->text(), "SUBTOTAL");
  EXPECT_TRUE(main.PctShadeImg1->isHidden());
  EXPECT_EQ(main.Linea, 2);
  EXPECT_FALSE(QFile::exists(timeOutFile()));
}

TEST_F(IdleService, NoCancelWhileADialogOfTheSaleIsOpen) {
  loadMode("2");
  sell("5678");
  {
    const BillingLock::Hold dialogOpen;
    idle(300);
  }
  EXPECT_FALSE(main.PctShadeImg1->isHidden());
  EXPECT_EQ(main.Linea, 2);
  M1.CashTendOpen = true;
  idle(1);
  EXPECT_EQ(main.Linea, 2);
  M1.CashTendOpen = false;
  idle(1);
  EXPECT_EQ(main.Linea, 1);
}

TEST_F(IdleService, AClickOnTheStatusBarDimsTheReceiptAtOnceAndASelectionMoveUncoversIt) {
  loadMode("1");
  sell("5678");
  main.Flood_Click();
  EXPECT_FALSE(main.PctShadeImg1->isHidden());
  EXPECT_TRUE(shadeSounded());
  main.Factura_Scroll();
  EXPECT_EQ(sounds.filter("Beep2.wav").size(), 2) << "scrolled while dimmed: drawn again";
  main.Factura_SelChange();  // the cashier moves the grid's selection
  EXPECT_TRUE(main.PctShadeImg1->isHidden());
  main.Factura_Scroll();
  EXPECT_EQ(sounds.filter("Beep2.wav").size(), 2) << "nothing to redraw";
}

class IdleDuringClose : public SaleCloseTest {};

TEST_F(IdleDuringClose, NoCancelWhileTheTotalConfirmationIsOpen) {
  set("TimeAbandonMode", "2");
  set("TimeAbandonPreset", "10");
  set("TimeAbandonCancelDoc", "30");
  set("MountConfirm", "1");
  loadFiscal();
  sell("1234");
  int linesDuringConfirmation = 0;
  Modal::SetHandler("FrmConf", [&](QWidget&) {
    for (int s = 0; s < 300; ++s) {
      Clock::Advance(1000);
      FrmClock::Instance().Timer2_Timer();
    }
    linesDuringConfirmation = main.Linea;
    M1.DialogResult = 2;  // the cashier turns the close down, which voids the receipt
  });
  closeWith();
  EXPECT_EQ(linesDuringConfirmation, 2) << "the receipt being closed stays";
  EXPECT_FALSE(QFile::exists(PathMapper::ToLocal(M1.DataPath + "TimeOut.dbp")));
}

}  // namespace

namespace {

class IdleChecks : public IdleService {
 protected:
  void TearDown() override {
    ModShutDown::SetRecorder(nullptr);
    IdleService::TearDown();
  }
};

TEST_F(IdleChecks, TheSystemClosesAtTheShutOffMinuteUnlessTheClockShows) {
  loadMode("1");
  int shutdowns = 0;
  ModShutDown::SetRecorder([&](uint32_t, const QStringList&) { ++shutdowns; });
  M1.AutoShutOffTime = "10:21";
  FrmClock::Instance().show();
  idle(40);
  EXPECT_FALSE(main.ShutDownOnExit) << "the clock window shows";
  Clock::Advance(-40 * 1000);
  FrmClock::Instance().hide();
  idle(29);
  EXPECT_FALSE(main.ShutDownOnExit) << "10:20:59";
  idle(1);
  EXPECT_TRUE(main.ShutDownOnExit);
  EXPECT_EQ(shutdowns, 1);
}

TEST_F(IdleChecks, ThePrinterMessageBlinksOrangeAndYellow) {
  loadMode("1");
  main.SSPrinterMsg->show();
  const auto colour = [&] { return main.SSPrinterMsg->palette().color(QPalette::WindowText); };
  idle(1);
  EXPECT_EQ(colour(), QColor(0xFF, 0x80, 0x00));
  idle(1);
  EXPECT_EQ(colour(), QColor(Qt::yellow));
  idle(1);
  EXPECT_EQ(colour(), QColor(0xFF, 0x80, 0x00));
}

}  // namespace
