// A restaurant table's order stays at its table: the idle time-out closes the table and
// keeps its account.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>

#include "controls/LedOption.h"
#include "core/Module1State.h"
#include "office/FrmClock.h"
#include "platform/Clock.h"
#include "sale/ReceiptGridFile.h"
#include "support/ArticleFixture.h"
#include "support/Keyboard.h"
#include "support/SaleClose.h"
#include "support/SaleRecordRows.h"
#include "support/TestEnvironment.h"

namespace {

class TableOrder : public SaleCloseTest {
 public:
  static QList<PluRecord> saleArticles() {
    return {ArticleFixture::Article(4001, QStringLiteral("LECHE"), 1234.50f),
            ArticleFixture::Article(4002, QStringLiteral("YERBA"), 3500.00f),
            ArticleFixture::Article(4003, QStringLiteral("AZUCAR"), 900.00f)};
  }
  // Table mode, a sale left alone dimmed after 2 seconds and parked and voided after 5.
  void openTill() {
    set("RestoMode", "Si");
    set("TimeAbandonMode", "2");
    set("TimeAbandonPreset", "2");
    set("TimeAbandonCancelDoc", "5");
    loadFiscal(1, saleArticles());
    main.show();
    ASSERT_TRUE(WaitForKeyboard(&main));
  }
  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_TRUE(WaitForKeyboard(&main));
    PressKey(k, modifiers);
  }
  void digits(const QString& typed) {
    for (const QChar c : typed) key(static_cast<Qt::Key>(Qt::Key_0 + c.digitValue()), Qt::KeypadModifier);
  }
  void scan(const QString& code) {
    digits(code);
    key(Qt::Key_Plus, Qt::KeypadModifier);
  }
  // "]" and the table's number.
  void openTable(int table) {
    prompts().expectInputBox("Indique el número de mesa que desea abrir:", QString::number(table));
    key(Qt::Key_BracketRight);
    ASSERT_EQ(main.LblTable[0]->text(), QString::number(table));
  }
  // Seconds pass, the clock window's service ticking at each.
  void idle(int seconds) {
    for (int s = 0; s < seconds; ++s) {
      Clock::Advance(1000);
      FrmClock::Instance().Timer2_Timer();
    }
  }
  QStringList descriptions() const {
    QStringList lines;
    for (int r = 1; r < main.Linea; ++r) lines << cell(r, 2).trimmed();
    return lines;
  }
  static bool exists(const QString& file) { return QFile::exists(TestEnvironment::localDataFile(file)); }
  static QStringList accountLines(const QString& file) {
    QStringList lines;
    for (const ReceiptGridFile::Row& row : ReceiptGridFile::Decode(ArticleFixture::FileBytes(file)).Rows)
      lines << row[2].trimmed();
    return lines;
  }
};

// Table 5's LECHE and YERBA are left until the time-out, then table 7's AZUCAR: each time-out
// closes its table, and table 5 opened again shows its order and 4,734.50. Nothing was parked
// in the time-out's slot, nor voided, nor archived. Table 5 came back empty, its lines left
// only in the archive as a void.
TEST_F(TableOrder, AnOrderLeftAloneWaitsAtItsTableThroughEveryTimeOut) {
  openTill();
  openTable(5);
  scan("4001");
  scan("4002");
  ASSERT_EQ(main.LblTotal->text(), "4734.50");
  idle(6);
  EXPECT_EQ(main.LblTable[0]->text(), "0") << "the time-out closed the table";
  EXPECT_EQ(main.Linea, 1);
  EXPECT_TRUE(main.VtOption1[4]->LedOn()) << "its order waits at it";
  EXPECT_EQ(accountLines("Cuenta_Mesa_001005.vdl"), (QStringList{"LECHE", "YERBA"}));

  openTable(7);
  scan("4003");
  idle(6);
  EXPECT_EQ(main.LblTable[0]->text(), "0");
  EXPECT_EQ(accountLines("Cuenta_Mesa_001007.vdl"), QStringList{"AZUCAR"});

  openTable(5);
  EXPECT_EQ(descriptions(), (QStringList{"LECHE", "YERBA"}));
  EXPECT_EQ(main.LblTotal->text(), "4734.50");
  EXPECT_FALSE(exists("TimeOut.dbp"));
  EXPECT_FALSE(exists("UndoVoid.dbp"));
  EXPECT_TRUE(main.PctThC->isHidden());
  EXPECT_TRUE(SaleRecordRows::Archive().isEmpty());
}

// The counter sale comes back when the time-out closes a table, and is left alone for its
// own time before it is parked.
TEST_F(TableOrder, TheCounterSaleBackFromATableStartsItsOwnIdleTime) {
  openTill();
  scan("4003");
  openTable(5);
  scan("4001");
  idle(6);
  ASSERT_EQ(main.LblTable[0]->text(), "0");
  EXPECT_EQ(descriptions(), QStringList{"AZUCAR"});
  EXPECT_TRUE(main.PctShadeImg1->isHidden()) << "the counter sale is not covered by the table's picture";
  idle(5);
  EXPECT_EQ(main.Linea, 2) << "5 seconds is the cancel time itself";
  idle(1);
  EXPECT_EQ(main.Linea, 1) << "then the time-out parks it";
  EXPECT_TRUE(exists("TimeOut.dbp"));
  EXPECT_EQ(accountLines("Cuenta_Mesa_001005.vdl"), QStringList{"LECHE"});
}

}  // namespace
