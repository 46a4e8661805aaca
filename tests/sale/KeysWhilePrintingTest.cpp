// The next customer's keys typed while the close waits for a print server that answers late
// (scanned as a scanner types: digits and Enter, 5 ms a key, to what has the keyboard): they
// reach no part of the sale being printed, and once the close has ended they are the next
// sale, as with a printer that answers at once. A second Enter does not open the close again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTest>

#include "core/ReceiptText.h"
#include "support/ArticleFixture.h"
#include "support/Keyboard.h"
#include "support/SaleClose.h"
#include "support/SaleRecordRows.h"

namespace {

constexpr int64_t kMilk = 2100001;
constexpr int64_t kNoodles = 2100002;

// Digits and Enter as a scanner types them: 5 ms a key, to what has the keyboard.
void scanAtScannerSpeed(const QString& keys) {
  for (const QChar c : keys) {
    if (c == QLatin1Char('\n'))
      PressKey(Qt::Key_Return);
    else
      QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::qWait(5);
  }
}

struct TypedCase {
  const char* name;
  const char* typed;  // while the close waits for the print server
  QStringList nextSale;  // the descriptions on the receipt once the close has ended
  const char* caption;   // over the total then
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class KeysWhilePrinting : public SaleCloseTest, public ::testing::WithParamInterface<TypedCase> {
 protected:
  // A till whose printer is shared through a print server; the milk and the noodles are for sale.
  void loadOnAPrintServer() {
    QList<PluRecord> records = articles();
    records << ArticleFixture::Article(kMilk, QStringLiteral("LECHE"), 1234.50f)
            << ArticleFixture::Article(kNoodles, QStringLiteral("FIDEOS"), 800.00f);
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
};

TEST_P(KeysWhilePrinting, ReachNoPartOfTheSaleBeingPrintedAndAreTheNextSale) {
  loadOnAPrintServer();
  scanAtScannerSpeed(QString::number(kMilk) + QLatin1Char('\n'));
  ASSERT_EQ(descriptionsOnTheReceipt(), QStringList({"LECHE"}));
  tenderWith(0);
  bool typedWhileWaiting = false;
  server->beforeReply = [&] {
    main.activateWindow();  // as the window system does once the tender dialog has gone
    typedWhileWaiting = WaitForKeyboard(&main);
    scanAtScannerSpeed(QString::fromLatin1(GetParam().typed));
  };
  PressKey(Qt::Key_Return);  // exact, in cash
  ASSERT_TRUE(typedWhileWaiting);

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

}  // namespace
