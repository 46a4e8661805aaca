// The statement window: the empty statement, the limit blink, settling, summarising,
// every account sorted and exported, and reopening and combining attached sales.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QPushButton>
#include <QTimer>

#include "core/Ansi.h"
#include "customers/CliDatabase.h"
#include "customers/DebtStatement.h"
#include "customers/FrmDeudas2.h"
#include "customers/FrmDeudas3.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/Shell.h"
#include "platform/WindowRegistry.h"
#include "sale/ReceiptGridFile.h"
#include "sale/SaleEntry.h"
#include "support/Keyboard.h"
#include "support/NetPeer.h"
#include "support/TestEnvironment.h"

#include "DebtBookFixture.h"

namespace {

// Opens the statement over the sales window and takes it down again. The account travels through
// M1.paramDeudas, so show() sets it before the window is built. Attached sales are made by really
// selling an article, keeping its text and clearing the receipt.
class StatementWindow : public DebtBookWindowTest {
 protected:
  void TearDown() override {
    // The pointer turns null once the window is destroyed, so a test that has already unloaded its
    // statement does not have it unloaded a second time here.
    if (statement) WindowRegistry::Unload(statement);
    // The recorder a test installs captures a local list by reference, so it must be gone before
    // anything else opens a file through Shell.
    Shell::SetRecorder(nullptr);
    DebtBookWindowTest::TearDown();
  }
  FrmDeudas2& show(int account) {
    M1.paramDeudas = account;
    statement = new FrmDeudas2(&main);
    statement->show();
    return *statement;
  }
  // The text of one column from top to bottom. A cell without an item counts as an empty string,
  // so the list has one text for each row.
  QStringList column(QTableWidget* grid, int c) const {
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r) texts << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return texts;
  }
  // The sale of `code` as its receipt grid file, the sale then cleared.
  QString attachedSale(const QString& code) {
    sell(code);
    // The line is copied before Anular clears the receipt. Tests that bring the sale back compare
    // the receipt's lines with these copies, in the order the sales were attached.
    soldLines << row(1);
    const QString text = "·" + Ansi::decode(serialisation());
    main.Anular(-1);
    return text;
  }
  // Writes the entry straight into the book with its attachment text, passing by the picker
  // window. The values are bound, since a sale's text may hold quotes and commas.
  static void addAttached(int cli, const QString& importe, const QString& comprobante, const QString& nombre = "") {
    bookExec("INSERT INTO Main (Fecha, Cajero, Cli, Nombre, Importe, Comprobante) VALUES ('Lu 04/03 09:00', 'zz', ?, "
             "?, ?, ?)",
             {cli, nombre, importe, comprobante});
  }
  QPointer<FrmDeudas2> statement;
  QList<QStringList> soldLines;  // the line of each attached sale as it was sold
};

TEST_F(StatementWindow, AnEmptyStatementShowsThePlaceholderAndItsCommandsDoNothing) {
  addAccount(7, "Perez", "500.00");
  load();
  // The capture is attached before the window opens, so the final check that nothing was sent
  // covers the whole life of the statement.
  NetCapture net;
  ASSERT_TRUE(net.Attach(main));
  FrmDeudas2& window = show(7);
  ASSERT_EQ(window.Grd->rowCount(), 1);
  const QTableWidgetItem* notice = window.Grd->item(0, FrmDeudas2::kNombre);
  EXPECT_EQ(notice->text(), "No se registran deudas.");
  // The cell may carry a font of its own. Measuring with the grid's font instead would give the
  // wrong width for the notice.
  const QVariant font = notice->data(Qt::FontRole);
  int room = 0;  // the columns the notice spans
  for (int c = FrmDeudas2::kNombre; c < FrmDeudas2::kNombre + window.Grd->columnSpan(0, FrmDeudas2::kNombre); ++c)
    room += window.Grd->columnWidth(c);
  // Six pixels are added to the text's width, so a notice that only just fits, with no room for
  // the cell's margins, fails.
  EXPECT_LE(QFontMetrics(font.isValid() ? font.value<QFont>() : window.Grd->font()).horizontalAdvance(notice->text()) + 6, room)
      << "the notice whole";
  EXPECT_EQ(window.LblTotal->text(), "0.00");
  EXPECT_FALSE(window.Timer1->isActive());
  // No answer is queued for these three keys: settling, summarising and reopening must all end
  // quietly when the only row is the notice. The window staying visible shows that Enter reopened
  // nothing.
  key(window.Grd, Qt::Key_Delete, Qt::ControlModifier);
  key(window.Grd, Qt::Key_R, Qt::ControlModifier);
  key(window.Grd, Qt::Key_Return);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(net.Take().isEmpty());
}

