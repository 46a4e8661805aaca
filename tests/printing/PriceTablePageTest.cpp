// The price-table page editor: the page's shape, the lines of a selection list, where a
// table goes and how it is laid out, and the window that places, clears and prints tables.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolBar>

#include "core/Module1State.h"
#include "core/Twips.h"
#include "platform/WindowRegistry.h"
#include "printing/FrmPrnUsrLst.h"
#include "printing/PriceTablePage.h"
#include "support/CatalogueFixture.h"
#include "support/WindowFit.h"

namespace {

// A page printer whose paper lies in landscape.
class LandscapePrinter : public RecordingPrinter {
 public:
  // Returns the portrait constants swapped, so in the landscape tests the printable width is
  // derived from kPageHeight.
  QSizeF PageSize() override { return {kPageHeight, kPageWidth}; }
};

QStringList numbered(int n) {
  QStringList lines;
  for (int i = 0; i < n; ++i) lines << QString("D%1\tP%1").arg(i);
  return lines;
}

}  // namespace

// A caption counts the lines shared over the table columns, rounded up, plus one row for the
// title. Seven lines in two columns need 4 + 1 = 5 rows, and no lines at all still need the
// title's row. An unknown orientation has no rows.
TEST(PriceTablePageLayout, ShapeAndRowsOfEachDistribution) {
  EXPECT_EQ(PriceTablePage::ShapeOf("vertical").rows, 36);
  EXPECT_EQ(PriceTablePage::ShapeOf("vertical").cells, 4);
  EXPECT_EQ(PriceTablePage::ShapeOf("horizontal").rows, 24);
  EXPECT_EQ(PriceTablePage::ShapeOf("horizontal").cells, 6);
  EXPECT_EQ(PriceTablePage::ShapeOf("").rows, 0);
  EXPECT_EQ(PriceTablePage::DistributionCaption(1, 7), "1 columna - 8 filas.");
  EXPECT_EQ(PriceTablePage::DistributionCaption(2, 7), "2 columnas - 5 filas.");
  EXPECT_EQ(PriceTablePage::DistributionCaption(3, 7), "3 columnas - 4 filas.");
  EXPECT_EQ(PriceTablePage::DistributionCaption(2, 5), "2 columnas - 4 filas.");
  EXPECT_EQ(PriceTablePage::DistributionCaption(1, 0), "1 columna - 1 filas.");
}

// The arguments are first cell column, first row, table columns, line count and page rows. A table
// column is two cells wide, so two of them from cell 2 end at cell 5; five lines need 3 + 1 rows,
// from 2 to 5. Forty lines in one column need 41 rows and stop at row 35, with cut set.
TEST(PriceTablePageLayout, TheAreaIsCutAtThePagesLastRow) {
  const PriceTablePage::Area fits = PriceTablePage::InsertArea(2, 2, 2, 5, 24);
  EXPECT_EQ(fits.cells, QRect(QPoint(2, 2), QPoint(5, 5)));
  EXPECT_FALSE(fits.cut);
  const PriceTablePage::Area cut = PriceTablePage::InsertArea(0, 0, 1, 40, 36);
  EXPECT_EQ(cut.cells, QRect(QPoint(0, 0), QPoint(1, 35)));
  EXPECT_TRUE(cut.cut);
}

TEST(PriceTablePageLayout, LinesRunDownTheTableColumns) {
  using Rows = QList<QStringList>;
  // Five lines in two columns give three rows, filled downwards before moving right. Where the
  // last column has run out, the row ends in a single empty text rather than a pair.
  EXPECT_EQ(PriceTablePage::TableRows("T", numbered(5), 2),
            Rows({{"T"}, {"D0", "P0", "D3", "P3"}, {"D1", "P1", "D4", "P4"}, {"D2", "P2", ""}}));
  EXPECT_EQ(PriceTablePage::TableRows("T", numbered(7), 3),
            Rows({{"T"}, {"D0", "P0", "D3", "P3", "D6", "P6"}, {"D1", "P1", "D4", "P4", ""}, {"D2", "P2", "D5", "P5", ""}}));
  // Four lines in three columns need two rows, and two columns already hold them. The third column
  // stays empty, and still adds just one empty text to each row.
  EXPECT_EQ(PriceTablePage::TableRows("T", numbered(4), 3),
            Rows({{"T"}, {"D0", "P0", "D2", "P2", ""}, {"D1", "P1", "D3", "P3", ""}}));
  EXPECT_EQ(PriceTablePage::TableRows("T", numbered(2), 1), Rows({{"T"}, {"D0", "P0"}, {"D1", "P1"}}));
  EXPECT_EQ(PriceTablePage::TableRows("T", {}, 3), Rows({{"T"}}));
}

