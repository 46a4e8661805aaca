// The catalogue's import and export menu: the comma-separated file, the organiser's memo
// file, the import of spreadsheet rows, the database and text dumps, and the handheld
// organiser's files, by the bytes of the files written and the rows added.
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QSqlRecord>
#include <QPushButton>
#include <QTimer>
#include <QtEndian>

#include "books/ShortageBook.h"
#include "catalogue/CatalogueDumps.h"
#include "catalogue/FrmBusq.h"
#include "catalogue/FrmPalmWait.h"
#include "catalogue/HandheldFiles.h"
#include "catalogue/OrganiserExport.h"
#include "catalogue/SpreadsheetImport.h"
#include "core/Ansi.h"
#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/Database.h"
#include "core/Module1State.h"
#include "core/PluHeader.h"
#include "core/ReceiptText.h"
#include "core/Settings.h"
#include "core/TypedNumber.h"
#include "core/VbDate.h"
#include "mainwindow/BulkRecovery.h"
#include "platform/Clock.h"
#include "platform/Companion.h"
#include "platform/KeySender.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "platform/Shell.h"
#include "support/CatalogueFixture.h"
#include "support/ProcessEnd.h"
#include "support/SmallDisk.h"
#include "support/WindowFit.h"

using namespace Qt::StringLiterals;
using ArticleFixture::Code;
using ArticleFixture::FileBytes;
using ArticleFixture::RecordOf;
using CatalogueFixture::Article;
using TestEnvironment::localDataFile;
using TestEnvironment::root;
using TestEnvironment::writeDataFile;
using TestEnvironment::writeFile;

namespace {

// Each entry is a two-letter prefix, a comma and the category's name. An article belongs to the
// category whose prefix opens its guide, so ABA falls under ALMACEN and BEC under BEBIDAS.
const QStringList kCategories = {"AB,ALMACEN", "BE,BEBIDAS"};
const QDateTime kNow(QDate(2026, 12, 12), QTime(10, 20, 30));

// Works on a copy of the record. The cost is overwritten too, so leaving it out sets it to zero
// whatever the fixture put there.
PluRecord priced(PluRecord rec, float price, float cost = 0) {
  rec.Precio = price;
  rec.Costo = cost;
  return rec;
}

// The price is set to zero here so that the expected dumps can show 0.00 for a deleted record
// without depending on the fixture's figure.
PluRecord deleted() {
  PluRecord rec = ArticleFixture::Deleted();
  rec.Precio = 0;
  return rec;
}

// Fixture for the export and import tests. The clock stands still at kNow, and the opening of
// files, the starting of programs and the sending of keys go to recorders, so a test clicks a menu
// item and then compares opened, started and keysSent with what it expects. The base SetUp must
// run first, since main is used right after it.
class CatalogueExchangeTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    Clock::Fix(kNow);
    // A stopped timer cannot tick between a test's steps, also while a message or a modal form is
    // being handled.
    main->TmrKey->stop();
    M1.VatFactor = 1.21;
    Shell::SetRecorder([this](const QString& path) {
      opened << path;
      return true;
    });
    // Program and arguments are joined by one space, so a program started without arguments is
    // recorded with a space at its end, as in "c:\palm\palm.exe ". Returning true reports a
    // successful start; a test that needs a failed one sets its own recorder.
    Companion::SetRecorder([this](const QString& program, const QStringList& arguments) {
      started << program + u' ' + arguments.join(u' ');
      return true;
    });
    KeySender::SetRecorder([this](const QString& keys) { keysSent << keys; });
  }
  // The modal handlers go first because the tests' handlers hold references to local variables of
  // the test body, which no longer exist by now.
  void TearDown() override {
    Modal::ClearHandlers();
    CatalogueTest::TearDown();
  }

  // Splitting at CR LF leaves an empty piece after the last line, which is checked and removed. An
  // empty file gives that piece alone and so an empty list, while a last line without its CR LF
  // fails the check and is dropped from the result.
  QStringList fileLines(const QString& name) {
    QStringList lines = Ansi::decode(FileBytes(name)).split(u"\r\n"_s);
    EXPECT_EQ(lines.takeLast(), QString()) << "every line ends with CR LF";
    return lines;
  }
  bool played(int sound) const {
    return sound_played(QStringLiteral("sonido%1.wav").arg(sound));
  }
  // Compares the end of the path, so the folder does not matter and sonido1.wav is not mistaken
  // for sonido11.wav.
  bool sound_played(const QString& file) const {
    for (const QString& path : sound.played())
      if (path.endsWith(file)) return true;
    return false;
  }

  QStringList opened, started, keysSent;
};

// ---- plu.csv ---------------------------------------------------------------------------------

TEST_F(CatalogueExchangeTest, CsvHoldsEveryRecordInWindowsLettersAndQuotesACommaDescription) {
  // The three records cover a plain description, a deleted record, which the file keeps with its
  // ^^^ guide, and a description with a comma, which must be quoted to stay one field.
  build(kCategories, {priced(Article(101, "ABA", "ACEITE"), 12.25f), deleted(),
                      priced(Article(102, "ABH", "HARINA 000, LEUDANTE"), 3)});
  busq().mnuExport_Click(0);
  const QByteArray bytes = FileBytes("plu.csv");
  // Descriptions keep their padding to 30 characters, inside the quotes as well. The literal is
  // broken after \xED because a hexadecimal escape takes every hex digit that follows, and the c
  // of "culo" is one.
  EXPECT_EQ(bytes, "ABA,ACEITE                        ,12.25\r\n"
                   "^^^,Art\xED" "culo eliminado.           ,0.00\r\n"
                   "ABH,\"HARINA 000, LEUDANTE          \",3.00\r\n");
  EXPECT_EQ(opened, QStringList{M1.DataPath + "plu.csv"});
}

TEST_F(CatalogueExchangeTest, CsvOfAnEmptyArticleFileIsEmptyAndOpenedAllTheSame) {
  build(kCategories, {});
  busq().mnuExport_Click(0);
  // An existing empty file is what is wanted here, so its existence is checked apart from its
  // contents.
  EXPECT_TRUE(QFile::exists(localDataFile("plu.csv")));
  EXPECT_EQ(FileBytes("plu.csv"), QByteArray());
  EXPECT_EQ(opened.size(), 1);
}

// ---- Plu.mem ---------------------------------------------------------------------------------

class OrganiserExportTest : public CatalogueExchangeTest {
 protected:
  void SetUp() override {
    CatalogueExchangeTest::SetUp();
    QDir().mkpath(root() + "/c/casifw");
    writeFile(root() + "/c/casifw/casifw.exe", "program");
  }
  // Queues the answer to the style question, so it has to be called before the menu click that
  // asks it.
  void answerStyle(const QString& style) { prompts().expectInputBox("Exportar hacia Agenda Casio", style); }
};

TEST_F(OrganiserExportTest, StyleOneListsCodesAndPricesWithoutDeletedRecordsAndStartsTheLinkProgram) {
  // Code 301 is a slave of 101 and is expected at the same 12.25. The deleted record gives no
  // line, and the others come out in the order of their records, which is why 301 stands after the
  // thirteen-digit code.
  build(kCategories, {priced(Article(101, "ABA", "ACEITE"), 12.25f), deleted(),
                      priced(Article(7790001234567, "ABB", "BIZCOCHOS"), 3), ArticleFixture::SlaveCode(301, 101, 6)});
  answerStyle("1");
  busq().mnuExport_Click(3);
  EXPECT_EQ(fileLines("Plu.mem"),
            QStringList({"101 12.25", "7790001234567 3.00", "301 12.25", "(Vorantek Vendal - 12/12/2026 10:20)"}));
  // The default passed here is 2, so reading back 1 proves that the chosen style was saved.
  EXPECT_EQ(MODULE1::GetSett("ExportCasioStyle", "2"), "1");
  ASSERT_EQ(started.size(), 1);
  EXPECT_EQ(started[0], "c:\\casifw\\casifw.exe " + localDataFile("Plu.mem"));
}

