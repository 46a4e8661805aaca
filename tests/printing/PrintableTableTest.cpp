// Printable list tables: the ".ltb" file, the table's shape and cells, and the window that
// captures a catalogue list, draws it and copies its picture.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTableWidget>

#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "platform/WindowRegistry.h"
#include "printing/FrmPrintTable.h"
#include "printing/PrintableList.h"
#include "support/CatalogueFixture.h"
#include "support/WindowFit.h"

using PrintableList::Choices;
using PrintableList::Shape;

namespace {

// Builds choices with the codes 101, 102 and so on, joined by commas; codes = 0 gives an empty
// string. The columns value is the index of the choice, one less than the number of groups, so 2
// stands for three groups.
Choices choicesOf(int16_t columns, std::array<int16_t, 4> fields, int codes) {
  Choices choices;
  choices.columns = columns;
  choices.fields = fields;
  QStringList list;
  for (int i = 1; i <= codes; ++i) list << QString::number(100 + i);
  choices.codes = list.join(',');
  return choices;
}

}  // namespace

// The lines are the columns index, four fields, the title and the codes. A number has a place for
// its sign in front and a blank behind, so 2 is written " 2 " and -1 "-1 ".
TEST(PrintableListFile, SevenLinesThatReadBack) {
  Choices choices = choicesOf(2, {1, 2, 3, 0}, 7);
  choices.title = "Lista de Precios";
  const QByteArray bytes = PrintableList::FileBytes(choices);
  EXPECT_EQ(bytes, " 2 \r\n 1 \r\n 2 \r\n 3 \r\n 0 \r\nLista de Precios\r\n101,102,103,104,105,106,107\r\n");
  EXPECT_EQ(PrintableList::Read(bytes), choices);
  // -1 is the index a QComboBox gives when nothing is chosen, so a list saved in that state has to
  // read back too.
  choices.columns = -1;
  EXPECT_TRUE(PrintableList::FileBytes(choices).startsWith("-1 \r\n"));
  EXPECT_EQ(PrintableList::Read(PrintableList::FileBytes(choices)), choices);
}

// Refused in turn: six lines with no codes line, a columns index above 3, a field above 4, and a
// field that is no number. An empty title and an empty codes line are accepted as long as both
// lines are there.
TEST(PrintableListFile, AShortOrOutOfRangeFileIsRefused) {
  EXPECT_FALSE(PrintableList::Read(" 2 \r\n 1 \r\n 2 \r\n 3 \r\n 0 \r\ntitulo\r\n"));
  EXPECT_FALSE(PrintableList::Read(" 4 \r\n 1 \r\n 2 \r\n 3 \r\n 0 \r\nt\r\n1\r\n"));
  EXPECT_FALSE(PrintableList::Read(" 2 \r\n 1 \r\n 5 \r\n 3 \r\n 0 \r\nt\r\n1\r\n"));
  EXPECT_FALSE(PrintableList::Read(" 2 \r\n x \r\n 2 \r\n 3 \r\n 0 \r\nt\r\n1\r\n"));
  EXPECT_TRUE(PrintableList::Read(" 2 \r\n 1 \r\n 2 \r\n 3 \r\n 0 \r\n\r\n\r\n"));
}

// Groups are the columns index plus one, fields are counted up to the first 0, and rows are the
// codes divided by the groups, rounded up: 7 codes in 3 groups need 3 rows. A first field of 0
// leaves no fields at all, whatever follows it.
TEST(PrintableListShape, GroupsFillColumnWise) {
  struct Case {
    Choices choices;
    int fields, groups, rows;
  };
  const QList<Case> cases = {
      {choicesOf(2, {1, 0, 0, 0}, 7), 1, 3, 3},
      {choicesOf(1, {1, 2, 3, 4}, 6), 4, 2, 3},
      {choicesOf(0, {1, 3, 0, 2}, 5), 2, 1, 5},  // the fields after "(Ninguno)" are left out
      {choicesOf(3, {0, 1, 1, 1}, 3), 0, 4, 1},
      {choicesOf(1, {1, 0, 0, 0}, 0), 1, 2, 0},
  };
  for (const Case& c : cases) {
    const Shape shape = Shape::Of(c.choices);
    EXPECT_EQ(shape.fields, c.fields);
    EXPECT_EQ(shape.groups, c.groups);
    EXPECT_EQ(shape.rows, c.rows);
  }
  // The grid has one row more than the shape, for the title: 3 + 1 = 4.
  EXPECT_EQ(Shape::Of(choicesOf(2, {1, 0, 0, 0}, 7)).gridRows(), 4);
  // Splitting an empty string in Qt gives one empty entry by default, which would count as a code,
  // so CodesOf has to handle this case itself.
  EXPECT_TRUE(PrintableList::CodesOf("").isEmpty());
}

