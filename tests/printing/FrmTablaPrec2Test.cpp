/*
 * Drives the price-table keys window through its grid, its cell editor and its three buttons, and
 * checks the result in the stored file or in a recording printer. A test writes the table file
 * first and then opens the window, because the grid is already filled when the constructor
 * returns. Edits stay in the grid until the first button writes them out; the second drops them
 * and the third prints the barcodes. The fixture holds the one window, and its helpers act on that
 * window, so they need it opened first.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "controls/FlexGrid.h"
#include "core/Module1State.h"
#include "core/Twips.h"
#include "platform/RecordingPrinter.h"
#include "printing/FrmTablaPrec2.h"
#include "support/TestEnvironment.h"
#include "support/WindowFit.h"

namespace {

// The file holds pairs of lines, a list's file name and then its key, each ended by CR LF. A key
// is either digits or a function key in brackets, such as [F5].
const QString kTables = "Tablas PriceLookUp.dbe";

}  // namespace

// The price-table keys window over three selection lists of the master's folder.
class PriceTableKeys : public VendalTest {
 protected:
  void SetUp() override {
    M1.MasterPath = M1.DataPath;
    M1.SkinNo = -1;  // the traditional look
    // The mixed case matters: ignoring case the order is lista1, Lista2, Ofertas, while a plain
    // byte order would put lista1 last. Row numbers in the tests rely on the first order.
    for (const char* name : {"Lista2.sel", "lista1.sel", "Ofertas.sel"}) TestEnvironment::writeDataFile(name, " 0 \r\n");
    TestEnvironment::writeDataFile("Notas.txt", "");
  }

  // The reference lasts only until the next call, which replaces the window.
  FrmTablaPrec2& open() {
    window = std::make_unique<FrmTablaPrec2>();
    return *window;
  }

  QStringList column(int col) const {
    QStringList texts;
    // Row 0 is the heading, so the lists start at row 1 and a grid without lists gives an empty
    // result.
    for (int row = 1; row < window->Grd->Rows(); ++row) texts << window->Grd->TextMatrix(row, col);
    return texts;
  }

  // A click on the code cell of `row`, then `key` in the editor.
  void key(int row, Qt::Key key, const QString& typed = {}) {
    window->Grd_Click(row, 1);
    QTest::keyClicks(window->Text1, typed);
    QTest::keyClick(window->Text1, key);
  }

  std::unique_ptr<FrmTablaPrec2> window;
};

TEST_F(PriceTableKeys, ListsTheSelectionFilesWithTheirStoredKeys) {
  // The pairs are matched by name, not by position: Ofertas.sel comes first here yet lands in row
  // 3. The blank pair and Gone.sel, which has no file in the folder, add no row.
  TestEnvironment::writeDataFile(kTables, "Ofertas.sel\r\n7791234567898\r\n\r\nGone.sel\r\n5\r\nLista2.sel\r\n[F3]\r\n");
  FrmTablaPrec2& w = open();
  EXPECT_EQ(w.windowTitle(), " Tablas de Precios para PriceLookUp");
  EXPECT_EQ(column(0), QStringList({"lista1.sel", "Lista2.sel", "Ofertas.sel"}));
  EXPECT_EQ(column(1), QStringList({"", "[F3]", "7791234567898"}));
  EXPECT_EQ(w.Grd->columnWidth(0), px(4169));
  EXPECT_EQ(w.Grd->columnWidth(1), px(1546));
  EXPECT_EQ(w.Grd->rowHeight(0), px(285));
}

TEST_F(PriceTableKeys, AMissingFileIsCreatedEmptyAndNoListMeansAnEmptyFile) {
  // With the three lists gone only the heading row is left; Notas.txt is still there and is not
  // taken for a list.
  for (const char* name : {"Lista2.sel", "lista1.sel", "Ofertas.sel"}) QFile::remove(TestEnvironment::localDataFile(name));
  FrmTablaPrec2& w = open();
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile(kTables)));
  EXPECT_EQ(w.Grd->Rows(), 1);
  // Written behind the open window, to show that the first button saves what the grid holds and
  // merges nothing from the file.
  TestEnvironment::writeDataFile(kTables, "Old.sel\r\n1\r\n");
  w.Command1[0]->click();
  EXPECT_EQ(TestEnvironment::readDataFile(kTables), "");
}

TEST_F(PriceTableKeys, TheEditorGivesFunctionKeysAndTypedCodesAndAceptarWritesOnlyKeyedLists) {
  TestEnvironment::writeDataFile(kTables, "Ofertas.sel\r\n555\r\n");
  FrmTablaPrec2& w = open();
  w.show();
  w.Grd_Click(2, 1);
  EXPECT_TRUE(w.Text1->isVisible());
  EXPECT_FALSE(w.Command1[0]->isEnabled());
  EXPECT_FALSE(w.Command1[1]->isEnabled());
  EXPECT_FALSE(w.Grd->isEnabled());
  // A function key stores its bracketed name and closes the editor at once, without Enter.
  QTest::keyClick(w.Text1, Qt::Key_F5);
  EXPECT_FALSE(w.Text1->isVisible());
  EXPECT_TRUE(w.Command1[0]->isEnabled());
  EXPECT_TRUE(w.Grd->isEnabled());
  key(1, Qt::Key_Return, "7791234567898");
  // Row 3 is Ofertas.sel, loaded with 555; once its key is empty the list is left out of the saved
  // file.
  key(3, Qt::Key_Return);                     // an empty editor takes the key away
  key(2, Qt::Key_Escape, "123");              // Esc leaves the cell as it was
  w.Grd_Click(1, 0);                           // the name column is not edited
  EXPECT_FALSE(w.Text1->isVisible());
  EXPECT_EQ(column(1), QStringList({"7791234567898", "[F5]", ""}));
  EXPECT_TRUE(w.isVisible()) << "Esc in the editor does not close the window";
  w.Command1[0]->click();
  EXPECT_EQ(TestEnvironment::readDataFile(kTables), "lista1.sel\r\n7791234567898\r\nLista2.sel\r\n[F5]\r\n");
  EXPECT_FALSE(w.isVisible());
}

TEST_F(PriceTableKeys, CancelarLeavesTheFileAsItWas) {
  TestEnvironment::writeDataFile(kTables, "Ofertas.sel\r\n555\r\n");
  FrmTablaPrec2& w = open();
  w.show();
  key(1, Qt::Key_F1);
  w.Command1[1]->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(TestEnvironment::readDataFile(kTables), "Ofertas.sel\r\n555\r\n");
}

TEST_F(PriceTableKeys, AceptarRefusesTwoListsWithOneKeyNamingBoth) {
  TestEnvironment::writeDataFile(kTables, "Ofertas.sel\r\n[F2]\r\n");
  FrmTablaPrec2& w = open();
  w.show();
  // Row 1 takes the key that row 3 already holds from the file, so the clash is between a new key
  // and a loaded one.
  key(1, Qt::Key_F2);
  prompts().expectMsgBox("Las listas lista1.sel y Ofertas.sel tienen el mismo código");
  w.Command1[0]->click();
  EXPECT_TRUE(w.isVisible()) << "the keys stay on show to be mended";
  EXPECT_EQ(TestEnvironment::readDataFile(kTables), "Ofertas.sel\r\n[F2]\r\n");
  key(1, Qt::Key_F4);
  w.Command1[0]->click();
  EXPECT_EQ(TestEnvironment::readDataFile(kTables), "lista1.sel\r\n[F4]\r\nOfertas.sel\r\n[F2]\r\n");
}

TEST_F(PriceTableKeys, PrintsTheBarcodesOfNumericKeysWithTheListNamesUnderThem) {
  TestEnvironment::writeDataFile(kTables,
                                 "lista1.sel\r\n7791234567898\r\nLista2.sel\r\n[F5]\r\nOfertas.sel\r\n96385074\r\n");
  FrmTablaPrec2& w = open();
  w.show();
  RecordingPrinter printer;
  w.Command1[2]->click();
  // The printed name loses its last three characters but keeps the dot.
  EXPECT_EQ(printer.textStrings(), QStringList({"lista1.", "Ofertas."})) << "the function key is not printed";
  EXPECT_EQ(printer.texts[0].x, 2000);
  // Lista2.sel lies between the two printed lists but takes no band: one step of 2000 separates
  // them, not two.
  EXPECT_EQ(printer.texts[1].y - printer.texts[0].y, 2000) << "the next barcode's band";
  EXPECT_TRUE(printer.texts[0].font.Bold);
  EXPECT_EQ(printer.texts[0].font.Size, 14);
  ASSERT_FALSE(printer.lines.isEmpty());
  for (const PrintedLine& bar : printer.lines) {
    const bool first = bar.y1 == 0 && bar.y2 == 1000;
    const bool second = bar.y1 == 2000 && bar.y2 == 3000;
    EXPECT_TRUE(first || second) << bar.y1 << " " << bar.y2 << ": bars only, no digits";
    EXPECT_GT(bar.x1, 2000);
  }
  EXPECT_GT(printer.texts[0].y, 1000) << "the name under the bars";
  EXPECT_LT(printer.texts[0].y, 2000);
  EXPECT_EQ(printer.endedDocuments, 1);
  EXPECT_EQ(printer.newPages, 0);
  EXPECT_TRUE(w.isVisible()) << "the window stays open";
}

TEST_F(PriceTableKeys, ABarcodeThatWouldPassThePageStartsTheNextPage) {
  QByteArray tables;
  for (int i = 1; i <= 10; ++i) {
    // Two digits keep T10 after T09 in name order, so the index of a printed text matches its
    // list. The fixture's own three lists have no key here and print nothing.
    const QByteArray name = QString("T%1.sel").arg(i, 2, 10, QChar('0')).toLatin1();
    TestEnvironment::writeDataFile(name, " 0 \r\n");
    tables += name + "\r\n" + QByteArray::number(1000 + i) + "\r\n";  // numbers of no barcode length: names only
  }
  TestEnvironment::writeDataFile(kTables, tables);
  FrmTablaPrec2& w = open();
  RecordingPrinter printer;
  w.Command1[2]->click();
  ASSERT_EQ(printer.texts.size(), 10);
  const int perPage = int(RecordingPrinter::kPageHeight) / 2000;  // 8 bands of 2000 twips
  EXPECT_EQ(printer.newPages, 1);
  for (int i = 0; i < 10; ++i) {
    const PrintedText& name = printer.texts[i];
    // With 8 bands a page, indexes 0 to 7 give page 1, and 8 and 9 give 1 + 8 / 8 = 2, hence the
    // single new page.
    EXPECT_EQ(name.page, 1 + i / perPage) << i;
    EXPECT_LT(name.y + 300, RecordingPrinter::kPageHeight) << i;
  }
  EXPECT_EQ(printer.texts[perPage].y, printer.texts[0].y) << "the new page starts at the top again";
}

TEST_F(PriceTableKeys, LooksWholeAtItsDesignSize) {
  TestEnvironment::writeDataFile(kTables, "lista1.sel\r\n7791234567898\r\nLista2.sel\r\n[F12]\r\n");
  FrmTablaPrec2& w = open();
  w.show();
  EXPECT_EQ(LookFaults(&w), QStringList());
  SaveScreenshot(&w, "FrmTablaPrec2");
  // Row 3 has no key, so the second picture shows the editor open over an empty cell, with the
  // digits typed but not yet entered.
  w.Grd_Click(3, 1);
  QTest::keyClicks(w.Text1, "12345678");
  SaveScreenshot(&w, "FrmTablaPrec2_editing");
}
