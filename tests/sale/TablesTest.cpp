// Restaurant tables on the sales window: the pages of table buttons, opening, switching
// and closing tables, and the account files that hold their sales.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "controls/LedOption.h"
#include "controls/ReceiptView.h"
#include "core/Module1State.h"
#include "support/SaleWindow.h"
#include "support/TestEnvironment.h"

namespace {

// Table mode is switched on in SetUp, but the window is not loaded there: each test calls load()
// itself, so it can first write the settings or account files that loading reads.
class Tables : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    set("RestoMode", "Si");
  }

  // The same 20 buttons serve every page, so table 27 sits at (27 - 1) % 20 = 6, the button that
  // is table 7 on the first page. The result means the given table only while that table's page is
  // shown.
  Vendal::VtOption* button(int table) const { return main.VtOption1[(table - 1) % 20]; }
  bool exists(const QString& file) const { return QFile::exists(TestEnvironment::localDataFile(file)); }
  // A missing file reads as an empty array, so comparing it with a written account fails the test
  // instead of stopping it.
  QByteArray bytes(const QString& file) const {
    QFile f(TestEnvironment::localDataFile(file));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void askForTable(const QString& typed) {
    // The answer has to be queued before the click, because the click asks the question and takes
    // the answer before it returns.
    prompts().expectInputBox("Indique el número de mesa que desea abrir:", typed);
    main.Command1_Click(6);
  }
  QStringList descriptions() const {
    QStringList lines;
    // Linea is the next free row: it is 1 on an empty receipt, which gives an empty list, and 3
    // after two sales. The cells are padded, hence the trim.
    for (int r = 1; r < main.Linea; ++r) lines << cell(r, 2).trimmed();
    return lines;
  }
};

TEST_F(Tables, SixtyTablesAreThreePagesAndTheNumberButtonShowsThePage) {
  set("TablesQty", "60");
  load();
  EXPECT_EQ(main.Command1[6]->text(), "1/3");
  EXPECT_EQ(main.VtOption1[0]->Caption(), "1");
  // TablePage counts from 0 while the button text counts from 1, so page index 1 reads "2/3" and
  // shows tables 21 to 40.
  main.Command1_Click(3);
  EXPECT_EQ(main.TablePage, 1);
  EXPECT_EQ(main.Command1[6]->text(), "2/3");
  EXPECT_EQ(main.VtOption1[0]->Caption(), "21");
  EXPECT_EQ(main.VtOption1[19]->Caption(), "40");
  const bool enabled[] = {true, false, false, true, true, true, true};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(main.Command1[i]->isEnabled(), enabled[i]) << "page button " << i;
  main.Command1_Click(5);
  EXPECT_EQ(main.Command1[6]->text(), "3/3");
  EXPECT_FALSE(main.Command1[2]->isEnabled());
  EXPECT_FALSE(main.Command1[3]->isEnabled());
  main.Command1_Click(4);
  EXPECT_EQ(main.Command1[6]->text(), "1/3");
  EXPECT_FALSE(main.Command1[0]->isEnabled());
}

TEST_F(Tables, TheTablesOfAPageTakeTheColourOfTheirGroupAndTheLedOfTheirAccount) {
  // The file name holds two numbers: 027 is the table and 021 the first table of its page, just as
  // table 5 has 001005 and the counter 000000.
  TestEnvironment::writeDataFile("Cuenta_Mesa_021027.vdl", "1,0,,0,,4,No,0,,");
  load();
  EXPECT_EQ(main.VtOption1[14]->Color(), 0) << "table 15: group 1";
  EXPECT_EQ(main.VtOption1[15]->Color(), 1) << "table 16: group 2";
  // With the first page still up this is table 7's button, so it is dark. After the page change
  // the same button stands for table 27 and lights from the account on disk.
  EXPECT_FALSE(button(27)->LedOn());
  main.Command1_Click(3);
  EXPECT_TRUE(button(27)->LedOn());
  EXPECT_FALSE(button(28)->LedOn());
}

TEST_F(Tables, TheTableTypedAtThePromptOpensOnItsPageAndKeepsItsAccount) {
  load();
  askForTable("27");
  // Typing 27 turns to page index (27 - 1) / 20 = 1 without a page button being pressed.
  EXPECT_EQ(main.TablePage, 1);
  EXPECT_EQ(main.LblTable[0]->text(), "27");
  EXPECT_FALSE(main.PctTable->isHidden());
  EXPECT_TRUE(button(27)->State());
  EXPECT_TRUE(button(27)->LedOn()) << "a table without an account is taken at once";
  sell("5678");
  EXPECT_TRUE(exists("Cuenta_Mesa_021027.vdl"));
  // The account is already on disk after the sale, with the table still open, and equals the
  // receipt on screen byte for byte. The counter had no lines when the table opened, so no counter
  // file was written.
  EXPECT_EQ(bytes("Cuenta_Mesa_021027.vdl"), serialisation());
  EXPECT_FALSE(exists("Cuenta_Mesa_000000.vdl"));
}