namespace {

// The editor over a category BEBIDAS of `articles` articles, codes 101 on, and a selection
// list "bebidas" of all of them (and a code no longer in the file).
class PageEditor : public PrintedCatalogueTest {
 protected:
  // Writes the catalogue and its lists. The count in the first line is one above the number of
  // articles because code 999 takes an entry too: with 7 articles it says 8, covering 101, 999 and
  // 102 to 107, so 555 falls outside. Second prices are zero, which the second-price test relies
  // on.
  void buildShop(int articles) {
    QList<PluRecord> records;
    QByteArray list = QByteArray::number(articles + 1) + "\r\n";
    for (int i = 0; i < articles; ++i) {
      PluRecord rec = CatalogueFixture::Article(101 + i, "BEB", QString("BEBIDA %1").arg(i), float(i + 1));
      rec.Precio2 = 0;
      records << rec;
      list += " " + QByteArray::number(101 + i) + " \r\n";
      if (i == 0) list += " 999 \r\n";  // no such article
    }
    build({"BE,BEBIDAS"}, records);
    TestEnvironment::writeDataFile("bebidas.sel", list + " 555 \r\n");  // past the count
    TestEnvironment::writeDataFile("almacen.sel", " 0 \r\n");
  }
  // Closes the editor before the base fixture is torn down. The QPointer is null if no window was
  // opened or it is already destroyed, and then there is nothing to close.
  void TearDown() override {
    if (window) window->close();
    PrintedCatalogueTest::TearDown();
  }
  // Goes through the print menu's handler and then looks the window up by name. The page
  // orientation is taken at this moment, so a test that wants a landscape page has to create its
  // printer first.
  FrmPrnUsrLst& open() {
    busq().mnuPrint_Click(12);
    window = qobject_cast<FrmPrnUsrLst*>(WindowRegistry::Find("FrmPrnUsrLst"));
    EXPECT_NE(window, nullptr);
    return *window;
  }
  // Brings the insert panel to the point where the table can be confirmed. Each widget is set
  // before its handler is called by hand. Distribution 0 to 2 stands for one to three table
  // columns; Command1_Click(0) is left to the test.
  void choose(const QString& list, int distribution) {
    window->Toolbar1_ButtonClick("insert");
    window->Combo1->setCurrentText(list);
    window->Combo1_Click();
    window->SSOption1[distribution]->setChecked(true);
    window->SSOption1_Click(distribution);
  }
  // A cell without an item reads as an empty text, so a comparison does not tell an unset cell
  // from a blank one.
  QStringList row(QTableWidget* grid, int r) const {
    QStringList texts;
    for (int c = 0; c < grid->columnCount(); ++c) texts << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return texts;
  }
  static QString article(int i) { return QString("BEBIDA %1").arg(i); }
  // Matches the prices given in buildShop, where article 0 costs 1. The trailing space belongs to
  // the cell's text.
  static QString price(int i) { return QString("%1.00 ").arg(i + 1); }

  QPointer<FrmPrnUsrLst> window;
};

}  // namespace

TEST_F(PageEditor, OpensFromThePrintMenuOnThePrintersPage) {
  buildShop(3);
  LandscapePrinter landscape;
  FrmPrnUsrLst& w = open();
  EXPECT_EQ(w.windowTitle(), "Impresión de Precios en forma de Tabla");
  EXPECT_EQ(w.PageOrientation, "horizontal");
  EXPECT_EQ(w.ZoomMode, "zIn");
  EXPECT_EQ(w.Grd->rowCount(), 24);
  EXPECT_EQ(w.Grd->columnCount(), 6);
  ASSERT_EQ(w.Combo1->count(), 2);
  // Lists appear by bare file name in alphabetical order, although buildShop writes bebidas first.
  EXPECT_EQ(w.Combo1->itemText(0), "almacen");
  EXPECT_EQ(w.Combo1->itemText(1), "bebidas");
  EXPECT_EQ(w.Button("del")->toolTip(), "Eliminar");
  // The window opens in "zIn", which shows the whole page; "zOut" is the enlarged view, so its
  // columns must come out wider than this.
  const int wholePage = w.Grd->columnWidth(0);
  w.Toolbar1_ButtonClick("zOut");
  EXPECT_GT(w.Grd->columnWidth(0), wholePage) << "details show larger";
  int printWidth = 0;
  for (int c = 0; c < 6; ++c) printWidth += w.Grd2->columnWidth(c);
  // The print grid's width follows from the paper and not from the zoom. Three pixels of leeway
  // absorb the rounding of six separate column widths.
  EXPECT_NEAR(printWidth, px(int(LandscapePrinter::kPageHeight - 1350)), 3) << "the printable width, less the margin";
}

