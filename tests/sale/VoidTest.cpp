// Voiding the receipt in progress and bringing the voided receipt back.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>

#include "core/Module1State.h"
#include "sale/FrmScreen.h"
#include "sale/ReceiptGridFile.h"
#include "support/ArticleFixture.h"
#include "support/SaleRecordRows.h"
#include "support/SaleWindow.h"

#include "LoggedSaleFixture.h"

namespace {

// Each test sells, voids by key and calls Undo_Anular, comparing the sale in memory with
// UndoVoid.dbp, the archive and the activity log. UndoVoid.dbp holds one sale, so the latest void
// replaces the one before.
class Void : public LoggedSaleTest {
 protected:
  void load() {
    LoggedSaleTest::load();
    // The activity lines expected after a void end in (#1234), taken from this number.
    M1.DiarioRec.NumeroComprobante = 1234;
    undoItem = main.MnuFunc[11];
    // Disabled by hand, so finding it enabled later proves that the void did it.
    undoItem->setEnabled(false);
  }
  void voidKey() { press(Qt::Key_Backspace, Qt::ControlModifier); }
  // 5.00: an article of 2.00 and 3.00 on department 5.
  void sellFive() {
    sell("5678");
    // The keypad takes cents: 300 is 3.00, which with the 2.00 article makes a 5.00 receipt of two
    // rows and leaves Linea at 3.
    keypad("300");
    press(Qt::Key_F5);
  }
  // A missing file gives empty bytes, so comparing them with a real sale also fails when nothing
  // was written.
  static QByteArray undoFile() { return ArticleFixture::FileBytes("UndoVoid.dbp"); }

  QAction* undoItem = nullptr;
};

TEST_F(Void, AVoidedReceiptIsKeptArchivedLoggedAndCanBeBroughtBack) {
  load();
  sellFive();
  // Taken before the void, which clears the rows; the same bytes must turn up in the undo file and
  // in the archive's Data.
  const QByteArray sale = serialisation();
  const QStringList first = row(1);
  const QStringList second = row(2);

  voidKey();
  EXPECT_EQ(undoFile(), sale);
  const auto archive = SaleRecordRows::Archive();
  // Stops the test here if the archive is empty, since archive[0] is read next.
  ASSERT_EQ(archive.size(), 1);
  EXPECT_EQ(archive[0].value("Detalle").toString(), "Doc. Anulado");
  EXPECT_EQ(archive[0].value("Cli").toString(), "C.F.");
  EXPECT_EQ(archive[0].value("Importe").toDouble(), 5.0);
  EXPECT_EQ(archive[0].value("Fecha").toString(), "Lu 04/03 10:20");
  EXPECT_EQ(archive[0].value("Data").toByteArray(), sale);
  EXPECT_EQ(activities(), QStringList({logged("Comprobante por 5.00: Anulado. (#1234)")}));
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(main.Total, 0);
  EXPECT_EQ(main.LblIntro->text(), "AC");
  EXPECT_EQ(main.LblSbtl->text(), "TOTAL");
  EXPECT_EQ(main.LblItems->text(), "0");
  EXPECT_EQ(FrmScreen::Instance().LblDesc->text(), "");
  EXPECT_EQ(main.windowTitle(), M1.MainCaption);
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Break_Restore.tmp")));
  EXPECT_TRUE(undoItem->isEnabled());

  // The undo is a swap: it voids the sale on screen, here an empty one, while bringing back the
  // stored one.
  main.Undo_Anular();
  EXPECT_EQ(main.Linea, 3);
  EXPECT_EQ(row(1), first);
  EXPECT_EQ(row(2), second);
  EXPECT_DOUBLE_EQ(main.Total, 5);
  EXPECT_EQ(main.LblTotal->text(), "5.00");
  EXPECT_EQ(recoveryFile(), serialisationOfTheSale());
  // Only the start is compared, so the recovery file may hold more after the voided bytes.
  EXPECT_TRUE(recoveryFile().startsWith(sale)) << "the rows voided, under the receipt's identity";
  EXPECT_FALSE(undoItem->isEnabled());
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("UndoVoid.tmp")));
  EXPECT_EQ(activities().last(), logged("Deshacer Anular Comprobante."));
  EXPECT_EQ(ReceiptGridFile::Decode(undoFile()).Rows.size(), 0) << "the empty sale the undo voided";
  EXPECT_EQ(SaleRecordRows::Archive().size(), 1) << "an empty sale is not archived";

  // The file now holds the empty sale, so this undo clears the screen and stores the two rows,
  // which the third undo brings back.
  main.Undo_Anular();
  EXPECT_EQ(main.Linea, 1) << "a second undo swaps the sales again";
  main.Undo_Anular();
  EXPECT_EQ(row(2), second);
}