TEST_F(OrganiserExportTest, StylesOfChosenCategoriesOn32And40Columns) {
  // The figures are picked to tell the columns apart: a price of 123456 is too wide for five
  // characters and shows as the mark, the cost is 12.10, and that cost without tax is 12.1 / 1.21
  // = 10.00.
  PluRecord eagle = priced(Article(101, "ABA", "ÁGUILA CAFE MOLIDO 500G LATA X"), 123456, 12.1f);
  eagle.StockMin = 2.5f;
  build(kCategories, {eagle});
  struct Case {
    QString style, width, line;
  };
  // A line fills the screen's width and the rest of the description runs on into the next screen
  // row. On 32 columns that is guide and space (4), 22 letters, a space and a 5-character figure;
  // on 40 it is 4, 24 letters and two figures with a space before each. The Á is expected as µ,
  // whose Windows byte B5 is the Á of DOS code page 850.
  const QList<Case> cases = {
      {"2", "32", "ABA µGUILA CAFE MOLIDO 500 *****G LATA X 12.10"},
      {"4", "32", "ABA µGUILA CAFE MOLIDO 500 10.00G LATA X 12.10(2.5)"},
      {"3", "40", "ABA µGUILA CAFE MOLIDO 500G  10.00 12.10LATA X"},
      {"4", "40", "ABA µGUILA CAFE MOLIDO 500G  10.00 12.10LATA X (2.5)"},
  };
  for (const Case& c : cases) {
    MODULE1::SaveSett("CasioWideScreen", c.width);
    // The choice is written as the number of categories followed by their positions, each with a
    // comma: "1,1," is one category, the first, and "2,1,2," is two, the first and the second. An
    // empty text is a cancelled choice. It is set again for each export because each one asks.
    CatalogueFixture::ChooseCategories("1,1,");
    answerStyle(c.style);
    busq().mnuExport_Click(3);
    const QByteArray bytes = FileBytes("Plu.mem");
    // Splitting at the line feed alone leaves the CR on each line, hence the "\r" in the expected
    // texts. The four pieces are the heading, the article, the closing line and the empty rest
    // after the last line feed.
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 4) << bytes.toStdString();
    // The heading's text takes 16 characters and dashes fill the rest of the screen: 16 of them on
    // 32 columns, 24 on 40.
    EXPECT_EQ(lines[0], QString("AB  --- ALMACEN " + QString(49, u'-')).left(c.width.toInt()).toLatin1() + "\r");
    EXPECT_EQ(lines[1], Ansi::encode(c.line) + "\r") << c.style.toStdString() << "/" << c.width.toStdString();
  }
}

// The organiser's five columns show a figure as itself, rounded to units where its cents
// do not fit, or the mark; never its last five characters.
TEST_F(OrganiserExportTest, AFiveColumnFigureKeepsItsValueOrShowsTheMark) {
  M1.MoneyFormat = "0.00";
  // With two decimals 12.10 just fits, 125.00 needs six characters and drops to units, and 1234.56
  // rounds to 1235. The minus takes a column too, so -125 still fits. The last five characters of
  // 12500000.00 would read 00.00, a believable but false price, which is why the mark stands there
  // instead.
  const QList<QPair<double, QString>> cases = {{12.1, "12.10"},     {125, "  125"},     {12500, "12500"},
                                               {1234.56, " 1235"},  {-125, " -125"},    {125000, "*****"},
                                               {-125000, "*****"},  {1250000, "*****"}, {12500000, "*****"}};
  for (const auto& [amount, shown] : cases) EXPECT_EQ(OrganiserExport::RightIn5(amount), shown) << amount;
}

TEST_F(OrganiserExportTest, AnotherScreenWidthGivesTheClosingLineAloneAndStillStartsTheLinkProgram) {
  build(kCategories, {Article(101, "ABA", "ACEITE")});
  // The article lines have a layout for 32 and for 40 columns. At 36 neither the category's
  // heading nor its articles are written, but the closing line is, and the export runs on to its
  // end.
  MODULE1::SaveSett("CasioWideScreen", "36");
  CatalogueFixture::ChooseCategories("1,1,");
  answerStyle("3");
  busq().mnuExport_Click(3);
  EXPECT_EQ(fileLines("Plu.mem"), QStringList{"(Vorantek Vendal - 12/12/2026 10:20)"});
  EXPECT_EQ(started.size(), 1);
}

TEST_F(CatalogueExchangeTest, CsvPricesWithoutDecimalsKeepTheirPoint) {
  // This format has a point and no decimals after it, so 12 is written as "12." and the point must
  // survive into the file.
  M1.MoneyFormat = "0.";
  build(kCategories, {priced(Article(101, "ABA", "ACEITE"), 12)});
  busq().mnuExport_Click(0);
  EXPECT_EQ(FileBytes("plu.csv"), "ABA,ACEITE                        ,12.\r\n");
}

TEST_F(OrganiserExportTest, CancelledChoiceOrUnknownStyleLeavesAnEmptyFileAndStartsNothing) {
  build(kCategories, {Article(101, "ABA", "ACEITE")});
  // Cancelling the choice of categories stops the export after the file has been created, so it is
  // left without even the closing line.
  CatalogueFixture::ChooseCategories("");
  answerStyle("2");
  busq().mnuExport_Click(3);
  EXPECT_EQ(FileBytes("Plu.mem"), QByteArray());
  // 2.5 lies between two valid styles and must not be rounded to either. It counts as unknown, yet
  // it is still saved as the last answer, as the check of the setting below shows.
  answerStyle("2.5");
  busq().mnuExport_Click(3);
  EXPECT_EQ(FileBytes("Plu.mem"), QByteArray());
  EXPECT_EQ(MODULE1::GetSett("ExportCasioStyle", "2"), "2.5");
  // An empty answer stands for a cancelled question.
  answerStyle("");
  busq().mnuExport_Click(3);
  EXPECT_TRUE(started.isEmpty());
}

TEST_F(OrganiserExportTest, AMissingLinkProgramIsReportedAfterTheFileIsWritten) {
  build(kCategories, {Article(101, "ABA", "ACEITE")});
  // The setting overrides the usual place of the link program, and no file was created at this
  // path. The file still has its article and its closing line, so the missing program is noticed
  // after writing, not before.
  MODULE1::SaveSett("Casio_Path", "c:\\otro\\casifw.exe");
  answerStyle("1");
  prompts().expectMsgBox("No se encuentra el ejecutable de conexión hacia Agendas Casio");
  busq().mnuExport_Click(3);
  EXPECT_EQ(fileLines("Plu.mem").size(), 2);
  EXPECT_TRUE(started.isEmpty());
}

// ---- Import of spreadsheet rows -------------------------------------------------------------

class SpreadsheetImportTest : public CatalogueExchangeTest {
 protected:
  void SetUp() override {
    CatalogueExchangeTest::SetUp();
    // Descriptions hold 30 characters at most, so with a receipt 40 wide the short description is
    // not cut by the receipt's width and the tests see just the cut made by its own 20 characters.
    M1.ReceiptWidth = 40;
  }
  // An import of 200 rows from code 1000, in a process that ends at the bulk write's
  // first `step`.
  void endImportOf200Rows(const char* step) {
    // The child process has its own memory, so the clipboard text, the queued answers and the
    // armed step stay inside it, and the parent finds nothing but the files the child left. The
    // calling test therefore reads the results from disk.
    QString text;
    // One arg call replaces both places marked %1, so row 7 is "Articulo 7" at a price of 7.
    for (int i = 1; i <= 200; ++i) text += u"Articulo %1\t%1\t1\r\n"_s.arg(i);
    ProcessEnd::InChild([&] {
      QGuiApplication::clipboard()->setText(text);
      answer("ab", "1000");
      // Must be armed before the click, since the click runs the import through to its end.
      ProcessEnd::AtBulkStep(step);
      busq().mnuExport_Click(1);
    });
  }
  // Queues the answers to the import's four questions. Call it only when the pasted rows are
  // expected to be accepted: a refused sheet is reported before the first question, and these
  // answers would remain unasked.
  void answer(const QString& letters, const QString& code, const QString& margin = "1.2",
              const QString& department = "1") {
    prompts().expectInputBox("Introduzca DOS letras", letters);
    prompts().expectInputBox("Introduzca el primer número de código", code);
    prompts().expectInputBox("Introduzca el margen", margin);
    prompts().expectInputBox("Introduzca el Departamento", department);
  }
};