TEST_F(PageEditor, ThreeColumnsOfSevenArticlesOnALandscapePage) {
  buildShop(7);
  LandscapePrinter landscape;
  FrmPrnUsrLst& w = open();
  w.Toolbar1_ButtonClick("insert");
  EXPECT_TRUE(w.SSPanel1->isVisible());
  EXPECT_FALSE(w.Grd->isEnabled());
  EXPECT_FALSE(w.SSFrame1->isEnabled());
  // isEnabledTo leaves the frame's own state out of account. The frame is still disabled here, so
  // isEnabled would be false for the button whatever its own setting.
  EXPECT_TRUE(w.SSOption1[2]->isEnabledTo(w.SSFrame1));
  w.Combo1->setCurrentText("bebidas");
  w.Combo1_Click();
  EXPECT_EQ(w.SSOption1[0]->text(), "1 columna - 8 filas.");
  EXPECT_EQ(w.SSOption1[1]->text(), "2 columnas - 5 filas.");
  EXPECT_EQ(w.SSOption1[2]->text(), "3 columnas - 4 filas.");
  EXPECT_EQ(w.List1.size(), 7) << "the code not in the file and the code past the count are left out";
  EXPECT_EQ(w.List1.first(), "BEBIDA 0\t1.00 ");
  w.SSOption1[2]->setChecked(true);
  w.SSOption1_Click(2);
  // Both corners are inclusive: three table columns of two cells make columns 0 to 5, and the
  // title plus three rows make rows 0 to 3.
  EXPECT_EQ(w.SelectedRange(), QRect(QPoint(0, 0), QPoint(5, 3)));
  w.Command1_Click(0);
  EXPECT_FALSE(w.SSPanel1->isVisible());
  EXPECT_TRUE(w.Grd->isEnabled());

  EXPECT_EQ(row(w.Grd, 0), QStringList({"BEBIDAS", "", "", "", "", ""}));
  EXPECT_EQ(row(w.Grd, 1), QStringList({article(0), price(0), article(3), price(3), article(6), price(6)}));
  EXPECT_EQ(row(w.Grd, 2), QStringList({article(1), price(1), article(4), price(4), "", ""}));
  EXPECT_EQ(row(w.Grd, 3), QStringList({article(2), price(2), article(5), price(5), "", ""}));
  // The screen grid keeps the title in its first cell alone, while the print grid repeats it in
  // all six cells beneath the span.
  EXPECT_EQ(row(w.Grd2, 0), QStringList(6, "BEBIDAS"));
  EXPECT_EQ(row(w.Grd2, 2), row(w.Grd, 2));
  EXPECT_EQ(w.Grd2->columnSpan(0, 0), 6) << "the title prints as one cell";
  for (QTableWidget* grid : {w.Grd, w.Grd2}) {
    // Cell 3 of the title row has no text on the screen grid, so this shows that the title's
    // colours cover the full width of the table.
    EXPECT_EQ(grid->item(0, 3)->background().color(), QColor(0, 0, 128));
    EXPECT_EQ(grid->item(0, 3)->foreground().color(), QColor(Qt::white));
    EXPECT_EQ(grid->item(2, 4)->background().color(), QColor(Qt::white));
  }
  EXPECT_EQ(Qt::Alignment(w.Grd2->item(0, 0)->textAlignment()), Qt::AlignCenter);
  EXPECT_EQ(Qt::Alignment(w.Grd2->item(1, 1)->textAlignment()) & Qt::AlignRight, Qt::AlignRight) << "a price";
  // The inserted table stays selected, and that is what lets "del" clear it straight afterwards.
  EXPECT_EQ(w.SelectedRange(), QRect(QPoint(0, 0), QPoint(5, 3)));
}

// Forty articles and a title need 41 rows, but the portrait page has 36. The warning does not
// block the insertion: rows 1 to 35 take articles 0 to 34 and the last five are dropped.
TEST_F(PageEditor, FortyArticlesInOneColumnOfAPortraitPageAreCut) {
  buildShop(40);
  FrmPrnUsrLst& w = open();
  EXPECT_EQ(w.PageOrientation, "vertical");
  choose("bebidas", 0);
  EXPECT_TRUE(w.Label2->isVisible());
  EXPECT_EQ(w.Label2->text(), "No existe espacio suficiente!");
  EXPECT_EQ(w.SelectedRange(), QRect(QPoint(0, 0), QPoint(1, 35)));
  w.Command1_Click(0);
  EXPECT_EQ(row(w.Grd, 0).first(), "BEBIDAS");
  EXPECT_EQ(row(w.Grd, 35).mid(0, 2), QStringList({article(34), price(34)}));
  EXPECT_EQ(row(w.Grd, 1).mid(2), QStringList({"", ""})) << "the second table column stays free";
}