// Cell texts carry blanks as margins. For the code and the price the width is measured on a text
// with bars in place of those edge blanks, so the margins count towards the column width.
TEST(PrintableListCells, TextsAndTheTextsTheirWidthsAreMeasuredOn) {
  M1.MoneyFormat = "0.00";
  PluRecord rec = CatalogueFixture::Article(7791234567890, "ALM", "  YERBA MATE", 5);
  rec.Precio2 = 4.5f;
  EXPECT_EQ(PrintableList::CellText(PrintableList::Code, rec), " 7791234567890 ");
  EXPECT_EQ(PrintableList::WidthText(PrintableList::Code, rec), "|7791234567890|");
  // Two leading blanks in the description come out as one, the same margin that the window's "
  // ARTICULO 4" shows.
  EXPECT_EQ(PrintableList::CellText(PrintableList::LongDesc, rec), " YERBA MATE");
  EXPECT_EQ(PrintableList::CellText(PrintableList::Price, rec), "5.00 ");
  EXPECT_EQ(PrintableList::WidthText(PrintableList::Price, rec), "5.00 |");
  // CaptureText below drops the zeros that pad a code in the list: "0000101" becomes 101, while a
  // full 13-digit code stays as it is.
  EXPECT_EQ(PrintableList::CellText(PrintableList::Price2, rec), "4.50 ");
  EXPECT_EQ(PrintableList::CaptureText({CatalogueFixture::Line("ALM", "A", "1.00", "0000101"),
                                        CatalogueFixture::Line("ALM", "B", "1.00", "7791234567890")}),
            "101,7791234567890");
}

namespace {

// The window over a category ALMACEN of seven articles, codes 101 to 107, on show.
class PrintTableWindow : public CatalogueTest {
 protected:
  // The price of each article is its number, so 104 costs 4.00 and a wrong cell in the grid shows
  // at once. The records are built after the base SetUp and before any window opens.
  void SetUp() override {
    CatalogueTest::SetUp();
    QList<PluRecord> records;
    for (int i = 1; i <= 7; ++i)
      records << CatalogueFixture::Article(100 + i, "ALM", QString("ARTICULO %1").arg(i), float(i));
    build({"AL,ALMACEN"}, records);
    M1.ShownList = 1;
  }
  // The window is closed before the base class takes its catalogue down. The pointer is null if a
  // test has already had the window deleted.
  void TearDown() override {
    if (window) window->close();
    CatalogueTest::TearDown();
  }

  // Opened from the category menu, its open dialog answered with `file` ("" cancels).
  FrmPrintTable& open(const QString& file = {}) {
    // The answer is set before the click, because the file dialog comes up while the menu entry is
    // being handled.
    prompts().expectFileDialog(Prompt::FileDialog::Open, file);
    busq().mnurubro_Click(15);
    window = qobject_cast<FrmPrintTable*>(WindowRegistry::Find("FrmPrintTable"));
    EXPECT_NE(window, nullptr);
    return *window;
  }
  // Code, description and price in three groups, the list on show captured.
  void captureThreeGroups(FrmPrintTable& w) {
    // Fields 1, 2 and 3 go into the first three boxes. The fourth stays at "(Ninguno)", so a group
    // is three columns wide.
    for (int i = 0; i < 3; ++i) w.Combo1[i]->setCurrentIndex(i + 1);
    w.Combo2[0]->setCurrentIndex(2);
    w.Text1->setText("ALMACEN");
    w.Combo2[1]->setCurrentIndex(0);
    // In Qt, setCurrentIndex does not emit activated, which is kept for a choice made by the user.
    // Without this line the window would not learn of the choice.
    emit w.Combo2[1]->activated(0);
    // An ASSERT needs a function that returns void, and it leaves just this helper, not the test
    // that called it.
    ASSERT_TRUE(w.Command1[0]->isEnabled());
    w.Command1_Click(0);
  }
  // QTableWidget returns null for a cell that was not given an item, so such a cell reads as
  // empty, the same as one with an empty text.
  static QString text(QTableWidget* grid, int row, int col) {
    return grid->item(row, col) ? grid->item(row, col)->text() : QString();
  }

  // QPointer becomes null when the window is deleted, so TearDown does not touch a window that is
  // gone.
  QPointer<FrmPrintTable> window;
};

}  // namespace