TEST_F(SpreadsheetImportTest, RowsBecomeArticlesUpToATakenCodeAndSellAtOnce) {
  // Record 1 is the header, so these two articles are records 2 and 3 and the imported rows start
  // at 4. Code 202 is taken on purpose: codes run from 200, so the third row meets it and the
  // import stops with two articles added.
  build(kCategories, {Article(101, "ABA", "ACEITE"), Article(202, "BEC", "COLA")});
  // Forgets what building the catalogue sent, so that the ReloadCB found at the end comes from the
  // import.
  clearSent();
  // The columns are description, price, final cost, cost without tax and alias. The 0.9 in the
  // fourth column is not used: the cost stored is the 1.1 of the third.
  QGuiApplication::clipboard()->setText(
      "Leche entera 1L\t1.5\t1.1\t0.9\t77\r\nTotal limpieza\t2\t1.5\r\nYerba\t3\t2\r\nAzucar\t4\t3\r\n");
  answer("le", "200", "1.3", "3");
  prompts().expectMsgBox("ya está ocupado por otro artículo");
  busq().mnuExport_Click(1);
  EXPECT_TRUE(played(1));
  EXPECT_FALSE(busq().isVisible());
  EXPECT_EQ(PluHeader::NextFree(RecordOf("Plu.dbe", 1)), 6);
  const PluRecord milk = RecordOf("Plu.dbe", 4);
  EXPECT_EQ(milk.Codigo, Code(200));
  EXPECT_EQ(milk.DescLarga.str(), QString("Leche entera 1L").leftJustified(30));
  // The guide is the two letters typed, in upper case, followed by the first letter of the
  // description: LE and L for Leche, LE and T for Total.
  EXPECT_EQ(milk.Guia.str(), "LEL");
  EXPECT_EQ(milk.DescCorta.str(), "LECHE ENTERA 1L     ");
  EXPECT_FLOAT_EQ(milk.Precio, 1.5f);
  EXPECT_FLOAT_EQ(milk.Precio2, 1.5f);
  EXPECT_FLOAT_EQ(milk.Costo, 1.1f);
  EXPECT_FLOAT_EQ(milk.Margen, 1.3f);
  EXPECT_EQ(milk.Dpto, 3);
  EXPECT_EQ(milk.Alias, Code(77));
  EXPECT_EQ(milk.Formato, 1);
  EXPECT_EQ(milk.UnidPack, 1);
  EXPECT_TRUE(milk.PrecioModif);
  EXPECT_DOUBLE_EQ(milk.FechaPrecio, Vb::ToOADate(kNow));
  const PluRecord cleaner = RecordOf("Plu.dbe", 5);
  EXPECT_EQ(cleaner.Codigo, Code(201));
  EXPECT_EQ(cleaner.Guia.str(), "LET");
  // The short description, printed on receipts, masks the word total as T*TAL because of the
  // fiscal printer. The long description keeps the word as it was typed.
  EXPECT_EQ(cleaner.DescCorta.str(), "T*TAL LIMPIEZA      ");
  // The lists were reloaded with the code index, and the other stations told.
  QString code = "201";
  EXPECT_TRUE(MODULE1::Get_Plu(code, false));
  EXPECT_EQ(M1.PluRec.DescLarga.str().trimmed(), "Total limpieza");
  EXPECT_TRUE(sentWords().contains("ReloadCB"));
}

TEST_F(SpreadsheetImportTest, TwoRowsShowTheNoDataMessageAndChangeNothing) {
  build(kCategories, {Article(101, "ABA", "ACEITE")});
  const QByteArray before = FileBytes("Plu.dbe");
  // Three complete rows are the least the import accepts; two are answered as if the clipboard
  // held no data.
  QGuiApplication::clipboard()->setText("Yerba\t3\t2\r\nAzucar\t4\t3\r\n");
  prompts().expectMsgBox("No hay datos en el portapapeles.");
  busq().mnuExport_Click(1);
  EXPECT_EQ(FileBytes("Plu.dbe"), before);
}

TEST_F(SpreadsheetImportTest, CancellingTheFirstQuestionStillHidesTheCatalogue) {
  build(kCategories, {Article(101, "ABA", "ACEITE")});
  // Shown first, so that finding it hidden afterwards proves that the import hid it.
  busq().show();
  const QByteArray before = FileBytes("Plu.dbe");
  QGuiApplication::clipboard()->setText("A\t1\r\nB\t1\r\nC\t1\r\n");
  prompts().expectInputBox("Introduzca DOS letras", "");
  busq().mnuExport_Click(1);
  EXPECT_FALSE(busq().isVisible());
  EXPECT_EQ(FileBytes("Plu.dbe"), before);
}

TEST_F(SpreadsheetImportTest, OutOfRangeAnswersTakeTheirFallbacksAndAnEmptyDescriptionEndsTheRows) {
  build(kCategories, {});
  // The third row's description is blank and ends the reading, so the "$ 1" below it is never
  // judged and does not refuse the sheet. The empty price of the first row counts as zero.
  QGuiApplication::clipboard()->setText("Arroz\t\t1\r\nFideos\t2\t1\r\n \t3\t3\r\nSal\t$ 1\t1\r\n");
  // Each answer is outside what its question allows: a single letter, a first code of 0, a margin
  // of 0.5 and department 30. The import goes on with code 1, margin 1.2 and department 1.
  answer("x", "0", "0.5", "30");
  busq().mnuExport_Click(1);
  EXPECT_EQ(PluHeader::NextFree(RecordOf("Plu.dbe", 1)), 4);
  const PluRecord rice = RecordOf("Plu.dbe", 2);
  EXPECT_EQ(rice.Codigo, Code(1));
  EXPECT_EQ(rice.Guia.str(), "XAA");
  EXPECT_FLOAT_EQ(rice.Margen, 1.2f);
  EXPECT_EQ(rice.Dpto, 1);
  EXPECT_FLOAT_EQ(rice.Precio, 0);
  EXPECT_FLOAT_EQ(rice.Costo, 1);
  EXPECT_EQ(RecordOf("Plu.dbe", 3).Codigo, Code(2));
}

// A price is kept as the price mode rounds it, and only that figure is judged: when its
// record cannot keep it to the cent, the import is refused by the row and the column,
// naming the rounded figure and what the record would keep of it.
TEST_F(SpreadsheetImportTest, APriceRoundedToAFigureItsRecordCannotKeepRefusesTheWholeImport) {
  struct Case {
    int16_t mode;
    QString cell;
    QString rounded;
    QString kept;
  };
  // A Single near 262144 moves in steps of 1/32. Mode 1 rounds 262144,03 to 262144,05, and the
  // nearest Single is 262144.0625, shown as 262144,06, so the row is refused. In the same way
  // 300000,45 lands on 300000.4375 and would be kept as 300000,44.
  const QList<Case> cases = {{1, "262144,03", "262144,05", "262144,06"},
                             {1, "300000,44", "300000,45", "300000,44"},
                             {3, "999999,9", "999999,89", "999999,90"}};
  M1.MoneyFormat = "0.00";
  build(kCategories, {Article(101, "ABA", "ACEITE")});
  const QByteArray before = FileBytes("Plu.dbe");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell.toStdString());
    M1.RoundModePrice = c.mode;
    // The rows above and below are good, so an unchanged file shows that one bad row holds back
    // its neighbours too. Rows are counted from 1 in the message, and no answers are queued
    // because the refusal comes before the questions.
    QGuiApplication::clipboard()->setText(u"Leche\t1,5\t1\r\nArroz\t%1\t1\r\nSal\t1\t1\r\n"_s.arg(c.cell));
    prompts().expectMsgBox(u"La fila 2 no se puede importar: en la columna Precio al Público, \"%1\" no se puede "
                           u"guardar exacto: se guardaría como %2."_s.arg(c.rounded, c.kept));
    busq().mnuExport_Click(1);
    EXPECT_EQ(FileBytes("Plu.dbe"), before);
  }
}

