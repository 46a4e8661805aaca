// The category export window: its defaults, its entry buttons, the factor window, format
// files through the file dialogs, and the two exports handed to the desktop.
#include <QFile>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "core/ArticleFile.h"
#include "catalogue/FrmExpFact.h"
#include "catalogue/FrmExport.h"
#include "core/Module1State.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Shell.h"
#include "platform/WindowRegistry.h"
#include "support/CatalogueFixture.h"
#include "support/WindowFit.h"

namespace {

// The rule drawn above and below the title row in the comma text.
const QString kDashes(35, '-');

// Opens the export window on a catalogue of one category and one article. Requests to open a file
// on the desktop go to a recorder that notes the path in opened and answers with desktopOpens, so
// no program is started.
class ExportWindow : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    M1.VatFactor = 1.21;
    // The recorder captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    Shell::SetRecorder([this](const QString& path) {
      opened << path;
      return desktopOpens;
    });
    build({"BE,BEBIDAS"}, {CatalogueFixture::Article(101, "BEB", "AGUA MINERAL 2L", 0.9f)});
    // The export works on the list on show, so the BEBIDAS list must be chosen before the window
    // opens.
    M1.ShownList = 1;
  }
  // Closing the window asks whether to save, and that question must be expected beforehand. A test
  // that has already closed and destroyed the window leaves the pointer null, and then no question
  // is expected.
  void TearDown() override {
    if (window) {
      prompts().expectMsgBox("Desea Ud. guardar los cambios antes de salir?", vbNo);
      window->close();
    }
    Shell::SetRecorder(nullptr);
    CatalogueTest::TearDown();
  }

  // Opens the window through the category menu, as the user does, and keeps the instance found in
  // the registry for the helpers and TearDown.
  FrmExport& open() {
    busq().mnurubro_Click(2);
    window = qobject_cast<FrmExport*>(WindowRegistry::Find("FrmExport"));
    EXPECT_NE(window, nullptr);
    return *window;
  }
  // List 0 holds the fields on offer, list 1 the chosen entries and list 2 their titles, row by
  // row with list 1.
  QStringList items(int list) const {
    QStringList texts;
    for (int i = 0; i < window->List1[list]->count(); ++i) texts << window->List1[list]->item(i)->text();
    return texts;
  }
  // Highlights a field by its exact text and adds it with button 0. value(0) gives a null item
  // when no field has that text.
  void pick(const QString& field) {
    window->List1[0]->setCurrentItem(window->List1[0]->findItems(field, Qt::MatchExactly).value(0));
    window->CMD_Click(0);
  }
  static QString clipboard() { return QGuiApplication::clipboard()->text(); }
  QString path(const QString& name) const { return TestEnvironment::localDataFile(name); }

  // Becomes null by itself when the window is deleted, which TearDown and ClosingAsksToSave rely
  // on.
  QPointer<FrmExport> window;
  QStringList opened;
  // What the recorder answers to a request to open a file; false plays a desktop that cannot open
  // it.
  bool desktopOpens = true;
};

}  // namespace

TEST_F(ExportWindow, OpensFromTheCategoryMenuWithItsDefaults) {
  FrmExport& w = open();
  EXPECT_EQ(w.windowTitle(), " Exportar Rubro");
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(items(1), QStringList({"Descripción Larga", "Precio al Público"}));
  // Each title starts out as the name of its field.
  EXPECT_EQ(items(2), items(1));
  EXPECT_EQ(w.List1[0]->count(), 28);
  EXPECT_FALSE(w.List1[2]->isEnabled()) << "titles are off";
  EXPECT_TRUE(w.Option1[0]->isChecked());
  EXPECT_TRUE(w.Option3[0]->isChecked());
  EXPECT_EQ(w.Frames->currentIndex(), 0);
  EXPECT_EQ(w.Combo1->currentText(), "Sin redondeo");
  EXPECT_EQ(w.Combo4->currentText(), "10");
  // 51 factors, one more than the limit of 50 entries, all starting at 1.
  EXPECT_EQ(w.FactorIndex, QStringList(51, "1"));
  EXPECT_EQ(w.SourceFactor, 0);
  w.Option1[2]->setChecked(true);
  EXPECT_EQ(w.Frames->currentIndex(), 2) << "the kind brings its frame forward";
  busq().mnurubro_Click(2);
  EXPECT_EQ(WindowRegistry::Find("FrmExport"), &w) << "an open window is brought forward";
}

