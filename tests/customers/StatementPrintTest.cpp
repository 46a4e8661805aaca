// The printed statements: summary and detailed on the page printer, the receipt printer's
// statement, and the general account report.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "core/Ansi.h"
#include "customers/FrmDeudas2.h"
#include "customers/FrmDeudasPrint.h"
#include "customers/StatementPrint.h"
#include "fiscal/FrmFConnect.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/RecordingPrinter.h"
#include "platform/WindowRegistry.h"
#include "printing/FrmPrint.h"
#include "sale/ReceiptGridFile.h"

#include "DebtBookFixture.h"

namespace {

using StatementPrint::PageLine;
using StatementPrint::Piece;

// The texts of page lines, pieces joined.
QStringList texts(const QList<PageLine>& lines) {
  // Fonts and underlining are lost here, so the tests check `underline` on the pieces themselves.
  QStringList out;
  for (const PageLine& line : lines) {
    QString text;
    for (const Piece& piece : line) text += piece.text;
    out << text;
  }
  return out;
}

// The amounts add up to the total: 10.00 + 20.50 + 5.25 = 35.75. The total is a text of its own,
// so a test that changes the rows has to set it again if it should still match.
StatementPrint::Statement threeEntries() {
  StatementPrint::Statement s;
  s.rows = {{"Lu 04/03 09:00", "ab", "    10.00", {}},
            {"Ma 05/03 10:00", "cd", "    20.50", {}},
            {"Mi 06/03 11:00", "ef", "     5.25", {}}};
  s.total = "35.75";
  s.account = 7;
  s.name = "Perez";
  s.today = QDate(2024, 3, 9);
  return s;
}

class StatementLines : public VendalTest {
 protected:
  // Sums the statement code works out itself, such as the carried 30.50, need a money format with
  // two decimals to match the expected texts.
  void SetUp() override { M1.MoneyFormat = "0.00"; }
};

TEST_F(StatementLines, TheSummaryFromTheSelectedEntryCarriesTheRowsAbove) {
  // Index 2 is the third entry. The two above it shrink to one carried line, 10.00 + 20.50 =
  // 30.50, and the total stays that of the whole account: 30.50 + 5.25 = 35.75.
  const QList<PageLine> lines = StatementPrint::Summary(threeEntries(), 2);
  // These column lines are 32 characters wide, with amounts flush right. The rule is 32 blanks
  // that become visible through their underline.
  EXPECT_EQ(texts(lines), (QStringList{"Fecha             Cajero Importe",
                                       "(Transporte)               30.50",
                                       "Mi 06/03 11:00      ef      5.25",
                                       QString(32, ' '),
                                       "TOTAL:                     35.75",
                                       "",
                                       "Estado de Cuenta al 09/03/2024",
                                       "Cli: (7) Perez"}));
  EXPECT_TRUE(lines[0][0].underline);
  EXPECT_FALSE(lines[1][0].underline);
  EXPECT_TRUE(lines[3][0].underline) << "the rule under the last entry";
}

TEST_F(StatementLines, EveryEntryFreeNamesAndWideAmounts) {
  StatementPrint::Statement s = threeEntries();
  // Account 0 stands for the free names, which have no number to print.
  s.account = 0;
  // Twelve characters do not fit the usual amount column, so the line grows from 32 to 36
  // characters.
  s.rows[0].importe = "123456789.00";
  const QStringList lines = texts(StatementPrint::Summary(s, 0));
  // The heading, three entries, the rule, the total, a blank and the date make eight. Starting at
  // entry 0 leaves nothing to carry, so there is no transport line.
  ASSERT_EQ(lines.size(), 8);
  EXPECT_EQ(lines[1], "Lu 04/03 09:00      ab  123456789.00") << "never cut";
  EXPECT_EQ(lines.last(), "Estado de Cuenta al 09/03/2024") << "no account line for the free names";
}

TEST_F(StatementLines, TheDetailedStatementPrintsTheAttachedSaleBordered) {
  // The lines of this sale add up to 26.80 while the entry below is for 10.00, which shows that
  // the printed total comes from the entry and not from adding up the sale.
  ReceiptGridFile::Document sale;
  for (const auto& [code, qty, desc, unit, total] :
       QList<std::tuple<QString, QString, QString, QString, QString>>{{"5678", "2", "GASEOSA LIMA", "2.00", "4.00"},
                                                                     {"1234", "1", "RON AÑEJO", "12.30", "12.30"},
                                                                     {"7001", "3", "YERBA", "3.50", "10.50"}}) {
    ReceiptGridFile::Row row;
    row[0] = code, row[1] = qty, row[2] = desc, row[3] = unit, row[4] = total;
    sale.Rows << row;
  }
  StatementPrint::Statement s = threeEntries();
  s.rows = {s.rows[0]};
  // An attached sale is a middle dot followed by the encoded grid, its bytes turned into text so
  // that they fit a text field.
  s.rows[0].comprobante = "·" + Ansi::decode(ReceiptGridFile::Encode(sale));
  s.total = "10.00";
  const QList<PageLine> lines = StatementPrint::Detailed(s, 0);
  // The sale comes first and the entry it belongs to closes it. Entry index 0 is numbered #0001.
  // Between the bars the columns are 13, 6, 20, 8 and 8 characters wide.
  EXPECT_EQ(texts(lines), (QStringList{" Código         Cant. Descripción             Unit.    Total ",
                                       "|         5678|     2|GASEOSA LIMA        |    2.00|    4.00|",
                                       "|         1234|     1|RON AÑEJO           |   12.30|   12.30|",
                                       "|         7001|     3|YERBA               |    3.50|   10.50|",
                                       "#0001          Lu 04/03 09:00      [ab]     TOTAL:     10.00",
                                       "",
                                       "",
                                       "Estado de Cuenta al 09/03/2024         GRAN TOTAL:     10.00",
                                       "Cli: (7) Perez"}));
  EXPECT_TRUE(lines[0][0].underline);
  EXPECT_FALSE(lines[2][0].underline);
  EXPECT_TRUE(lines[3][0].underline) << "the last line of the sale";
  // The line is split in two pieces because underlining belongs to a piece: the date stays plain
  // while the grand total is underlined.
  ASSERT_EQ(lines[7].size(), 2);
  EXPECT_FALSE(lines[7][0].underline);
  EXPECT_TRUE(lines[7][1].underline) << "the grand total alone";
}

TEST_F(StatementLines, TheReceiptStatementAndTheGeneralReport) {
  EXPECT_EQ(StatementPrint::ReceiptTitle(threeEntries()), "-Estado de Cuenta: Cli: 7-");
  const QStringList receipt = StatementPrint::Receipt(threeEntries(), 40);
  EXPECT_EQ(receipt[0], "Fecha             Cajero Importe");
  EXPECT_EQ(receipt.size(), 10);
  EXPECT_EQ(receipt[4], QString(40, '-'));
  EXPECT_EQ(receipt[5], "T*TAL:                     35.75");
  EXPECT_EQ(receipt[8], "Cli: (7) Perez");

  // The second account has a credit and no last payment, which covers the sign and the blank
  // column: 35.75 - 4.00 = 31.75.
  StatementPrint::Report report{{{"Perez", "7", "Ma 05/03 09:00", "35.75"}, {"Gomez", "12", "", "-4.00"}},
                                "31.75",
                                QDate(2024, 3, 9)};
  const QStringList page = texts(StatementPrint::GeneralReport(report));
  EXPECT_EQ(page[0], "Cliente" + QString(25, ' ') + "Id" + QString(5, ' ') + "Ult. Pago" + QString(5, ' ') + "Importe");
  EXPECT_EQ(page[2], "Perez                             7  Ma 05/03 09:00    35.75");
  EXPECT_EQ(page[5], "TOTAL: " + QString(48, ' ') + "31.75");
  EXPECT_EQ(page.last(), "Estado de Cuentas al 09/03/2024");
  // The slip has no payment column and puts the number before the name. Its lines fill the 40
  // columns asked for, as in 7 + 28 + 5 for the total.
  const QStringList slip = StatementPrint::GeneralReceipt(report, 40);
  EXPECT_EQ(slip[0], "Id." + QString(11, ' ') + "Cliente" + QString(12, ' ') + "Importe");
  EXPECT_EQ(slip[2], "12   Gomez" + QString(25, ' ') + "-4.00");
  EXPECT_EQ(slip[4], "T*TAL: " + QString(28, ' ') + "31.75");
}

// ---- From the statement window ---------------------------------------------------------------

class StatementPrinting : public DebtBookWindowTest {
 protected:
  void SetUp() override {
    DebtBookWindowTest::SetUp();
    // The same day as in `threeEntries`, so the dates printed from the window match those of the
    // line tests.
    Clock::Fix(QDateTime(QDate(2024, 3, 9), QTime(12, 0)));
    TestEnvironment::writeDataFile("Membrete.bmp", {});  // an unreadable letterhead is told once
  }
  void TearDown() override {
    // The pointer is null when no window was shown or it has already been destroyed. The window
    // goes before the base class takes down the rest.
    if (statement) WindowRegistry::Unload(statement);
    DebtBookWindowTest::TearDown();
  }
  // The printer, its setting and the dialog answer must be in place before `load`. The connection
  // dialog is answered by running its timer step by hand, so the test does not wait for a real
  // tick.
  void loadFiscalStation() {
    printer();
    set("PrinterId", "1");
    Modal::SetHandler("FrmFConnect", [](QWidget& form) { static_cast<FrmFConnect&>(form).Timer1_Timer(); });
    load();
  }
  FrmDeudas2& show(int account) {
    // The window takes its account from this shared variable, so it is set before construction.
    // The general report test passes -3 in place of an account number.
    M1.paramDeudas = account;
    statement = new FrmDeudas2(&main);
    statement->show();
    return *statement;
  }
  static void answerPrint(const QString& copies, int dest) {
    // The values are captured by copy because the handler runs later, when the dialog opens.
    // Destination 0 is the page printer and 1 the receipt printer; a new call replaces the earlier
    // answer.
    Modal::SetHandler("FrmPrint", [=](QWidget& form) {
      auto& print = static_cast<FrmPrint&>(form);
      print.Text1->setText(copies);
      print.Combo1->setCurrentIndex(dest);
      print.Command1_Click(0);
    });
  }
  // FrmDeudasPrint chooses the style option `style` and the scope option `scope`.
  int answerStyle(int style, int scope) {
    // Options 0 and 1 are the style, summary or detailed, and 2 and 3 the scope, where 3 starts at
    // the selected entry. Two options checked at once shows that these are separate groups.
    Modal::SetHandler("FrmDeudasPrint", [=, this](QWidget& form) {
      ++styleDialogs;
      auto& dialog = static_cast<FrmDeudasPrint&>(form);
      EXPECT_TRUE(dialog.SSOption1[0]->isChecked() && dialog.SSOption1[2]->isChecked()) << "its design state";
      dialog.SSOption1[style]->setChecked(true);
      dialog.SSOption1[scope]->setChecked(true);
      dialog.Command1_Click(0);
    });
    return 0;
  }
  QStringList printed() const {
    QStringList out;
    for (const PrintedText& t : paper.texts) out << t.text;
    return out;
  }
  QPointer<FrmDeudas2> statement;
  RecordingPrinter paper;
  int styleDialogs = 0;
};

TEST_F(StatementPrinting, TwoCopiesPrintOnceOnThePageAndTwiceOnTheReceipt) {
  addAccount(7, "Perez");
  addEntry(7, "    10.00");
  addEntry(7, "    20.50");
  addEntry(7, "     5.25");
  loadFiscalStation();
  FrmDeudas2& window = show(7);
  // The third entry is current, so the scope option 3 below carries the two entries above it.
  window.Grd->setCurrentCell(2, 0);
  prompts().expectMsgBox("No se encuentra el archivo Membrete.bmp");
  answerPrint("2", 0);
  answerStyle(0, 3);
  key(window.Grd, Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(styleDialogs, 1);
  // Two copies were asked for, yet the page printer gets one document.
  EXPECT_EQ(paper.endedDocuments, 1);
  const QStringList page = printed();
  EXPECT_EQ(page[0], "Estado de Cuenta: Cli: 7");
  EXPECT_TRUE(page.contains("(Transporte)               30.50"));
  EXPECT_TRUE(page.contains("TOTAL:                     35.75"));
  EXPECT_TRUE(page.contains("Estado de Cuenta al 09/03/2024"));
  EXPECT_TRUE(page.contains("Cli: (7) Perez"));
  EXPECT_FALSE(page.contains("Lu 04/03 09:00      zz     10.00")) << "rows above the selected one are carried";
  // Text 0 is the title; text 1 is the first line of the statement, where the fixed-width font is
  // needed to keep the columns aligned.
  EXPECT_EQ(paper.texts[1].font.Name, "Courier New");
  EXPECT_EQ(paper.texts[1].font.Size, 12);
  EXPECT_EQ(window.Grd->currentRow(), 2);

  answerPrint("2", 1);
  key(window.Grd, Qt::Key_I, Qt::ControlModifier);
  // The receipt printer does honour the number of copies, so both title and total turn up twice on
  // its tape.
  const QString paper2 = tape();
  EXPECT_EQ(paper2.count("-Estado de Cuenta: Cli: 7-"), 2) << paper2.toStdString();
  EXPECT_EQ(paper2.count("T*TAL:                     35.75"), 2);
  EXPECT_EQ(paper.endedDocuments, 1) << "nothing more on the page printer";
}

TEST_F(StatementPrinting, TheDetailedStatementLeavesTheSaleInProgressAlone) {
  addAccount(7, "Perez");
  ReceiptGridFile::Document sale;
  for (const QString code : {"5678", "1234", "7001"}) {
    ReceiptGridFile::Row row;
    row[0] = code, row[1] = "1", row[2] = "ARTICULO " + code, row[3] = "1.00", row[4] = "1.00";
    sale.Rows << row;
  }
  // Inserted directly so that the entry can carry an attached sale. The encoded grid goes in as a
  // bound value, which spares quoting its bytes.
  bookExec("INSERT INTO Main (Fecha, Cajero, Cli, Nombre, Importe, Comprobante) VALUES ('Lu 04/03 09:00', 'zz', 7, "
           "'', '     3.00', ?)",
           {"·" + Ansi::decode(ReceiptGridFile::Encode(sale))});
  loadFiscalStation();
  // One line is sold before the statement opens. The attached sale has three, so loading it over
  // the live grid would show in `row(1)` or in `Linea`.
  sell("5678");
  const QStringList inProgress = row(1);
  FrmDeudas2& window = show(7);
  prompts().expectMsgBox("No se encuentra el archivo Membrete.bmp");
  answerPrint("1", 0);
  answerStyle(1, 2);
  key(window.Grd, Qt::Key_I, Qt::ControlModifier);
  const QStringList page = printed();
  EXPECT_TRUE(page.contains(" Código         Cant. Descripción             Unit.    Total "));
  // The bar at the start picks out the lines of the sale, one for each of its three articles.
  EXPECT_EQ(page.filter(QRegularExpression("^\\|")).size(), 3);
  EXPECT_TRUE(page.contains("#0001          Lu 04/03 09:00      [zz]     TOTAL:      3.00"));
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(row(1), inProgress) << "the sale in progress is neither voided nor replaced";
  EXPECT_FALSE(activities().join("|").contains("Anulado"));
  // Printing must not leave a temporary grid file behind in the data folder.
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("tmp.dbe")));
}