// A typed price its record could not keep is imported when the price mode rounds it to one
// it keeps.
TEST_F(SpreadsheetImportTest, APriceRoundedToAFigureItsRecordKeepsIsImportedWhateverWasTyped) {
  struct Case {
    int16_t mode;
    QString cell;
    float stored;
  };
  // Mode 2 rounds to ten cents. Typed as it is, 262144,96 would land on the Single 262144.96875,
  // but it is rounded to 262145 first, a whole number that a Single holds exactly.
  const QList<Case> cases = {{1, "131072,03", 131072.05f}, {2, "262144,96", 262145.0f}, {2, "262144,94", 262144.9f}};
  M1.MoneyFormat = "0.00";
  build(kCategories, {});
  for (int i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.cell.toStdString());
    M1.RoundModePrice = c.mode;
    QGuiApplication::clipboard()->setText(u"Leche\t1,5\t1\r\nHeladera\t%1\t1\r\nSal\t1\t1\r\n"_s.arg(c.cell));
    // Each pass adds three articles to the same file, so the first code moves on by three: 10 to
    // 12, 13 to 15, 16 to 18. Starting again at 10 would meet a taken code.
    answer("ab", QString::number(10 + 3 * i));
    busq().mnuExport_Click(1);
    // With the header at record 1, the passes fill records 2 to 4, 5 to 7 and 8 to 10, and the
    // second row of each is at 3, 6 and 9.
    const PluRecord heladera = RecordOf("Plu.dbe", 3 + 3 * i);  // each import's second row
    EXPECT_EQ(heladera.DescLarga.str().trimmed(), "Heladera");
    // Compared for exact equality, because the stored value must be the very Single the rounded
    // price gives, not one close to it.
    EXPECT_EQ(heladera.Precio, c.stored);
  }
}

TEST(SpreadsheetImportRows, EveryKindOfLineBreakEndsARowAndTheTextAfterTheLastIsNoRow) {
  const QStringList three = {"A\t1", "B\t2", "C\t3"};
  // The first text ends in a D that no line break closes, and the D is left out of the rows. The
  // last one mixes the three kinds of break in a single paste.
  for (const char* text : {"A\t1\r\nB\t2\r\nC\t3\r\nD", "A\t1\nB\t2\nC\t3\n", "A\t1\rB\t2\rC\t3\r",
                           "A\t1\nB\t2\r\nC\t3\r"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(SpreadsheetImport::Rows(text), three);
  }
  // The C is not closed by a break, so two rows remain, fewer than the three required, and no list
  // is returned at all.
  EXPECT_FALSE(SpreadsheetImport::Rows("A\t1\nB\t2\nC"));
  EXPECT_FALSE(SpreadsheetImport::Rows(""));
}

TEST(SpreadsheetImportSheet, AFigureTakesACommaAsTheDecimalPointAndAnyOtherTextOrAFigureTooLargeRefusesEveryRow) {
  // An empty optional marks a cell that must refuse the sheet. A text with both a comma and a
  // point is refused in either order, since thousands separators are not read, while spaces around
  // a figure are ignored and an empty cell is zero.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"12,50", 12.5}, {" 3 ", 3},          {"1.25", 1.25},           {"", 0},
      {"-2,5", -2.5},  {"$ 3", std::nullopt}, {"1,234.50", std::nullopt}, {"1.234,50", std::nullopt},
      {"abc", std::nullopt}, {"12 kg", std::nullopt}, {"9999999999999999999999999999999999999999", std::nullopt},
      {"-99999999999999999999", std::nullopt}};
  for (const auto& [cell, number] : cases) {
    SCOPED_TRACE(cell);
    // The cell under test is the cost of the second row. The first row is good, so an empty list
    // of rows shows that one bad cell discards those already read. The bad cell is reported with
    // its row counted from 1 and its text as typed.
    const SpreadsheetImport::Sheet sheet = SpreadsheetImport::ReadSheet({"Arroz\t1\t1", u"Sal\t2\t%1\t\t4"_s.arg(cell)});
    if (number) {
      EXPECT_FALSE(sheet.bad);
      ASSERT_EQ(sheet.rows.size(), 2);
      EXPECT_EQ(sheet.rows[1].cost, *number);
    } else {
      EXPECT_TRUE(sheet.rows.isEmpty());
      ASSERT_TRUE(sheet.bad);
      EXPECT_EQ(sheet.bad->row, 2);
      EXPECT_EQ(sheet.bad->column, "Costo Final");
      EXPECT_EQ(sheet.bad->text, cell);
    }
  }
}

// A cell of digits is read as its text's nearest double, whether its digits are few or
// more than a double tells apart.
TEST(SpreadsheetImportSheet, APlainFigureIsTheNearestDoubleToItsText) {
  for (const char* cell : {"0,1", "0.3", "7", "12,5", "00012,50", ".5", "5.", "922337203685476", "12345678901,2345",
                           "0,000000000000001", "123456789012,34567", "9223372036854,771", "0,1000000000000000055511"}) {
    SCOPED_TRACE(cell);
    const SpreadsheetImport::Sheet sheet = SpreadsheetImport::ReadSheet({"Arroz\t1\t1", u"Sal\t2\t1\t\t%1"_s.arg(cell)});
    ASSERT_FALSE(sheet.bad);
    ASSERT_EQ(sheet.rows.size(), 2);
    // The comparison is exact, so a result one step away from the nearest double fails. Any
    // shortcut in reading plain digits must therefore give the same bits as TypedNumber::Read,
    // leading zeros and long fractions included.
    EXPECT_EQ(sheet.rows[1].alias, *TypedNumber::Read(QString::fromLatin1(cell)));
  }
}

TEST(SpreadsheetImportSheet, RowsAreReadUpToAnEmptyDescriptionEachCellInItsColumn) {
  const SpreadsheetImport::Sheet sheet =
      SpreadsheetImport::ReadSheet({" Yerba mate \t3,5", "Te\t1\t2\tno se usa\t7\ttampoco", "  \t$ 1", "Sal\tabc"});
  EXPECT_FALSE(sheet.bad);
  ASSERT_EQ(sheet.rows.size(), 2);
  const SpreadsheetImport::Row& yerba = sheet.rows[0];
  EXPECT_EQ(yerba.description, "Yerba mate");
  EXPECT_EQ(yerba.price, 3.5);
  EXPECT_EQ(yerba.cost, 0);  // cells the row lacks are empty
  EXPECT_EQ(yerba.alias, 0);
  const SpreadsheetImport::Row& tea = sheet.rows[1];
  EXPECT_EQ(tea.description, "Te");
  EXPECT_EQ(tea.price, 1);
  EXPECT_EQ(tea.cost, 2);
  EXPECT_EQ(tea.alias, 7);
  const std::optional<SpreadsheetImport::BadCell> alias =
      SpreadsheetImport::ReadSheet({"Te\t1\t2\t0\t7a"}).bad;
  ASSERT_TRUE(alias);
  EXPECT_EQ(alias->column, "Nro. de Alias");
}

TEST_F(SpreadsheetImportTest, RowsEndedByALineFeedAloneAreImportedWithCommaDecimals) {
  build(kCategories, {});
  QGuiApplication::clipboard()->setText("Yerba\t3,50\t2,25\t0\t9\nAzucar\t4\t3\nSal\t1\t1\n");
  answer("ab", "10");
  busq().mnuExport_Click(1);
  EXPECT_EQ(PluHeader::NextFree(RecordOf("Plu.dbe", 1)), 5);
  const PluRecord yerba = RecordOf("Plu.dbe", 2);
  EXPECT_EQ(yerba.DescLarga.str().trimmed(), "Yerba");
  EXPECT_FLOAT_EQ(yerba.Precio, 3.5f);
  EXPECT_FLOAT_EQ(yerba.Costo, 2.25f);
  EXPECT_EQ(yerba.Alias, Code(9));
  EXPECT_EQ(RecordOf("Plu.dbe", 4).Codigo, Code(12));
}

// The busy bar is told the row being read ten times over a long paste, not at every row.
TEST_F(SpreadsheetImportTest, TheBarIsToldOfTenRowsSpreadOverThePaste) {
  build(kCategories, {Article(101, "ABA", "ACEITE")});
  QStringList rows;
  for (int i = 1; i <= 1000; ++i) rows << u"Articulo %1\t%1\t1"_s.arg(i);
  QList<int> told;
  // Calls the writing step directly, without the menu's questions and messages, to reach the
  // callback that the busy bar is fed from.
  const SpreadsheetImport::Imported imported = SpreadsheetImport::AddArticles(
      SpreadsheetImport::ReadSheet(rows).rows, "AB", 1000, 1.2f, 1, kNow, [&](int row) { told << row; });
  EXPECT_EQ(imported.rows, 1000);
  // Rows are told by their position from 0, one in every 1000 / 10 = 100. The next free record is
  // then 1003: the header, the old article, 1000 new ones, and the one after.
  EXPECT_EQ(told, QList<int>({0, 100, 200, 300, 400, 500, 600, 700, 800, 900}));
  EXPECT_EQ(PluHeader::NextFree(RecordOf("Plu.dbe", 1)), 1003);
  for (int i = 1; i <= 1000; ++i) ASSERT_EQ(RecordOf("Plu.dbe", 2 + i).Codigo, Code(999 + i)) << i;
}