// The log keeps a few dozen characters: a void of today's largest amounts, at a station of
// a four-digit sales point, keeps its amount and its receipt number whole.
TEST_F(Void, TheLogKeepsTheAmountAndNumberOfAVoidWhole) {
  QList<PluRecord> records = articles();
  // A float holds whole numbers exactly up to 16777216, so this price reaches the log without
  // rounding.
  records << ArticleFixture::Article(3001, "CAMIONETA", 12345678.0f);
  LoggedSaleTest::load(records);
  M1.SalesPointNo = 1234;
  M1.DiarioRec.NumeroComprobante = 1234567890;
  sell("3001");
  voidKey();
  // This text is 54 characters long. With "Comprobante" and "Anulado." as in the other tests, it
  // would be 61 and go over the 56 checked below.
  const QString expected = "PV1234-?? Cbte. por 12345678.00: Anulado (#1234567890)";
  ASSERT_LE(expected.size(), 56);
  EXPECT_EQ(activities(), QStringList({expected}));
}

TEST_F(Void, ThePrintersDisplayShowsTheStationsGreeting) {
  set("SalesPoint", "3");
  loadWithDisplay();
  sell("1234");
  voidKey();
  EXPECT_EQ(printer()->DisplayLine(0), "");
  EXPECT_EQ(printer()->DisplayLine(1), "- CAJA 3 -   ");
  EXPECT_EQ(FrmScreen::Instance().LblPrec->text(), "AC");
}

TEST_F(Void, TheCustomerOfTheVoidedReceiptComesBackWithIt) {
  load();
  sell("1234");
  M1.CliCodigo = 15;
  M1.CliNombre = QString("Juan Perez");
  main.ImgDocOpen->show();
  voidKey();
  // The archive holds the customer's code as text; the first test, with no customer set, finds
  // "C.F." there.
  EXPECT_EQ(SaleRecordRows::Archive()[0].value("Cli").toString(), "15");
  EXPECT_EQ(M1.CliCodigo, 0);
  EXPECT_TRUE(main.ImgDocOpen->isHidden());
  main.Undo_Anular();
  // The void has zeroed the code, so 15 can only come back from the stored sale.
  EXPECT_EQ(M1.CliCodigo, 15);
  EXPECT_FALSE(main.ImgDocOpen->isHidden());
  EXPECT_EQ(main.windowTitle(), M1.MainCaption + " - Cli: (15) Juan Perez");
}

struct VoidCase {
  // Also the suffix of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  const char* departmentCents;  // sold on F3 ("" for nothing)
  bool negative;
  int archived;
  const char* activity;
};

// GoogleTest finds this by argument lookup and prints the case's name in messages instead of the
// struct's raw bytes.
void PrintTo(const VoidCase& c, std::ostream* os) { *os << c.name; }

class VoidAmounts : public Void, public ::testing::WithParamInterface<VoidCase> {};

