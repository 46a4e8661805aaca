// The catalogue's popup menus and what their items and keys do: hidden lines, price
// marks, the selection and its files, the alias and Dorizoreda searches, the deletion of
// a whole category, the reset of the units sold, the lists' font and the sales-history
// switch.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "catalogue/ArticleBulk.h"
#include "controls/FlexGrid.h"
#include "catalogue/CatalogueLines.h"
#include "catalogue/FrmBusq.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "core/VbDate.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Modal.h"
#include "platform/SettingsStore.h"
#include "platform/WindowRegistry.h"
#include "mainwindow/BulkRecovery.h"
#include "printing/FrmTablaPrec2.h"
#include "reports/FrmPluHist.h"
#include "reports/FrmPluHist2.h"
#include "support/CatalogueFixture.h"
#include "support/ProcessEnd.h"

using ArticleFixture::Code;
using ArticleFixture::FileBytes;
using ArticleFixture::RecordOf;
using CatalogueFixture::Article;

namespace {

// AB is list 1 and BE is list 2 throughout; list 0 is the category index.
const QStringList kCategories = {"AB,ALMACEN", "BE,BEBIDAS"};
const QDateTime kNow(QDate(2026, 12, 12), QTime(10, 20, 30));

// A group is named by its leader's code, so an article whose group equals its own code leads it.
PluRecord grouped(PluRecord rec, int64_t group) {
  rec.Grupo = Code(group);
  return rec;
}

PluRecord supplied(int64_t code, const QString& guide, const QString& desc, const QString& supplier) {
  PluRecord rec = Article(code, guide, desc);
  rec.Proveedor = supplier;
  return rec;
}

// Records 2 to 13 of Plu.dbe.
QList<PluRecord> shop() {
  // The "=" or "-" is the 30th character of the description. Six columns of guide letters come
  // before it in a line, which puts it in column 36, where the hiding keys look.
  PluRecord aliased = Article(104, "ABL", "LECHE                        =");
  aliased.Alias = Code(123);
  PluRecord otherAlias = Article(105, "ABM", "MANTECA                      -");
  // 1123 ends in 123, so an alias search by part of the number would wrongly find this article as
  // well.
  otherAlias.Alias = Code(1123);
  // Tests refer to articles by record number, so entries must keep their places. GASEOSA is listed
  // under AB but belongs to COLA's group in BE, which shows whether a command works by list or by
  // group. TONICA's group 999 has no leader here. The last two codes share their final 005 but not
  // the supplier.
  return {Article(101, "ABA", "ACEITE"),                                       // 2
          Article(102, "ABA", "ARROZ"),                                        // 3
          Article(103, "ABF", "FIDEOS                       ="),                 // 4
          aliased,                                                             // 5
          otherAlias,                                                          // 6
          grouped(Article(201, "BEC", "COLA"), 201),                           // 7
          grouped(Article(202, "BEC", "COLA LIGHT"), 201),                     // 8
          grouped(Article(106, "ABG", "GASEOSA"), 201),                        // 9
          grouped(Article(203, "BET", "TONICA"), 999),                         // 10
          ArticleFixture::SlaveCode(301, 102, 6),                              // 11
          supplied(1234567005, "BED", "DULCE DE LECHE", "Dorizoreda "),        // 12
          supplied(1234568005, "BEY", "YOGUR", "La Otra")};                    // 13
}

// Drives the catalogue window through its own handlers and menu items over the shop above, then
// checks the lists, the bytes on disk and the commands sent to peers. Each test starts with both
// categories built and no commands waiting.
class CatalogueMenusTest : public CatalogueTest {
 protected:
  // The base set-up comes first because it provides the main window used here. The key timer must
  // stop before build, and the sent commands are cleared last so that tests see only their own.
  void SetUp() override {
    CatalogueTest::SetUp();
    Clock::Fix(kNow);
    // The lists are built here: the key timer's first tick must not build them again
    // while a test waits for the network on a slow machine.
    main->TmrKey->stop();
    build(kCategories, shop());
    busq().show();
    clearSent();
  }
  // Some tests end with a popup still open; it is hidden before the base class takes the windows
  // down.
  void TearDown() override {
    for (QMenu* menu : busq().mnuMain) menu->hide();
    CatalogueTest::TearDown();
  }

