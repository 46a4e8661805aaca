// The lock of a sale left alone: the article sale, the department sale and the
// second-price key show the lock window instead of acting, and its keys decide.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <functional>

#include "core/Module1State.h"
#include "core/Twips.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "sale/FrmBloq.h"
#include "support/SaleWindow.h"

namespace {

// Leaves a sale idle past its preset by moving the clock, attempts something more and checks what
// the lock window shows and what its keys decide. answerWith has to be installed before the
// attempt, because its handler runs while the lock is up and copies the labels into the fixture,
// where the test reads them afterwards. The outcome is read mostly from Linea: 2 with the one line
// sold, 3 once another is added, 1 after the receipt is voided.
void key(QWidget& form, Qt::Key key, const QString& text = {}) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(&form, &event);
}

class BillingLock : public SaleWindowTest {
 protected:
  // Mode 2 with a preset of 10 seconds, one line sold and the sale then left 11 seconds.
  void abandonSale() {
    set("TimeAbandonMode", "2");
    set("TimeAbandonPreset", "10");
    // The abandon settings are stored before the window loads, as in the mode 1 test.
    load();
    sell("5678");
    // One second past the preset, with no real waiting.
    Clock::Advance(11000);
  }
  // The lock window answers the attempt with `keys`; what it showed is kept.
  void answerWith(std::function<void(FrmBloq&)> keys) {
    // The handler outlives this call, so it holds its own copy of keys.
    Modal::SetHandler("FrmBloq", [this, keys](QWidget& form) {
      auto& lock = static_cast<FrmBloq&>(form);
      // Counting, rather than setting a flag, lets a test see that one attempt opens the lock just
      // once.
      ++showings;
      title = lock.Label1->text();
      hint = lock.Label4->text();
      price = lock.Label2[1]->text();
      description = lock.Label2[2]->text();
      height = lock.height();
      // Runs last, since the keys may close the lock and the labels must be read before that.
      keys(lock);
    });
  }
  int showings = 0;
  QString title, hint, price, description;
  int height = 0;
};

const QString kLocked = QString::fromUtf8("Facturación Bloqueada Temporalmente");

TEST_F(BillingLock, AnArticleSaleShowsTheArticleItWouldSell) {
  abandonSale();
  answerWith([](FrmBloq& lock) { key(lock, Qt::Key_Escape); });
  sell("1234");
  EXPECT_EQ(showings, 1);
  EXPECT_EQ(title, kLocked);
  EXPECT_EQ(hint, "[Presione ESC para desbloquear]");
  EXPECT_EQ(price, "12.30");
  EXPECT_EQ(description, QString::fromUtf8("RON AÑEJO"));
  // The lock is 2625 twips high when it shows an article; with an unknown code or a department it
  // stays at 1365.
  EXPECT_EQ(height, px(2625));
  EXPECT_EQ(main.Linea, 2) << "Esc sells nothing";
  // The attempt's typed code is dropped too, so the next entry starts empty.
  EXPECT_EQ(M1.EntryBuffer, "");
  EXPECT_EQ(main.LblSbtl->text(), "SUBTOTAL");
}

// One key, the text its event carries and the line counter it must lead to.
struct KeyCase {
  Qt::Key key;
  const char* text;
  int linesAfter;  // Linea once the lock has closed
};

class BillingLockKeys : public BillingLock, public testing::WithParamInterface<KeyCase> {};