// Each article's record is the one its fields give, whatever the letters of its description
// (plain, Spanish, those whose upper case is no single letter of the code page, the accent
// the fiscal printer refuses, "total" in any case), the guide's letters and the receipt's
// width; the price rounded in the money format.
TEST_F(SpreadsheetImportTest, EachRecordHoldsItsRowsTextsInUpperCaseSafeForTheFiscalPrinter) {
  const QStringList descriptions = {"Ñandú con azúcar", "Straße total", "ÿ yogur µ", "Café´s totAL listo",
                                    "Artículo de nombre muy largo que no entra", "x", "Œuf Ω"};
  // The letters are passed straight to the writing step, which keeps them as given: putting them
  // in upper case or filling them up belongs to the menu's code. The widths include 0, for an
  // empty short description, and 5, which cuts words in the middle.
  const struct {
    const char* letters;
    int width;
  } answers[] = {{"ab", 40}, {"ab", 5}, {"", 0}, {"abcd", 20}, {"a", 12}};
  M1.MoneyFormat = "0.00";
  M1.RoundModePrice = 0;
  build(kCategories, {});
  QStringList lines;
  for (const QString& description : descriptions) lines.append(description + u"\t2,675\t1,5\t\t7"_s);
  const QList<SpreadsheetImport::Row> rows = SpreadsheetImport::ReadSheet(lines).rows;
  ASSERT_EQ(rows.size(), descriptions.size());
  // Both counters run on across the passes, since every pass adds its seven articles behind those
  // of the one before and must not reuse a code.
  int record = 2;
  int code = 100;
  for (const auto& answer : answers) {
    SCOPED_TRACE(u"%1 %2"_s.arg(answer.letters).arg(answer.width).toStdString());
    M1.ReceiptWidth = int16_t(answer.width);
    SpreadsheetImport::AddArticles(rows, answer.letters, code, 1.3f, 2, kNow, [](int) {});
    for (const SpreadsheetImport::Row& row : rows) {
      PluRecord expected;
      expected.Margen = 1.3f;
      expected.Dpto = 2;
      expected.Formato = 1;
      expected.PrecioModif = true;
      expected.FechaPrecio = Vb::ToOADate(kNow);
      expected.UnidPack = 1;
      expected.Codigo = Code(code++);
      expected.DescLarga = row.description.left(30);
      const QString longText = expected.DescLarga.str();
      expected.Guia = answer.letters + longText.left(1).toUpper();
      // The order matters: cut to the receipt's width, make safe, then put in upper case. Upper
      // case can lengthen a text, as ß becomes SS in Qt, so cutting last could keep fewer of the
      // description's letters.
      expected.DescCorta = MODULE1::FiscalSafeText(longText.left(answer.width)).toUpper();
      // The price 2,675 is rounded up to 2.68 although the double nearest to 2.675 lies just below
      // the half, so rounding the bare double would give 2.67.
      expected.Precio = expected.Precio2 = 2.68f;
      expected.Costo = 1.5f;
      expected.Alias = Code(7);
      // Comparing the whole record also checks the fields not set above, which must keep the
      // values of a new record.
      EXPECT_EQ(RecordOf("Plu.dbe", record++).ToBytes(), expected.ToBytes()) << row.description.toStdString();
    }
  }
}

// Columns in the wrong order: the row is named and nothing is written, before any question.
TEST_F(SpreadsheetImportTest, ARowWhoseNumericCellsAreNoNumbersRefusesTheWholeImport) {
  build(kCategories, {Article(101, "ABA", "ACEITE")});
  const QByteArray before = FileBytes("Plu.dbe");
  // The third row has its price in the description's place, which is accepted as text, so it is
  // the "$ 3" in the price column that gives the wrong order away.
  QGuiApplication::clipboard()->setText("Leche\t1.5\t1\r\nArroz\t2\t1\r\n1.25\t$ 3\t2\r\nSal\t1\t1\r\n");
  prompts().expectMsgBox(
      "La fila 3 no se puede importar: \"$ 3\" no es un número (Precio al Público).\n\nLas columnas deben estar en "
      "este orden: Descripción, Precio al Público, Costo Final, Costo sin Iva y Nro. de Alias.\nNo se importó ningún "
      "artículo.");
  busq().mnuExport_Click(1);
  EXPECT_TRUE(played(1));
  EXPECT_EQ(FileBytes("Plu.dbe"), before);
}

// A figure no field of the article can hold (a price beyond what the till reads back, a
// cost beyond a Single or one its Single cannot keep to the cent, an alias beyond a Currency) refuses the whole import, naming its row
// and column, before any question: nothing is written.
TEST_F(SpreadsheetImportTest, AFigureItsFieldCannotHoldRefusesTheWholeImportNamingItsCell) {
  const QString nines20(20, u'9'), digits40(40, u'7');
  // Twenty nines lie beyond 922337203685477, the limit of both the price and the alias. Forty
  // sevens, about 7.8e39, exceed the largest Single, about 3.4e38. The last case is small enough,
  // but 262144,05 lands on the Single 262144.0625.
  const struct {
    QString sheet;
    QString message;
  } cases[] = {
      {u"Leche\t1.5\t1\r\nArroz\t%1\t1\r\nSal\t1\t1\r\n"_s.arg(nines20),
       u"La fila 2 no se puede importar: en la columna Precio al Público, \"%1\" está fuera de lo permitido: "
       u"escriba un número de -922337203685477 a 922337203685477.\nNo se importó ningún artículo."_s.arg(nines20)},
      {u"Leche\t1.5\t1\r\nArroz\t2\t1\r\nSal\t1\t%1\r\n"_s.arg(digits40),
       u"La fila 3 no se puede importar: en la columna Costo Final, \"%1\""_s.arg(digits40)},
      {u"Leche\t1.5\t1\t0\t%1\r\nArroz\t2\t1\r\nSal\t1\t1\r\n"_s.arg(nines20),
       u"La fila 1 no se puede importar: en la columna Nro. de Alias, \"%1\""_s.arg(nines20)},
      {u"Leche\t1.5\t1\r\nArroz\t2\t262144,05\r\nSal\t1\t1\r\n"_s,
       u"La fila 2 no se puede importar: en la columna Costo Final, \"262144,05\" no se puede guardar exacto: se "
       u"guardaría como 262144,06."_s},
  };
  build(kCategories, {Article(101, "ABA", "ACEITE")});
  const QByteArray before = FileBytes("Plu.dbe");
  for (const auto& [sheet, message] : cases) {
    SCOPED_TRACE(message.toStdString());
    QGuiApplication::clipboard()->setText(sheet);
    prompts().expectMsgBox(message);
    busq().mnuExport_Click(1);
    EXPECT_EQ(FileBytes("Plu.dbe"), before);
  }
}

// The process ends part way through an import of 200 rows: the next start finishes it,
// says so, and the new articles sell at once.
TEST_F(SpreadsheetImportTest, AnImportEndedHalfWayIsFinishedWholeAtTheNextStart) {
  build(kCategories, {Article(101, "ABA", "ACEITE")});
  const QByteArray before = FileBytes("Plu.dbe");
  endImportOf200Rows("journal");
  // The article file has grown while its header still counts the old articles. In this state the
  // journal is complete, so the next start can carry the operation through instead of dropping it.
  ASSERT_NE(FileBytes("Plu.dbe"), before);
  EXPECT_EQ(PluHeader::NextFree(RecordOf("Plu.dbe", 1)), 3) << "the child ended before the header, which goes last";

  prompts().expectMsgBox("Vendal se cerró durante la importación de artículos desde Excel.\nLa operación se "
                         "completó al iniciar: todos sus cambios quedaron guardados.");
  // Finishing writes the header last step of all: next free goes from 3 to 3 + 200 = 203. The
  // journal must be gone afterwards, or the following start would take the import for unfinished
  // again.
  BulkRecovery::FinishAtStart(*main);
  EXPECT_EQ(PluHeader::NextFree(RecordOf("Plu.dbe", 1)), 203);
  for (int i = 1; i <= 200; ++i) {
    const PluRecord rec = RecordOf("Plu.dbe", 2 + i);
    ASSERT_EQ(rec.Codigo, Code(999 + i)) << i;
    ASSERT_EQ(rec.DescLarga.str().trimmed(), u"Articulo %1"_s.arg(i));
  }
  QString last = "1199";
  EXPECT_TRUE(MODULE1::Get_Plu(last, false));
  EXPECT_EQ(M1.PluRec.DescLarga.str().trimmed(), "Articulo 200");
  EXPECT_FALSE(QFile::exists(localDataFile(BulkJournal::FileName())));
}

