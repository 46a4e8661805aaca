// The consignment and deposit lists: selection sums, deletions, and the rewrite on close.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "core/Module1State.h"
#include "platform/WindowRegistry.h"
#include "reports/CommissionList.h"
#include "reports/FrmVtasComision.h"
#include "reports/FrmX2.h"
#include "support/SaleClose.h"
#include "WindowFit.h"

namespace {

// Drives the list window through its button handler and its close, then compares the rows, the
// message boxes and the bytes left on disk. A test writes the data file first and then calls
// open(), so the window finds the lines when it is built. Deletions change the rows alone; the
// file is rewritten when the window closes and the question is answered Yes. The static flag in
// FrmX2 picks which of the two files is used, so it has to be set before open().
const QByteArray kThreeLines =
    "Lu 01-Jan-2024         12.50\r\nMa 02-Jan-2024          7.25\r\nMi 03-Jan-2024        100.00\r\n";
// The question that closing asks after a deletion; the tests queue it with the answer to give
// before they close the window.
const QString kKeep = "Se han eliminado uno o más datos. Desea guardar los cambios realizados?";

class ConsignmentList : public SaleCloseTest {
 protected:
  void SetUp() override {
    SaleCloseTest::SetUp();
    load();
    // True selects the consignment file, false the deposits. The flag is static and outlives a
    // test, so it is set again here for each one.
    FrmX2::paramFrmVtasComision = true;
  }

  void TearDown() override {
    // The QPointer becomes null once the window is destroyed, so this delete does nothing for a
    // window that is already gone.
    delete list.data();
    SaleCloseTest::TearDown();
  }

  FrmVtasComision& open() {
    list = new FrmVtasComision(&main);
    return *list;
  }

  // Selects the items by row, nothing else.
  void select(std::initializer_list<int> rows) {
    list->List1->clearSelection();
    for (int row : rows) list->List1->item(row)->setSelected(true);
  }

  QStringList items() const {
    QStringList texts;
    for (int i = 0; i < list->List1->count(); ++i) texts << list->List1->item(i)->text();
    return texts;
  }

  static QByteArray file() { return TestEnvironment::readDataFile("Vtas. en Comisión.dbe"); }

