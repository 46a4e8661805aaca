// The function menu, the receipt export and the receipt menu, chosen as a mouse user
// chooses them on a loaded sales window.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <functional>

#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "platform/Modal.h"
#include "support/ArticleFixture.h"
#include "support/SaleWindow.h"

namespace {

// Triggers the menu items of a loaded sales window and checks what they leave in the receipt rows,
// the captions, the clipboard and the local data folder. The FunctionMenu fixture loads the window
// before each test, and its helpers reach the items by index and read the sale back as a list of
// codes. A parked sale is followed through Suspend.dbp and a voided one through UndoVoid.dbp, so a
// test tells the state of the slot by whether the file is there. TextExport stands apart from that
// fixture because it loads an article list of its own.
bool exists(const QString& name) { return QFile::exists(TestEnvironment::localDataFile(name)); }

class FunctionMenu : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    load();
  }
  // QAction::trigger does nothing on a disabled item, so the assertion tells a disabled item from
  // one that had no effect. A failed ASSERT leaves only this helper; the calling test runs on.
  void choose(QAction* item) {
    ASSERT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    item->trigger();
  }
  QAction* func(int index) const { return main.MnuFunc[index]; }
  QAction* fact(int index) const { return main.mnuFact[index]; }
  // Sets the table state straight on the window, so no table dialog takes part.
  void openTable() {
    main.TableMode = true;
    main.SetCaption(main.LblTable[0], "5");
  }
  static QString clipboard() { return QGuiApplication::clipboard()->text(); }
  // Row 0 is not a sale line and Linea is the next free row, so the lines are rows 1 to Linea - 1.
  // With Linea at 1 the list is empty.
  QStringList codes() const {
    QStringList all;
    for (int r = 1; r < main.Linea; ++r) all << cell(r, 0);
    return all;
  }
};

// The items standing for keys act as the keys of the default key table.
TEST_F(FunctionMenu, KeyItemsActAsTheirKeys) {
  keypad("5678");
  choose(func(0));
  EXPECT_EQ(codes(), QStringList({"5678"})) << "sell";

  // The 3 waits in the entry until the multiply item takes it as the quantity of the next article
  // sold, which lands in column 1 of row 2.
  keypad("3");
  choose(func(6));
  sell("1234");
  EXPECT_EQ(cell(2, 1), "3") << "multiply";

  choose(func(1));
  EXPECT_EQ(main.LblSbtl->text(), "SUBTOTAL");
  // One 5678 at 2.00 and three 1234 at 12.30 make 2.00 + 36.90 = 38.90.
  EXPECT_EQ(main.LblTotal->text(), "38.90");

  // Digits are keyed first so that the clear item has something to remove.
  keypad("12");
  choose(func(8));
  EXPECT_TRUE(M1.EntryBuffer.isEmpty()) << "clear";

  choose(func(9));
  EXPECT_EQ(codes(), QStringList({"5678"})) << "delete the last line";
  choose(func(12));
  EXPECT_EQ(codes(), QStringList({"5678", "1234"})) << "its undo";

  keypad("100001");
  choose(func(3));
  EXPECT_EQ(codes(), QStringList({"5678", "1234", "100001"})) << "Enter with a long number sells it";
}

// The undo item is enabled only between a void and its undo here. The second half repeats the
// round trip through the receipt menu, whose items 15 and 16 match 10 and 11 of the function menu.
TEST_F(FunctionMenu, VoidAndItsUndo) {
  sell("5678");
  sell("1234");
  EXPECT_FALSE(func(11)->isEnabled());
  choose(func(10));
  EXPECT_EQ(main.Linea, 1);
  EXPECT_TRUE(exists("UndoVoid.dbp"));
  choose(func(11));
  EXPECT_EQ(codes(), QStringList({"5678", "1234"}));
  EXPECT_FALSE(func(11)->isEnabled());

  choose(fact(15));
  EXPECT_EQ(main.Linea, 1) << "the receipt menu's void";
  choose(fact(16));
  EXPECT_EQ(codes(), QStringList({"5678", "1234"})) << "and its undo";
}