// The process ends while the new articles are written, before the journal: they lie past
// the articles the header counts, and the next start leaves the catalogue as it was,
// with nothing to tell.
TEST_F(SpreadsheetImportTest, AnImportEndedBeforeItsJournalLeavesTheCatalogueAsItWas) {
  build(kCategories, {Article(101, "ABA", "ACEITE")});
  const QByteArray before = FileBytes("Plu.dbe");
  endImportOf200Rows("record");
  ASSERT_GT(FileBytes("Plu.dbe").size(), before.size()) << "the child ended part way";
  EXPECT_FALSE(QFile::exists(localDataFile(BulkJournal::FileName())));

  BulkRecovery::FinishAtStart(*main);
  // Just the old length is compared. Records written past it may remain, and they do no harm
  // because the header does not count them and the code index does not lead to them.
  EXPECT_EQ(FileBytes("Plu.dbe").left(before.size()), before);
  EXPECT_FALSE(MODULE1::ExistPlu("1000"));
  QString first = "1000";
  EXPECT_FALSE(MODULE1::Get_Plu(first, false));
  QString oil = "101";
  EXPECT_TRUE(MODULE1::Get_Plu(oil, false));
}

// A disk that fills while the new articles are written: the user is told that the disk is
// full and which file, and the catalogue is as it was.
TEST_F(SpreadsheetImportTest, AFullDiskIsToldNamingTheFileAndLeavesTheCatalogueAsItWas) {
  // The data folder is moved before the catalogue is built, so that Plu.dbe itself lies on the
  // small disk. The returned object is kept for the whole test because the disk is asked again
  // later.
  const auto disk = MoveOntoSmallDisk(TestEnvironment::localDataDir(), 4 * 1024 * 1024);
  if (!disk->mounted()) GTEST_SKIP() << "a small disk cannot be mounted here";
  build(kCategories, {Article(101, "ABA", "ACEITE")});
  const QByteArray before = FileBytes("Plu.dbe");
  QString text;
  for (int i = 1; i <= 2000; ++i) text += u"Articulo %1\t%1\t1\r\n"_s.arg(i);
  QGuiApplication::clipboard()->setText(text);
  // Space is taken away after the catalogue exists, leaving 64 KiB, which the 2000 new records
  // outgrow.
  ASSERT_TRUE(disk->leaveFree(64 * 1024));
  answer("ab", "1000");
  prompts().expectMsgBox("Disco lleno: no se pudo escribir Plu.dbe en ImportFromExcel");
  busq().mnuExport_Click(1);
  // Every article as it was; the header as it was but for the stamp of the code index that
  // the catalogue's reload wrote.
  EXPECT_EQ(FileBytes("Plu.dbe").size(), before.size());
  EXPECT_EQ(FileBytes("Plu.dbe").mid(PluRecord::kLength), before.mid(PluRecord::kLength));
  EXPECT_EQ(PluHeader::NextFree(RecordOf("Plu.dbe", 1)), 3);
  EXPECT_FALSE(QFile::exists(localDataFile(BulkJournal::FileName())));
  QString first = "1000";
  EXPECT_FALSE(MODULE1::Get_Plu(first, false));
  QString oil = "101";
  EXPECT_TRUE(MODULE1::Get_Plu(oil, false));
}

// ---- Plu.mdb and plu.txt ----------------------------------------------------------------------

TEST_F(CatalogueExchangeTest, DatabaseHoldsOneRowPerRecordAndIsCompacted) {
  // The description starts with two spaces, which the database must not keep. The slave code is
  // there to show that its row names its master in the second column.
  build(kCategories, {priced(Article(101, "ABA", "  ACEITE"), 1234.5f), deleted(),
                      ArticleFixture::SlaveCode(301, 101, 6)});
  prompts().expectMsgBox("Exportación concluída.");
  busq().mnuExport_Click(6);
  const QList<QSqlRecord> rows =
      Database::SelectReadOnly(M1.DataPath + "Plu.mdb", "SELECT * FROM Main ORDER BY rowid");
  ASSERT_EQ(rows.size(), 3);
  // Codes are stored as Currency integers, scaled by 10000: 101 becomes 1010000, and a deleted
  // record's code of -1 becomes -10000.
  EXPECT_EQ(rows[0].value(0).toLongLong(), 101 * 10000);
  EXPECT_EQ(rows[0].value(2).toString(), "ABA");
  EXPECT_EQ(rows[0].value(3).toString(), "ACEITE");
  EXPECT_EQ(rows[0].value(5).toString(), "   1234.50");
  EXPECT_EQ(rows[1].value(0).toLongLong(), -10000);
  EXPECT_EQ(rows[1].value(2).toString(), "^^^");
  EXPECT_EQ(rows[1].value(3).toString(), "Artículo eliminado.");
  EXPECT_EQ(rows[2].value(1).toLongLong(), 101 * 10000);
  EXPECT_EQ(rows[2].value(2).toString(), "@@@");
  // Compacting goes through a second file of this name, which must not be left beside the
  // database.
  EXPECT_FALSE(QFile::exists(localDataFile("Plu Compacto.mdb")));
  EXPECT_EQ(opened, QStringList{M1.DataPath + "Plu.mdb"});
  // A second export empties the table first.
  prompts().expectMsgBox("Exportación concluída.");
  busq().mnuExport_Click(6);
  EXPECT_EQ(Database::SelectReadOnly(M1.DataPath + "Plu.mdb", "SELECT * FROM Main").size(), 3);
}

TEST_F(CatalogueExchangeTest, DatabasePriceTextKeepsTheFigureInItsTenCharacters) {
  M1.MoneyFormat = "0.00";
  EXPECT_EQ(CatalogueDumps::DatabasePriceText(1234.5f), "   1234.50");
  EXPECT_EQ(CatalogueDumps::DatabasePriceText(-125000), "-125000.00");
  // 12500000.00 needs eleven characters, so the zero decimals are dropped. 8388607.5 is the
  // largest Single with a fraction and fills the ten characters exactly, so a larger price has no
  // cents to lose. An eleven-digit figure cannot be shown at all and gives no text.
  EXPECT_EQ(CatalogueDumps::DatabasePriceText(12500000), "  12500000") << "without its zero decimals";
  EXPECT_EQ(CatalogueDumps::DatabasePriceText(123456784.f), " 123456784");
  EXPECT_EQ(CatalogueDumps::DatabasePriceText(8388607.5f), "8388607.50");
  EXPECT_EQ(CatalogueDumps::DatabasePriceText(1.25e10f), std::nullopt);
}

TEST_F(CatalogueExchangeTest, APriceTheDatabaseCannotHoldIsRefusedByNameAndTheTableIsLeftAsItWas) {
  build(kCategories, {priced(Article(101, "ABA", "ACEITE"), 12500), priced(Article(102, "ABA", "ARROZ"), 1.5f)});
  prompts().expectMsgBox("Exportación concluída.");
  busq().mnuExport_Click(6);
  ASSERT_EQ(Database::SelectReadOnly(M1.DataPath + "Plu.mdb", "SELECT * FROM Main").size(), 2);
  // Changes the second article in place: the record is put in the shared buffer and written to
  // record 3, as the header is record 1. The first export's two rows are still in the table, and
  // both must survive the refused one, including the price of 1.50 that was about to be replaced.
  M1.PluRec = priced(Article(102, "ABA", "ARROZ"), 1.25e10f);
  MODULE1::RewritePlu(3);
  prompts().expectMsgBox("No se pudo exportar al archivo Plu.mdb: el Precio del artículo 102 (12500000000.00) no cabe "
                         "en sus 10 caracteres; no se escribió nada.");
  busq().mnuExport_Click(6);
  const QList<QSqlRecord> rows =
      Database::SelectReadOnly(M1.DataPath + "Plu.mdb", "SELECT Codigo, Precio FROM Main ORDER BY rowid");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].value(1).toString(), "  12500.00");
  EXPECT_EQ(rows[1].value(1).toString(), "      1.50");
}

