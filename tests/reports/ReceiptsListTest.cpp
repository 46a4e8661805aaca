// The list of receipts issued: the register in date order, newest selected, and the sum
// a right click tells of the selection, counted by document numbers.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPointer>
#include <QTest>

#include "controls/TextGrid.h"
#include "core/Amounts.h"
#include "core/Database.h"
#include "fiscal/SaleRecords.h"
#include "reports/DocumentRange.h"
#include "reports/FrmHor.h"
#include "support/Keyboard.h"
#include "support/TestEnvironment.h"
#include "reports/WindowFit.h"

namespace {

// A selection as document numbers and amounts in text, with the parts of the message expected for
// it.
struct RangeCase {
  const char* name;
  // In the order of the selection, which may run downwards: the ends named are the first and last
  // rows, not the lowest and highest numbers.
  QList<DocumentRange::Row> rows;
  const char* ends;
  const char* count;
  double sum;
};

class SelectionSummary : public VendalTest, public ::testing::WithParamInterface<RangeCase> {};

// The message is compared whole, its line breaks included.
TEST_P(SelectionSummary, NamesTheEndsCountsByNumberAndSums) {
  const RangeCase& c = GetParam();
  EXPECT_EQ(DocumentRange::Summary(c.rows),
            QString("Período comprendido entre los comprobantes ") + c.ends + ".\n" + c.count +
                " comprobantes seleccionados.\nSuma total: $ " + Amounts::ChargedText(Vb::Currency::fromDouble(c.sum)));
}

// The count comes from the end numbers, not the rows: 100 to 110 gives 11 though four rows are
// selected, and 120 to 100 gives 21. The document numbered 0 adds nothing to the sum: 1.25 + 2.5 =
// 3.75, without its 50.
INSTANTIATE_TEST_SUITE_P(
    Ranges, SelectionSummary,
    ::testing::Values(RangeCase{"single", {{"57", "12.5"}}, "57 al 57", "1", 12.5},
                      RangeCase{"gaps", {{"100", "1"}, {"104", "2"}, {"107", "3"}, {"110", "4"}}, "100 al 110", "11", 10},
                      RangeCase{"zero", {{"120", "1.25"}, {"0", "50"}, {"100", "2.5"}}, "120 al 100", "21", 3.75}),
    [](const auto& info) { return std::string(info.param.name); });

class ReceiptsList : public VendalTest {
 protected:
  void SetUp() override {
    Database tape(SaleRecords::CintaTestigoPath(), SaleRecords::kCintaTestigoSchema);
    // Documents 100 to 120 of 1.50 each, and a document numbered 0 between 110 and 111.
    int minute = 0;
    // Each document gets the next minute, padded to two digits so the text sorts as time does.
    // Number 0 falls at 10:11, between 110 at 10:10 and 111 at 10:12.
    auto add = [&](int number, double amount) {
      tape.Exec("INSERT INTO ListaDocs (Fecha, Numero, Importe, Cajero, Cliente, Condicion) VALUES (?, ?, ?, ?, ?, ?)",
                {QString("2026-03-05T10:%1:00").arg(minute++, 2, 10, QChar('0')), number, amount, "01", "0", "CF"});
    };
    for (int number = 100; number <= 120; ++number) {
      add(number, 1.5);
      if (number == 110) add(0, 50);
    }
  }

  // The window has no parent to delete it, so it is deleted here, before the base class takes down
  // the environment.
  void TearDown() override {
    delete list.data();
    VendalTest::TearDown();
  }

  QPointer<FrmHor> list;
};

TEST_F(ReceiptsList, OpensOnTheNewestAndSumsASelectionMadeUpwards) {
  list = new FrmHor;
  list->show();
  list->Form_Activate();
  // The heading and 22 documents: 100 to 120 are 21, and the one numbered 0.
  ASSERT_EQ(list->Grd->Rows(), 23);
  EXPECT_EQ(list->Grd->TextMatrix(22, 1), "120");
  EXPECT_EQ(list->Grd->TextMatrix(0, 1), "Número");
  for (const auto& [column, shown] : {std::pair{0, "05/03/26 10:00"}, {1, "100"}, {2, "1.50"}, {3, "01"}, {5, "CF"}})
    EXPECT_EQ(list->Grd->TextMatrix(1, column), shown) << column;
  EXPECT_EQ(list->Grd->TextMatrix(1, 0), Vb::Format(QDateTime(QDate(2026, 3, 5), QTime(10, 0)), "dd/mm/yy hh:nn"));
  // Counted from 0 without the heading, so 21 is TextMatrix row 22.
  EXPECT_EQ(list->Grd->currentRow(), 21);  // the newest document is selected
  SaveScreenshot(list, "FrmHor");
  EXPECT_EQ(LookFaults(list), QStringList());
  // From row 21, 21 steps with Shift held extend the selection up to row 0, across document 0 as
  // well.
  for (int k = 0; k < 21; ++k) {
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::ShiftModifier);
    QCoreApplication::sendEvent(list->Grd, &up);
  }
  ASSERT_EQ(list->Grd->TextMatrix(list->Grd->currentRow() + 1, 1), "100");
  prompts().expectMsgBox("Período comprendido entre los comprobantes 120 al 100.");
  QTest::mouseClick(list->Grd->viewport(), Qt::RightButton, {}, QPoint(5, 5));
  ASSERT_EQ(prompts().shown().size(), 1);
  // 21 documents of 1.50 make 31.50; document 0 is among the 22 selected rows, but its 50 stays
  // out of the sum.
  EXPECT_EQ(prompts().shown()[0].text, "Período comprendido entre los comprobantes 120 al 100.\n21 comprobantes "
                                       "seleccionados.\nSuma total: $ " +
                                           Amounts::ChargedText(Vb::Currency::fromDouble(31.5)));
  EXPECT_EQ(prompts().shown()[0].title, "Información");
  EXPECT_EQ(list->Grd->SelectedRows().size(), 22);  // the click left the selection as it was
}

TEST_F(ReceiptsList, TheMenuKeyTellsTheSumAsTheRightClickDoes) {
  list = new FrmHor;
  list->show();
  list->Form_Activate();
  // PressKey sends to whatever has the keyboard, so the window must have it first; the test above
  // sends its keys straight to the grid.
  ASSERT_TRUE(WaitForKeyboard(list));
  ASSERT_EQ(QApplication::focusWidget(), list->Grd);
  for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
    // Nothing has extended the selection, so the newest document is both ends of the range.
    prompts().expectMsgBox("Período comprendido entre los comprobantes 120 al 120.");
    PressKey(key, modifiers);
    EXPECT_EQ(prompts().shown().size(), 1u) << key;
    // Resets the count of messages, so the second key must bring up one of its own.
    prompts().clear();
  }
}

}  // namespace
