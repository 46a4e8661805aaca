// Receipts of several half-cent lines, changed by every key a cashier corrects a sale with:
// each line is its amount to the cent, the total the window shows is the sum of the lines
// it shows, and the paper, the audit tape and the archive say the same figures, the
// change as the screen gave it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QtTest/QTest>
#include <functional>

#include "controls/ReceiptView.h"
#include "core/Amounts.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "platform/Modal.h"
#include "sale/FrmCashT.h"
#include "support/ArticleFixture.h"
#include "support/Mouse.h"
#include "support/SaleClose.h"
#include "support/SaleRecordRows.h"

namespace {

constexpr int kQuantityColumn = 1;

QList<PluRecord> halfCentArticles() {
  return {ArticleFixture::Article(3101, QStringLiteral("JAMON"), 3.01f),
          ArticleFixture::Article(3102, QStringLiteral("TORTA"), 1001.01f),
          ArticleFixture::Article(3103, QStringLiteral("QUESO"), 12345.65f),
          ArticleFixture::Article(3104, QStringLiteral("ACEITE"), 10.00f),
          ArticleFixture::Article(3105, QStringLiteral("HELADERA"), 1250000.00f)};
}

class LinesAddUp : public SaleCloseTest {
 public:
  using SaleWindowTest::sell;
  void load() { loadFiscal(1, halfCentArticles()); }