// Every void is stored for the undo and logged, whatever its total; the archive alone depends on
// the amount. A total of -12.40 is logged but adds no archive row, and the undo still restores it.
TEST_P(VoidAmounts, OnlyAReceiptAboveZeroIsArchived) {
  const VoidCase& c = GetParam();
  load();
  // The minus comes before the amount, so 1240 is sold as -12.40.
  if (c.negative) press(Qt::Key_Minus, Qt::NoModifier, "-");
  if (*c.departmentCents) {
    keypad(c.departmentCents);
    press(Qt::Key_F3);
  }
  const QByteArray sale = serialisation();
  voidKey();
  EXPECT_EQ(undoFile(), sale);
  EXPECT_EQ(SaleRecordRows::Archive().size(), c.archived);
  EXPECT_EQ(activities(), QStringList({logged(c.activity)}));
  main.Undo_Anular();
  EXPECT_EQ(serialisation(), sale);
}

INSTANTIATE_TEST_SUITE_P(
    Totals, VoidAmounts,
    ::testing::Values(VoidCase{"Positive", "1240", false, 1, "Comprobante por 12.40: Anulado. (#1234)"},
                      VoidCase{"Negative", "1240", true, 0, "Comprobante por -12.40: Anulado. (#1234)"},
                      VoidCase{"Empty", "", false, 0, "Comprobante por 0.00: Anulado. (#1234)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Void, AVoidOfAnEmptyReceiptReplacesTheStoredSale) {
  load();
  sellFive();
  voidKey();
  // This second void stores the empty receipt over the 5.00 sale, so the undo has no rows to bring
  // back and Linea stays at 1.
  voidKey();
  EXPECT_EQ(ReceiptGridFile::Decode(undoFile()).Rows.size(), 0);
  main.Undo_Anular();
  EXPECT_EQ(main.Linea, 1);
}

TEST_F(Void, WithNoVoidedSaleStoredTheUndoLeavesTheSaleAlone) {
  load();
  sellFive();
  // With no file to restore, the undo must stop before voiding the current sale, or the two rows
  // would be lost from the screen.
  main.Undo_Anular();
  EXPECT_EQ(main.Linea, 3);
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("UndoVoid.dbp")));
  EXPECT_TRUE(activities().isEmpty());
}

TEST_F(Void, TheVoidKeyLeavesAnOpenTableAlone) {
  load();
  main.TableMode = true;
  main.SetCaption(main.LblTable[0], "5");
  sell("5678");
  voidKey();
  EXPECT_EQ(main.Linea, 2);
  // TableMode stays on throughout; changing the table label from 5 to 0 is what lets the key void
  // again.
  main.SetCaption(main.LblTable[0], "0");
  voidKey();
  EXPECT_EQ(main.Linea, 1);
}

TEST_F(Void, TheResetRecordsNothingAndForgetsTheDeletedLine) {
  load();
  sell("5678");
  sell("1234");
  // Plain Backspace deletes a line and logs the one activity expected at the end; Alt+Backspace
  // would normally bring that line back.
  press(Qt::Key_Backspace);
  main.OptPrecio2->setChecked(true);
  press(Qt::Key_Minus, Qt::NoModifier, "-");
  QAction* saveItem = main.MnuFile[3];
  QAction* receiptSaveItem = main.mnuFact[4];
  // Both items must start enabled, or finding them disabled after the reset would prove nothing.
  ASSERT_TRUE(saveItem->isEnabled()) << "lines to save";
  ASSERT_TRUE(receiptSaveItem->isEnabled());
  // Unlike the void key, -1 empties the sale without writing UndoVoid.dbp, enabling the undo item
  // or logging.
  main.Anular(-1);
  EXPECT_FALSE(saveItem->isEnabled()) << "nothing left to save";
  EXPECT_FALSE(receiptSaveItem->isEnabled());
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(main.LblIntro->text(), "AC");
  EXPECT_FALSE(main.OptPrecio2->isChecked());
  EXPECT_TRUE(main.Lbl[3]->isHidden());
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("UndoVoid.dbp")));
  EXPECT_FALSE(undoItem->isEnabled());
  EXPECT_EQ(activities().size(), 1) << "the delete alone";
  press(Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(main.Linea, 1) << "nothing left to undo";
}

}  // namespace