  // Key codes are Visual Basic's: 112 is F1, so 118 is F7, and shift 2 is Ctrl. The release is
  // sent too, so that a key press is complete as it would be for a user.
  void keyDown(int16_t keyCode, int16_t shift = 0) {
    busq().Form_KeyDown(keyCode, shift);
    busq().Form_KeyUp(keyCode, shift);
  }
  // Goes through the window's key handler one letter at a time, as guide letters are typed. Tests
  // put "/" in front when letters may already have been typed.
  void type(const QString& letters) {
    for (QChar c : letters) {
      int16_t ascii = int16_t(c.unicode());
      busq().Form_KeyPress(ascii);
    }
  }
  CatalogueList& shown() { return *busq().Shown(); }
  // Three special lists follow the categories in this order: news, search results, selection. The
  // tests open the first with "xx" and the last with "yy".
  int16_t news() const { return int16_t(M1.RubroCount + 1); }
  int16_t found() const { return int16_t(M1.RubroCount + 2); }
  int16_t selection() const { return int16_t(M1.RubroCount + 3); }
  // The descriptions of a list's lines, in order.
  QStringList descriptions(int list) {
    // Six columns are skipped and 30 read. Trimming removes the padding, but a "=" or "-" in the
    // last column keeps the blanks before it, hence the long texts expected below.
    QStringList texts;
    for (const QString& line : lines(list)) texts << line.mid(6, 30).trimmed();
    return texts;
  }
  // Opens the list of two guide letters and selects the line of that description.
  void select(const QString& letters, const QString& description) {
    type("/" + letters);
    const int at = int(descriptions(M1.ShownList).indexOf(description));
    // A failed assertion here leaves only this helper, not the test that called it, which goes on
    // with whatever line was selected.
    ASSERT_GE(at, 0) << description.toStdString();
    shown().SetListIndex(at);
  }
  // Reading takes the commands out: a second call returns only what was sent since. A command
  // without a parameter keeps its trailing blank, as in "ReloadCB ".
  QStringList sent() {
    QStringList words;
    for (const auto& command : sentCommands()) words << command.word + " " + command.param;
    return words;
  }
};

// ---- Menus -------------------------------------------------------------------------------

TEST_F(CatalogueMenusTest, CtrlMPopsTheMenuOfTheListOnShow) {
  keyDown('M', 2);  // on the index: the general operations menu
  EXPECT_TRUE(busq().mnuMain[1]->isVisible());
  EXPECT_FALSE(busq().mnuMain[0]->isVisible());
  EXPECT_EQ(busq().mnugral[11]->text(), "&6. Establecer a cero Unidades Vendidas");
  EXPECT_EQ(busq().mnugral[3], nullptr);  // the general menu has no items 3 to 5
  EXPECT_EQ(busq().mnuFuente[2]->text(), "Courier New");
  busq().mnuMain[1]->hide();

  type("ab");
  // The history item follows the article in the buffer each time the menu opens: -1 enables it and
  // 0 disables it.
  M1.PluRec.Historial = -1;
  QTest::mouseClick(shown().viewport(), Qt::RightButton, {}, QPoint(5, 5));  // a right click is Ctrl+M
  EXPECT_TRUE(busq().mnuMain[0]->isVisible());
  EXPECT_EQ(busq().ctrl_mirror, 0);  // the next letter is a guide letter
  EXPECT_TRUE(busq().mnuPluHist[0]->isEnabled());
  EXPECT_EQ(busq().mnurubro[13]->text(), "12. Buscar Cód. Dorizoreda");
  EXPECT_EQ(busq().mnurubro[13]->shortcut(), QKeySequence(Qt::Key_F4));
  EXPECT_EQ(busq().mnurubro[19]->menu()->title(), "Selección");
  EXPECT_FALSE(busq().mnurubro[17]->isVisible());
  busq().mnuMain[0]->hide();
  M1.PluRec.Historial = 0;
  keyDown('M', 2);
  EXPECT_FALSE(busq().mnuPluHist[0]->isEnabled());
}

TEST_F(CatalogueMenusTest, TheMenuKeyAndShiftF10PopTheMenuOfARightClick) {
  type("ab");
  // These keys go to the list widget as Qt events rather than to Form_KeyDown, so the widget's own
  // handling is tested.
  QTest::keyClick(&shown(), Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_TRUE(busq().mnuMain[0]->isVisible());
  EXPECT_EQ(busq().ctrl_mirror, 0) << "the next letter is a guide letter";
  busq().mnuMain[0]->hide();
  QTest::keyClick(&shown(), Qt::Key_Menu);
  EXPECT_TRUE(busq().mnuMain[0]->isVisible());
  busq().mnuMain[0]->hide();
}

TEST_F(CatalogueMenusTest, SelectionItemsAndCategoryDeletionFollowTheListOnShow) {
  // Separators count as visible actions too, so they are left out to compare captions alone.
  const auto visible = [this] {
    QStringList captions;
    for (QAction* item : busq().mnuSel)
      if (item->isVisible() && !item->isSeparator()) captions << item->text();
    return captions;
  };
  type("yy");
  keyDown('M', 2);
  EXPECT_EQ(visible(), QStringList({"Quitar el artículo actual\tF2", "Quitar todos los artículos visibles",
                                    "Abrir selección...", "Guardar selección...", "Configurar Tablas PriceLookUp"}));
  EXPECT_TRUE(busq().mnurubro[7]->isEnabled());
  busq().mnuMain[0]->hide();

  type("/xx");
  keyDown('M', 2);
  // The news list gathers articles from several categories, so the item that deletes a category is
  // shown but disabled there.
  EXPECT_EQ(busq().mnurubro[7]->text(), "&6. Eliminar todos los artículos de este Rubro...");
  EXPECT_FALSE(busq().mnurubro[7]->isEnabled());
  EXPECT_EQ(visible(), QStringList({"Seleccionar el artículo actual", "Seleccionar todos los artículos visibles",
                                    "Configurar Tablas PriceLookUp"}));
  busq().mnuMain[0]->hide();

  type("/ab");
  keyDown('M', 2);
  EXPECT_TRUE(busq().mnurubro[7]->isEnabled());
}

// ---- Hidden lines -------------------------------------------------------------------------

TEST_F(CatalogueMenusTest, FunctionKeysHideLinesUntilTheListsAreFilledAgain) {
  // Hiding takes lines off the list and leaves the second figure of the label, M1.ListedCount, as
  // it was. The refresh LED blinks to show that the list is no longer complete.
  type("ab");
  const QStringList all = descriptions(1);
  ASSERT_EQ(all.size(), 6);
  keyDown(118);  // F7: only "=" in column 36
  EXPECT_EQ(descriptions(1), QStringList({"FIDEOS                       =", "LECHE                        ="}));
  EXPECT_EQ(busq().LblQty->text(), QString("2/%1").arg(M1.ListedCount));
  EXPECT_EQ(shown().ListIndex(), 0);
  EXPECT_TRUE(busq().BlinkLedRefresh);
  keyDown(116);  // F5 brings every line back
  EXPECT_EQ(M1.ShownList, 1);
  EXPECT_EQ(descriptions(1), all);
  keyDown(119);  // F8: only "-"
  EXPECT_EQ(descriptions(1), QStringList({"MANTECA                      -"}));
  keyDown(116);

  // Six lines with index 5 selected: after the removal five are left, so the selection moves to
  // index 4.
  shown().SetListIndex(5);  // F6 on the last line: the new last line is selected
  keyDown(117);
  EXPECT_EQ(shown().ListCount(), 5);
  EXPECT_EQ(shown().ListIndex(), 4);
  // Index 1 is ARROZ; once it goes, the same index holds FIDEOS.
  shown().SetListIndex(1);  // on another line the selection stays at its place
  keyDown(117);
  EXPECT_EQ(descriptions(1), QStringList({"ACEITE", "FIDEOS                       =", "GASEOSA",
                                          "LECHE                        ="}));
  EXPECT_EQ(shown().ListIndex(), 1);
}

// The two items remove opposite halves, so one after the other empties the list. F6 must then cope
// with having no line to hide.
TEST_F(CatalogueMenusTest, HidingMarkedLinesAndHidingOnTheIndex) {
  select("ab", "ARROZ");
  keyDown('Y', 2);
  busq().mnuHide_Click(3);  // the unmarked go
  EXPECT_EQ(descriptions(1), QStringList({"ARROZ"}));
  busq().mnuHide_Click(2);  // then the marked
  EXPECT_EQ(shown().ListCount(), 0);
  EXPECT_EQ(busq().LblQty->text(), QString("0/%1").arg(M1.ListedCount));
  keyDown(117);  // F6 on an empty list
  EXPECT_EQ(shown().ListCount(), 0);

  keyDown('L', 2);
  const QStringList index = lines(0);
  // Cleared by hand so that the check after F7 shows whether the key set it again; on the index it
  // must change neither the lines nor the LED.
  busq().BlinkLedRefresh = false;
  keyDown(118);
  EXPECT_EQ(lines(0), index);
  EXPECT_FALSE(busq().BlinkLedRefresh);
}

// ---- Price marks ----------------------------------------------------------------------------

TEST_F(CatalogueMenusTest, CtrlYMarksAnUngroupedArticleAndTellsThePeers) {
  select("ab", "ACEITE");
  keyDown('Y', 2);
  EXPECT_TRUE(RecordOf("Plu.dbe", 2).PrecioModif);
  // Records are 289 bytes, so record 2 starts at offset 289 and its two-byte mark at 398. True is
  // stored as Visual Basic's -1, both bytes FF.
  EXPECT_EQ(FileBytes("Plu.dbe").mid(289 + 109, 2), QByteArray("\xFF\xFF", 2));  // -1
  // Character 45 counted from zero is column 46, the mark right after the price.
  EXPECT_EQ(shown().List(0).mid(45, 1), "*");
  EXPECT_EQ(lines(news()), QStringList({shown().List(0)}));
  EXPECT_EQ(sent(), QStringList({"ReloadCB ", "ModLista SwapMark;101"}));
  EXPECT_EQ(busq().Label1->text(), "");

  // The command turns the mark over rather than setting it, and peers get the same message both
  // times.
  keyDown('Y', 2);  // turned over again
  EXPECT_FALSE(RecordOf("Plu.dbe", 2).PrecioModif);
  EXPECT_EQ(shown().List(0).mid(45, 1), " ");
  EXPECT_TRUE(lines(news()).isEmpty());
  EXPECT_EQ(sent(), QStringList({"ReloadCB ", "ModLista SwapMark;101"}));
}

TEST_F(CatalogueMenusTest, CtrlYMarksTheWholePriceGroup) {
  // COLA leads group 201, so one key press writes three records, among them GASEOSA in the other
  // category.
  select("be", "COLA");
  keyDown('Y', 2);
  for (int record : {7, 8, 9}) EXPECT_TRUE(RecordOf("Plu.dbe", record).PrecioModif) << record;
  EXPECT_FALSE(RecordOf("Plu.dbe", 10).PrecioModif);  // another group
  EXPECT_FALSE(RecordOf("Plu.dbe", 2).PrecioModif);
  // A group adds BlinkLed to the two commands of a single article.
  EXPECT_EQ(sent(), QStringList({"ReloadCB ", "ModLista SwapMark;201", "BlinkLed "}));
  // The members on show get their mark and a news line; GASEOSA, listed elsewhere, waits.
  EXPECT_EQ(descriptions(news()), QStringList({"COLA", "COLA LIGHT"}));
  EXPECT_EQ(lines(2).filter("*").size(), 2);

  type("/xx");  // unmarked from the news list: every line of the group leaves it
  shown().SetListIndex(1);
  keyDown('Y', 2);
  for (int record : {7, 8, 9}) EXPECT_FALSE(RecordOf("Plu.dbe", record).PrecioModif) << record;
  EXPECT_TRUE(lines(news()).isEmpty());
}

TEST_F(CatalogueMenusTest, CtrlYOnTheIndexOrWithoutASelectedLineDoesNothing) {
  // The whole file is compared, so a write to any record would show, not just one to the selected
  // article.
  const QByteArray before = FileBytes("Plu.dbe");
  keyDown('Y', 2);
  type("ab");
  shown().SetListIndex(-1);
  keyDown('Y', 2);
  EXPECT_EQ(FileBytes("Plu.dbe"), before);
  EXPECT_TRUE(sent().isEmpty());
}

TEST_F(CatalogueMenusTest, MarkAndUnmarkEveryArticleOfTheList) {
  type("be");
  busq().mnuMarca[0]->trigger();  // "Marcar": the leader's line carries the group
  for (int record : {7, 8, 9, 10, 12, 13}) EXPECT_TRUE(RecordOf("Plu.dbe", record).PrecioModif) << record;
  // Five lines are listed in BE; the sixth record marked, 9, is reached through its group.
  EXPECT_EQ(lines(2).filter("*").size(), 5);
  // Two pairs of commands are sent for the one menu action.
  EXPECT_EQ(sent(), QStringList({"ReloadCB ", "BlinkLed ", "ReloadCB ", "BlinkLed "}));

  // The leader is changed straight in the open article file, behind the window's back; the list
  // still shows its old line.
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  PluRecord leader = RecordOf("Plu.dbe", 7);
  leader.Grupo = Code(0);  // no longer a leader: only its own record changes
  plu.Put(7, leader.ToBytes());
  busq().mnuMarca[1]->trigger();  // "Desmarcar"
  // Record 8 is unmarked through its own line, so it does not need the leader.
  EXPECT_FALSE(RecordOf("Plu.dbe", 8).PrecioModif);
  EXPECT_TRUE(RecordOf("Plu.dbe", 9).PrecioModif);  // GASEOSA, of the group, not listed

  type("/xx");  // "Marcar" on the news list marks again and rebuilds the lists
  busq().mnuMarca[0]->trigger();
  // GASEOSA was the one article still marked, and the rebuild brings it into the news list even
  // though its category is not on show.
  EXPECT_EQ(descriptions(news()), QStringList({"GASEOSA"}));
}

// A mark set on every article of the list, ended by a process end after two records:
// the next start writes the others and says which operation it was.
struct ListMarkCase {
  // One bulk command to be cut short: the letters of the list it runs on, the call, the name the
  // message gives the operation, the records it must reach and how a finished record is
  // recognised. The last record listed must be one still unwritten after two, because the test
  // checks it.
  const char* name;
  const char* letters;
  std::function<void(FrmBusq&)> command;
  const char* operation;
  QList<int> records;
  std::function<bool(const PluRecord&)> marked;
};
// GoogleTest prints a parameter through this function; without it a type like this is shown as raw
// bytes.
void PrintTo(const ListMarkCase& c, std::ostream* os) { *os << c.name; }

class ListMarkEnded : public CatalogueMenusTest, public ::testing::WithParamInterface<ListMarkCase> {};

TEST_P(ListMarkEnded, EveryArticleOfTheListIsMarkedAfterTheNextStart) {
  const ListMarkCase& c = GetParam();
  type(c.letters);
  ProcessEnd::InChild([&] {
    // The process end is armed before the command runs and falls after the second record written.
    ProcessEnd::AtBulkStep("record", 2);
    c.command(busq());
  });
  // Without this check the test could pass although nothing was left to finish.
  ASSERT_FALSE(c.marked(RecordOf("Plu.dbe", c.records.last()))) << "the child ended part way";

  // The message box must be expected before the call, since FinishAtStart shows it while it runs.
  prompts().expectMsgBox(QStringLiteral("Vendal se cerró durante ") + c.operation +
                         ".\nLa operación se completó al iniciar");
  BulkRecovery::FinishAtStart(*main);
  for (int record : c.records) EXPECT_TRUE(c.marked(RecordOf("Plu.dbe", record))) << record;
}

// The BE case includes record 9, reached through COLA's group, while the AB case works through the
// six lines listed. The names become part of the test names, so they must be distinct and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Lists, ListMarkEnded,
    ::testing::Values(
        ListMarkCase{"PriceMarks", "be", [](FrmBusq& busq) { busq.mnuMarca_Click(0); },
                     "el marcado de los precios de los artículos de la lista", {7, 8, 9, 10, 12, 13},
                     [](const PluRecord& rec) { return bool(rec.PrecioModif); }},
        ListMarkCase{"Selection", "ab", [](FrmBusq& busq) { busq.mnuSel_Click(3); },
                     "el cambio de la selección de artículos", {2, 3, 4, 5, 6, 9},
                     [](const PluRecord& rec) { return rec.Seleccion == -1; }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Lines older than the code index ----------------------------------------------------

TEST_F(CatalogueMenusTest, ALineNoLongerInTheCodeIndexWritesNothing) {
  // The line is on show but its code can no longer be found, so each command must stop at the
  // failed lookup.
  const QList<std::pair<const char*, std::function<void(FrmBusq&)>>> commands = {
      {"Ctrl+Y", [](FrmBusq& busq) { int16_t y = 'Y'; busq.Form_KeyDown(y, 2); }},
      {"Marcar", [](FrmBusq& busq) { busq.mnuMarca_Click(0); }},
      {"history on", [](FrmBusq& busq) { busq.mnuPluHistEnabled_Click(0); }},
      {"F2", [](FrmBusq& busq) { int16_t f2 = 113; busq.Form_KeyDown(f2, 0); }},
      {"select all", [](FrmBusq& busq) { busq.mnuSel_Click(3); }},
  };
  for (const auto& [name, command] : commands) {
    select("be", "DULCE DE LECHE");
    // The bulk commands work through every line shown, so the other lines would make them write
    // legitimately.
    busq().ListAt(2)->clear();  // its line alone on show
    busq().ListAt(2)->AddItem(CatalogueFixture::Line("BED", "DULCE DE LECHE", "1.00", "1234567005"));
    busq().ListAt(2)->SetListIndex(0);
    MODULE1::SetCodeIndexEntry(12, Code(777));  // the line's code has left the index
    QString other = QStringLiteral("101");
    // With 101 in the buffer, a command that ignored the failed lookup would write that article,
    // and the byte comparison would catch it.
    ASSERT_TRUE(MODULE1::Get_Plu(other, false));  // the buffer holds another article
    const QByteArray before = FileBytes("Plu.dbe");
    command(busq());
    EXPECT_EQ(FileBytes("Plu.dbe"), before) << name;
    EXPECT_TRUE(lines(selection()).isEmpty()) << name;
    // The index entry is restored so that select and the next command start from the same state.
    MODULE1::SetCodeIndexEntry(12, Code(1234567005));
  }
}

// ---- Category deletion and the units sold --------------------------------------------------

TEST_F(CatalogueMenusTest, DeletingEveryArticleOfACategory) {
  type("ab");
  prompts().expectMsgBox("Esta operación eliminará TODOS los artículos de este rubro. Está ud. seguro?", vbCancel);
  busq().mnurubro[7]->trigger();
  // Taken after the cancelled prompt, and used further down to show that records outside the
  // category keep their bytes.
  const QByteArray before = FileBytes("Plu.dbe");
  EXPECT_EQ(sent(), QStringList());

  prompts().expectMsgBox("Esta operación eliminará TODOS", vbOK);
  busq().mnurubro_Click(7);
  // The second button, Cancel, is the default, so pressing Enter by habit deletes nothing.
  EXPECT_EQ(prompts().shown().last().style, vbOKCancel | vbExclamation | vbDefaultButton2);
  const double now = Vb::ToOADate(kNow);
  // Record 9 is GASEOSA: the guide letters ABG decide here, not its membership of a BE group.
  for (int record : {2, 3, 4, 5, 6, 9}) {
    const PluRecord deleted = RecordOf("Plu.dbe", record);
    EXPECT_EQ(deleted.Guia.str(), "^^^") << record;
    EXPECT_EQ(deleted.Codigo, Code(-1)) << record;
    EXPECT_EQ(deleted.DescLarga.str().trimmed(), "Artículo eliminado") << record;
    EXPECT_EQ(deleted.FechaCreacion, now);
  }
  EXPECT_EQ(RecordOf("Plu.dbe", 2).DescCorta.str().trimmed(), "ACEITE");
  // No other article record is written (the rebuild of the code index stamps the header).
  const QByteArray after = FileBytes("Plu.dbe");
  // Record n starts at (n - 1) * 289, so record 7 starts at 1734.
  for (int record : {7, 8, 10, 11, 12, 13})
    EXPECT_EQ(after.mid((record - 1) * 289, 289), before.mid((record - 1) * 289, 289)) << record;
  // Each has its copy in the recycle bin.
  const PluRecord binHeader = RecordOf("Papelera.dbe", 1);
  // The header's Stock is the number of the next free record: six copies fill records 2 to 7, so
  // it is 8.
  EXPECT_EQ(int(binHeader.Stock), 8);
  QStringList binned;
  for (int record = 2; record <= 7; ++record) binned << MODULE1::CodeText(RecordOf("Papelera.dbe", record).Codigo);
  EXPECT_EQ(binned.size(), 6);
  // 101 is the first article listed and 106 is GASEOSA; the order of the copies is not tested.
  EXPECT_TRUE(binned.contains("101") && binned.contains("106"));
  EXPECT_EQ(RecordOf("Papelera.dbe", 2).FechaBaja, now);
  // The lists and the code index are rebuilt.
  EXPECT_TRUE(lines(1).isEmpty());
  // An index entry is 13 columns and a comma. Record 2 holds the first one, so -1 padded to 13
  // shows that its code is gone.
  EXPECT_EQ(M1.CodeIndex.mid(0, 14), "00000000000-1,");
  EXPECT_EQ(sent().first(), "ReloadCB ");
}

// The process ends part way through the deletion's writes, in the recycle bin or in the
// article file: the next start finishes both and says so.
class CategoryDeletionEnded : public CatalogueMenusTest, public ::testing::WithParamInterface<int> {};

// The parameter is the number of records written before the end. With 3 the bin is unfinished;
// with 8 its seven records, six copies and the header, are done and the articles have begun.
TEST_P(CategoryDeletionEnded, TheArticlesAndTheirCopiesAreWholeAfterTheNextStart) {
  type("ab");
  const int written = GetParam();
  ProcessEnd::InChild([&] {
    prompts().expectMsgBox("Esta operación eliminará TODOS", vbOK);
    ProcessEnd::AtBulkStep("record", written);
    busq().mnurubro_Click(7);
  });
  ASSERT_TRUE(int(RecordOf("Papelera.dbe", 1).Stock) < 8 || RecordOf("Plu.dbe", 9).Codigo != Code(-1))
      << "the child ended before the bin's header, which goes last in it, or before the last article";

  prompts().expectMsgBox("Vendal se cerró durante la eliminación de todos los artículos del rubro.\nLa operación se "
                         "completó al iniciar: todos sus cambios quedaron guardados.");
  BulkRecovery::FinishAtStart(*main);
  for (int record : {2, 3, 4, 5, 6, 9}) {
    EXPECT_EQ(RecordOf("Plu.dbe", record).Guia.str(), "^^^") << record;
    EXPECT_EQ(RecordOf("Plu.dbe", record).Codigo, Code(-1)) << record;
  }
  EXPECT_EQ(RecordOf("Plu.dbe", 7).Guia.str(), "BEC");
  EXPECT_EQ(int(RecordOf("Papelera.dbe", 1).Stock), 8);
  QStringList binned;
  for (int record = 2; record <= 7; ++record) binned << MODULE1::CodeText(RecordOf("Papelera.dbe", record).Codigo);
  // Sorted so that the check covers which articles were copied, not the order of their copies.
  binned.sort();
  EXPECT_EQ(binned, QStringList({"101", "102", "103", "104", "105", "106"}));
  // Seven records, the header and six copies, make 2023 bytes: finishing the work must not add a
  // copy a second time.
  EXPECT_EQ(FileBytes("Papelera.dbe").size(), 7 * 289);
  EXPECT_EQ(M1.CodeIndex.mid(0, 14), "00000000000-1,");  // the codes left the code index
}

// The bin goes first: after 3 of its 7 records; after them and the first run of articles.
INSTANTIATE_TEST_SUITE_P(Ends, CategoryDeletionEnded, ::testing::Values(3, 8));

TEST_F(CatalogueMenusTest, DeletingTheSearchResultsDeletesASlaveCodeItself) {
  select("ab", "ARROZ");
  // This search fills the results list with slave code records, whose guide letters are "@@@".
  busq().mnurubro_Click(8);  // the codes chained to ARROZ
  ASSERT_EQ(M1.ShownList, found());
  ASSERT_EQ(lines(found()).size(), 1);
  EXPECT_TRUE(lines(found()).first().startsWith("@@@"));
  prompts().expectMsgBox("Esta operación eliminará TODOS", vbOK);
  busq().mnurubro_Click(7);
  // The deletion acts on the record behind the line. The slave code goes, while its master ARROZ
  // in record 3 stays untouched.
  EXPECT_EQ(RecordOf("Plu.dbe", 11).Guia.str(), "^^^");
  EXPECT_EQ(RecordOf("Plu.dbe", 11).CodigoMaster, Code(102));  // the master code stays
  EXPECT_EQ(RecordOf("Plu.dbe", 3).Guia.str(), "ABA");
}

TEST_F(CatalogueMenusTest, UnitsSoldBackToZeroForEveryRecord) {
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  // Each record gets its own number as units sold, so after "No" record 5 must still hold 5, and a
  // zero later can only come from the reset.
  for (int record = 2; record <= 13; ++record) {
    PluRecord rec = RecordOf("Plu.dbe", record);
    rec.Vendidas = float(record);
    plu.Put(record, rec.ToBytes());
  }
  keyDown('L', 2);
  prompts().expectMsgBox("Confirma que desea establecer a cero, el contador de Unidades Vendidas para TODOS los plu's?",
                         vbNo);
  busq().mnugral[11]->trigger();
  EXPECT_EQ(RecordOf("Plu.dbe", 5).Vendidas, 5.f);

  const QByteArray header = FileBytes("Plu.dbe").left(289);
  prompts().expectMsgBox("Confirma que desea establecer a cero", vbYes);
  // Emptied so that the check below hears only the sound of the completed reset.
  sound.clear();
  busq().mnugral_Click(11);
  EXPECT_EQ(prompts().shown().last().style, vbYesNo | vbExclamation | vbDefaultButton2);
  // Record 11, a slave code with no line in the categories, is reset too: the command goes through
  // the file, not through the lists.
  for (int record = 2; record <= 13; ++record) {
    EXPECT_EQ(RecordOf("Plu.dbe", record).Vendidas, 0.f) << record;
    EXPECT_EQ(RecordOf("Plu.dbe", record).FechaVendidas, Vb::ToOADate(kNow)) << record;
  }
  EXPECT_EQ(FileBytes("Plu.dbe").left(289), header);
  EXPECT_EQ(sound.played(), QStringList({M1.DataPath + "sonido13.wav"}));
}

// ---- Selection ----------------------------------------------------------------------------

TEST_F(CatalogueMenusTest, F2SelectsAnArticleOnceAndTakesItOutOfTheSelectionList) {
  select("ab", "ARROZ");
  keyDown(113);
  EXPECT_EQ(RecordOf("Plu.dbe", 3).Seleccion, -1);
  EXPECT_EQ(descriptions(selection()), QStringList({"ARROZ"}));
  // The file is captured after the first F2, so an equal file shows that the second one wrote
  // nothing.
  const QByteArray before = FileBytes("Plu.dbe");
  keyDown(113);  // already selected: nothing changes
  EXPECT_EQ(FileBytes("Plu.dbe"), before);
  EXPECT_EQ(descriptions(selection()), QStringList({"ARROZ"}));
  shown().SetListIndex(0);
  keyDown(113);  // ACEITE too
  type("/yy");
  // ACEITE was selected last but comes first, as the selection list is sorted like the others.
  EXPECT_EQ(descriptions(selection()), QStringList({"ACEITE", "ARROZ"}));
  shown().SetListIndex(1);
  keyDown(113);  // on the selection list F2 takes out; the new last line is selected
  EXPECT_EQ(RecordOf("Plu.dbe", 3).Seleccion, 0);
  EXPECT_EQ(descriptions(selection()), QStringList({"ACEITE"}));
  EXPECT_EQ(shown().ListIndex(), 0);
  EXPECT_EQ(busq().LblQty->text(), QString("1/%1").arg(M1.ListedCount));
}

TEST_F(CatalogueMenusTest, SavingASelectionWritesItsCountAndCodes) {
  type("ab");
  busq().mnuSel_Click(3);  // the whole category
  type("/yy");
  prompts().expectFileDialog(Prompt::FileDialog::Save, M1.DataPath + "Ofertas.sel");
  busq().mnuSel[6]->trigger();
  // The count comes first, then the codes in list order. 106 precedes 104 because its guide
  // letters ABG sort before ABL.
  EXPECT_EQ(TestEnvironment::readDataFile("Ofertas.sel"),
            " 6 \r\n 101 \r\n 102 \r\n 103 \r\n 106 \r\n 104 \r\n 105 \r\n");
  EXPECT_EQ(prompts().shown().last().text, "Artículos seleccionados|*.sel " + M1.DataPath);  // in the data folder

  // Item 1 empties the selection list and clears the flag in the records as well. Saving then
  // still writes a file, with only the count 0.
  busq().mnuSel_Click(1);  // every article out
  EXPECT_EQ(RecordOf("Plu.dbe", 2).Seleccion, 0);
  prompts().expectFileDialog(Prompt::FileDialog::Save, M1.DataPath + "Vacia.sel");
  busq().mnuSel_Click(6);
  EXPECT_EQ(TestEnvironment::readDataFile("Vacia.sel"), " 0 \r\n");

  sound.clear();
  prompts().expectFileDialog(Prompt::FileDialog::Save, "");  // cancelled: not a sound
  busq().mnuSel_Click(6);
  EXPECT_TRUE(sound.played().isEmpty());
}

TEST_F(CatalogueMenusTest, TheTablesItemOpensThePriceTablesWindowModally) {
  M1.MasterPath = M1.DataPath;
  TestEnvironment::writeDataFile("Ofertas.sel", " 0 \r\n");
  QStringList listed;
  // The handler stands in for the user while the modal window is up: it notes the first file in
  // the grid and presses the button that closes the window, so that the menu call can return.
  Modal::SetHandler("FrmTablaPrec2", [&listed](QWidget& form) {
    auto& tables = static_cast<FrmTablaPrec2&>(form);
    listed << tables.Grd->TextMatrix(1, 0);
    tables.Command1_Click(1);
  });
  sound.clear();
  // A pending beep has to be set for the single sound counted below.
  M1.BeepPending = true;
  EXPECT_EQ(busq().mnuSel[8]->text(), "Configurar Tablas PriceLookUp");
  busq().mnuSel[8]->trigger();
  EXPECT_EQ(listed, QStringList({"Ofertas.sel"}));
  EXPECT_EQ(sound.played().size(), 1) << "the key sound after the window";
  EXPECT_EQ(WindowRegistry::Find("FrmTablaPrec2"), nullptr) << "unloaded when it closes";
}

TEST_F(CatalogueMenusTest, OpeningASelectionFileReadsEveryCode) {
  select("ab", "FIDEOS                       =");
  keyDown(113);  // selected before: the file takes its place
  // The count says 5 but eight codes follow. ARROZ, through the sixth, and GASEOSA, from the
  // eighth, are still loaded, so reading goes on to the end of the file whatever the count says.
  TestEnvironment::writeDataFile("Pedido.sel", " 5 \r\n 101 \r\n 104 \r\n 201 \r\n 202 \r\n 203 \r\n 301 \r\n 555 \r\n 106 \r\n");
  type("/yy");
  prompts().expectFileDialog(Prompt::FileDialog::Open, M1.DataPath + "Pedido.sel");
  busq().mnuSel_Click(5);
  // Seven codes found, the slave code 301 selecting its master ARROZ; 555 is unknown.
  EXPECT_EQ(descriptions(selection()), QStringList({"ACEITE", "ARROZ", "GASEOSA", "LECHE                        =",
                                                    "COLA", "COLA LIGHT", "TONICA"}));
  // Opening a file replaces the selection: FIDEOS was selected before and is not in the file, so
  // its flag must be cleared on disk too.
  EXPECT_EQ(RecordOf("Plu.dbe", 4).Seleccion, 0);
  for (int record : {2, 3, 5, 7, 8, 9, 10}) EXPECT_EQ(RecordOf("Plu.dbe", record).Seleccion, -1) << record;
  EXPECT_EQ(shown().ListIndex(), 0);
  EXPECT_EQ(busq().LblQty->text(), QString("7/%1").arg(M1.ListedCount));
}

// ---- Searches -------------------------------------------------------------------------------

TEST_F(CatalogueMenusTest, AliasSearchFindsTheWholeNumberOnly) {
  type("ab");
  const int history = int(busq().BackHistory().size());
  prompts().expectInputBox("Introduzca el código Alias a buscar:", "123");
  keyDown(123);  // F12
  EXPECT_EQ(M1.ShownList, found());
  EXPECT_EQ(descriptions(found()), QStringList({"LECHE                        ="}));
  // The search adds one history entry, so that the user can go back to the list the search came
  // from.
  EXPECT_EQ(busq().BackHistory().size(), history + 1);
  EXPECT_TRUE(busq().lstrubr->item(0)->text().contains("    | --- RESULTADOS DE LA BÚSQUEDA: ---"));

  // The leading zero counts: 0123 is not taken as 123 and finds nothing.
  prompts().expectInputBox("Introduzca el código Alias a buscar:", "0123");
  busq().mnurubro_Click(14);
  EXPECT_TRUE(lines(found()).isEmpty());

  type("/ab");
  prompts().expectInputBox("Alias", "abc");  // not a number: refused, nothing but the history entry
  prompts().expectMsgBox("Alias: \"abc\" no es un número válido.");
  keyDown(123);
  EXPECT_EQ(M1.ShownList, 1);
}

TEST_F(CatalogueMenusTest, DorizoredaCodeSearchFindsThatSupplierOnly) {
  // What is typed is brought to three digits: 5 and 05 are filled up to 005, and 12005 is cut to
  // its last three. YOGUR ends in the same 005 but has another supplier, so it must not be listed.
  for (const QString typed : {"5", "05", "005", "12005"}) {
    type("/ab");
    prompts().expectInputBox("Introduzca el código de producto de Dorizoreda a buscar:", typed);
    keyDown(115);  // F4
    EXPECT_EQ(M1.ShownList, found());
    EXPECT_EQ(descriptions(found()), QStringList({"DULCE DE LECHE"})) << typed.toStdString();
  }
  type("/ab");
  prompts().expectInputBox("Dorizoreda", "");  // cancelled: the lists stay
  keyDown(115);
  EXPECT_EQ(M1.ShownList, 1);
}

TEST_F(CatalogueMenusTest, F11ListsTheArticlesOfTheSameSupplier) {
  select("be", "DULCE DE LECHE");
  QString code = QStringLiteral("1234567005");
  // F11 takes the supplier from the article in the buffer. Selecting the line by index does not
  // load it, so the test does so itself.
  ASSERT_TRUE(MODULE1::Get_Plu(code, false));
  keyDown(122);  // F11
  EXPECT_EQ(M1.ShownList, found());
  EXPECT_EQ(descriptions(found()), QStringList({"DULCE DE LECHE"}));
}

// ---- Font and sales history -----------------------------------------------------------------

TEST_F(CatalogueMenusTest, TheListFontIsChosenAndKept) {
  // The window's load applied the font in force, the default, and wrote no setting.
  EXPECT_FALSE(SettingsStore::Get(QStringLiteral("Main"), QStringLiteral("ListFont")).has_value());
  EXPECT_TRUE(busq().mnuFuente[0]->isChecked());
  busq().mnuFuente[1]->trigger();
  // The change must reach every list, including those not on show.
  for (CatalogueList* list : busq().List1) EXPECT_EQ(list->font().family(), Fonts::Family("Courier"));
  EXPECT_EQ(busq().List1[0]->font().pointSizeF(), 10);
  EXPECT_TRUE(busq().mnuFuente[1]->isChecked());
  EXPECT_FALSE(busq().mnuFuente[0]->isChecked());
  // The number of the menu item is what gets stored; item 0 is the default.
  EXPECT_EQ(MODULE1::GetSett("ListFont", "0"), "1");
  EXPECT_EQ(M1.ShownList, 0);

  busq().mnuFuente_Click(2);
  EXPECT_EQ(busq().List1[2]->font().family(), Fonts::Family("Courier New"));
  EXPECT_TRUE(busq().List1[2]->font().bold());
}

TEST_F(CatalogueMenusTest, SalesHistorySwitchOfEveryArticleShown) {
  type("be");
  // Item 0 switches the history on and item 1 off again, stored as -1 and 0, for the articles
  // listed only: ACEITE in record 2 is not on show and stays at 0.
  busq().mnuPluHistEnabled[0]->trigger();
  for (int record : {7, 8, 10, 12, 13}) EXPECT_EQ(RecordOf("Plu.dbe", record).Historial, -1) << record;
  EXPECT_EQ(RecordOf("Plu.dbe", 2).Historial, 0);
  busq().mnuPluHistEnabled_Click(1);
  EXPECT_EQ(RecordOf("Plu.dbe", 7).Historial, 0);
  // Unlike a price mark, this change is not announced to the peers.
  EXPECT_TRUE(sent().isEmpty());
}

TEST_F(CatalogueMenusTest, TheHistoryItemsOpenTheSelectedArticlesHistoryAndEveryArticles) {
  select("be", "COLA LIGHT");
  busq().List1_MouseUp(M1.ShownList);  // the click on the line reads its article
  QStringList shown;
  // The handlers run while each window is open. The first records M1.ParamStr, which carries the
  // article's code to the window, and the label the window made from it.
  Modal::SetHandler("FrmPluHist", [&shown](QWidget& form) {
    shown << "FrmPluHist " + M1.ParamStr + " " + static_cast<FrmPluHist&>(form).Label1->text().trimmed();
  });
  Modal::SetHandler("FrmPluHist2", [&shown](QWidget&) { shown << "FrmPluHist2"; });
  busq().mnuPluHist[0]->trigger();
  busq().mnuPluHist[1]->trigger();
  // The order shows that each item opens its own window, the first for the selected article and
  // the second for all.
  EXPECT_EQ(shown, QStringList({"FrmPluHist 202 COLA LIGHT", "FrmPluHist2"}));
  EXPECT_FALSE(WindowRegistry::Find("FrmPluHist"));
  EXPECT_FALSE(WindowRegistry::Find("FrmPluHist2"));
}

}  // namespace