// The open dialog is cancelled here, so the window starts without a list and the two buttons
// checked stay disabled.
TEST_F(PrintTableWindow, OpensOnThePreviewWithNothingCaptured) {
  FrmPrintTable& w = open();
  EXPECT_EQ(w.windowTitle(), "Imprimir Tabla");
  EXPECT_EQ(w.SSTab1->currentIndex(), 1);
  EXPECT_FALSE(w.Command1[0]->isEnabled());
  EXPECT_FALSE(w.Command1[5]->isEnabled());
  for (QComboBox* field : w.Combo1) EXPECT_EQ(field->currentText(), "(Ninguno)");
  w.Combo1[0]->setCurrentIndex(1);
  w.Combo2[0]->setCurrentIndex(0);
  // A field and a column count are chosen, so the missing codes are the one thing that keeps the
  // table empty.
  w.DrawTable();
  EXPECT_EQ(w.Grd->rowCount(), 0) << "nothing is drawn before a capture";
}

// Seven codes in three groups take 3 rows plus the title, and 3 groups of 3 fields make 9 columns.
// The groups start at columns 0, 3 and 6 with 101, 104 and 107; the last group ends after one
// article, which leaves its second row blank.
TEST_F(PrintTableWindow, SevenCodesInThreeGroupsFillTheGroupsColumnWise) {
  FrmPrintTable& w = open();
  captureThreeGroups(w);
  EXPECT_EQ(w.Text2->text(), "101,102,103,104,105,106,107");
  for (QTableWidget* grid : {w.Grd, w.Grd2}) {
    ASSERT_EQ(grid->rowCount(), 4);
    ASSERT_EQ(grid->columnCount(), 9);
    EXPECT_EQ(text(grid, 1, 0), " 101 ");
    EXPECT_EQ(text(grid, 3, 0), " 103 ");
    EXPECT_EQ(text(grid, 1, 3), " 104 ");
    EXPECT_EQ(text(grid, 1, 4), " ARTICULO 4");
    EXPECT_EQ(text(grid, 1, 5), "4.00 ");
    EXPECT_EQ(text(grid, 1, 6), " 107 ");
    EXPECT_EQ(text(grid, 2, 6), "");
    // The title is stored in the last column too, although the span starting at column 0 covers
    // that cell.
    EXPECT_EQ(text(grid, 0, 8), "ALMACEN");
    EXPECT_EQ(grid->columnSpan(0, 0), 9) << "the title row shows as one cell";
    EXPECT_EQ(grid->item(0, 0)->background().color(), QColor(5, 0, 0));
    EXPECT_EQ(grid->item(0, 0)->foreground().color(), QColor(Qt::white));
    EXPECT_EQ(grid->item(2, 5)->background().color(), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(Qt::Alignment(grid->item(2, 3)->textAlignment()) & Qt::AlignRight, Qt::AlignRight);
  }
  EXPECT_GT(w.Grd2->columnWidth(4), 4 * w.Grd->columnWidth(4)) << "the picture grid is drawn large";
  // Columns 1 and 4 are both descriptions, of the first and the second group, and must be equally
  // wide although their texts differ.
  EXPECT_EQ(w.Grd->columnWidth(1), w.Grd->columnWidth(4)) << "one width per field";
}

// The file asks for one group with code and price. Code 999 keeps its row, so 103 still stands in
// row 3. Articles are read through the shared M1.PluRec, so a failed lookup must blank the cells
// rather than draw what the record still holds.
TEST_F(PrintTableWindow, ACodeNoLongerInTheFileLeavesItsRowEmpty) {
  TestEnvironment::writeDataFile("t.ltb", " 0 \r\n 1 \r\n 3 \r\n 0 \r\n 0 \r\nT\r\n101,999,103\r\n");
  FrmPrintTable& w = open(TestEnvironment::localDataFile("t.ltb"));
  ASSERT_EQ(w.Grd->rowCount(), 4);
  EXPECT_EQ(text(w.Grd, 1, 0), " 101 ");
  EXPECT_EQ(text(w.Grd, 2, 0), "") << "never the article read before it";
  EXPECT_EQ(text(w.Grd, 2, 1), "");
  EXPECT_EQ(text(w.Grd, 3, 1), "3.00 ");
  EXPECT_EQ(w.windowTitle(), "Imprimir Tabla - " + TestEnvironment::localDataFile("t.ltb"));
  EXPECT_TRUE(w.Command1[5]->isEnabled());
}

// The file holds codes and no prices, so a list opened again shows the price of the day. The name
// given in the save dialog has no extension; ".ltb" is added to it.
TEST_F(PrintTableWindow, SavedAndOpenedAgainWithTodaysPrices) {
  FrmPrintTable& w = open();
  captureThreeGroups(w);
  prompts().expectFileDialog(Prompt::FileDialog::Save, TestEnvironment::localDataFile("almacen"));
  w.Command1_Click(1);
  const QByteArray bytes = TestEnvironment::readDataFile("almacen.ltb");
  EXPECT_EQ(bytes.count("\r\n"), 7);
  EXPECT_TRUE(bytes.startsWith(" 2 \r\n 1 \r\n 2 \r\n 3 \r\n 0 \r\nALMACEN\r\n101,"));
  w.close();
  // A deletion put off with deleteLater waits for the event loop, which does not run by itself in
  // a test. Sending these events now lets the old window go before a second one is looked up by
  // the same name.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  QString code = "101";
  int16_t record = 0;
  // Get_Plu fills the shared M1.PluRec and returns the record number. Both are needed below: the
  // price is changed in the shared record and written back to that place.
  ASSERT_TRUE(MODULE1::Get_Plu(code, false, &record));
  M1.PluRec.Precio = 9.5f;
  MODULE1::RewritePlu(record);
  FrmPrintTable& again = open(TestEnvironment::localDataFile("almacen.ltb"));
  EXPECT_EQ(again.CurrentChoices().codes, "101,102,103,104,105,106,107");
  EXPECT_EQ(again.Combo2[0]->currentText(), "3 Columnas");
  // Column 2 is the price in the first group and row 1 is code 101, so 9.50 must come from the
  // article file after the change.
  EXPECT_EQ(text(again.Grd, 1, 2), "9.50 ");
}

// One line is too short for a list, and 7 is out of range as well. The window still opens, in the
// same state as after a cancelled dialog.
TEST_F(PrintTableWindow, ABrokenFileIsRefusedWithAMessage) {
  TestEnvironment::writeDataFile("roto.ltb", " 7 \r\n");
  // open() sets up just the file dialog. Here a message box follows it during the same click, so
  // both are announced before the menu entry is called.
  prompts().expectFileDialog(Prompt::FileDialog::Open, TestEnvironment::localDataFile("roto.ltb"));
  prompts().expectMsgBox("no es una lista imprimible");
  busq().mnurubro_Click(15);
  window = qobject_cast<FrmPrintTable*>(WindowRegistry::Find("FrmPrintTable"));
  ASSERT_NE(window, nullptr);
  FrmPrintTable& w = *window;
  EXPECT_EQ(w.windowTitle(), "Imprimir Tabla");
  EXPECT_FALSE(w.Command1[5]->isEnabled());
}

// The expected size is the sum of all columns and rows of the large grid, so a picture of just the
// part that fits on the screen would fail.
TEST_F(PrintTableWindow, ThePictureOnTheClipboardIsTheWholePictureGrid) {
  FrmPrintTable& w = open();
  captureThreeGroups(w);
  prompts().expectMsgBox("Se ha copiado la imagen al portapapeles.");
  w.Command1_Click(2);
  EXPECT_EQ(prompts().shown().last().style, vbInformation);
  const QImage picture = QGuiApplication::clipboard()->image();
  int width = 0, height = 0;
  for (int c = 0; c < w.Grd2->columnCount(); ++c) width += w.Grd2->columnWidth(c);
  for (int r = 0; r < w.Grd2->rowCount(); ++r) height += w.Grd2->rowHeight(r);
  EXPECT_EQ(picture.width(), width);
  EXPECT_EQ(picture.height(), height);
  // With four rows of like height the title fills the top quarter, and an eighth of the height
  // falls in its middle.
  EXPECT_EQ(QColor(picture.pixel(width / 2, height / 8)), QColor(5, 0, 0)) << "the title row";
  SaveScreenshot(w.Picture1, "FrmPrintTable_picture");
}

// A QTabWidget shows one page at a time, so each page is brought to the front before it is
// examined.
TEST_F(PrintTableWindow, LooksWholeOnBothPages) {
  FrmPrintTable& w = open();
  captureThreeGroups(w);
  for (int page : {0, 1}) {
    w.SSTab1->setCurrentIndex(page);
    EXPECT_EQ(LookFaults(&w), QStringList()) << page;
    SaveScreenshot(&w, QString("FrmPrintTable_%1").arg(page));
  }
}

// The key is sent to a text field, so it has to reach the window from the child that has the
// focus. The window must stay visible and must not be deleted, which would clear the pointer.
TEST_F(PrintTableWindow, EscBringsTheSalesWindowForwardAndKeepsTheTableOpen) {
  FrmPrintTable& w = open();
  w.Text1->setFocus();
  QTest::keyClick(w.Text1, Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(window, &w);
}