TEST_F(StatementPrinting, CancellingEitherDialogPrintsNothing) {
  addAccount(7, "Perez");
  addEntry(7, "    10.00");
  load();
  FrmDeudas2& window = show(7);
  // The first attempt cancels the copies dialog, and no answer for the style dialog is installed
  // yet. The second accepts the copies and cancels the style. No letterhead message is expected,
  // unlike in the tests that do print.
  Modal::SetHandler("FrmPrint", [](QWidget& form) { static_cast<FrmPrint&>(form).Command1_Click(1); });
  key(window.Grd, Qt::Key_I, Qt::ControlModifier);
  answerPrint("1", 0);
  Modal::SetHandler("FrmDeudasPrint", [](QWidget& form) { static_cast<FrmDeudasPrint&>(form).Command1_Click(1); });
  key(window.Grd, Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(window.paramDeudasPrint, "0");
  EXPECT_TRUE(paper.texts.isEmpty());
}

TEST_F(StatementPrinting, TheGeneralReportListsEveryAccount) {
  addAccount(7, "Perez");
  addAccount(12, "Gomez");
  addEntry(7, "    10.00");
  addEntry(12, "     2.50");
  load();
  // With -3 the window lists the accounts in `Grd2`, so the print key goes to that grid.
  FrmDeudas2& window = show(-3);
  prompts().expectMsgBox("No se encuentra el archivo Membrete.bmp");
  answerPrint("3", 0);
  key(window.Grd2, Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(paper.endedDocuments, 1) << "one copy on the page printer";
  const QStringList page = printed();
  EXPECT_EQ(page[0], "Informe General de Cuentas");
  EXPECT_EQ(page.filter("Perez").size(), 1);
  EXPECT_EQ(page.filter("Gomez").size(), 1);
  // The balances of both accounts are added: 10.00 + 2.50 = 12.50.
  EXPECT_TRUE(page.contains("TOTAL: " + QString(48, ' ') + "12.50"));
  EXPECT_TRUE(page.contains("Estado de Cuentas al 09/03/2024"));
}

}  // namespace