  void sellQuantity(const QString& quantity, const QString& code) {
    keypad(quantity + "*");
    sell(code);
  }
  void departmentQuantity(const QString& quantity, const QString& cents) {
    keypad(quantity + "*");
    sellOnDepartment(cents);
  }
  void backspace() { press(Qt::Key_Backspace); }
  // Ctrl and the keypad's "+" take one unit off the selected line.
  void reduce() { press(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, QStringLiteral("+")); }
  // The negative indicator: the next line is taken off the sale.
  void negative() { press(Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-")); }
  // A double click on the line's Cant. cell, the quantity typed into the box and Enter.
  void editQuantity(int row, const QString& typed) {
    const QPoint at =
        main.Factura->visualRect(main.Factura->model()->index(row - 1, kQuantityColumn)).center();
    DoubleClick(main.Factura->viewport(), at);
    ASSERT_TRUE(main.GridEditing);
    QTest::keyClicks(main.TxtEdit, typed);
    QTest::keyClick(main.TxtEdit, Qt::Key_Return);
  }

  QStringList shownLines() const { return shownColumn(4); }
  QStringList shownQuantities() const { return shownColumn(kQuantityColumn); }
  QStringList shownColumn(int col) const {
    QStringList cells;
    for (int r = 1; r < main.Linea; ++r) cells << cell(r, col);
    return cells;
  }

  // The tender dialog taken as it proposes itself (cash, the previous balance it offers),
  // with what the window shows while it is open.
  void tenderAsProposed() {
    Modal::SetHandler("FrmCashT", [this](QWidget& form) {
      auto& tender = static_cast<FrmCashT&>(form);
      tender.show();
      shownAtTender = main.LblSbtl->text() + " " + main.LblTotal->text();
      tender.List1->setCurrentRow(0);
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QCoreApplication::sendEvent(tender.List1, &enter);
    });
  }

  QString shownAtTender;
};

// The item lines' amounts on a piece of paper, in order.
QStringList paperLines(const QString& paper) {
  QStringList amounts;
  static const QRegularExpression item(QStringLiteral("\\(21.00\\) +(-?[0-9]+\\.[0-9][0-9])\n"));
  for (auto match = item.globalMatch(paper); match.hasNext();) amounts << match.next().captured(1);
  return amounts;
}

struct Case {
  const char* name;
  std::function<void(LinesAddUp&)> keys;
  QStringList lines;    // the amounts the grid shows and the paper prints, in order
  const char* total;    // the big total, the paper's TOTAL, the tape's and the archive's
  const char* tendered; // typed on the keypad at the close, in cents; empty: paid exactly
  const char* change;   // the change shown, printed and taped
  QStringList quantities = {};  // when given, the quantities the grid shows and the paper prints
};

const Case kCases[] = {
    {"TwoHalfCentLines",
     [](LinesAddUp& t) {
       t.sellQuantity("0.5", "3101");
       t.sellQuantity("0.5", "3102");
     },
     {"1.51", "500.51"}, "502.02", "100000", "497.98"},
    {"AJoinedLine",
     [](LinesAddUp& t) {
       t.sellQuantity("0.5", "3101");
       t.sellQuantity("0.5", "3102");
       t.sellQuantity("0.5", "3101");
       t.sellQuantity("0.5", "3101");
     },
     {"4.52", "500.51"}, "505.03", "100000", "494.97"},
    {"ALineDeleted",
     [](LinesAddUp& t) {
       t.sellQuantity("0.5", "3102");
       t.sellQuantity("0.5", "3103");
       t.sellQuantity("0.5", "3101");
       t.backspace();
     },
     {"500.51", "6172.83"}, "6673.34", "", ""},
    {"TheLastOfTwoLinesDeleted",
     [](LinesAddUp& t) {
       t.sellQuantity("0.5", "3102");
       t.sellQuantity("0.5", "3101");
       t.backspace();
     },
     {"500.51"}, "500.51", "100000", "499.49"},
    {"QuantitiesEditedInTheGrid",
     [](LinesAddUp& t) {
       t.sell("3103");
       t.sell("3101");
       t.editQuantity(1, "0.5");
       t.editQuantity(2, "0.5");
     },
     {"6172.83", "1.51"}, "6174.34", "", ""},
    {"ALineReduced",
     [](LinesAddUp& t) {
       t.sellQuantity("0.5", "3101");
       t.sellQuantity("0.5", "3102");
       t.sellQuantity("2", "3104");
       t.reduce();
     },
     {"1.51", "500.51", "10.00"}, "512.02", "100000", "487.98"},
    {"ALineTakenOff",
     [](LinesAddUp& t) {
       t.sellQuantity("0.5", "3101");
       t.sellQuantity("0.5", "3102");
       t.sellQuantity("0.5", "3103");
       t.negative();
       t.sellQuantity("0.5", "3101");
     },
     {"1.51", "500.51", "6172.83", "-1.51"}, "6673.34", "", ""},
    {"Departments",
     [](LinesAddUp& t) {
       t.departmentQuantity("0.5", "301");
       t.departmentQuantity("0.5", "100101");
       t.departmentQuantity("2.5", "301");
     },
     {"1.51", "500.51", "7.53"}, "509.55", "100000", "490.45"},
    {"AFourthDecimalOfAQuantity",
     [](LinesAddUp& t) {
       t.sellQuantity(".0005", "3105");
       t.sellQuantity(".1235", "3103");
     },
     {"1250.00", "1530.86"}, "2780.86", "", "", {"0.001", "0.124"}},
    {"AFourthDecimalOfADepartmentQuantity",
     [](LinesAddUp& t) {
       t.departmentQuantity(".1235", "100101");
       t.departmentQuantity(".0005", "999999");
     },
     {"124.13", "10.00"}, "134.13", "100000", "865.87", {"0.124", "0.001"}},
};

class EveryPath : public LinesAddUp, public ::testing::WithParamInterface<Case> {};

TEST_P(EveryPath, TheLinesShownAndPrintedAddUpToTheTotalChargedPrintedAndBooked) {
  const Case& c = GetParam();
  load();
  c.keys(*this);
  ASSERT_TRUE(prompts().shown().isEmpty()) << prompts().texts().join('\n').toStdString();
  EXPECT_EQ(shownLines(), c.lines);
  EXPECT_EQ(main.LblTotal->text(), c.total);
  if (!c.quantities.isEmpty()) {
    EXPECT_EQ(shownQuantities(), c.quantities);
  }

  const qsizetype printed = tape().size();
  tenderAsProposed();
  closeWith(c.tendered);
  ASSERT_TRUE(prompts().shown().isEmpty()) << prompts().texts().join('\n').toStdString();
  ASSERT_EQ(main.Linea, 1) << "closed";
  const QString paper = tape().mid(printed);
  const QString total = QString::fromLatin1(c.total);
  EXPECT_EQ(paperLines(paper), c.lines) << paper.toStdString();
  for (const QString& quantity : c.quantities)
    EXPECT_TRUE(paper.contains("\n" + quantity + " x ")) << quantity.toStdString() << "\n" << paper.toStdString();
  EXPECT_TRUE(paper.contains(QRegularExpression("\nTOTAL +" + total + "\n"))) << paper.toStdString();
  EXPECT_TRUE(auditTape().contains(MODULE1::PadBetween("TOTAL:", total))) << auditTape().join('\n').toStdString();
  const QList<QSqlRecord> archive = SaleRecordRows::Archive();
  ASSERT_EQ(archive.size(), 1);
  EXPECT_EQ(Amounts::MoneyText(archive[0].value("Importe").toDouble()), total);

  const QString change = QString::fromLatin1(c.change);
  if (change.isEmpty()) {
    EXPECT_EQ(shownAtTender, "TOTAL " + total);
    EXPECT_FALSE(paper.contains("VUELTO")) << paper.toStdString();
    return;
  }
  EXPECT_EQ(shownAtTender, "VUELTO -" + change);
  EXPECT_TRUE(paper.contains(QRegularExpression("\nSU VUELTO +" + change + "\n"))) << paper.toStdString();
  EXPECT_TRUE(auditTape().contains(MODULE1::PadBetween("CAMBIO:", change))) << auditTape().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(HalfCents, EveryPath, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A quantity that comes to nothing at three decimals sells nothing.
TEST_F(LinesAddUp, AQuantityBelowHalfAThousandthIsRefusedAsZeroUnits) {
  load();
  prompts().expectMsgBox("ERROR: No se pueden facturar CERO unidades");
  sellQuantity(".0004", "3105");
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(main.BufferMult, "1");
}

// The previous receipt's total carried to the next one is the total it was charged.
TEST_F(LinesAddUp, TheCarriedTotalIsTheTotalCharged) {
  load();
  sellQuantity("2.5", "3101");
  tenderAsProposed();
  closeWith();
  ASSERT_EQ(main.Linea, 1);
  press(Qt::Key_Pause);
  sellQuantity("2.5", "3101");
  EXPECT_EQ(shownLines(), QStringList({"7.53", "7.53"}));
  EXPECT_EQ(main.LblTotal->text(), "15.06");
  const qsizetype printed = tape().size();
  closeWith("2000");
  ASSERT_TRUE(prompts().shown().isEmpty()) << prompts().texts().join('\n').toStdString();
  EXPECT_EQ(shownAtTender, "VUELTO -4.94");
  const QString paper = tape().mid(printed);
  EXPECT_TRUE(paper.contains("S a l d o   A c t u a l     $ 1 5 . 0 6\n")) << paper.toStdString();
}

}  // namespace