TEST_F(ExportWindow, LooksWholeAtItsDesignSize) {
  FrmExport& w = open();
  EXPECT_EQ(LookFaults(&w), QStringList());
  SaveScreenshot(&w, "FrmExport");
  // Kind 0 was looked at above as the default; each other kind brings a different frame forward,
  // with its own controls to check.
  for (int kind : {1, 2}) {
    w.Option1[kind]->setChecked(true);
    EXPECT_EQ(LookFaults(&w), QStringList()) << kind;
    SaveScreenshot(&w, QString("FrmExport_%1").arg(kind));
  }
}

// With titles on, the text is the category name, then the title row between two rules, then the
// articles. The title row ends with a comma and the article rows do not. Clipboard and file must
// hold the same text, the file in Latin-1.
TEST_F(ExportWindow, CommaTextGoesToTheClipboardAndTheEditor) {
  FrmExport& w = open();
  w.Option3[1]->setChecked(true);
  w.Check1->setChecked(true);
  // Drops the sounds of the set-up, so that the list checked at the end holds only what the click
  // plays.
  sound.clear();
  M1.BeepPending = true;
  w.CMD_Click(2);
  const QString expected = "BEBIDAS\r\n" + kDashes + "\r\nDescripción Larga,Precio al Público,\r\n" + kDashes +
                           "\r\nAGUA MINERAL 2L,0.90\r\n";
  EXPECT_EQ(clipboard(), expected);
  EXPECT_EQ(TestEnvironment::readDataFile("Exportar Rubro.txt"), expected.toLatin1());
  EXPECT_EQ(opened, QStringList({TestEnvironment::dataPath() + "Exportar Rubro.txt"}));
  EXPECT_EQ(sound.played(), QStringList({TestEnvironment::dataPath() + "sonido0.wav"})) << "the key beep";
}

// Other programs read the fixed-width text by its columns: a price its column cannot hold
// is refused by the field's name, the file and the editor left as they were.
TEST_F(ExportWindow, AFixedWidthPriceThatDoesNotFitItsColumnIsRefusedWithNothingWritten) {
  M1.MoneyFormat = "0.00";
  M1.PluRec = CatalogueFixture::Article(101, "BEB", "AGUA MINERAL 2L", 125000);
  // Record 2 of the article file holds the first article, 101; the new price has to be in the file
  // before the window exports it.
  MODULE1::RewritePlu(2);
  FrmExport& w = open();
  w.Option3[ExportLayout::FixedWidth]->setChecked(true);
  w.Combo4->setCurrentIndex(0);  // five characters
  prompts().expectMsgBox("No se exportó la lista: el campo \"Precio al Público\" del artículo 101 (125000.00) no cabe "
                         "en 5 caracteres.");
  w.CMD_Click(2);
  EXPECT_FALSE(QFile::exists(path("Exportar Rubro.txt")));
  EXPECT_TRUE(opened.isEmpty());
  // "125000.00" needs nine characters and still does not fit in seven, so the decimals are dropped
  // and the six digits stay. With five characters even those do not fit.
  w.Combo4->setCurrentIndex(2);  // seven characters: "125000" keeps its value
  w.CMD_Click(2);
  EXPECT_EQ(TestEnvironment::readDataFile("Exportar Rubro.txt"),
            "BEBIDAS\r\n" + QByteArray("AGUA MINERAL 2L").leftJustified(30) + "  125000 \r\n");
}

// Goes through the text export first and the spreadsheet export second; both must give the same
// critical message and put the arrow cursor back.
TEST_F(ExportWindow, AnEditorOrSpreadsheetThatCannotOpenIsReported) {
  FrmExport& w = open();
  desktopOpens = false;
  for (bool sheet : {false, true}) {
    w.Option1[2]->setChecked(sheet);
    prompts().expectMsgBox("   No se pudo ejecutar la Función.\n   Revise si la ruta de Excel.exe");
    w.CMD_Click(2);
    // The shown prompts add up over the two passes, 1 and then 2. The assertion also keeps last()
    // from being called on an empty list.
    ASSERT_EQ(prompts().shown().size(), sheet ? 2 : 1);
    EXPECT_EQ(prompts().shown().last().style, vbCritical);
    EXPECT_EQ(prompts().shown().last().title, "Vendal");
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
  }
}

// Removing an entry leaves row 0 highlighted, so two clicks on button 1 empty the list. The text
// put on the clipboard beforehand shows that the export did not touch it.
TEST_F(ExportWindow, NoEntriesExportsNothing) {
  FrmExport& w = open();
  w.List1[1]->setCurrentRow(0);
  w.CMD_Click(1);
  w.CMD_Click(1);
  QGuiApplication::clipboard()->setText("antes");
  w.CMD_Click(2);
  EXPECT_EQ(clipboard(), "antes");
  EXPECT_TRUE(opened.isEmpty());
}