TEST_F(Tables, ANumberOutsideTheTablesChangesNothing) {
  load();
  // A text that is no number, or a fraction, is refused by name.
  const std::pair<const char*, const char*> cases[] = {
      {"0", nullptr}, {"mesa", "Mesa: \"mesa\" no es un número válido."}, {"61", nullptr}, {"", nullptr},
      {"2,5", "Mesa: \"2,5\" no es válido: escriba un número entero"}};
  // A null refusal stands for a number turned down without a message: 0, 61 and an empty answer
  // leave the page and the table as they were.
  for (const auto& [typed, refusal] : cases) {
    prompts().expectInputBox("Indique el número de mesa que desea abrir:", typed);
    if (refusal) prompts().expectMsgBox(refusal);
    main.Command1_Click(6);
    EXPECT_EQ(main.TablePage, 0) << typed;
    EXPECT_EQ(main.LblTable[0]->text(), "0") << typed;
    // Focus is checked only on a visible window, since a hidden one cannot hold the keyboard.
    EXPECT_TRUE(main.Factura->hasFocus() || !main.isVisible());
  }
}

TEST_F(Tables, TheCounterSaleIsParkedWhileATableIsOpenAndComesBackWhenItCloses) {
  load();
  sell("5678");
  sell("1234");
  // Setting the button's state opens the table as a press would. The two counter lines go to the
  // 000000 file and the receipt starts again at row 1.
  button(5)->setState(true);
  EXPECT_EQ(main.Linea, 1) << "the table starts empty";
  EXPECT_EQ(main.LblTable[0]->text(), "5");
  EXPECT_TRUE(exists("Cuenta_Mesa_000000.vdl"));
  button(5)->setState(false);
  EXPECT_EQ(descriptions(), (QStringList{"GASEOSA LIMA", "RON AÑEJO"}));
  EXPECT_EQ(main.LblTable[0]->text(), "0");
  EXPECT_TRUE(main.PctTable->isHidden());
  EXPECT_FALSE(button(5)->LedOn()) << "nothing was sold at the table";
  EXPECT_FALSE(exists("GetMesaTkt.tmp"));
}

TEST_F(Tables, EscapeClosesTheOpenTable) {
  load();
  sell("5678");
  button(5)->setState(true);
  sell("1234");
  press(Qt::Key_Escape);
  EXPECT_FALSE(button(5)->State());
  EXPECT_TRUE(button(5)->LedOn()) << "its account stays";
  EXPECT_EQ(main.LblTable[0]->text(), "0");
  EXPECT_EQ(descriptions(), QStringList{"GASEOSA LIMA"});
}

TEST_F(Tables, AnotherTableClosesTheOpenOneWithoutTheCounterSaleInBetween) {
  load();
  sell("5678");
  button(5)->setState(true);
  sell("1234");
  button(8)->setState(true);
  EXPECT_FALSE(button(5)->State());
  EXPECT_TRUE(button(5)->LedOn());
  EXPECT_EQ(main.LblTable[0]->text(), "8");
  // The counter's GASEOSA LIMA must not show up here: going from table 5 to table 8 leaves the
  // counter sale parked, so table 8 starts empty.
  EXPECT_EQ(main.Linea, 1);
  button(5)->setState(true);
  EXPECT_EQ(descriptions(), QStringList{"RON AÑEJO"});
  EXPECT_FALSE(button(8)->LedOn()) << "table 8 was left without a line";
  EXPECT_FALSE(exists("GetMesaTkt.tmp"));
}

TEST_F(Tables, APageChangeClosesTheOpenTableAndLeavesTheCounterParked) {
  load();
  sell("5678");
  button(5)->setState(true);
  sell("1234");
  main.Command1_Click(3);
  EXPECT_EQ(main.LblTable[0]->text(), "0");
  // The counter sale stays in its file after a page change, unlike after Escape, so the receipt is
  // empty although 5678 was sold there.
  EXPECT_EQ(main.Linea, 1);
  EXPECT_TRUE(exists("Cuenta_Mesa_001005.vdl"));
  // The buttons now stand for tables 21 to 40, none of which has an account. Table 5's light
  // returns with its own page.
  for (const Vendal::VtOption* table : main.VtOption1) EXPECT_FALSE(table->LedOn()) << table->Caption().toStdString();
  main.Command1_Click(4);
  EXPECT_TRUE(button(5)->LedOn());
}