  QPointer<FrmVtasComision> list;
};

TEST_F(ConsignmentList, ShowsTheListWithItsLastLineCurrent) {
  TestEnvironment::writeDataFile("Vtas. en Comisión.dbe", kThreeLines);
  FrmVtasComision& window = open();
  EXPECT_EQ(window.windowTitle(), "Ventas en Comisión");
  EXPECT_EQ(items(), QStringList({"Lu 01-Jan-2024         12.50", "Ma 02-Jan-2024          7.25",
                                  "Mi 03-Jan-2024        100.00"}));
  EXPECT_EQ(window.List1->currentRow(), 2);
}

TEST_F(ConsignmentList, TheDepositListHasItsOwnFileAndCaption) {
  FrmX2::paramFrmVtasComision = false;
  TestEnvironment::writeDataFile("Señas por Envases.dbe", "Lu 01-Jan-2024          3.00\r\n");
  FrmVtasComision& window = open();
  EXPECT_EQ(window.windowTitle(), "Señas por Envases");
  EXPECT_EQ(window.List1->count(), 1);
}

// Closing an unchanged empty list must not create the file either.
TEST_F(ConsignmentList, AMissingFileShowsAnEmptyList) {
  FrmVtasComision& window = open();
  EXPECT_EQ(window.List1->count(), 0);
  window.close();
  EXPECT_TRUE(prompts().shown().isEmpty());
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Vtas. en Comisión.dbe")));
}

TEST_F(ConsignmentList, SumsTheSelectedLines) {
  TestEnvironment::writeDataFile("Vtas. en Comisión.dbe", kThreeLines);
  FrmVtasComision& window = open();
  select({0, 1});
  // The queued text is just the beginning of the message; the full text with its sum is compared
  // afterwards: 12.50 + 7.25 = 19.75.
  prompts().expectMsgBox("TOTAL:  ");
  window.Command1_Click(3);
  EXPECT_EQ(prompts().shown().last().text, "TOTAL:  19.75");
  EXPECT_EQ(prompts().shown().last().style, vbOKOnly);
  // With nothing selected the box still appears, with a sum of zero.
  select({});
  prompts().expectMsgBox("TOTAL:  ");
  window.Command1_Click(3);
  EXPECT_EQ(prompts().shown().last().text, "TOTAL:  0.00");
}

struct AmountCase {
  QString line;
  double amount;
};

TEST_F(ConsignmentList, EveryCaptionAndLineShowsWhole) {
  TestEnvironment::writeDataFile("Vtas. en Comisión.dbe",
                                 kThreeLines + QByteArray("Do 31-Dec-2023     123456.78\r\n"));
  FrmVtasComision& window = open();
  window.show();
  SaveScreenshot(&window, "FrmVtasComision");
  EXPECT_EQ(LookFaults(&window), QStringList());
}

// Day and date take 14 characters and a blank follows, so the amount starts at the 16th. Leading
// blanks are skipped and text after the number is ignored; a short line or one without a number
// counts as 0.
TEST(CommissionLineAmount, IsTheNumberFromTheSixteenthCharacter) {
  for (const AmountCase& c : {AmountCase{"Lu 01-Jan-2024         12.50", 12.5},
                              AmountCase{"Lu 01-Jan-2024 7.25 pesos", 7.25},
                              AmountCase{"Lu 01-Jan-2024", 0}, AmountCase{"", 0},
                              AmountCase{"Lu 01-Jan-2024  nada", 0}})
    EXPECT_EQ(CommissionList::LineAmount(c.line), Vb::Currency::fromDouble(c.amount)) << c.line.toStdString();
}

TEST_F(ConsignmentList, RemovesAdjacentSelectedLinesAndKeepsTheRestOnYes) {
  TestEnvironment::writeDataFile("Vtas. en Comisión.dbe", kThreeLines);
  FrmVtasComision& window = open();
  // Neighbouring rows matter: once row 0 is removed the old row 1 becomes row 0, and a loop that
  // simply went on to the next index would miss it.
  select({0, 1});
  window.Command1_Click(1);
  EXPECT_EQ(items(), QStringList({"Mi 03-Jan-2024        100.00"}));
  EXPECT_EQ(window.List1->currentRow(), 0);
  prompts().expectMsgBox(kKeep, vbYes);
  window.close();
  // The second button, No, is the default, so a bare Enter leaves the file unchanged.
  EXPECT_EQ(prompts().shown()[0].style, vbQuestion | vbYesNo | vbDefaultButton2);
  EXPECT_EQ(file(), "Mi 03-Jan-2024        100.00\r\n");
}

TEST_F(ConsignmentList, NoLeavesTheFileAsItWas) {
  TestEnvironment::writeDataFile("Vtas. en Comisión.dbe", kThreeLines);
  FrmVtasComision& window = open();
  // Index 0 empties the whole list, yet the file keeps its lines until the question is answered.
  window.Command1_Click(0);
  EXPECT_EQ(window.List1->count(), 0);
  prompts().expectMsgBox(kKeep, vbNo);
  window.close();
  EXPECT_EQ(file(), kThreeLines);
}

TEST_F(ConsignmentList, RemovingTheUnselectedKeepsTheSelected) {
  TestEnvironment::writeDataFile("Vtas. en Comisión.dbe", kThreeLines);
  FrmVtasComision& window = open();
  select({1});
  window.Command1_Click(2);
  EXPECT_EQ(items(), QStringList({"Ma 02-Jan-2024          7.25"}));
  // The surviving line has moved from row 1 to row 0, so it is selected by its new number.
  select({0});
  window.Command1_Click(1);
  EXPECT_EQ(window.List1->count(), 0);
  EXPECT_EQ(window.List1->currentRow(), -1);
  prompts().expectMsgBox(kKeep, vbYes);
  // Unloading through the registry must ask and write just as close() does.
  WindowRegistry::Unload(&window);
  EXPECT_EQ(file(), "");
}

TEST_F(ConsignmentList, ClosingWithoutDeletionsAsksNothing) {
  TestEnvironment::writeDataFile("Vtas. en Comisión.dbe", kThreeLines);
  open().close();
  EXPECT_TRUE(prompts().shown().isEmpty());
  EXPECT_EQ(file(), kThreeLines);
}

// A list that cannot be written whole stays as it was: here every file may hold 16 bytes
// at most, so the new list cannot be written.
TEST_F(ConsignmentList, AFailedRewriteKeepsTheOldList) {
  TestEnvironment::writeDataFile("Vtas. en Comisión.dbe", kThreeLines);
  FrmVtasComision& window = open();
  select({0});
  window.Command1_Click(1);
  prompts().expectMsgBox(kKeep, vbYes);
  // After the Yes, a second box reports the failed write and names the handler it happened in.
  prompts().expectMsgBox(" en FrmVtasComision.Form_Unload");
  // The limit covers the closing alone. The two remaining lines need 60 bytes with their line
  // ends, well over 16.
  TestEnvironment::withFileSizeLimit(16, [&] { window.close(); });
  EXPECT_EQ(file(), kThreeLines);
}

}  // namespace
