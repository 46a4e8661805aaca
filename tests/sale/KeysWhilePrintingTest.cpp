// The next customer's keys typed while the close waits for a print server that answers late
// (scanned as a scanner types: digits and Enter, 5 ms a key, to what has the keyboard): they
// reach no part of the sale being printed, and once the close has ended they are the next
// sale, as with a printer that answers at once. A second Enter does not open the close again.
// A key among them that opens a window (F1's description, Enter's payment window) sends the
// keys after it into that window, and those after the window closes to the sale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>
#include <functional>
#include <variant>

#include "core/ReceiptText.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "support/RunModally.h"
#include "support/ArticleFixture.h"
#include "support/Keyboard.h"
#include "support/SaleClose.h"
#include "support/SaleRecordRows.h"
#include "support/TestEnvironment.h"

namespace {

constexpr int64_t kMilk = 2100001;
constexpr int64_t kNoodles = 2100002;
constexpr int64_t kBread = 2100003;

// Keys as a scanner, or a quick hand, types them: 5 ms a key, to what has the keyboard. Text
// is typed a character a key, a line's end as Enter; a key of its own (F1, an arrow) as such.
using Typing = std::variant<QString, Qt::Key, QKeyCombination>;

void typeAtScannerSpeed(std::initializer_list<Typing> keys) {
  const auto press = [](const auto& key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QTest::qWait(5);
  };
  for (const Typing& typed : keys) {
    if (const auto* key = std::get_if<Qt::Key>(&typed)) {
      press(*key);
      continue;
    }
    if (const auto* chord = std::get_if<QKeyCombination>(&typed)) {
      press(chord->key(), chord->keyboardModifiers());
      continue;
    }
    for (const QChar c : std::get<QString>(typed)) {
      if (c == QLatin1Char('\n'))
        press(Qt::Key_Return);
      else
        press(c.toLatin1());
    }
  }
}

struct TypedCase {
  const char* name;
  const char* typed;  // while the close waits for the print server
  QStringList nextSale;  // the descriptions on the receipt once the close has ended
  const char* caption;   // over the total then
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class PrintServerSale : public SaleCloseTest {
 protected:
  // A till whose printer is shared through a print server; the milk, the noodles and the
  // bread are for sale.
  void loadOnAPrintServer() {
    QList<PluRecord> records = articles();
    records << ArticleFixture::Article(kMilk, QStringLiteral("LECHE"), 1234.50f)
            << ArticleFixture::Article(kNoodles, QStringLiteral("FIDEOS"), 800.00f)
            << ArticleFixture::Article(kBread, QStringLiteral("PAN"), 35.00f);
    loadFiscal(1, records);
    recordPackets();
    main.show();
    ASSERT_TRUE(WaitForKeyboard(&main));
  }

  QStringList descriptionsOnTheReceipt() const {
    QStringList shown;
    for (int r = 1; r < main.Linea; ++r) shown << cell(r, 2).trimmed();
    return shown;
  }

  // The milk is sold and closed in cash; while the print server has not answered yet, the
  // cashier types `keys` as the next customer's. Whether the keys were typed to the sales
  // window with the keyboard. `then` is done after the keys, the printer still silent.
  bool typedWhileTheMilkPrints(std::initializer_list<Typing> keys, std::function<void()> then = {}) {
    loadOnAPrintServer();
    typeAtScannerSpeed({QString::number(kMilk) + "\n"});
    if (descriptionsOnTheReceipt() != QStringList({"LECHE"})) return false;
    tenderWith(0);
    bool typedWhileWaiting = false;
    server->beforeReply = [&] {
      // The windows the keys open run as the till runs them, their keys typed before they came up.
      Modal::SetHandler("FrmF1imp", [](QWidget& form) { RunModally(form); });
      Modal::SetHandler("FrmCashT", [this](QWidget& form) {
        ++paymentWindows;
        RunModally(form);
      });
      main.activateWindow();  // as the window system does once the tender dialog has gone
      typedWhileWaiting = WaitForKeyboard(&main);
      typeAtScannerSpeed(keys);
      if (then) then();
    };
    PressKey(Qt::Key_Return);  // exact, in cash
    return typedWhileWaiting;
  }

  int paymentWindows = 0;  // opened after the milk's
};

class KeysWhilePrinting : public PrintServerSale, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(KeysWhilePrinting, ReachNoPartOfTheSaleBeingPrintedAndAreTheNextSale) {
  ASSERT_TRUE(typedWhileTheMilkPrints({QString::fromLatin1(GetParam().typed)}));