TEST_F(FunctionMenu, DiscountOnAnEmptyReceiptIsRefused) {
  prompts().expectMsgBox(QString::fromUtf8("No existe ningún artículo facturado sobre el cual aplicar un Descuento."));
  choose(func(14));
  ASSERT_EQ(prompts().shown().size(), 1);
  EXPECT_EQ(prompts().shown()[0].style, vbCritical);
  EXPECT_EQ(prompts().shown()[0].title, "Vendal");

  bool dialogShown = false;
  // The handler is called when FrmDesc is shown, so the flag proves that the dialog was reached.
  // The message count still being 1 afterwards shows that the second choice was not refused.
  Modal::SetHandler("FrmDesc", [&](QWidget&) { dialogShown = true; });
  sell("5678");
  choose(func(14));
  EXPECT_TRUE(dialogShown) << "with a line sold the discount dialog opens";
  EXPECT_EQ(prompts().shown().size(), 1);
}

TEST_F(FunctionMenu, SuspendParksTheSaleInTheFirstSlot) {
  sell("5678");
  choose(func(18));
  EXPECT_EQ(main.Linea, 1);
  EXPECT_TRUE(exists("Suspend.dbp"));
  // The same item parks and takes back: its caption turns to "&Retomar" while the slot is
  // occupied.
  EXPECT_EQ(func(18)->text(), "&Retomar");
  choose(fact(0));
  EXPECT_EQ(codes(), QStringList({"5678"})) << "the receipt menu's first item takes it back";
  EXPECT_FALSE(exists("Suspend.dbp"));
}

// An open table's sale is neither parked nor voided from the menus, whoever calls them.
TEST_F(FunctionMenu, AnOpenTableIsNeitherSuspendedNorVoided) {
  openTable();
  sell("5678");
  EXPECT_FALSE(func(18)->isEnabled());
  EXPECT_FALSE(func(10)->isEnabled());
  // The click handlers are called directly because triggering a disabled item would never reach
  // them. Each must refuse by itself: 18 and 0 would park the sale, 10 and 15 would void it.
  main.MnuFunc_Click(18);
  main.mnuFact_Click(0);
  main.MnuFunc_Click(10);
  main.mnuFact_Click(15);
  EXPECT_EQ(codes(), QStringList({"5678"}));
  EXPECT_FALSE(exists("Suspend.dbp"));
  EXPECT_FALSE(exists("UndoVoid.dbp"));
}

// One way of reaching the combine command. The name becomes the test's suffix, so it may hold only
// letters, digits and underscores.
struct CombineCase {
  const char* name;
  bool fromReceiptMenu;
};

// GoogleTest finds this by argument lookup and prints the name instead of the bytes of the struct.
void PrintTo(const CombineCase& c, std::ostream* os) { *os << c.name; }

class Combine : public FunctionMenu, public ::testing::WithParamInterface<CombineCase> {};