TEST_F(CatalogueExchangeTest, TextDumpKeepsEachPriceAsItsOwnFigureInItsColumn) {
  M1.MoneyFormat = "0.00";
  build({"AB,ALMACEN"}, {priced(Article(101, "ABA", "ACEITE"), 12500), priced(Article(102, "ABA", "HELADERA"), 1250000),
                         priced(Article(103, "ABA", "TELEVISOR"), 12500000)});
  prompts().expectMsgBox("Tarea concuída.");
  busq().mnuExport_Click(12);
  const QStringList lines = fileLines("plu.txt");
  ASSERT_GE(lines.size(), 3);
  // The title, the index and the category's heading come first, so the articles are taken from the
  // end.
  const QStringList articleLines = lines.mid(lines.size() - 3);
  QStringList prices;
  // The price takes seven characters from position 38. 12500.00 would need eight and is shown in
  // units, 1250000 just fits, and the eight digits of 12500000 give way to asterisks.
  for (const QString& line : articleLines) prices << line.mid(38, 7);
  EXPECT_EQ(prices, QStringList({"  12500", "1250000", "*******"})) << articleLines.join("\n").toStdString();
  for (const QString& line : articleLines) EXPECT_EQ(line.size(), 61);
}

TEST_F(CatalogueExchangeTest, TextDumpWritesTheIndexThenEachCategoryUnderItsOwnHeading) {
  build({"AB,ALMACEN", "BE,BEBIDAS Y REFRESCOS SIN ALCOHOL DE TODA"}, {Article(101, "ABA", "ACEITE")});
  prompts().expectMsgBox("Tarea concuída.");
  busq().mnuExport_Click(12);
  const QStringList lines = fileLines("plu.txt");
  const int index = busq().List1[0]->ListCount();
  // One title, the index, the heading and single article of the first category, and the heading of
  // the second, which is written although it has no articles.
  ASSERT_EQ(lines.size(), 1 + index + 2 + 1);
  EXPECT_EQ(lines[0], "       ============= INDICE GENERAL DE RUBROS ==========");
  EXPECT_EQ(lines[1], busq().List1[0]->List(0));
  // The text before the dashes takes 20 characters, so 41 dashes bring the line to 61. In the
  // longer heading below, the name is kept whole and just 9 dashes remain.
  EXPECT_EQ(lines[1 + index], "AB    | --- ALMACEN " + QString(49, u'-').left(61 - 20));
  EXPECT_EQ(lines[2 + index], busq().List1[1]->List(0));
  EXPECT_EQ(lines[3 + index], "BE    | --- BEBIDAS Y REFRESCOS SIN ALCOHOL DE TODA ---------");
  EXPECT_EQ(lines[3 + index].size(), 61);
  EXPECT_EQ(opened, QStringList{M1.DataPath + "plu.txt"});
}

// ---- Handheld organiser -------------------------------------------------------------------

TEST_F(CatalogueExchangeTest, HandheldFileHoldsTheChosenArticlesAfterItsHeader) {
  PluRecord oil = priced(Article(101, "ABA", "ACEITE"), 2, 12);
  oil.UnidPack = 4;
  PluRecord rice = priced(Article(102, "ABR", "ARROZ"), 3, 5);
  rice.UnidPack = 0;
  PluRecord sugar = priced(Article(103, "ABZ", "AZUCAR"), 4, 1);
  sugar.StockMin = 7;
  sugar.UnidPackStock = 12;
  build(kCategories, {oil, rice, sugar});
  // Chooses both categories, though all three articles are in the first, so the empty second one
  // must add nothing to the file.
  CatalogueFixture::ChooseCategories("2,1,2,");
  busq().mnuExport_Click(9);
  const QByteArray bytes = FileBytes("MiniPlu.dbe");
  // Records are 65 bytes long: one header and three articles make 260.
  ASSERT_EQ(bytes.size(), 260);
  // These four bytes are the Single 3.0 in little-endian order, the number of articles in the
  // file.
  EXPECT_EQ(bytes.mid(4, 4), QByteArray::fromHex("00004040"));
  EXPECT_DOUBLE_EQ(qFromLittleEndian<double>(bytes.constData() + 8), Vb::ToOADate(kNow.date().startOfDay()));
  EXPECT_EQ(bytes.mid(65 + 16, 3), "ABA");
  EXPECT_EQ(bytes.mid(65 + 23, 30), "ACEITE                        ");
  // The pack costs 12 and holds 4 units, so the cost per unit is 3. The next check covers a pack
  // of 0 units, where dividing must be avoided.
  EXPECT_FLOAT_EQ(qFromLittleEndian<float>(bytes.constData() + 65 + 53), 3);
  EXPECT_FLOAT_EQ(qFromLittleEndian<float>(bytes.constData() + 130 + 53), 5) << "no units per pack: the pack cost";
  EXPECT_EQ(bytes.mid(0 + 16, 3), "ABZ") << "the header repeats the last article";
  // The third article starts at 3 x 65 = 195, and the two bytes at its offset 61 hold the units
  // per stock pack.
  EXPECT_EQ(qFromLittleEndian<qint16>(bytes.constData() + 195 + 61), 12);
  EXPECT_EQ(started, QStringList{M1.DataPath + "VendalPalm VendalToPalm"});
}

TEST_F(CatalogueExchangeTest, HandheldFileOfEmptyCategoriesHoldsTheHeaderAlone) {
  build(kCategories, {Article(101, "ABA", "ACEITE")});
  CatalogueFixture::ChooseCategories("1,2,");
  busq().mnuExport_Click(9);
  const QByteArray bytes = FileBytes("MiniPlu.dbe");
  ASSERT_EQ(bytes.size(), 65);
  // The article count is zero here, and a Single of zero is four zero bytes. With no article to
  // repeat, the rest of the header from byte 16 is zero as well.
  EXPECT_EQ(bytes.left(8), QByteArray(8, '\0'));
  EXPECT_EQ(bytes.mid(16), QByteArray(49, '\0'));
}

TEST_F(CatalogueExchangeTest, TransferBackWaitsForTheFlagFileAndCanBeCancelled) {
  build(kCategories, {});
  const QString flag = PathMapper::ToLocal("c:\\vendal\\Ready.tmp");
  QDir().mkpath(QFileInfo(flag).absolutePath());
  writeFile(flag, "old");
  bool waited = false;
  // The handler acts while the waiting form is up, and it moves the timer's steps itself instead
  // of waiting for real ticks: one without the flag file, one with it. An empty file is enough, as
  // its existence is what counts.
  Modal::SetHandler("FrmPalmWait", [&](QWidget& form) {
    auto& wait = static_cast<FrmPalmWait&>(form);
    EXPECT_FALSE(QFile::exists(flag)) << "an old flag is deleted before the converter starts";
    wait.Timer1_Timer();
    EXPECT_FALSE(wait.Done);
    writeFile(flag, "");
    wait.Timer1_Timer();
    EXPECT_TRUE(wait.Done);
    EXPECT_EQ(wait.Timer1->interval(), 500);
    waited = true;
  });
  busq().mnuExport_Click(10);
  EXPECT_TRUE(waited);
  EXPECT_EQ(started, QStringList{M1.DataPath + "VendalPalm PalmToVendal"});

  // Replaces the first handler for a second run. Cancelling must stop the timer and leave Done
  // false, which tells a cancelled wait from a finished transfer.
  Modal::SetHandler("FrmPalmWait", [&](QWidget& form) {
    auto& wait = static_cast<FrmPalmWait&>(form);
    wait.cmdCancel->click();
    EXPECT_FALSE(wait.Done);
    EXPECT_FALSE(wait.Timer1->isActive());
  });
  busq().mnuExport_Click(10);
}

TEST_F(CatalogueExchangeTest, TransferBackWithoutTheConverterSaysSoAndDoesNotWait) {
  build(kCategories, {});
  // Returning false stands for a program that could not be started.
  Companion::SetRecorder([](const QString&, const QStringList&) { return false; });
  prompts().expectMsgBox("No se encuentra el programa VendalPalm");
  busq().mnuExport_Click(10);
}