  EXPECT_EQ(server->packets.count("E"), 1) << "one close of one receipt";
  const QString paper = tape();
  EXPECT_FALSE(paper.contains("FIDEOS")) << paper.toStdString();
  EXPECT_TRUE(paper.contains(QRegularExpression("TOTAL +1234\\.50"))) << paper.toStdString();
  EXPECT_TRUE(auditTape().contains(MODULE1::PadBetween("TOTAL:", "1234.50")));
  const QList<QSqlRecord> archived = SaleRecordRows::Archive();
  ASSERT_EQ(archived.size(), 1);
  EXPECT_EQ(archived[0].value("Importe").toDouble(), 1234.50);
  EXPECT_TRUE(QTest::qWaitFor([this] { return main.LblSbtl->text() == GetParam().caption; }))
      << main.LblSbtl->text().toStdString() << ": the keys kept did not come after the close";
  EXPECT_EQ(descriptionsOnTheReceipt(), GetParam().nextSale);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, KeysWhilePrinting,
    ::testing::Values(TypedCase{"TheNextCustomersScan", "2100002\n", {"FIDEOS"}, "SUBTOTAL"},
                      // on the empty receipt it shows the last change, as such an Enter does
                      TypedCase{"ASecondEnter", "\n", {}, "VUELTO"}),
    [](const auto& info) { return std::string(info.param.name); });

using KeysAfterAWindowOpens = PrintServerSale;

// `250` F1 `GALLETAS` Enter: the description window opened by F1 gets the description and
// its Enter; the scan after it is the sale's. No payment window opens by itself.
TEST_F(KeysAfterAWindowOpens, TheDescriptionTypedAfterF1GoesIntoItsWindow) {
  ASSERT_TRUE(typedWhileTheMilkPrints({"250", Qt::Key_F1, "GALLETAS\n", "2100002\n"}));
  ASSERT_TRUE(QTest::qWaitFor([this] { return main.Linea == 3; }))
      << descriptionsOnTheReceipt().join(", ").toStdString() << ": the keys kept did not all come";
  EXPECT_EQ(descriptionsOnTheReceipt(), QStringList({"GALLETAS", "FIDEOS"}));
  EXPECT_EQ(cell(1, 4).trimmed(), "2.50");
  EXPECT_EQ(paymentWindows, 0) << "no Enter was typed for the sale";
  EXPECT_EQ(main.LblSbtl->text(), "SUBTOTAL");

  tenderWith(0);
  PressKey(Qt::Key_Return);
  EXPECT_EQ(server->packets.count("E"), 2) << "the milk's receipt and this one";
  const QString paper = tape();
  EXPECT_TRUE(paper.contains(QRegularExpression("GALLETAS +[^\\n]*2\\.50"))) << paper.toStdString();
  EXPECT_TRUE(paper.contains(QRegularExpression("TOTAL +802\\.50"))) << paper.toStdString();
}

// The description window comes up again with the description sold before in its box, wholly
// chosen, so that what is typed replaces it: opened, closed with Escape and opened again by
// keys kept while the close waited, it takes the description typed after the last F1 once.
TEST_F(KeysAfterAWindowOpens, TheDescriptionWindowOpenedAgainTakesTheDescriptionOnce) {
  ASSERT_TRUE(typedWhileTheMilkPrints({"250", Qt::Key_F1, "GALLETAS\n", "250", Qt::Key_F1, Qt::Key_Escape, "300",
                                       Qt::Key_F1, "GALLETAS\n"}));
  ASSERT_TRUE(QTest::qWaitFor([this] { return main.Linea == 3; }))
      << descriptionsOnTheReceipt().join(", ").toStdString() << ": the keys kept did not all come";
  EXPECT_EQ(descriptionsOnTheReceipt(), QStringList({"GALLETAS", "GALLETAS"}));
}

// The next customer's bread, Enter, and in the payment window that opens the 50 $ note
// (two lines down) and Enter: the bread is paid with that note; the scan after it starts
// the sale after.
TEST_F(KeysAfterAWindowOpens, TheNoteChosenAfterEnterIsTenderedInThePaymentWindow) {
  ASSERT_TRUE(typedWhileTheMilkPrints({"2100003\n\n", Qt::Key_Down, Qt::Key_Down, "\n", "2100002\n"}));
  ASSERT_TRUE(QTest::qWaitFor([this] { return descriptionsOnTheReceipt() == QStringList({"FIDEOS"}); }))
      << descriptionsOnTheReceipt().join(", ").toStdString() << ": the keys kept did not all come";
  EXPECT_EQ(paymentWindows, 1);
  EXPECT_EQ(server->packets.count("E"), 2) << "the milk's receipt and the bread's";
  const QString paper = tape();
  EXPECT_TRUE(paper.contains(QRegularExpression("PAN +[^\\n]*35\\.00"))) << paper.toStdString();
  EXPECT_TRUE(auditTape().contains(MODULE1::PadBetween("Efectivo:", "50.00"))) << auditTape().join("\n").toStdString();
  const QList<QSqlRecord> archived = SaleRecordRows::Archive();
  ASSERT_EQ(archived.size(), 2);
  EXPECT_EQ(archived[1].value("Importe").toDouble(), 35.00);
  EXPECT_EQ(main.LblSbtl->text(), "SUBTOTAL");
}

// The next customer's scan, then a click on "Archivo": the scan sells once the close has
// ended, and the menu opens after it, as it would had the printer answered at once.
TEST_F(KeysAfterAWindowOpens, AClickTakesItsPlaceAfterTheKeysTypedBeforeIt) {
  QMenuBar* bar = main.menuBar();
  QAction* file = bar->actions().value(0);
  ASSERT_TRUE(file && file->text().contains("Archivo"));
  bool openedDuringThePrint = true;
  ASSERT_TRUE(typedWhileTheMilkPrints({"2100002\n"}, [&] {
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
    openedDuringThePrint = QApplication::activePopupWidget() != nullptr;
  }));
  EXPECT_FALSE(openedDuringThePrint) << "the click went before the scan typed before it";
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }))
      << "the click was lost";
  EXPECT_EQ(QApplication::activePopupWidget(), file->menu());
  EXPECT_EQ(descriptionsOnTheReceipt(), QStringList({"FIDEOS"}));
  PressKey(Qt::Key_Escape);
}

