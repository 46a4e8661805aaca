/*
 * Drives the options page as its user does: a tree of groups decides which rows of the grid show,
 * the value editor changes a row, and closing a changed page asks whether to store it. On Yes the
 * rows are turned into their stored form; this station's page saves through MODULE1 and emits
 * OwnStationStored, while another station's page rewrites that station's settings file and sends
 * it SettLoad. Another station's export must exist before its page is built, and the answer to the
 * question is announced before close() is called.
 */
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTableWidget>
#include <QTreeWidget>

#include "OptionsWindowFixture.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "platform/Fonts.h"
#include "platform/Modal.h"
#include "platform/Twips.h"

namespace {

using FrmOpcionesTest = OptionsWindowTest;

// The options keep their rows in the grid all the time and the groups only hide or show them, so
// rowCount cannot tell what the user sees.
int shownLines(const FrmOpciones& page) {
  int shown = 0;
  for (int i = 0; i < page.Grd->rowCount(); ++i) shown += page.Grd->isRowHidden(i) ? 0 : 1;
  return shown;
}

const QString kQuestion = QStringLiteral("Desea Ud. guardar y aplicar los cambios realizados en la configuración de "
                                         "Vorantek Vendal en ");

TEST_F(FrmOpcionesTest, AFreshPageShowsItsGroupsAndTheDefaults) {
  FrmOpciones page("CAJA1");
  ASSERT_TRUE(page.Loaded());
  EXPECT_EQ(page.Grd->rowCount(), 250);
  EXPECT_EQ(shownLines(page), 0) << "no row shows until a group is chosen";
  EXPECT_EQ(page.Tree->topLevelItem(0)->text(0), "Vendal");
  EXPECT_EQ(page.Tree->topLevelItem(0)->childCount(), 8);
  EXPECT_EQ(page.Grd->horizontalHeaderItem(1)->text(), "Clave");
  EXPECT_EQ(page.Grd->horizontalHeaderItem(2)->text(), "Valor");
  const struct {
    const char* key;
    const char* shown;
  } cases[] = {{"Iva", "21"},
               {"IvaNI", "10.5"},
               {"PrinterId", "1 - Impresora Estándar"},
               {"KeyAsign4", "Control + Tecla 8"},
               {"KeyAsign18", "Tecla 83"}};
  for (const auto& c : cases) EXPECT_EQ(page.ValueOf(lineOf(page, c.key)), QString::fromUtf8(c.shown)) << c.key;
  // 851 is 83 + 256 + 512, the key with Shift and Control, though the text shows just Tecla 83:
  // the number holds more than the text.
  EXPECT_EQ(page.KeyValueOf(lineOf(page, "KeyAsign18")), 851);

  choose(page, "Teclado");
  EXPECT_EQ(page.NodeSelkey, "G1");
  EXPECT_EQ(shownLines(page), 19);
  EXPECT_EQ(page.CurrentLine(), lineOf(page, "KeyAsign0"));
  EXPECT_EQ(page.Panel[2]->text(), "") << "choosing a group empties the help";
  page.Grd->setCurrentCell(lineOf(page, "KeyAsign4"), 1);
  EXPECT_EQ(page.Panel[2]->text(), page.Rows()[size_t(lineOf(page, "KeyAsign4"))].HelpText);
  // The value column words this key as Control + Tecla 8, while this panel gives the packed
  // number: 8 + 512 = 520.
  EXPECT_EQ(page.Panel[1]->text(), "Por defecto: 520");
  EXPECT_EQ(page.Panel[2]->toolTip(), "Haga click aquí para ver el texto completo");
  prompts().expectMsgBox(page.Panel[2]->text());
  QTest::mouseClick(page.Panel[2], Qt::LeftButton);
  ASSERT_EQ(prompts().shown().size(), 1);
  EXPECT_EQ(prompts().shown()[0].style, vbInformation);

  // The root is opened first, so the empty grid comes from choosing it and not from a closed
  // branch.
  page.Tree->expandItem(page.Tree->topLevelItem(0));
  page.Tree_NodeClick(page.Tree->topLevelItem(0));
  EXPECT_EQ(page.NodeSelkey, "");
  EXPECT_EQ(shownLines(page), 0);
}

// The tree by keyboard: the arrows make a group current and show its rows, as a click does;
// Enter on a group shows them too; Left on an open group closes it and hides every row.
TEST_F(FrmOpcionesTest, AGroupChosenByTheKeysShowsItsRows) {
  FrmOpciones page("CAJA1");
  page.show();
  // setFocus takes effect at once only in an active window, so the test waits for that first.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  QTreeWidget& tree = *page.Tree;
  tree.setFocus(Qt::TabFocusReason);
  // Walks down until the caption is current. The limit of 30 presses ends the walk when the
  // caption cannot be reached, and no item need be current at the start.
  const auto downTo = [&](const QString& caption) {
    for (int i = 0; i < 30 && (!tree.currentItem() || tree.currentItem()->text(0) != caption); ++i)
      QTest::keyClick(&tree, Qt::Key_Down);
    return tree.currentItem() && tree.currentItem()->text(0) == caption;
  };
  ASSERT_TRUE(downTo(QStringLiteral("Facturación")));
  EXPECT_EQ(page.NodeSelkey, "G3");
  const int billing = shownLines(page);
  EXPECT_GT(billing, 0);
  // Right opens the current group; while it is closed, Down would step past its children and never
  // reach Impresión.
  QTest::keyClick(&tree, Qt::Key_Right);
  ASSERT_TRUE(downTo(QStringLiteral("Impresión")));
  QTest::keyClick(&tree, Qt::Key_Return);
  EXPECT_EQ(page.NodeSelkey, "G3A");
  EXPECT_GT(shownLines(page), 0);
  EXPECT_FALSE(page.Grd->isRowHidden(page.CurrentLine()));
  EXPECT_EQ(page.Grd->item(page.CurrentLine(), 0)->text(), QStringLiteral("Impresión"));

  page.Tree_NodeClick(tree.topLevelItem(0));  // the root hides the rows; Enter on the group shows them again
  ASSERT_EQ(shownLines(page), 0);
  // The direct call above left the tree's current item on Impresión, so no change of item happens
  // here: Enter alone has to bring the rows back.
  QTest::keyClick(&tree, Qt::Key_Return);
  EXPECT_EQ(page.NodeSelkey, "G3A");
  EXPECT_GT(shownLines(page), 0);

  QTest::keyClick(&tree, Qt::Key_Up);
  EXPECT_EQ(page.NodeSelkey, "G3");
  EXPECT_EQ(shownLines(page), billing);
  QTest::keyClick(&tree, Qt::Key_Left);
  EXPECT_EQ(shownLines(page), 0) << "a closed group hides every row";
}

TEST_F(FrmOpcionesTest, PrinterLineGroupsHaveANarrowCaptionColumnAndAFixedFont) {
  FrmOpciones page("CAJA1");
  page.show();
  choose(page, "Encabezado");
  EXPECT_EQ(page.Grd->columnWidth(1), px(2010));
  // Widening the window shows which column takes the extra room: the caption column keeps its 2010
  // twips and the value column grows to fill the viewport.
  page.resize(page.width() + 60, page.height());
  EXPECT_EQ(page.Grd->columnWidth(1), px(2010));
  EXPECT_EQ(page.Grd->columnWidth(1) + page.Grd->columnWidth(2), page.Grd->viewport()->width());
  const int header = lineOf(page, "HeaderCaption0");
  EXPECT_EQ(page.Grd->item(header, 2)->font().family(), Fonts::Family("Courier New"));
  // A group of ordinary options goes back to a 60 percent caption column, so the narrow one must
  // not outlive its group. The margin of 1 covers rounding to whole pixels.
  choose(page, "Impresión");
  EXPECT_NEAR(page.Grd->columnWidth(1), 0.6 * page.Grd->viewport()->width(), 1);
}

// Before any group is chosen the two columns already share the grid's face, their headings whole.
TEST_F(FrmOpcionesTest, TheKeyAndValueColumnsFillTheGridFromTheStart) {
  FrmOpciones page("CAJA1");
  page.show();
  QTableWidget& grid = *page.Grd;
  EXPECT_NEAR(grid.columnWidth(1), 0.6 * grid.viewport()->width(), 1);
  EXPECT_EQ(grid.columnWidth(1) + grid.columnWidth(2), grid.viewport()->width());
  for (int c : {1, 2}) EXPECT_LE(grid.horizontalHeader()->sectionSizeHint(c), grid.columnWidth(c)) << c;
}

TEST_F(FrmOpcionesTest, EnterOpensTheValueEditorOnTheCurrentLine) {
  FrmOpciones page("CAJA1");
  choose(page, "Teclado");
  page.Grd->setCurrentCell(lineOf(page, "KeyAsign2"), 1);
  QStringList captions;
  // The handler has to be in place before Return is pressed, because the editor is modal and the
  // key press does not come back until it closes. The captions collected outside prove that it ran
  // exactly once.
  Modal::SetHandler("FrmOpciones2", [&](QWidget& form) {
    auto& editor = static_cast<FrmOpciones2&>(form);
    captions << editor.Panel[2]->text();
    EXPECT_EQ(editor.mode, OptionEditKind::kKey);
    EXPECT_EQ(editor.KeybData, 46);
    editor.Command1[0]->click();
  });
  QTest::keyClick(page.Grd, Qt::Key_Return);
  EXPECT_EQ(captions, QStringList({"Borrar"}));
  EXPECT_FALSE(page.Dirty);
}

// An untouched page closes without a question; a changed one asks, and Cancel keeps it.
TEST_F(FrmOpcionesTest, ClosingAsksOnlyForAChangedPage) {
  {
    FrmOpciones page("CAJA1");
    page.show();
    EXPECT_TRUE(page.close());
  }
  FrmOpciones page("CAJA1");
  page.show();
  accept(page, "Iva", "10.5");
  EXPECT_TRUE(page.Dirty);
  prompts().expectMsgBox(kQuestion + "CAJA1?", vbCancel);
  EXPECT_FALSE(page.close());
  // Cancel leaves the page changed, so the second close asks again; No then closes it and drops
  // the edit.
  prompts().expectMsgBox(kQuestion + "CAJA1?", vbNo);
  EXPECT_TRUE(page.close());
  EXPECT_EQ(MODULE1::GetSett("Iva", "absent"), "absent");
}

TEST_F(FrmOpcionesTest, YesStoresThisStationsValuesByTheirTypes) {
  FrmOpciones page("CAJA1");
  page.show();
  QSignalSpy restart(&page, &FrmOpciones::OwnStationStored);
  accept(page, "Iva", "10.5");
  accept(page, "PubCosto", "si");
  accept(page, "PrinterId", "0 - Sin Impresora");
  prompts().expectMsgBox(kQuestion + "CAJA1?", vbYes);
  EXPECT_TRUE(page.close());
  // A percentage is stored as a factor: 1 + 10.5 / 100 = 1.105.
  EXPECT_EQ(MODULE1::GetSett("Iva", "-"), "1.105");
  EXPECT_EQ(MODULE1::GetSett("PubCosto", "-"), "-1");
  // The stored number is not the one shown: choice 0 becomes -1.
  EXPECT_EQ(MODULE1::GetSett("PrinterId", "-"), "-1");
  EXPECT_EQ(MODULE1::GetSett("KeyAsign18", "-"), "851") << "a key row stores its combination, not its text";
  // The signal comes once for the whole page, not once per row.
  EXPECT_EQ(restart.size(), 1);
  EXPECT_TRUE(sentWords().isEmpty());
}

TEST_F(FrmOpcionesTest, ANumericOptionRefusesATextThatIsNoNumberAndTakesADecimalComma) {
  FrmOpciones page("CAJA1");
  page.show();
  prompts().expectMsgBox(QString::fromUtf8("La opción \"Alícuota de Iva Inscripto %:\" sólo admite números: "
                                           "\"abc\" no es un número válido."));
  accept(page, "Iva", "abc");
  EXPECT_EQ(page.ValueOf(lineOf(page, "Iva")), "21");
  EXPECT_FALSE(page.Dirty);
  // The comma is read as the decimal point, so 10,5 is stored as the same 1.105 that 10.5 gives.
  accept(page, "Iva", "10,5");
  prompts().expectMsgBox(kQuestion + "CAJA1?", vbYes);
  EXPECT_TRUE(page.close());
  EXPECT_EQ(MODULE1::GetSett("Iva", "-"), "1.105");
}

TEST_F(FrmOpcionesTest, YesOnAnotherStationsPageWritesItsFileAndTellsIt) {
  // An export is one line of key=value pairs, each closed by a bar, and ends in CR LF.
  exportSettings("CAJA2", "Iva=1.21|PrinterShare=2|\r\n");
  FrmOpciones page("CAJA2");
  ASSERT_TRUE(page.Loaded());
  EXPECT_EQ(page.ValueOf(lineOf(page, "PrinterShare")), "2 - Compartida Cliente #2");
  page.show();
  QSignalSpy restart(&page, &FrmOpciones::OwnStationStored);
  accept(page, "Iva", "10.5");
  prompts().expectMsgBox(kQuestion + "CAJA2?", vbYes);
  EXPECT_TRUE(page.close());
  const QByteArray file = shareFile("CAJA2");
  EXPECT_EQ(file.count("\r\n"), 1);
  // One bar for each of the 250 rows: options that the old file lacked are written too.
  EXPECT_EQ(file.count('|'), 250);
  // The leading bar ties the check to the whole key, so a longer key ending in Iva cannot satisfy
  // it.
  EXPECT_TRUE(file.contains("|Iva=1.105|"));
  EXPECT_TRUE(file.contains("|PrinterShare=2|"));
  const QList<NetPeer::Received> commands = sent();
  ASSERT_EQ(commands.size(), 1);
  EXPECT_EQ(commands[0].word, "SettLoad");
  EXPECT_EQ(commands[0].param.trimmed(), "CAJA2");
  EXPECT_EQ(restart.size(), 0);
  EXPECT_EQ(MODULE1::GetSett("Iva", "absent"), "absent");
}

// A file that cannot be written, or a value that cannot travel, keeps the page open with
// its edits, and the station is told nothing.
TEST_F(FrmOpcionesTest, AStoreThatFailsKeepsThePageOpen) {
  exportSettings("CAJA2", "Iva=1.21|\r\n");
  FrmOpciones page("CAJA2");
  page.show();
  // The bar separates the pairs in the file, so a value containing one would be split when read
  // back.
  accept(page, "TextOferta", "2x1|3x2");
  prompts().expectMsgBox(kQuestion + "CAJA2?", vbYes);
  prompts().expectMsgBox("no puede contener el carácter \"|\"");
  EXPECT_FALSE(page.close());
  EXPECT_TRUE(sentWords().isEmpty());
  EXPECT_EQ(page.ValueOf(lineOf(page, "TextOferta")), "2x1|3x2");

  // The text with the bar is replaced first, so that the next failure can only come from the file.
  accept(page, "TextOferta", "2x1");
  QFile::remove(TestEnvironment::localShareDir("CAJA2") + "/Settings.dbp");
  QDir().mkpath(TestEnvironment::localShareDir("CAJA2") + "/Settings.dbp");  // a folder in its way
  prompts().expectMsgBox(kQuestion + "CAJA2?", vbYes);
  prompts().expectMsgBox("No se pudo guardar la configuración de CAJA2");
  EXPECT_FALSE(page.close());
  EXPECT_TRUE(sentWords().isEmpty());
  prompts().expectMsgBox(kQuestion + "CAJA2?", vbNo);
  EXPECT_TRUE(page.close());
}

// Without an exported file there are no values to edit, so the page stays unloaded and closes
// without a question.
TEST_F(FrmOpcionesTest, AnotherStationThatNeverExportsGetsNoPage) {
  FrmOpciones page("CAJA3");
  EXPECT_FALSE(page.Loaded());
  EXPECT_TRUE(page.close()) << "nothing to ask";
}

// A header line typed on this station's page reaches its own printer, centred and in
// double width; the same edit on another station's page reaches no printer.
TEST_F(FrmOpcionesTest, HeaderLinesReachTheOwnPrinterOnly) {
  FS.PrinterKind = {1, 0};
  FS.FiscalFieldSep = QString(QChar(28));
  printer();
  FrmOpciones page("CAJA1");
  page.show();
  accept(page, "HeaderCaption2", "#@OFERTAS");
  prompts().expectMsgBox(kQuestion + "CAJA1?", vbYes);
  ASSERT_TRUE(page.close());
  EXPECT_EQ(MODULE1::GetSett("HeaderCaption2", "-"), "#@OFERTAS");
  // Opening and closing a document makes the printer put its header lines on the tape, where the
  // typed one can be looked for.
  PFiscal::Open_NonFiscal();
  PFiscal::Close_NonFiscal();
  // In double width 40 columns hold 20 letters; 7 letters leave 13 free, the whole half of that is
  // 6, and 6 double spaces make the 12 before the O.
  EXPECT_TRUE(tape().contains(QString(12, ' ') + "O F E R T A S"));

  const QString before = tape();
  exportSettings("CAJA2", "Iva=1.21|\r\n");
  FrmOpciones other("CAJA2");
  other.show();
  accept(other, "HeaderCaption3", "#@REBAJAS");
  prompts().expectMsgBox(kQuestion + "CAJA2?", vbYes);
  ASSERT_TRUE(other.close());
  PFiscal::Open_NonFiscal();
  PFiscal::Close_NonFiscal();
  EXPECT_FALSE(tape().contains("R E B A J A S"));
  EXPECT_TRUE(shareFile("CAJA2").contains("|HeaderCaption3=#@REBAJAS|"));
}

// The stored -1 has a text in its row but no choice in the list, so the editor opens with nothing
// selected, and accepting that must not turn the route into another. A Yes stores unedited rows
// too, so the value also has to survive the trip from its text back to -1.
TEST_F(FrmOpcionesTest, TheDirectPortRouteIsKeptUnlessAnotherIsChosen) {
  MODULE1::SaveSett("PrinterShare", "-1");
  FrmOpciones page("CAJA1");
  page.show();
  EXPECT_EQ(page.ValueOf(lineOf(page, "PrinterShare")), "-1 - Propia (Con. Directa)");
  EXPECT_EQ(MODULE1::GetSett("PrinterShare", "-"), "-1") << "opening the page writes nothing";
  accept(page, "Iva", "10.5");
  edit(page, "PrinterShare", [](FrmOpciones2& editor) {
    EXPECT_EQ(editor.Combo1->currentIndex(), -1);
    editor.Command1[1]->click();
  });
  EXPECT_EQ(page.ValueOf(lineOf(page, "PrinterShare")), "-1 - Propia (Con. Directa)");
  prompts().expectMsgBox(kQuestion + "CAJA1?", vbYes);
  ASSERT_TRUE(page.close());
  EXPECT_EQ(MODULE1::GetSett("PrinterShare", "-"), "-1");
}

}  // namespace