TEST_P(BillingLockKeys, DecideTheLockedArticleSale) {
  abandonSale();
  answerWith([](FrmBloq& lock) { key(lock, GetParam().key, QString::fromLatin1(GetParam().text)); });
  sell("1234");
  EXPECT_EQ(main.Linea, GetParam().linesAfter);
  // Linea is one past the last sold row, so at 3 the new line is row 2; the other cases have no
  // such row to read.
  if (main.Linea == 3) {
    EXPECT_EQ(cell(2, 0), "1234");
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, BillingLockKeys,
                         testing::Values(KeyCase{Qt::Key_R, "r", 3},          // resumes: sold
                                         KeyCase{Qt::Key_Backspace, "", 1},  // voids the receipt
                                         KeyCase{Qt::Key_Escape, "", 2}));   // drops the attempt

TEST_F(BillingLock, AnUnknownCodeOnAnAbandonedSaleIsToldNotEnabledAndRKeepsTheWindow) {
  abandonSale();
  // R marks the lock as resumed but does not close it, as there is no article to sell, so Escape
  // has to follow.
  answerWith([this](FrmBloq& lock) {
    key(lock, Qt::Key_R, "r");
    EXPECT_TRUE(lock.Resumed);
    EXPECT_EQ(main.Linea, 2) << "nothing to sell";
    key(lock, Qt::Key_Escape);
  });
  sell("999");
  EXPECT_EQ(title, QString::fromUtf8("Este artículo no está habilitado"));
  EXPECT_EQ(height, px(1365));
  EXPECT_EQ(main.Linea, 2);
}

TEST_F(BillingLock, WithTheSpaceUnlockKeyTheHintNamesIt) {
  set("UnBlockKey", "2");
  abandonSale();
  answerWith([](FrmBloq& lock) {
    key(lock, Qt::Key_Escape);
    key(lock, Qt::Key_Space, " ");
  });
  sell("1234");
  EXPECT_EQ(hint, "[Presione SPACE para desbloquear]");
  // Neither of the two keys sells the article: the counter stays at the one line sold before.
  EXPECT_EQ(main.Linea, 2);
}

TEST_F(BillingLock, ADepartmentSaleResumesOnR) {
  abandonSale();
  answerWith([](FrmBloq& lock) { key(lock, Qt::Key_R, "r"); });
  // The keypad entry counts in hundredths: 150 becomes the price 1.50 checked below.
  keypad("150");
  press(Qt::Key_F3);
  EXPECT_EQ(title, kLocked);
  EXPECT_EQ(height, px(1365));
  ASSERT_EQ(main.Linea, 3);
  EXPECT_EQ(cell(2, 4), "1.50");
  EXPECT_EQ(cell(2, 6), "3");
  EXPECT_EQ(M1.EntryBuffer, "");
}

TEST_F(BillingLock, TheSecondPriceKeyTurnsOverOnlyOnR) {
  abandonSale();
  answerWith([](FrmBloq& lock) { key(lock, Qt::Key_Escape); });
  press(Qt::Key_Help, Qt::ControlModifier);
  EXPECT_EQ(showings, 1);
  EXPECT_FALSE(main.OptPrecio2->isChecked());
  // Another 11 seconds put the sale past the preset again, whether or not the first key press
  // restarted the count.
  Clock::Advance(11000);
  answerWith([](FrmBloq& lock) { key(lock, Qt::Key_R, "r"); });
  press(Qt::Key_Help, Qt::ControlModifier);
  EXPECT_TRUE(main.OptPrecio2->isChecked());
  EXPECT_EQ(main.Linea, 2);
}

TEST_F(BillingLock, NoLockBeforeThePresetNorInModeOne) {
  abandonSale();
  // 11 - 2 = 9 seconds, one short of the preset of 10.
  Clock::Advance(-2000);  // 9 seconds idle
  // Any showing of the lock fails the test from inside the handler.
  answerWith([](FrmBloq&) { ADD_FAILURE() << "locked too early"; });
  sell("1234");
  EXPECT_EQ(main.Linea, 3);
}

TEST_F(BillingLock, ModeOneNeverLocks) {
  set("TimeAbandonPreset", "10");
  load();
  sell("5678");
  // A whole hour against a preset of 10 seconds: with TimeAbandonMode not set to 2, idle time
  // alone does not lock.
  Clock::Advance(3600 * 1000);
  answerWith([](FrmBloq&) { ADD_FAILURE() << "locked in mode 1"; });
  sell("1234");
  EXPECT_EQ(main.Linea, 3);
}

}  // namespace