TEST_F(CatalogueExchangeTest, PalmWaitWindowFitsItsDesign) {
  FrmPalmWait wait("c:\\vendal\\Ready.tmp");
  wait.show();
  EXPECT_EQ(LookFaults(&wait), QStringList());
  SaveScreenshot(&wait, "export-FrmPalmWait");
}

// ---- Palm Desktop ----------------------------------------------------------------------------

class PalmDesktopTest : public CatalogueExchangeTest {
 protected:
  void SetUp() override {
    CatalogueExchangeTest::SetUp();
    // The export looks for Palm Desktop at c:\palm\palm.exe, so a file has to exist at the
    // matching place under the test's root.
    QDir().mkpath(root() + "/c/palm");
    writeFile(root() + "/c/palm/palm.exe", "program");
  }
};

TEST_F(PalmDesktopTest, ToDoArchiveHoldsTheChosenArticlesAndIsHandedToPalmDesktop) {
  build(kCategories, {Article(101, "ABA", "ACEITE"), Article(102, "ABR", "ARROZ"), Article(201, "BEC", "COLA"),
                      Article(202, "BEG", "GASEOSA"), Article(203, "BET", "TONICA")});
  CatalogueFixture::ChooseCategories("2,1,2,");
  busq().ExportToPalmDesktop();
  const QByteArray bytes = FileBytes("plu.tda");
  // The length is given because the literal starts with a zero byte, which would otherwise end it
  // at once. It is split after \x01 because the D of "DT" is a hex digit and would be taken into
  // the escape.
  EXPECT_EQ(bytes.left(4), QByteArray("\x00\x01" "DT", 4));
  // Texts are stored behind a length byte: \x11 is 17, the length of c:\vendal\plu.tda.
  EXPECT_EQ(bytes.mid(4, 18), "\x11" "c:\\vendal\\plu.tda");
  // The count is ten for each item, so five articles give 50. The first item starts right after
  // it, at 137.
  EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 133), 50);
  EXPECT_EQ(bytes.mid(137 + 32, 7), "\x06" "ACEITE");
  const std::optional<QList<HandheldFiles::ToDoItem>> items = HandheldFiles::ReadToDoFile(bytes);
  ASSERT_TRUE(items.has_value());
  ASSERT_EQ(items->size(), 5);
  EXPECT_EQ(items->at(4).text, "TONICA");
  EXPECT_FALSE(items->at(4).ticked);
  EXPECT_EQ(items->at(4).quantity, 1);
  EXPECT_EQ(started, QStringList{"c:\\palm\\palm.exe "});
  // In the sent keys ^ is Ctrl, % is Alt and ~ is Enter. The old list is selected and deleted
  // before the import is opened and the path typed, so the items replace the earlier ones instead
  // of adding to them. The order of the keys is part of what is tested.
  EXPECT_EQ(keysSent, QStringList({"activate:Palm Desktop", "{F4} (wait)", "^a (wait)", "{DEL} (wait)", "~",
                                   "% (wait)", "{DOWN} (wait)", "i (wait)", M1.DataPath + "plu.tda", "~"}));
}

TEST_F(PalmDesktopTest, CancelledChoiceWritesAndStartsNothing) {
  build(kCategories, {Article(101, "ABA", "ACEITE")});
  CatalogueFixture::ChooseCategories("");
  busq().ExportToPalmDesktop();
  EXPECT_FALSE(QFile::exists(localDataFile("plu.tda")));
  EXPECT_TRUE(started.isEmpty());
}

TEST_F(PalmDesktopTest, TickedItemsComeBackAsShortagesBetweenTheOpeningAndClosingRows) {
  build(kCategories, {Article(101, "ABA", "ACEITE")});
  PluRecord milk = Article(1, "ABL", "Leche entera 1L");
  PluRecord bread = Article(2, "ABP", "Pan");
  PluRecord salt = Article(3, "ABS", "Sal fina");
  // The exported file serves as the base, and the ticks and quantities are then patched into its
  // bytes at the places where Palm Desktop keeps them.
  QByteArray bytes = HandheldFiles::ToDoFile({milk, bread, salt});
  // Palm Desktop ticks the first item with quantity 3 and the third with quantity 1.
  const qsizetype first = 137;
  // The length of an item depends on its text alone: 82 bytes plus the letters. "Leche entera 1L"
  // gives 97 and "Pan" 85, so the third item starts at 137 + 97 + 85 = 319.
  const auto itemLength = [](int textLength) { return 8 * 4 + 1 + textLength + 2 * 4 + 4 * 4 + 4 * 4 + 2 * 4 + 1; };
  const qsizetype third = first + itemLength(15) + itemLength(3);
  // The tick lies 12 bytes behind the text and the quantity 20 bytes behind it. The 16 is the
  // length byte plus the 15 letters of the first text; for "Sal fina" the same part is 9.
  qToLittleEndian<qint32>(1, bytes.data() + first + 32 + 16 + 8 + 4);
  qToLittleEndian<qint32>(3, bytes.data() + first + 32 + 16 + 8 + 12);
  qToLittleEndian<qint32>(1, bytes.data() + third + 32 + 9 + 8 + 4);
  // Palm Desktop writes the archive at the last Enter of its export.
  KeySender::SetRecorder([&](const QString& keys) {
    keysSent << keys;
    // The archive has to appear at this moment of the key sequence, because one that was there
    // before is not used.
    if (keys == "~ (wait)") writeDataFile("plu.tda", bytes);
  });
  prompts().expectMsgBox("Vendal iniciará Palm Desktop");
  prompts().expectMsgBox("Continuar.");
  busq().ImportShortagesFromPalm();
  const QList<ShortageBook::Shortage> rows = ShortageBook::Rows(ShortageBook::kGeneralList);
  // The opening row, the two ticked items and the closing row. Bread was not ticked and is left
  // out.
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0].Faltante, "------Faltantes Importados desde Palm------");
  // The guide comes from the first three letters of the item's text in upper case, as the archive
  // carries descriptions and not the article's own guide ABL. The quantity is added in brackets
  // when it is not 1, so salt has none.
  EXPECT_EQ(rows[1].Guia, "LEC");
  EXPECT_EQ(rows[1].Faltante, "Leche entera 1L (3)");
  EXPECT_EQ(rows[1].Fecha, ShortageBook::Fecha(kNow.date()));
  EXPECT_EQ(rows[2].Guia, "SAL");
  EXPECT_EQ(rows[2].Faltante, "Sal fina");
  EXPECT_EQ(rows[3].Guia, "---");
  EXPECT_EQ(rows[3].Faltante, QString(43, u'-'));
  EXPECT_EQ(keysSent.mid(0, 3), QStringList({"activate:Palm Desktop", "{F4} (wait)", "activate:Palm Desktop"}));
  EXPECT_EQ(keysSent.size(), 11);
}

TEST_F(PalmDesktopTest, AMissingArchiveIsReportedAndAddsNoRow) {
  build(kCategories, {});
  writeDataFile("plu.tda", HandheldFiles::ToDoFile({Article(1, "ABL", "Leche entera 1L")}));  // an earlier export's
  prompts().expectMsgBox("Vendal iniciará Palm Desktop");
  prompts().expectMsgBox("Continuar.");
  // An old archive is present and readable, yet reading fails: it is discarded before Palm Desktop
  // is asked for a new one, and here no key writes one. Otherwise an earlier export would come
  // back as shortages.
  prompts().expectMsgBox("No se pudo leer el archivo");
  busq().ImportShortagesFromPalm();
  EXPECT_TRUE(ShortageBook::Rows(ShortageBook::kGeneralList).isEmpty());
}

// ---- The menu -----------------------------------------------------------------------------------

TEST_F(CatalogueExchangeTest, MenuOffersEveryItemButTheTwoImportsItHasNot) {
  build(kCategories, {});
  QStringList enabled;
  // Separators are skipped, which leaves items 0, 1, 3, 4, 6, 7, 9, 10 and 12. The zeros at the
  // fourth and sixth places of the text are therefore items 4 and 7, whose captions are checked
  // below.
  for (QAction* item : busq().mnuExport)
    if (!item->isSeparator()) enabled << QString::number(item->isEnabled());
  EXPECT_EQ(enabled.join(""), "111010111");
  EXPECT_EQ(busq().mnuExport[4]->text(), "&4. Importar desde CasiFw - Casio");
  EXPECT_EQ(busq().mnuExport[7]->text(), "&6. Importar desde Base de Datos");
}

}  // namespace