TEST_P(Combine, TheSlotJoinsTheSaleAndIsFreed) {
  sell("5678");
  sell("1234");
  sell("7001");
  choose(func(18));
  sell("4444");
  sell("100001");
  ASSERT_TRUE(exists("Suspend.dbp"));
  // PctTh is visible while a sale is parked. Checking it here gives the hidden check after the
  // combine its meaning.
  EXPECT_FALSE(main.PctTh->isHidden());

  choose(GetParam().fromReceiptMenu ? fact(2) : func(20));
  // The parked lines go below those of the current sale, and each group keeps its own order.
  EXPECT_EQ(codes(), QStringList({"4444", "100001", "5678", "1234", "7001"}));
  EXPECT_FALSE(exists("Suspend.dbp"));
  EXPECT_EQ(func(18)->text(), "&Suspender");
  EXPECT_EQ(fact(0)->text(), "&Suspender");
  EXPECT_FALSE(func(20)->isEnabled());
  EXPECT_FALSE(fact(2)->isEnabled());
  EXPECT_TRUE(main.ImgSusp->isHidden());
  EXPECT_TRUE(main.PctTh->isHidden());
  EXPECT_TRUE(main.PctTh2->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Menus, Combine,
                         ::testing::Values(CombineCase{"FunctionMenu", false}, CombineCase{"ReceiptMenu", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A parked sale that cannot be taken whole stays in its slot.
struct KeptCase {
  const char* name;
  const char* message;
  // Run after the sale is parked and the next one begun, just before the combine, to set up the
  // reason for the refusal.
  std::function<void(FrmMain&)> hinder;
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class CombineRefused : public FunctionMenu, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(CombineRefused, KeepsTheSlot) {
  sell("5678");
  choose(func(18));
  sell("1234");
  GetParam().hinder(main);
  // The expected message is registered before the item is chosen, since the box comes up during
  // the trigger.
  prompts().expectMsgBox(GetParam().message);
  choose(func(20));
  EXPECT_EQ(codes(), QStringList({"1234"}));
  EXPECT_TRUE(exists("Suspend.dbp"));
  EXPECT_EQ(func(18)->text(), "&Retomar");
  // The item stays enabled, so the parked sale can still be combined later.
  EXPECT_TRUE(func(20)->isEnabled());
  EXPECT_FALSE(main.PctTh->isHidden());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CombineRefused,
    ::testing::Values(KeptCase{"PaymentUnderWay", "Cierre de ticket pendiente",
                               [](FrmMain& window) { window.PartialPayment = true; }},
                      KeptCase{"UnreadableSlot", "Suspend.dbp en Factura_Load",
                               [](FrmMain&) {
                                 // a folder, with something in it, where the file was
                                 QFile::remove(TestEnvironment::localDataFile("Suspend.dbp"));
                                 // The file has to go first, since mkpath cannot make a folder
                                 // where a file has the name. QFile::exists is true for a folder
                                 // as well, so the slot still looks occupied although it cannot be
                                 // read as a file.
                                 QDir().mkpath(TestEnvironment::localDataFile("Suspend.dbp/blocked"));
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FunctionMenu, TextExportLaysTheReceiptOutInColumns) {
  main.Lbl[1]->setText("Tkt.# 00001234");
  main.Lbl[2]->setText("04/03/2024");
  main.Lbl[0]->setText("10:20");
  sell("5678");
  keypad("2*");
  sell("1234");
  // Written over the sold line to get texts wider than their columns: the code is cut to its first
  // 13 characters and the description to 20.
  main.Receipt->SetTextMatrix(1, 0, "12345678901234567");
  main.Receipt->SetTextMatrix(1, 2, "GASEOSA LIMA DE DOS LITROS");

  choose(main.MnuExport[0]);
  // The columns are 13, 6, 20, 8 and 8 wide. With four separators that makes 59, and 61 with the
  // outer bars.
  const QString rule = "+" + QString(59, '-') + "+";
  const QStringList expected = {
      "Tkt.# 00001234" + QString(31, ' ') + "04/03/2024 10:20",
      rule,
      QString::fromUtf8("|       Código| Cant.|Descripción         |Pr.Unit.|   Total|"),
      rule,
      "|1234567890123|     1|GASEOSA LIMA DE DOS |        |    2.00|",
      QString::fromUtf8("|         1234|     2|RON AÑEJO           |   12.30|   24.60|"),
      rule,
      "| TOTAL:" + QString(47, ' ') + "26.60|",
      rule,
      ""};
  EXPECT_EQ(clipboard().split("\r\n"), expected);
  // Leaves out the heading line and the empty piece after the last line break; the eight lines
  // between them share one width.
  for (const QString& line : expected.mid(1, expected.size() - 2)) EXPECT_EQ(line.size(), 61) << line.toStdString();
}

// Today's prices: a quantity, price or total wider than its column is copied whole, and its
// line grows.
class TextExport : public SaleWindowTest {};

TEST_F(TextExport, KeepsEveryFigureWhole) {
  load(articles() << ArticleFixture::Article(3001, "BICICLETA PLEGABLE", 125000.00f));
  keypad("9*");
  sell("4444");  // 9 times 12345.67
  keypad("2*");
  sell("3001");

  // Nine times 12345.67 is 111111.03, one character more than the total column's 8, so that line
  // is 62 long. The next has both price and total one over and is 63 long. The total line takes
  // the extra width from its blanks and stays at 61.
  main.MnuExport[0]->trigger();
  const QStringList lines = QGuiApplication::clipboard()->text().split("\r\n");
  ASSERT_EQ(lines.size(), 10);
  EXPECT_EQ(lines[4], "|         4444|     9|BICICLETA           |12345.67|111111.03|");
  EXPECT_EQ(lines[5], "|         3001|     2|BICICLETA PLEGABLE  |125000.00|250000.00|");
  EXPECT_EQ(lines[7], "| TOTAL:" + QString(43, ' ') + "361111.03|");
}

TEST_F(FunctionMenu, TextExportOfAnEmptyReceipt) {
  choose(main.MnuExport[0]);
  const QStringList lines = clipboard().split("\r\n");
  // Without sale lines there remain the heading, the column titles, the total, four rules and the
  // empty piece after the last break.
  ASSERT_EQ(lines.size(), 8);
  EXPECT_EQ(lines[5], "| TOTAL:" + QString(48, ' ') + "0.00|");
}

TEST_F(FunctionMenu, TableExportKeepsTheCellsAsTheyStand) {
  keypad("2*");
  sell("7001");
  sell("5678");
  // The offer mark must be in the cell before the export, or the check that it is kept would prove
  // nothing.
  ASSERT_TRUE(cell(1, 3).startsWith('!'));

  choose(main.MnuExport[1]);
  const QStringList lines = clipboard().split('\n');
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[2], "") << "each line ends with a line feed alone";
  for (int r = 1; r <= 2; ++r) {
    const QStringList fields = lines[r - 1].split('\t');
    // Only the code is put in quotes; the other five cells are copied with their padding,
    // separated by tabs.
    EXPECT_EQ(fields, QStringList({'"' + cell(r, 0) + '"', cell(r, 1), cell(r, 2), cell(r, 3), cell(r, 4), cell(r, 5)}));
  }
  EXPECT_EQ(lines[0].split('\t').mid(0, 2), QStringList({"\"7001\"", "2"}));
  EXPECT_EQ(lines[0].split('\t')[3], "!   3.50") << "the offer mark and the blanks stay";
  EXPECT_EQ(lines[1].split('\t')[4], "2.00");
}

TEST_F(FunctionMenu, TableExportOfAnEmptyReceiptEmptiesTheClipboard) {
  // Text is put there first, so an export that left the clipboard alone would fail the test.
  QGuiApplication::clipboard()->setText("before");
  choose(main.MnuExport[1]);
  EXPECT_TRUE(clipboard().isEmpty());
}

// The home-delivery icon and the receipt menu's item open the delivery picker.
TEST_F(FunctionMenu, TheHomeDeliveryIconOpensThePicker) {
  int opened = 0;
  Modal::SetHandler("FrmOpenEnv", [&opened](QWidget&) { ++opened; });
  main.Image4->show();
  const QPointF at(5, 5);
  QMouseEvent press(QEvent::MouseButtonPress, at, main.Image4->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, main.Image4->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  // sendEvent delivers at once, so the count can be read between press and release.
  QCoreApplication::sendEvent(main.Image4, &press);
  EXPECT_EQ(opened, 0) << "a click is a press and its release";
  QCoreApplication::sendEvent(main.Image4, &release);
  EXPECT_EQ(opened, 1);
  choose(fact(11));
  EXPECT_EQ(opened, 2);
}

}  // namespace
