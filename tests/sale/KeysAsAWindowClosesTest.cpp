// Keys typed right behind the key that closes a window, all at once, as the window system
// sends them: it sends them to the window that had the keyboard until the next one gets
// it, the closed window included. They go whole, in the order typed, to the window that has
// the keyboard once the work of the closing key has ended (the line it sells, the receipt
// it prints), never into the closed window, never joining the work being done.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>

#include "platform/Modal.h"
#include "support/ArticleFixture.h"
#include "support/Keyboard.h"
#include "support/RunModally.h"
#include "support/SaleClose.h"
#include "support/SaleRecordRows.h"

namespace {

constexpr int64_t kNoodles = 2100002;
constexpr int64_t kBread = 2100003;

class KeysAsAWindowCloses : public SaleCloseTest {
 protected:
  void SetUp() override {
    SaleCloseTest::SetUp();
    QList<PluRecord> records = articles();
    records << ArticleFixture::Article(kNoodles, QStringLiteral("FIDEOS"), 800.00f)
            << ArticleFixture::Article(kBread, QStringLiteral("PAN"), 35.00f);
    loadFiscal(1, records);
    main.show();
    ASSERT_TRUE(WaitForKeyboard(&main));
  }

  // Window `form`, once it has the keyboard, is sent `typed` first, then `behind`, with no
  // wait between them; it runs as the till runs it until it closes.
  void whenItOpens(const char* form, const QString& typed, const QString& behind) {
    Modal::SetHandler(form, [this, typed, behind](QWidget& window) {
      ++opened;
      QTimer::singleShot(0, &window, [&window, typed, behind] {
        if (!WaitForKeyboard(&window)) return;
        TypeKeys(typed);
        QueueKeysThroughTheWindowSystem(window.windowHandle(), behind);
      });
      if (RunModally(window, 5000)) ++leftUp;
    });
  }

  QStringList descriptionsOnTheReceipt() const {
    QStringList shown;
    for (int r = 1; r < main.Linea; ++r) shown << cell(r, 2).trimmed();
    return shown;
  }

  int opened = 0;
  int leftUp = 0;
};

// `250` F1, `GALLETAS`, and its Enter with a scan right behind it: the line is GALLETAS at
// 2.50, and the scan sells the noodles after it, with no sound.
TEST_F(KeysAsAWindowCloses, AScanBehindTheDescriptionsEnterSellsAfterTheLine) {
  whenItOpens("FrmF1imp", "GALLETAS", "\r2100002\r");
  TypeKeys("250");
  PressKey(Qt::Key_F1);
  ASSERT_EQ(opened, 1);
  ASSERT_TRUE(QTest::qWaitFor([this] { return main.Linea == 3; }))
      << descriptionsOnTheReceipt().join(", ").toStdString();
  EXPECT_EQ(descriptionsOnTheReceipt(), QStringList({"GALLETAS", "FIDEOS"}));
  EXPECT_EQ(cell(1, 4).trimmed(), "2.50");
  EXPECT_EQ(leftUp, 0);
  EXPECT_FALSE(sounds.join(",").contains("error.wav")) << sounds.join(", ").toStdString();
}

// The bread, and the payment's Enter with the next customer's scan right behind it: the
// bread is paid in cash, exact, and the whole scan sells the noodles on the next receipt.
TEST_F(KeysAsAWindowCloses, AScanBehindThePaymentsEnterIsTheNextSale) {
  whenItOpens("FrmCashT", "", "\r2100002\r");
  TypeKeys(QString::number(kBread));
  PressKey(Qt::Key_Return);
  ASSERT_EQ(descriptionsOnTheReceipt(), QStringList({"PAN"}));
  PressKey(Qt::Key_Return);
  ASSERT_EQ(opened, 1);
  ASSERT_TRUE(QTest::qWaitFor([this] { return main.Linea == 2 && SaleRecordRows::Archive().size() == 1; }))
      << descriptionsOnTheReceipt().join(", ").toStdString();
  EXPECT_EQ(SaleRecordRows::Archive()[0].value("Importe").toDouble(), 35.00);
  EXPECT_EQ(descriptionsOnTheReceipt(), QStringList({"FIDEOS"}));
  EXPECT_EQ(leftUp, 0);
  EXPECT_FALSE(sounds.join(",").contains("error.wav")) << sounds.join(", ").toStdString();
}

}  // namespace