// Ctrl+E, Escape and the next customer's scan: the discount's message, brought up by the
// Ctrl+E given back after the print, takes the Escape, which closes it, and the scan sells,
// as without the print; no key is refused.
TEST_F(KeysAfterAWindowOpens, AMessageOpenedByAHeldKeyTakesTheKeysAfterIt) {
  Prompt::SetHandler(nullptr);  // the real boxes, as the cashier sees them
  const auto realBoxesEnd = qScopeGuard([] { Prompt::SetHandler(&TestEnvironment::prompts()); });
  ASSERT_TRUE(typedWhileTheMilkPrints({QKeyCombination(Qt::ControlModifier, Qt::Key_E), Qt::Key_Escape, "2100002\n"}));
  const qsizetype heard = sounds.size();
  ASSERT_TRUE(QTest::qWaitFor([this] { return main.Linea == 2; }))
      << descriptionsOnTheReceipt().join(", ").toStdString() << ": the keys kept did not all come";
  EXPECT_EQ(descriptionsOnTheReceipt(), QStringList({"FIDEOS"}));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the message stayed up";
  EXPECT_FALSE(sounds.mid(heard).join(",").contains("error.wav")) << sounds.join(", ").toStdString();
}

using KeysWithNoActiveWindow = PrintServerSale;

// The window system leaves the till with no window having the keyboard, as far as Qt knows,
// while it sends the keys to the sales window (a window closed as another came up): the scan
// kept during the print and the one typed after it are sold, none waits behind the other,
// none is refused.
TEST_F(KeysWithNoActiveWindow, TheTillStillTakesEveryKey) {
  const auto noActiveWindow = [] {
    QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(nullptr);
  };
  ASSERT_TRUE(typedWhileTheMilkPrints({"2100002\n"}, noActiveWindow));
  ASSERT_TRUE(QTest::qWaitFor([this] { return main.Linea == 2; }))
      << descriptionsOnTheReceipt().join(", ").toStdString() << ": the kept scan was not sold";
  noActiveWindow();
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  QueueKeysThroughTheWindowSystem(main.windowHandle(), "2100003\r");
  ASSERT_TRUE(QTest::qWaitFor([this] { return main.Linea == 3; }))
      << descriptionsOnTheReceipt().join(", ").toStdString() << ": the scan typed after was not sold";
  EXPECT_EQ(descriptionsOnTheReceipt(), QStringList({"FIDEOS", "PAN"}));
  EXPECT_FALSE(sounds.join(",").contains("error.wav")) << sounds.join(", ").toStdString();
}

}  // namespace
