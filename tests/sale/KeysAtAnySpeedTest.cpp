// Keys typed as a quick cashier types them, 8 to 40 ms a key, with the till waiting for
// nothing: a key that opens a window sends the keys after it into that window, those typed
// while the window is made and before it has the keyboard included, and those after it
// closes to the sale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSqlRecord>
#include <QTest>

#include "platform/Modal.h"
#include "support/RunModally.h"
#include "support/ArticleFixture.h"
#include "support/FastHands.h"
#include "support/Keyboard.h"
#include "support/SaleClose.h"
#include "support/SaleRecordRows.h"

namespace {

constexpr int64_t kNoodles = 2100002;
constexpr int64_t kBread = 2100003;

struct Speed {
  int interval;      // ms a key
  int whileItOpens;  // keys typed while a window is made, before it can have the keyboard
};

void PrintTo(const Speed& s, std::ostream* os) { *os << s.interval << "ms" << s.whileItOpens; }

class KeysAtAnySpeed : public SaleCloseTest, public ::testing::WithParamInterface<Speed> {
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

  // Types `keys` at the case's speed. Each window they open is made while the case's keys
  // go down, then runs as the till runs it: modal, until it closes itself; one still open
  // when the test's patience is out is closed as Esc closes it, and counted.
  void type(std::initializer_list<FastHands::Typing> keys) {
    hands = std::make_unique<FastHands>(keys, GetParam().interval);
    for (const char* form : {"FrmF1imp", "FrmCashT"})
      Modal::SetHandler(form, [this](QWidget& window) {
        hands->typeAtOnce(GetParam().whileItOpens);
        if (RunModally(window, 5000)) ++leftUp;
      });
    hands->start();
  }

  // Until every key has been typed and handled, and the window they leave has the keyboard.
  bool allHandled() {
    return QTest::qWaitFor([this] {
      return hands->done() && !QApplication::activeModalWidget() && QApplication::activeWindow() == &main &&
             main.LblSbtl->text() == QStringLiteral("SUBTOTAL");
    });
  }

  QStringList descriptionsOnTheReceipt() const {
    QStringList shown;
    for (int r = 1; r < main.Linea; ++r) shown << cell(r, 2).trimmed();
    return shown;
  }

  std::unique_ptr<FastHands> hands;
  int leftUp = 0;  // windows the keys did not close
};

// `250` F1 `GALLETAS` Enter: the description window gets the whole description and its
// Enter, the scan after it is the sale's.
TEST_P(KeysAtAnySpeed, TheDescriptionTypedAfterF1GoesIntoItsWindow) {
  type({"250", Qt::Key_F1, "GALLETAS\n", "2100002\n"});
  ASSERT_TRUE(allHandled()) << descriptionsOnTheReceipt().join(", ").toStdString();
  EXPECT_EQ(descriptionsOnTheReceipt(), QStringList({"GALLETAS", "FIDEOS"}));
  EXPECT_EQ(cell(1, 4).trimmed(), "2.50");
  EXPECT_EQ(leftUp, 0);
}

// Escape after F1 closes the description window, and no line is sold: the Escape never
// reaches the sale, and the window never waits for a key typed already.
TEST_P(KeysAtAnySpeed, EscapeAfterF1ClosesItsWindow) {
  type({"250", Qt::Key_F1, Qt::Key_Escape});
  ASSERT_TRUE(QTest::qWaitFor([this] {
    return hands->done() && !QApplication::activeModalWidget() && QApplication::activeWindow() == &main;
  }));
  EXPECT_EQ(leftUp, 0) << "the Escape did not reach the description window";
  EXPECT_EQ(main.Linea, 1) << descriptionsOnTheReceipt().join(", ").toStdString();
}

// The bread, Enter, and the payment's double Enter: the payment window opened by the first
// Enter takes the second, which pays the bread in cash, exact; the scan after it starts the
// next sale.
TEST_P(KeysAtAnySpeed, ThePaymentsDoubleEnterPaysTheSale) {
  type({"2100003\n\n\n", "2100002\n"});
  ASSERT_TRUE(allHandled()) << descriptionsOnTheReceipt().join(", ").toStdString();
  EXPECT_EQ(leftUp, 0) << "the payment window stayed up";
  const QList<QSqlRecord> archived = SaleRecordRows::Archive();
  ASSERT_EQ(archived.size(), 1);
  EXPECT_EQ(archived[0].value("Importe").toDouble(), 35.00);
  EXPECT_EQ(descriptionsOnTheReceipt(), QStringList({"FIDEOS"}));
}

INSTANTIATE_TEST_SUITE_P(Typed, KeysAtAnySpeed,
                         ::testing::Values(Speed{8, 0}, Speed{8, 1}, Speed{8, 3}, Speed{20, 1}, Speed{40, 2}),
                         [](const auto& info) {
                           return "Every" + std::to_string(info.param.interval) + "ms_" +
                                  std::to_string(info.param.whileItOpens) + "KeysWhileAWindowOpens";
                         });

}  // namespace