// Columns are parted by tabs and rows by a carriage return. The category name goes only to the
// clipboard; Plu.csv starts with the dated line and ends with an extra line break.
TEST_F(ExportWindow, TheSheetRowsGoToPluCsvAndTheClipboard) {
  FrmExport& w = open();
  w.Option1[2]->setChecked(true);
  w.CMD_Click(2);
  const QString rows = "Precios al " + Clock::Now().date().toString("dd/MM/yyyy") +
                       ". Sujetos a variación.\t\rAGUA MINERAL 2L\t0.90\r";
  EXPECT_EQ(clipboard(), "BEBIDAS\r" + rows);
  EXPECT_EQ(TestEnvironment::readDataFile("Plu.csv"), (rows + "\r\n").toLatin1());
  EXPECT_EQ(opened, QStringList({TestEnvironment::dataPath() + "Plu.csv"}));
}

TEST_F(ExportWindow, AChosenTemplateOpensInsteadOfTheRowsFile) {
  // Written before the window opens, so that File1 has the template to list.
  TestEnvironment::writeDataFile("Precios.xlt", "plantilla");
  FrmExport& w = open();
  ASSERT_EQ(w.File1->count(), 1);
  w.Option1[2]->setChecked(true);
  w.Option2[1]->setChecked(true);
  w.CMD_Click(2);
  EXPECT_EQ(opened, QStringList({TestEnvironment::dataPath() + "Precios.xlt"}));
  // With a template the rows travel by the clipboard alone, and no rows file is left behind.
  EXPECT_FALSE(QFile::exists(path("Plu.csv")));
  EXPECT_TRUE(clipboard().startsWith("BEBIDAS\rPrecios al "));
}

// Button 0 adds a field and button 4 a free column, and both refuse once there are 50 entries.
// Button 1 removes the entry with its title, and the highlight goes to the entry that takes its
// place.
TEST_F(ExportWindow, EntriesAreAddedUpToFiftyAndRemovedWithTheirTitles) {
  FrmExport& w = open();
  pick("Rubro");
  EXPECT_EQ(items(1).last(), "Rubro");
  EXPECT_EQ(w.List1[2]->currentRow(), 2);
  EXPECT_EQ(w.List1[0]->count(), 28) << "the field stays exportable";
  while (w.List1[1]->count() < 50) w.CMD_Click(4);
  EXPECT_EQ(items(2).last(), "Título de Campo Libre");
  prompts().expectMsgBox("No se pueden añadir más Campos. El máximo es 50.");
  pick("Grupo");
  prompts().expectMsgBox("No se pueden añadir más Campos. El máximo es 50.");
  w.CMD_Click(4);
  EXPECT_EQ(w.List1[1]->count(), 50);

  w.List1[1]->setCurrentRow(0);
  w.CMD_Click(1);
  EXPECT_EQ(items(1).first(), "Precio al Público");
  EXPECT_EQ(items(2).first(), "Precio al Público");
  EXPECT_EQ(w.List1[1]->currentRow(), 0);
}

// Names and titles share one highlighted row, so button 5 knows which entry to ask about. Only the
// title changes; the field name in list 1 stays.
TEST_F(ExportWindow, ATitleIsTypedForTheHighlightedEntry) {
  FrmExport& w = open();
  w.Check1->setChecked(true);
  EXPECT_TRUE(w.List1[2]->isEnabled());
  w.List1[2]->setCurrentRow(1);
  EXPECT_EQ(w.List1[1]->currentRow(), 1) << "the name follows its title";
  prompts().expectInputBox("Ingrese el título para esta columna", "Precio");
  w.CMD_Click(5);
  EXPECT_EQ(items(2), QStringList({"Descripción Larga", "Precio"}));
}