TEST_F(PageEditor, TheColumnsOfferedFollowTheCurrentCell) {
  buildShop(3);
  FrmPrnUsrLst& w = open();
  // setCurrentCell takes row then column, whereas CurrentCell gives a point with the column as x.
  // From cell 2 of a four-cell page just one table column fits, so the two wider distributions are
  // disabled.
  w.Grd->setCurrentCell(4, 3);
  w.Grd_Click();
  EXPECT_EQ(w.CurrentCell(), QPoint(2, 4)) << "a price cell makes its description cell current";
  EXPECT_EQ(w.SelectedRange(), QRect(QPoint(2, 4), QPoint(3, 4)));
  w.Toolbar1_ButtonClick("insert");
  EXPECT_TRUE(w.SSOption1[0]->isEnabledTo(w.SSFrame1));
  EXPECT_FALSE(w.SSOption1[1]->isEnabledTo(w.SSFrame1));
  EXPECT_FALSE(w.SSOption1[2]->isEnabledTo(w.SSFrame1));
  w.Command1_Click(1);
  EXPECT_EQ(w.SelectedRange(), QRect(QPoint(2, 4), QPoint(3, 4)));
}

TEST_F(PageEditor, SecondPricesAndClearingTheRange) {
  buildShop(2);
  FrmPrnUsrLst& w = open();
  choose("bebidas", 0);
  // The price choice is read when the insertion is confirmed, so no click handler is called for it
  // here.
  w.SSOption1[4]->setChecked(true);
  w.Command1_Click(0);
  EXPECT_EQ(row(w.Grd, 1).mid(0, 2), QStringList({article(0), "0.00 "})) << "no second price shows 0";
  w.Toolbar1_ButtonClick("del");
  for (QTableWidget* grid : {w.Grd, w.Grd2}) {
    EXPECT_EQ(row(grid, 0), QStringList(4, ""));
    EXPECT_EQ(grid->item(0, 0)->background().color(), QColor(Qt::white));
  }
}

// A list with no entries still inserts one row, its file name in capitals, and leaves the row
// below blank.
TEST_F(PageEditor, AnEmptyListInsertsItsTitleOnly) {
  buildShop(2);
  FrmPrnUsrLst& w = open();
  choose("almacen", 0);
  EXPECT_EQ(w.SSOption1[0]->text(), "1 columna - 1 filas.");
  w.Command1_Click(0);
  EXPECT_EQ(row(w.Grd, 0), QStringList({"ALMACEN", "", "", ""}));
  EXPECT_EQ(row(w.Grd, 1), QStringList(4, ""));
}

TEST_F(PageEditor, ThePagePrintsAsThePictureOfThePrintGrid) {
  buildShop(3);
  FrmPrnUsrLst& w = open();
  choose("bebidas", 0);
  w.Command1_Click(0);
  prompts().expectMsgBox("Printed");
  w.Toolbar1_ButtonClick("print");
  ASSERT_EQ(paper.pictures.size(), 1);
  EXPECT_EQ(paper.pictures[0].x, 0);
  EXPECT_EQ(paper.pictures[0].y, 0);
  int width = 0;
  for (int c = 0; c < 4; ++c) width += w.Grd2->columnWidth(c);
  // The picture is exactly as wide as the print grid's columns together, with nothing added for a
  // frame or header.
  EXPECT_EQ(paper.pictures[0].picture.width(), width);
  EXPECT_EQ(paper.endedDocuments, 1);
}

TEST_F(PageEditor, APrinterTurnedSinceOpeningAsksFirst) {
  buildShop(3);
  FrmPrnUsrLst& w = open();
  // Created after the window opened in portrait, so it becomes the current printer with a
  // different orientation. Answering No prints nothing, and No is also the default button; Yes
  // prints on the turned paper.
  LandscapePrinter turned;
  prompts().expectMsgBox("La orientación del papel no coincide", vbNo);
  w.Toolbar1_ButtonClick("print");
  EXPECT_EQ(prompts().shown().last().style, vbYesNo | vbExclamation | vbDefaultButton2);
  EXPECT_TRUE(turned.pictures.isEmpty());
  prompts().expectMsgBox("La orientación del papel no coincide", vbYes);
  prompts().expectMsgBox("Printed");
  w.Toolbar1_ButtonClick("print");
  EXPECT_EQ(turned.pictures.size(), 1);
}

// The whole window is checked before the panel opens, then the panel by itself; the details view
// is just saved as a picture.
TEST_F(PageEditor, LooksWholeWithAndWithoutTheInsertPanel) {
  buildShop(7);
  FrmPrnUsrLst& w = open();
  EXPECT_EQ(LookFaults(&w), QStringList());
  SaveScreenshot(&w, "FrmPrnUsrLst");
  choose("bebidas", 1);
  EXPECT_EQ(LookFaults(w.SSPanel1), QStringList());
  SaveScreenshot(&w, "FrmPrnUsrLst_insert");
  w.Command1_Click(0);
  w.Toolbar1_ButtonClick("zOut");
  SaveScreenshot(&w, "FrmPrnUsrLst_details");
}