// With part of its payment taken the table's sale stays at its table with what was paid:
// another table, Escape, a page change and its own button are refused with the rest due,
// and the buttons stay as they were.
TEST_F(Tables, ATableWhoseRestIsDueStaysOpen) {
  const struct {
    const char* name;
    std::function<void()> move;
  } cases[] = {
      {"another table", [this] { button(8)->setState(true); }},
      {"Escape", [this] { press(Qt::Key_Escape); }},
      {"a page change", [this] { main.Command1_Click(3); }},
      {"its own button", [this] { button(5)->setState(false); }},
  };
  load();
  sell("5678");
  button(5)->setState(true);
  sell("1234");
  sell("5678");
  // Taken before the payment and compared after every refused move. The part payment does not
  // alter it, so a difference would mean that the lines were touched.
  const QByteArray lines = serialisation();
  // The digits are cents, so 1000 tenders 10.00 against a sale of 14.30 and leaves the 4.30 due.
  keypad("1000");
  press(Qt::Key_Return);
  ASSERT_EQ(main.LblSbtl->text(), "RESTAN...");
  ASSERT_EQ(main.LblTotal->text(), "4.30");
  for (const auto& c : cases) {
    // Queued before the move, because the refusal is shown while the move runs; allAnswered() then
    // proves that it was shown.
    prompts().expectMsgBox("Cierre de ticket pendiente.  Faltan abonar 4.30 $.");
    c.move();
    EXPECT_TRUE(prompts().allAnswered()) << c.name;
    EXPECT_TRUE(button(5)->State()) << c.name;
    EXPECT_FALSE(button(8)->State()) << c.name;
    EXPECT_EQ(main.LblTable[0]->text(), "5") << c.name;
    EXPECT_EQ(main.TablePage, 0) << c.name;
    EXPECT_EQ(serialisation(), lines) << c.name;
    EXPECT_TRUE(main.PartialPayment) << c.name;
    EXPECT_EQ(main.LblTotal->text(), "4.30") << c.name;
  }
}

TEST_F(Tables, AnAccountThatDoesNotComeBackWholeIsKeptAsItWas) {
  // Two lines are stored, but article 9999 does not come back. The file must keep its bytes, or
  // opening the table would lose that line for good.
  const QByteArray account = "3,0,,0,,4,No,0,,"
                             "5678,1,GASEOSA LIMA        ,        ,2.00,1,4,10:00:00, , ,,|5678,"
                             "9999,1,BORRADO             ,        ,1.00,1,4,10:00:00, , ,,|9999,";
  TestEnvironment::writeDataFile("Cuenta_Mesa_001003.vdl", account);
  load();
  ASSERT_TRUE(button(3)->LedOn());
  button(3)->setState(true);
  EXPECT_EQ(descriptions(), QStringList{"GASEOSA LIMA"});
  EXPECT_EQ(bytes("Cuenta_Mesa_001003.vdl"), account);
  EXPECT_FALSE(exists("GetMesaTkt.tmp"));
}

TEST_F(Tables, TheTableKeyAsksForATableOnlyInTableMode) {
  load();
  prompts().expectInputBox("Indique el número de mesa que desea abrir:", "12");
  press(Qt::Key_Plus, Qt::NoModifier, "+");  // key code 187
  EXPECT_EQ(main.LblTable[0]->text(), "12");
}

TEST_F(Tables, TableOneThousandIsNotOffered) {
  set("TablesQty", "5000");
  load();
  // 5000 tables would need 250 pages, but the pages stop at 50, whose last button would be table
  // 1000. Table 999 is at index (999 - 1) % 20 = 18, and index 19 stays disabled.
  main.Command1_Click(5);
  EXPECT_EQ(main.Command1[6]->text(), "50/50");
  EXPECT_EQ(main.VtOption1[18]->Caption(), "999");
  EXPECT_TRUE(main.VtOption1[18]->isEnabled());
  EXPECT_FALSE(main.VtOption1[19]->isEnabled());
  askForTable("1000");
  EXPECT_EQ(main.LblTable[0]->text(), "0");
  askForTable("999");
  EXPECT_EQ(main.LblTable[0]->text(), "999");
}

TEST_F(Tables, ASlaveKeepsTheTablesInTheMastersFolder) {
  load();
  M1.StationMode = 2;
  M1.MasterPath = QStringLiteral("\\\\CAJA1\\Vendal\\");
  const QString master = TestEnvironment::localShareDir("CAJA1");
  sell("5678");
  askForTable("27");
  sell("1234");
  EXPECT_TRUE(QFile::exists(master + "/Cuenta_Mesa_021027.vdl"));
  EXPECT_FALSE(exists("Cuenta_Mesa_021027.vdl"));
  EXPECT_TRUE(exists("Cuenta_Mesa_000000.vdl")) << "the counter sale stays at the station";
  // Leaving the page and coming back closes table 27 and sets the lights anew, so the light comes
  // from the account in the master's folder and not from the table being open.
  main.Command1_Click(4);
  main.Command1_Click(3);
  EXPECT_TRUE(button(27)->LedOn());
}

}  // namespace