// The factor window has a box for each entry, but only the box of a free column can be edited.
// When it closes, the boxes and the chosen source column go back to the export window.
TEST_F(ExportWindow, TheFactorWindowShowsTheFreeColumnsAndStoresItsBoxes) {
  FrmExport& w = open();
  w.CMD_Click(4);  // a free column at position 2
  w.FactorIndex[2] = "1.5";
  // The handler acts as the user while the modal window is open, so it must be set before the
  // click that opens it.
  Modal::SetHandler("FrmExpFact", [](QWidget& form) {
    auto& f = static_cast<FrmExpFact&>(form);
    EXPECT_EQ(f.windowTitle(), "   Factorización");
    ASSERT_EQ(f.Combo1->count(), 3);
    EXPECT_EQ(f.Combo1->itemText(0), "1. Descripción Larga");
    EXPECT_EQ(f.Combo1->currentIndex(), 0);
    EXPECT_EQ(f.Label1[2]->text(), "Campo Libre");
    EXPECT_FALSE(f.Text1[0]->isEnabled());
    EXPECT_TRUE(f.Text1[2]->isEnabled());
    EXPECT_EQ(f.Text1[2]->text(), "1.5");
    EXPECT_EQ(f.Label1[3]->text(), "");
    EXPECT_EQ(LookFaults(&f), QStringList());
    SaveScreenshot(&f, "FrmExpFact");
    f.Text1[2]->setText("1.10");
    f.Combo1->setCurrentIndex(1);
    f.close();
  });
  w.CMD_Click(8);
  QStringList expected(51, "1");
  // The window writes its 15 boxes back: 0 for those that are not free columns, and 1.1 for the
  // typed "1.10". Entries 15 to 50 keep their 1.
  for (int p = 0; p < 15; ++p) expected[p] = "0";
  expected[2] = "1.1";
  EXPECT_EQ(w.FactorIndex, expected);
  EXPECT_EQ(w.SourceFactor, 1);

  // The free column now multiplies the price before it.
  w.Option3[1]->setChecked(true);
  w.CMD_Click(2);
  // Source column 1 is the price, so the free column shows 0.90 * 1.1 = 0.99.
  EXPECT_EQ(clipboard(), "BEBIDAS\r\nAGUA MINERAL 2L,0.90,0.99\r\n");
}

// Saves the choices, resets the window to a default layout and opens the file again; the layouts
// can match only if the file carried every choice. The name typed as "precios" is saved with the
// .fxp extension.
TEST_F(ExportWindow, AFormatFileSavedIsOpenedBackWithEveryChoice) {
  FrmExport& w = open();
  pick("Rubro");
  w.Check1->setChecked(true);
  w.Option3[2]->setChecked(true);
  w.Combo1->setCurrentIndex(2);
  w.Combo4->setCurrentIndex(1);
  prompts().expectFileDialog(Prompt::FileDialog::Save, path("precios"));
  w.CMD_Click(6);
  EXPECT_EQ(w.windowTitle(), "Exportar Rubro - Formato precios.fxp");
  const QByteArray bytes = TestEnvironment::readDataFile("precios.fxp");
  // Three entries give 29 lines, while the two default entries in ClosingAsksToSave give 27: each
  // entry adds two lines.
  EXPECT_EQ(bytes.count("\r\n"), 29);
  EXPECT_TRUE(bytes.startsWith(" 0 \r\n 3 \r\n"));

  const ExportLayout::Layout saved = w.CurrentLayout();
  w.ApplyLayout(ExportLayout::Layout());
  prompts().expectFileDialog(Prompt::FileDialog::Open, path("precios.fxp"));
  w.CMD_Click(7);
  EXPECT_EQ(w.CurrentLayout(), saved);
  EXPECT_EQ(items(1).last(), "Rubro");
}

// The file stops after its first field name. It must be refused as a whole, so the rounding chosen
// beforehand and the window title stay as they were.
TEST_F(ExportWindow, ABrokenFormatFileIsRefusedAndTheChoicesStay) {
  TestEnvironment::writeDataFile("roto.fxp", " 0 \r\n 3 \r\nRubro\r\n");
  FrmExport& w = open();
  w.Combo1->setCurrentIndex(3);
  prompts().expectFileDialog(Prompt::FileDialog::Open, path("roto.fxp"));
  prompts().expectMsgBox("roto.fxp no es un formato de exportación válido.");
  w.CMD_Click(7);
  EXPECT_EQ(w.Combo1->currentIndex(), 3);
  EXPECT_EQ(w.windowTitle(), " Exportar Rubro");
}

TEST_F(ExportWindow, AFailedSaveIsReported) {
  FrmExport& w = open();
  prompts().expectFileDialog(Prompt::FileDialog::Save, TestEnvironment::root() + "/no/such/folder/x.fxp");
  prompts().expectMsgBox("en FrmExport.SaveFormat");
  w.CMD_Click(6);
}

// Cancel keeps the window open. Yes goes on to the save dialog, and the window closes after the
// file is written.
TEST_F(ExportWindow, ClosingAsksToSave) {
  FrmExport& w = open();
  prompts().expectMsgBox("Desea Ud. guardar los cambios antes de salir?", vbCancel);
  w.CMD_Click(3);
  EXPECT_TRUE(w.isVisible());
  prompts().expectMsgBox("Desea Ud. guardar los cambios antes de salir?", vbYes);
  prompts().expectFileDialog(Prompt::FileDialog::Save, path("salida.fxp"));
  w.CMD_Click(3);
  // A deferred delete waits for the event loop, so it is delivered by hand here; only then does
  // the QPointer become null. The reference w must not be used after this line.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(TestEnvironment::readDataFile("salida.fxp").count("\r\n"), 27);
}