TEST_F(StatementWindow, TheWarningBlinksOnlyAboveTheLimit) {
  addAccount(7, "Perez", "500.00");
  addAccount(8, "Gomez", "500.00");
  addAccount(9, "Sosa", "0.00");
  addEntry(7, "   500.01");
  addEntry(8, "   500.00");
  addEntry(9, "  9000.00");
  load();
  // One cent above 500.00 blinks, and exactly 500.00 does not. Account 9 owes 9000.00 with a limit
  // of 0.00, which counts as having no limit.
  struct Case {
    int account;
    bool blinks;
  };
  for (const Case& c : {Case{7, true}, Case{8, false}, Case{9, false}}) {
    FrmDeudas2& window = show(c.account);
    EXPECT_EQ(window.Timer1->isActive(), c.blinks) << c.account;
    // The label holds the same text for all three accounts, so the running timer is what tells a
    // warned account from the others.
    EXPECT_EQ(window.Label3[0]->text(), " Esta cuenta exede el límite autorizado! ");
    WindowRegistry::Unload(statement);
  }
}

TEST_F(StatementWindow, SettlingTheAccountDeletesEverythingAndTellsTheStationsAtClose) {
  addAccount(7, "Perez");
  addEntry(7, "   200.00");
  addEntry(7, "    50.00");
  load();
  NetCapture net;
  ASSERT_TRUE(net.Attach(main));
  FrmDeudas2& window = show(7);
  EXPECT_EQ(window.LblTotal->text(), "250.00");
  // The handler plays the user in the modal dialog. Button 1 answers index 1, which leads to the
  // question about deleting all the entries. It must be set before Ctrl+Delete, which opens the
  // dialog.
  Modal::SetHandler("FrmDeudas3", [](QWidget& form) { static_cast<FrmDeudas3&>(form).Command1[1]->click(); });
  prompts().expectMsgBox("Confirma que desea eliminar TODOS los ítems de este cliente?", vbYes);
  key(window.Grd, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_TRUE(DebtStatement::Entries(7).isEmpty());
  // The whole balance, 200.00 + 50.00, is recorded on the account as its last payment. The log
  // line carries the same sum padded to nine characters.
  EXPECT_EQ(DebtBook::FindAccount(7)->MontoUltPago, "250.00");
  EXPECT_TRUE(activityRows().last().value(0).toString().endsWith("Pago Cta.Cte. por $   250.00 Cli:7"));
  EXPECT_EQ(window.Grd->item(0, FrmDeudas2::kNombre)->text(), "No se registran deudas.");
  // Nothing is sent while the window is open. Closing it with Esc sends a single DeudModf, so the
  // other stations hear of the change once.
  EXPECT_TRUE(net.Take().isEmpty()) << "told at close";
  key(window.Grd, Qt::Key_Escape);
  const auto words = net.Take();
  ASSERT_EQ(words.size(), 1);
  EXPECT_EQ(words[0].word, "DeudModf");
}

// The other tests hand keys to the grid directly. This one presses the key without naming a
// widget, so it passes only if the shown window gave the focus to its grid.
TEST_F(StatementWindow, AShownStatementTakesTheKeyboardForItsOwnGrid) {
  addAccount(7, "Perez");
  addEntry(7, "   200.00");
  load();
  FrmDeudas2& window = show(7);
  ASSERT_TRUE(WaitForKeyboard(&window));
  EXPECT_EQ(QApplication::focusWidget(), window.Grd);
  EXPECT_TRUE(window.Grd2->isHidden()) << "the all-accounts grid under it";
  Modal::SetHandler("FrmDeudas3", [](QWidget& form) { static_cast<FrmDeudas3&>(form).Command1[1]->click(); });
  prompts().expectMsgBox("Confirma que desea eliminar TODOS los ítems de este cliente?", vbYes);
  PressKey(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_TRUE(DebtStatement::Entries(7).isEmpty());
}

TEST_F(StatementWindow, ItsDatesAmountsAndHeadingsShowWhole) {
  addAccount(7, "Perez");
  addEntry(7, "   120.00");
  addEntry(7, "  1234.50");
  load();
  FrmDeudas2& window = show(7);
  QTableWidget& grid = *window.Grd;
  // Checks the heading and every cell of the four columns against the column's width. 1234.50
  // gives the amount column a longer figure than 120.00 does.
  for (int c : {FrmDeudas2::kFecha, FrmDeudas2::kCajero, FrmDeudas2::kCli, FrmDeudas2::kImporte}) {
    EXPECT_LE(grid.horizontalHeader()->sectionSizeHint(c), grid.columnWidth(c)) << c;
    for (int r = 0; r < grid.rowCount(); ++r)
      EXPECT_LE(QFontMetrics(grid.font()).horizontalAdvance(grid.item(r, c)->text()), grid.columnWidth(c))
          << grid.item(r, c)->text().toStdString();
  }
}

TEST_F(StatementWindow, TheListOfEveryAccountShowsItsHeadingsAndBalancesWhole) {
  addAccount(7, "Perez Gonzalez Juan");
  addEntry(7, "  1234.50");
  addEntry(7, "  2100.00");
  addAccount(12, "Gomez");
  addEntry(12, "   120.00");
  load();
  // The value -3 asks for the list of every account, which is shown in Grd2 instead of the entries
  // grid.
  FrmDeudas2& window = show(-3);
  QTableWidget& grid = *window.Grd2;
  const QFontMetrics metrics(grid.font());
  int across = 0;
  for (int c = 0; c < grid.columnCount(); ++c) {
    EXPECT_LE(grid.horizontalHeader()->sectionSizeHint(c), grid.columnWidth(c)) << "heading " << c;
    for (int r = 0; r < grid.rowCount(); ++r)
      EXPECT_LT(metrics.horizontalAdvance(grid.item(r, c)->text()), grid.columnWidth(c))
          << grid.item(r, c)->text().toStdString();
    across += grid.columnWidth(c);
  }
  // Columns wide enough for their texts could together outgrow the grid. The sum is therefore held
  // to the viewport, so that no column has to be scrolled to.
  EXPECT_LE(across, grid.viewport()->width()) << "the four columns in the grid's width";
}

// The two entries cancel out, 100.00 - 100.00, so there is nothing to settle. Ctrl+Delete must
// then leave both rows in the book instead of recording a payment of zero.
TEST_F(StatementWindow, ATotalOfZeroDeletesNothing) {
  addAccount(7, "Perez");
  addEntry(7, "   100.00");
  addEntry(7, "  -100.00");
  load();
  FrmDeudas2& window = show(7);
  key(window.Grd, Qt::Key_Delete, Qt::ControlModifier);  // no dialog is expected
  EXPECT_EQ(DebtStatement::Entries(7).size(), 2);
}

TEST_F(StatementWindow, CtrlRSummarisesTheSelectedLinesOrExplainsHow) {
  addAccount(7, "Perez");
  addEntry(7, "     1.00");
  addEntry(7, "    10.00");
  addEntry(7, "    20.00");
  addEntry(7, "    -5.00");
  load();
  FrmDeudas2& window = show(7);
  // With no range of lines selected yet, Ctrl+R only explains how to use the function, and all
  // four entries stay.
  prompts().expectMsgBox("Para utilizar la función Resumir");
  key(window.Grd, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(DebtStatement::Entries(7).size(), 4);

  window.Grd->clearSelection();
  // Rows 1 to 3 are selected, counted from 0: 10.00 + 20.00 - 5.00 fold into one line of 25.00.
  // The 1.00 above them is not selected and stays, so the total is still 26.00.
  window.Grd->setRangeSelected(QTableWidgetSelectionRange(1, 0, 3, FrmDeudas2::kColumnCount - 1), true);
  prompts().expectMsgBox("Confirma que desea resumir", vbYes);
  key(window.Grd, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(column(window.Grd, FrmDeudas2::kNombre), QStringList({"", "Resúmen movimientos anteriores"}));
  EXPECT_EQ(column(window.Grd, FrmDeudas2::kImporte), QStringList({"     1.00", "    25.00"}));
  EXPECT_EQ(window.LblTotal->text(), "26.00");
}

// Two neighbouring amounts and the result of folding them. The amounts are written as the book
// stores them, nine characters wide, because the refused cases compare the grid with these same
// texts.
struct SummaryCase {
  const char* upper;
  const char* lower;
  const char* sum;  // the summary's Importe when it fits, else the sum as the refusal names it
  bool fits;        // the sum whole in an entry's 9 characters
};
// Lets the test library name a failing case by its two amounts. A struct without such a printer is
// shown as raw bytes.
void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.upper << " + " << c.lower; }

class StatementSummaries : public StatementWindow, public ::testing::WithParamInterface<SummaryCase> {
 protected:
  // Joins every field of each row into one text, so comparing two snapshots notices a change in
  // any column, a lost row or another order.
  static QStringList stored() {
    QStringList rows;
    for (const QSqlRecord& r : entries()) {
      QStringList values;
      for (int f = 0; f < r.count(); ++f) values << r.value(f).toString();
      rows << values.join(u'|');
    }
    return rows;
  }
};

// Shift+Up from the newest line takes the two newest, Ctrl+R and Yes fold them: a sum that
// an entry's amount cannot hold whole, even without its zero decimals, is refused, the
// book and the balance as they were.
TEST_P(StatementSummaries, ASumThatDoesNotFitAnEntryIsRefusedAndTheRowsStay) {
  const SummaryCase& c = GetParam();
  addAccount(7, "Perez");
  addEntry(7, "    25.00");
  addEntry(7, c.upper);
  addEntry(7, c.lower);
  load();
  const QStringList before = stored();
  // The balance and the shown total are taken before folding and must be equal afterwards in every
  // case: folding moves amounts into one line but does not change what is owed.
  const Vb::Currency balance = DebtBook::Balance(7);
  FrmDeudas2& window = show(7);
  const QString total = window.LblTotal->text();
  key(window.Grd, Qt::Key_Up, Qt::ShiftModifier);
  prompts().expectMsgBox("Confirma que desea resumir", vbYes);
  // The refusal comes after the user has said Yes, so it is queued second, and only for the sums
  // that do not fit.
  if (!c.fits)
    prompts().expectMsgBox("No se puede resumir: la suma de las líneas seleccionadas, " + QString(c.sum) +
                           ", no cabe en el importe de una sola línea");
  key(window.Grd, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(DebtBook::Balance(7), balance);
  EXPECT_EQ(window.LblTotal->text(), total);
  if (!c.fits) {
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(column(window.Grd, FrmDeudas2::kImporte), QStringList({"    25.00", c.upper, c.lower}));
    return;
  }
  const QList<QSqlRecord> rows = entries();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[1].value("Nombre").toString(), "Resúmen movimientos anteriores");
  // The stored text itself is compared, padding included. A sum such as 1100000.00 has ten
  // characters, so it is kept as 1100000 with two leading spaces.
  EXPECT_EQ(rows[1].value("Importe").toString(), c.sum);
}

// 1100000.55 has ten characters and cents that cannot be dropped, so it is refused; so is
// -1100000.70. 1100000.00 and -110000.00 also have ten, but fit without their zero decimals.
// 999999.99 and -99999.99 fill the nine characters exactly, the largest of each sign that keep
// their cents.
INSTANTIATE_TEST_SUITE_P(Sums, StatementSummaries,
                         ::testing::Values(SummaryCase{"600000.55", "500000.00", "1100000.55", false},
                                           SummaryCase{"-600000.5", "-500000.2", "-1100000.70", false},
                                           SummaryCase{"600000.00", "500000.00", "  1100000", true},
                                           SummaryCase{"-60000.00", "-50000.00", "  -110000", true},
                                           SummaryCase{"600000.00", "-50000.00", "550000.00", true},
                                           SummaryCase{"999999.00", "     0.99", "999999.99", true},
                                           SummaryCase{"-50000.00", "-49999.99", "-99999.99", true}));

// 600000.00 + 500000.00 gives 1100000.00, one character more than an entry can hold. The account's
// last payment and the log line are not bound to that width, so both must show the sum with its
// decimals and without padding.
TEST_F(StatementWindow, SettlingATotalLongerThanAnEntrysAmountLogsItWhole) {
  addAccount(7, "Perez");
  addEntry(7, "600000.00");
  addEntry(7, "500000.00");
  load();
  FrmDeudas2& window = show(7);
  Modal::SetHandler("FrmDeudas3", [](QWidget& form) { static_cast<FrmDeudas3&>(form).Command1[1]->click(); });
  prompts().expectMsgBox("Confirma que desea eliminar TODOS los ítems de este cliente?", vbYes);
  key(window.Grd, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_TRUE(DebtStatement::Entries(7).isEmpty());
  EXPECT_EQ(DebtBook::FindAccount(7)->MontoUltPago, "1100000.00");
  EXPECT_TRUE(activityRows().last().value(0).toString().endsWith("Pago Cta.Cte. por $1100000.00 Cli:7"))
      << activityRows().last().value(0).toString().toStdString();
}

TEST_F(StatementWindow, EveryAccountOpensByBalanceSortsByNameAndExports) {
  addAccount(1, "beto");
  addAccount(2, "Ana");
  addAccount(3, "carla");
  addEntry(1, "    10.00");
  addEntry(2, "    30.00");
  addEntry(3, "    20.00");
  load();
  QStringList opened;
  // Records the path instead of opening the exported file, and returns true as if it had been
  // opened.
  Shell::SetRecorder([&opened](const QString& path) {
    opened << path;
    return true;
  });
  FrmDeudas2& window = show(-3);
  EXPECT_FALSE(window.Grd->isVisible());
  EXPECT_TRUE(window.Command1->isVisible());
  // The list opens with the highest balance first: 30.00, 20.00, 10.00. F5 then puts it in name
  // order.
  EXPECT_EQ(column(window.Grd2, 0), QStringList({"Ana", "carla", "beto"}));
  EXPECT_EQ(window.LblTotal->text(), "60.00");
  key(window.Grd2, Qt::Key_F5);
  EXPECT_EQ(column(window.Grd2, 0), QStringList({"Ana", "beto", "carla"}));
  window.Command1->click();
  const QStringList lines = Ansi::decode(TestEnvironment::readDataFile("Cli.Cta.Cte.txt")).split("\r\n");
  // A heading, three accounts and the empty text after the last line end make five. The empty
  // fifth text proves that the file ends with a line end.
  ASSERT_EQ(lines.size(), 5);
  EXPECT_TRUE(lines[0].startsWith("Cliente                        | Id.  | Ult. Pago"));
  // The first 37 characters cover the padded name and the start of the account number column, so
  // this checks the widths as well as the values.
  EXPECT_EQ(lines[1].left(37), "Ana                            | 2   ");
  EXPECT_TRUE(lines[1].endsWith(" |       30.00"));
  EXPECT_EQ(lines[4], "");
  ASSERT_EQ(opened.size(), 1);
}

TEST_F(StatementWindow, EnterReopensTheAttachedSaleAndKeepsTheEntry) {
  addAccount(7, "Perez");
  load();
  // The sale is made and attached before article 1234 is sold, because attachedSale uses the
  // receipt and clears it.
  const QString sale = attachedSale("5678");
  addAttached(7, "     5.00", sale);
  sell("1234");
  FrmDeudas2& window = show(7);
  key(window.Grd, Qt::Key_Return);
  EXPECT_FALSE(window.isVisible());
  // The receipt must serialise to exactly the attached text, so article 1234, which was on it, is
  // gone. Reopening does not use up the entry: it is still in the book.
  EXPECT_EQ("·" + Ansi::decode(serialisation()), sale);
  EXPECT_EQ(DebtStatement::Entries(7).size(), 1);
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("tmp.dbe")));
}

// A sale part of whose payment was taken stays on the receipt with what was paid: neither
// Enter (reopen) nor Q (combine) puts the account's sales in its place.
TEST_F(StatementWindow, NeitherReopenNorCombineTakesTheReceiptOfASaleWhoseRestIsDue) {
  addAccount(7, "Perez");
  load();
  // The argument sells and clears a sale of its own, so this must come before the sale that is to
  // be left partly paid.
  addAttached(7, "     5.00", attachedSale("5678"));
  sell("1234");
  const QByteArray sale = serialisation();
  // The keypad's 1000 is 10.00, paid against a sale of 12.30, which leaves the 2.30 that the
  // message names.
  keypad("1000");
  press(Qt::Key_Return);
  ASSERT_EQ(main.LblSbtl->text(), "RESTAN...");
  for (const Qt::Key command : {Qt::Key_Return, Qt::Key_Q}) {
    FrmDeudas2& window = show(7);
    prompts().expectMsgBox("Cierre de ticket pendiente.  Faltan abonar 2.30 $.");
    key(window.Grd, command);
    // Checked inside the loop, so that each of the two keys is shown to raise the message, and not
    // just one of them.
    EXPECT_TRUE(prompts().allAnswered()) << command;
    EXPECT_EQ(serialisation(), sale) << command;
    EXPECT_TRUE(main.PartialPayment) << command;
    EXPECT_EQ(main.LblTotal->text(), "2.30") << command;
    EXPECT_EQ(DebtStatement::Entries(7).size(), 1) << command;
    WindowRegistry::Unload(statement);
  }
}

TEST_F(StatementWindow, QCombinesTheAccountIntoOneSaleWithTheLinkedCustomer) {
  addAccount(7, "Perez");
  load();
  const QString a = attachedSale("5678");
  const QString b = attachedSale("1234");
  // The note numbers are entered as 125, 123, 124. The range 123 to 125 expected below therefore
  // needs the lowest and the highest, not the first and the last.
  addAttached(7, "     5.00", a, "Remito Nro. 0001-0007-000125");
  addEntry(7, "   100.00", "Remito Nro. 0001-0007-000123");
  addAttached(7, "     9.30", b, "Remito Nro. 0001-0007-000124");
  // With the 100.00 above and the -30.00 below, this makes up the part without an attached sale:
  // 100.00 + 50.00 - 30.00 = 120.00, which is billed as one line after the attached sales.
  addEntry(7, "    50.00");
  addEntry(7, "   -30.00");
  {
    // The inner block closes the customer database before the statement opens. CC 7 is what links
    // customer 12 to the account, and it is his code, name and CUIT that the sale must take.
    Database customers(CliDatabase::Path(), CliDatabase::kSchema);
    customers.Exec("INSERT INTO Cli (Codigo, Nombre, CC, CUIT, Doc) VALUES (12, 'Perez SA', 7, '20-12345678-9', 0)");
  }
  FrmDeudas2& window = show(7);
  prompts().expectMsgBox("Desea también eliminar TODOS los ítems de este cliente?", vbNo);
  key(window.Grd, Qt::Key_Q);
  EXPECT_FALSE(window.isVisible());
  // After No all five entries stay in the book, although their amounts are now on the receipt as
  // well.
  EXPECT_EQ(DebtStatement::Entries(7).size(), 5);
  // The lines of the attached sales come back as they were sold and in the order of the entries,
  // followed by the line for the rest.
  EXPECT_EQ(row(1), soldLines[0]);
  EXPECT_EQ(row(2), soldLines[1]);
  EXPECT_TRUE(row(3).join("|").contains("Artículos varios")) << row(3).join("|").toStdString();
  EXPECT_TRUE(row(3).join("|").contains("120.00")) << row(3).join("|").toStdString();
  EXPECT_EQ(M1.DocRemitoFrom, 123);
  EXPECT_EQ(M1.DocRemitoTo, 125);
  EXPECT_EQ(M1.CliCUIT, 20123456789.0) << "the CUIT's digits, written with its dashes";
  EXPECT_TRUE(main.windowTitle().endsWith(" - Cli: (12) Perez SA")) << main.windowTitle().toStdString();
  // The sale's recovery file keeps the customer as it keeps the lines: a cut does not lose it.
  const ReceiptGridFile::Document recovered = ReceiptGridFile::Read(SaleEntry::RecoveryFile(main));
  // The file is read back from disk, so this checks what a restart would find rather than what the
  // sales window holds in memory.
  EXPECT_TRUE(recovered.CustomerAttached);
  EXPECT_EQ(recovered.CliCodigo, 12);
  EXPECT_EQ(QString(recovered.CliNombre).trimmed(), "Perez SA");
}

// The account's sum is worked out, not typed: an account of today's size is billed whole.
TEST_F(StatementWindow, QBillsAnAccountOfTodaysSizeWhole) {
  addAccount(7, "Perez");
  load();
  addEntry(7, "125000.00");
  FrmDeudas2& window = show(7);
  prompts().expectMsgBox("Desea también eliminar TODOS los ítems de este cliente?", vbNo);
  key(window.Grd, Qt::Key_Q);
  EXPECT_TRUE(row(1).join("|").contains("Artículos varios")) << row(1).join("|").toStdString();
  EXPECT_EQ(row(1)[4], "125000.00");
  EXPECT_EQ(main.LblTotal->text(), "125000.00");
}

TEST_F(StatementWindow, QSettlesOnYesAndOffersNoSettlementWhenTheLineCannotBeSold) {
  addAccount(7, "Perez");
  addAccount(8, "Gomez");
  addEntry(7, "    80.00");
  addEntry(8, "  10000.00");
  load();
  // Both accounts are billed under this limit: 80.00 passes without a question and 10000.00 raises
  // it.
  M1.Dptos[1].Halo = 5000;  // above the department's highest amount, and the cashier declines it
  FrmDeudas2& window = show(7);
  prompts().expectMsgBox("Desea también eliminar TODOS los ítems de este cliente?", vbYes);
  key(window.Grd, Qt::Key_Q);
  EXPECT_TRUE(DebtStatement::Entries(7).isEmpty());
  EXPECT_TRUE(activityRows().last().value(0).toString().endsWith("Pago Cta.Cte. por $    80.00 Cli:7"));

  // The line billed for account 7 is cleared, so that account 8 starts from an empty receipt.
  main.Anular(-1);
  FrmDeudas2& other = show(8);
  // The two messages must come in this order. Once the cashier declines the amount nothing has
  // been billed, so the offer to delete the entries is replaced by a notice that it is not made.
  prompts().expectMsgBox("sobrepasa el máximo permitido para este departamento", vbNo);
  prompts().expectMsgBox("no se ofrece eliminar los ítems del cliente");
  key(other.Grd, Qt::Key_Q);
  EXPECT_EQ(DebtStatement::Entries(8).size(), 1);
  // The statement closes even though nothing was billed, and the entry of 10000.00 stays owed.
  EXPECT_FALSE(other.isVisible());
}

}  // namespace
