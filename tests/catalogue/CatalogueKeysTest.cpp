// The catalogue window's own keys, its history, its info strip and its search dialog.
#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include "books/FrmPagos.h"
#include "catalogue/FrmBusq.h"
#include "catalogue/FrmSearch.h"
#include "controls/ComboAuto.h"
#include "controls/ImgBarCode.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "windows/KeyboardHelp.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "core/SideIndexes.h"
#include "core/VbDate.h"
#include "office/FrmNotas.h"
#include "windows/frmhelp.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/Modal.h"
#include "support/ArticleFixture.h"
#include "support/CatalogueFixture.h"

using CatalogueFixture::Article;

namespace {

// The place in this list gives the list number the tests compare with M1.ShownList: 1 for AB, 2
// for CD, 3 for EF. List 0 is the index, and search results go to list M1.RubroCount + 2.
const QStringList kCategories = {"AB,ALMACEN", "CD,CONGELADOS", "EF,FIAMBRES"};
const QString kIndexHeader = "       ============= INDICE GENERAL DE RUBROS ==========";

// Sixty AB articles, five CD and five EF make the 70 live articles that several tests count on.
// The deleted record and the slave code come after them and stay out of that count. Tests also
// rely on positions: record 60 is HELADO 0, the first line of the CD list.
QList<PluRecord> store() {
  QList<PluRecord> records;
  for (int i = 0; i < 60; ++i) records << Article(1000 + i, "ABA", QStringLiteral("ARROZ %1").arg(i, 2, 10, QChar('0')));
  for (int i = 0; i < 5; ++i) records << Article(2000 + i, "CDH", QStringLiteral("HELADO %1").arg(i));
  PluRecord water = Article(3001, "EFA", "AGUA MINERAL", 12.35f);
  water.DescCorta = QStringLiteral("AGUA MINERAL");
  PluRecord tonic = Article(3002, "EFT", "TONICA", 5);
  tonic.DescCorta = QStringLiteral("Tonica con agua");
  PluRecord soda = Article(3003, "EFS", "SODA", 12.35f);
  soda.DescCorta = QStringLiteral("Soda sin agua");
  // The long description holds the same word twice, so a search that listed an article once per
  // word found would show it twice.
  PluRecord twice = Article(3004, "EFL", "LECHE Y LECHE");
  twice.DescCorta = QStringLiteral("LECHE");
  PluRecord drum = Article(3006, "EFB", "BIDON", 30);
  // The bulk figures of the info strip follow from these fields: 12.10 x 12 = 145.20, and 145.20 /
  // 1.21 = 120.00 without VAT.
  drum.Costo = 12.10f;
  drum.UnidPack = 1;
  drum.UnidBulto = 12;
  drum.Alias = ArticleFixture::Code(1234567);
  records << water << tonic << soda << twice << drum << ArticleFixture::Deleted()
          << ArticleFixture::SlaveCode(3005, 3001, 6);
  return records;
}

// Drives the catalogue window through its own key handlers and reads back the list on show, its
// header and M1. Keys are handed straight to the form, so no test depends on which widget has the
// focus. Every test starts on the index with the articles of store() loaded.
class CatalogueKeysTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    M1.VatFactor = 1.21;
    // The date page of the search dialog opens on today, so the clock has to stand still before
    // any dialog is made.
    Clock::Fix(QDateTime(QDate(2026, 12, 12), QTime(10, 20, 30)));
    // The lists are built before the window is shown. Tests that need other data change the file
    // or M1 afterwards.
    build(kCategories, store());
    busq().show();
  }

  // A key pressed and let go.
  void keyDown(int16_t keyCode, int16_t shift = 0) {
    // The form may set the key to 0 once it has used it. That reaches the local copy here, so the
    // release passes on whatever the press left. In shift, 2 is Ctrl and 4 is Alt.
    busq().Form_KeyDown(keyCode, shift);
    busq().Form_KeyUp(keyCode, shift);
  }
  // Letters go in one by one, as they would from the keyboard, and a category's two letters open
  // its list. Tests that go straight from one category to another type "/" first.
  void type(const QString& letters) {
    for (QChar c : letters) {
      int16_t ascii = int16_t(c.unicode());
      busq().Form_KeyPress(ascii);
    }
  }
  QString header() { return busq().lstrubr->item(0)->text(); }
  CatalogueList& shown() { return *busq().Shown(); }
  // The row under a point just inside the top left corner is the first visible one; it is -1 when
  // no line lies there.
  int top() { return shown().indexAt(QPoint(1, 1)).row(); }
  QString categoryHeader(const QString& letters, const QString& name) {
    // The dashes run past the width on purpose and are cut at 63 characters. For ALMACEN, 2 + 8 +
    // 7 + 1 + 49 = 67 characters lose the last four.
    return (letters + "  | --- " + name + " " + QString("-").repeated(49)).left(63);
  }
  // The search dialog as the cashier fills it, accepted.
  void search(const std::function<void(FrmSearch&)>& fill) {
    // The handler must be set before Ctrl+B, because it is what fills and accepts the dialog the
    // key opens. It keeps its own copy of fill, as it stays registered after this method returns.
    Modal::SetHandler("FrmSearch", [fill](QWidget& form) {
      auto& dialog = static_cast<FrmSearch&>(form);
      fill(dialog);
      dialog.Command1_Click(0);
    });
    keyDown('B', 2);
  }
  // Reads the results list by its number rather than the list on show. The description takes 30
  // columns from column 6 of each line, and the order is that of the list.
  QStringList foundDescriptions() {
    QStringList descriptions;
    const CatalogueList& found = *busq().ListAt(M1.RubroCount + 2);
    for (int i = 0; i < found.ListCount(); ++i) descriptions << found.List(i).mid(6, 30).trimmed();
    return descriptions;
  }
};

}  // namespace

TEST_F(CatalogueKeysTest, HistoryBackAndForward) {
  type("ab");
  shown().SetListIndex(40);
  shown().SetTopIndex(30);
  // Lets the view carry out its pending layout and scrolling; top() measures pixels and could
  // otherwise still see the old position.
  QCoreApplication::processEvents();
  ASSERT_EQ(top(), 30);
  type("/cd");
  EXPECT_EQ(busq().BackHistory().last(), "00001000400003000000AB");
  EXPECT_EQ(busq().ButtonImage(1), 1);
  // Gives the CD list a selection of its own, which has to come back at the end through the
  // forward history.
  shown().SetListIndex(3);

  keyDown(37, 4);  // Alt+Left
  EXPECT_EQ(M1.ShownList, 1);
  EXPECT_EQ(header(), categoryHeader("AB", "ALMACEN"));
  EXPECT_EQ(shown().ListIndex(), 40);
  EXPECT_EQ(top(), 30);
  EXPECT_EQ(busq().ButtonImage(2), 2);
  busq().Toolbar1->actions().at(0)->trigger();  // back again
  EXPECT_EQ(M1.ShownList, 0);
  EXPECT_EQ(header(), kIndexHeader);
  EXPECT_EQ(busq().ButtonImage(1), 6);  // nothing more behind
  keyDown(37, 4);  // nothing happens
  EXPECT_EQ(M1.ShownList, 0);
  // Both steps back, from CD and from AB, left a forward entry. The third, with nothing behind,
  // must not add one.
  EXPECT_EQ(busq().ForwardHistory().size(), 2);

  keyDown(39, 4);  // Alt+Right
  EXPECT_EQ(M1.ShownList, 1);
  keyDown(39, 4);
  EXPECT_EQ(M1.ShownList, 2);
  EXPECT_EQ(header(), categoryHeader("CD", "CONGELADOS"));
  EXPECT_EQ(shown().ListIndex(), 3);
  // Image 7 marks an empty forward history and 2 a usable one; for the back button these are 6 and
  // 1.
  EXPECT_EQ(busq().ButtonImage(2), 7);
  EXPECT_EQ(busq().ButtonImage(1), 1);
}

TEST_F(CatalogueKeysTest, CtrlQOpensTheRegisterOfIdentifiedCustomers) {
  int shown = 0;
  Modal::SetHandler("FrmRegCli", [&shown](QWidget& form) {
    ++shown;
    // Closing the form ends the modal call; the key press would not return otherwise.
    form.close();
  });
  keyDown('Q', 2);
  EXPECT_EQ(shown, 1);
}

TEST_F(CatalogueKeysTest, IndexKeysAndTheIndexEntry) {
  type("cd");
  keyDown(36, 4);  // Alt+Home: the index, after a history entry
  EXPECT_EQ(M1.ShownList, 0);
  EXPECT_EQ(header(), kIndexHeader);
  // The entry describes the CD list that was left, not the index that was reached.
  EXPECT_EQ(busq().BackHistory().last().left(5), "00002");
  const int entries = int(busq().BackHistory().size());
  type("ab");
  keyDown('L', 2);  // Ctrl+L: the index without a history entry
  EXPECT_EQ(M1.ShownList, 0);
  // The one new entry comes from typing "ab", which left the index. Ctrl+L added none.
  EXPECT_EQ(busq().BackHistory().size(), entries + 1);
  busq().AddToNavigate();
  EXPECT_EQ(busq().BackHistory().last().mid(15), "00000  ");  // no search file, two blanks
  M1.KeyAsign[7] = "191";
  keyDown(191);  // the catalogue key: the index with a history entry
  // Counted from entries: one for "ab", one for the direct AddToNavigate and one for the catalogue
  // key.
  EXPECT_EQ(busq().BackHistory().size(), entries + 3);
  M1.KeyAsign[7] = "447";  // stored with a modifier, it never acts here
  keyDown(191);
  EXPECT_EQ(busq().BackHistory().size(), entries + 3);

  busq().ListAt(0)->SetListIndex(1);  // "       CD | CONGELADOS"
  int16_t enter = 13;
  // Called directly and not through keyDown(), whose own copy of the key would hide that the form
  // sets it to 0.
  busq().Form_KeyDown(enter, 0);
  EXPECT_EQ(enter, 0);  // the list never sees it
  EXPECT_EQ(M1.ShownList, 2);
  EXPECT_EQ(header(), categoryHeader("CD", "CONGELADOS"));
}

TEST_F(CatalogueKeysTest, EntryWithoutASelectedLineRestoresNoSelection) {
  type("cd");
  shown().SetListIndex(-1);
  busq().AddToNavigate();
  // With no line selected the second field is -0001, still five characters wide, so the fields
  // behind it keep their places: 00002, -0001, 00000, 00000, CD.
  EXPECT_EQ(busq().BackHistory().last(), "00002-000100000000" "00CD");
  type("/ab");
  keyDown(37, 4);  // back on CD, from its last entry
  EXPECT_EQ(M1.ShownList, 2);
  EXPECT_EQ(shown().ListIndex(), -1);
  EXPECT_EQ(header(), categoryHeader("CD", "CONGELADOS"));
}

TEST_F(CatalogueKeysTest, UpDownAndDeleteClearTheLettersUnlessTheyPersist) {
  for (const QString persistent : {"No", "Si"}) {
    M1.RubroPersistent = persistent;
    // The letter is put in the label directly, so the Down key is the only thing that can clear
    // it.
    busq().SetLabel1("A");
    keyDown(40);
    EXPECT_EQ(busq().Label1->text(), persistent == "No" ? "" : "A") << persistent.toStdString();
  }
}

TEST_F(CatalogueKeysTest, KeyHelpByTheListOnShow) {
  // The help rows are recognised by their first description, gathered in the order of the cases
  // and compared as a whole at the end.
  QStringList firstRows;
  Modal::SetHandler("frmhelp", [&firstRows](QWidget& form) {
    firstRows << static_cast<frmhelp&>(form).lblhelp[0]->text();
    form.hide();
  });
  const QList<std::pair<int16_t, QString>> cases = {
      {0, "frmbusq0"}, {1, "frmbusq"}, {int16_t(M1.RubroCount + 1), "frmbusq1"}, {int16_t(M1.RubroCount + 2), "frmbusq1"}};
  QStringList expected;
  for (const auto& [list, context] : cases) {
    // Only the number of the list on show is changed, as the help text is chosen by it; the
    // visible list stays the same.
    M1.ShownList = list;
    keyDown('A', 2);
    expected << MODULE1::KeyHelpRows(context).first().description;
  }
  EXPECT_EQ(firstRows, expected);
}

TEST_F(CatalogueKeysTest, InfoStripOfTheSelectedLine) {
  type("ef");
  const int water = shown().FindPrefix("EFA");
  shown().SetListIndex(water);
  // Stands for the release of the Down key after the selection has moved, the event on which the
  // strip is filled in.
  busq().List1_KeyUp(M1.ShownList, 40, 0);
  EXPECT_EQ(busq().LBLcosto[2]->text(), "12.35");  // no second price: the price under "Precio 2"
  EXPECT_EQ(busq().ImgBarCode1->Value().toString(), "3001");

  // A line whose article has gone from the code index empties the strip.
  M1.CodeIndex.replace(MODULE1::CodeIndexEntry(QString("3001")), MODULE1::CodeIndexEntry(QString("-1")));
  QTest::mouseClick(shown().viewport(), Qt::LeftButton, {}, shown().visualItemRect(shown().item(water)).center());
  EXPECT_EQ(busq().LBLcosto[2]->text(), "");
  EXPECT_EQ(busq().LBLfecha->text(), "");
  EXPECT_EQ(busq().ImgBarCode1->Value().toString(), "");

  shown().SetListIndex(shown().FindPrefix("EFT"));
  busq().List1_KeyUp(M1.ShownList, 40, 0);
  EXPECT_EQ(busq().LBLcosto[2]->text(), "5.00");
  // Sold by the unit with a bulk of 12: the bulk cost, without VAT, and its count; a
  // long alias behind "Click".
  shown().SetListIndex(shown().FindPrefix("EFB"));
  busq().List1_KeyUp(M1.ShownList, 40, 0);
  // Cost per unit times the bulk count: 12.10 x 12 = 145.20. The label below it takes off the VAT
  // factor set in SetUp: 145.20 / 1.21 = 120.00.
  EXPECT_EQ(busq().Label3[1]->text(), "145.20");
  EXPECT_EQ(busq().Label3[0]->text(), "120.00");
  EXPECT_EQ(busq().Label3[3]->text(), "x12");
  EXPECT_EQ(busq().Label3[2]->text(), "Click");
  prompts().expectMsgBox("Alias: 1234567");
  QTest::mouseClick(busq().Label3[2], Qt::LeftButton);
  EXPECT_TRUE(prompts().allAnswered());

  keyDown('L', 2);
  busq().List1_KeyUp(0, 0, 0);
  EXPECT_EQ(busq().LBLcosto[2]->text(), "");  // the index shows no figures
  EXPECT_EQ(busq().Label3[2]->text(), "");
}

TEST_F(CatalogueKeysTest, AliasHint) {
  busq().Label3[2]->setText("Click");
  // The full alias travels in the Tag property, while the label's text decides whether a click
  // shows it. The second click below leaves the Tag in place and changes only the text.
  busq().Label3[2]->setProperty("Tag", "7790001234567");
  prompts().expectMsgBox("Alias: 7790001234567");
  QTest::mouseClick(busq().Label3[2], Qt::LeftButton);
  EXPECT_TRUE(prompts().allAnswered());
  busq().Label3[2]->setText("123");  // a short alias shows itself: no message
  QTest::mouseClick(busq().Label3[2], Qt::LeftButton);
}

TEST_F(CatalogueKeysTest, CountLabelOnEnteringAList) {
  type("cd");
  // Emptied first, so that the text checked below can only come from the list gaining the focus.
  busq().LblQty->clear();
  busq().List1_GotFocus(M1.ShownList);
  // Lines of this list over all live articles: 5 of 60 + 5 + 5. The deleted record and the slave
  // code are not counted.
  EXPECT_EQ(busq().LblQty->text(), "5/70");
}

TEST_F(CatalogueKeysTest, ShortDescriptionWithWildcards) {
  search([](FrmSearch& s) {
    s.CboFText->setCurrentIndex(1);  // "Descripción Corta"
    s.Text1->setText("a?ua");
  });
  // The pattern matches anywhere in the short description and ignores case, so "Tonica con agua"
  // is found too. The lines show the long descriptions in alphabetical order, not in the file
  // order of water, tonic, soda.
  EXPECT_EQ(foundDescriptions(), (QStringList{"AGUA MINERAL", "SODA", "TONICA"}));
  EXPECT_EQ(M1.ShownList, M1.RubroCount + 2);
  EXPECT_EQ(shown().ListIndex(), 0);
  EXPECT_EQ(header(), ("    | --- RESULTADOS DE LA BÚSQUEDA: " + QString("-").repeated(49)).left(63));
  EXPECT_EQ(busq().BackHistory().last().left(5), "00000");  // the place before the search
  // The search file: the count in print form, then one code a line.
  EXPECT_EQ(ArticleFixture::FileBytes(QString::number(M1.SearchFileNo) + ".search"),
            QByteArray(" 3 \r\n 3001 \r\n 3003 \r\n 3002 \r\n"));
}

TEST_F(CatalogueKeysTest, PriceEqualAtTheFieldsPrecision) {
  search([](FrmSearch& s) {
    s.SSTab1->setCurrentIndex(1);
    s.CboFNum->setCurrentIndex(0);  // "Precio", "Igual" chosen at the opening
    // The price is stored in single precision, where 12.35 is not the same number as the double
    // 12.35. The comparison has to be made at the field's precision or neither article would be
    // found.
    s.Text2->setText("12.35");
  });
  EXPECT_EQ(foundDescriptions(), (QStringList{"AGUA MINERAL", "SODA"}));
  EXPECT_EQ(ArticleFixture::FileBytes(QString::number(M1.SearchFileNo) + ".search").left(5), QByteArray(" 2 \r\n"));
}

TEST_F(CatalogueKeysTest, ResultsAppendedOrReplaced) {
  const auto water = [](FrmSearch& s) {
    s.CboFText->setCurrentIndex(1);
    s.Text1->setText("agua mineral");
  };
  search(water);
  search([&water](FrmSearch& s) {
    water(s);
    s.chk->setChecked(false);  // the results of the search before stay
  });
  // Appending does not drop duplicates: the same article stands once for each search. The third
  // search, with the box ticked as at the opening, starts from an empty list again.
  EXPECT_EQ(foundDescriptions(), (QStringList{"AGUA MINERAL", "AGUA MINERAL"}));
  search(water);
  EXPECT_EQ(foundDescriptions(), QStringList{"AGUA MINERAL"});
}

TEST_F(CatalogueKeysTest, OffersAndTheirTitle) {
  // Saved before the dialog opens, as the offer page shows this setting in its label and selects
  // the articles by it.
  MODULE1::SaveSett("FormatoOferta", "0");
  search([](FrmSearch& s) {
    s.SSTab1->setCurrentIndex(4);
    EXPECT_EQ(s.OfferLabel->text(), "(Arts. cuyo formato de Impresión es igual a 0)");
  });
  EXPECT_EQ(foundDescriptions().size(), 70);  // every article: none deleted, no slave code
  // The title is kept in the Tag of the results list and the header is made from it, so the next
  // ordinary search has to set it back.
  EXPECT_EQ(busq().ListAt(M1.RubroCount + 2)->Tag, "ARTÍCULOS EN OFERTA:");
  EXPECT_EQ(header(), ("    | --- ARTÍCULOS EN OFERTA: " + QString("-").repeated(49)).left(63));
  search([](FrmSearch& s) { s.Text1->setText("tonica"); });
  EXPECT_EQ(busq().ListAt(M1.RubroCount + 2)->Tag, "RESULTADOS DE LA BÚSQUEDA:");
}

TEST_F(CatalogueKeysTest, SlaveCodesByMasterCode) {
  search([](FrmSearch& s) {
    s.SSTab1->setCurrentIndex(1);
    s.CboFNum->setCurrentIndex(10);  // "Código Máster"
    s.Text2->setText("3001");
  });
  // Searching by master code is the case where a slave code record is a result: 3005, which points
  // to 3001. The master article itself is not listed.
  ASSERT_EQ(foundDescriptions(), QStringList{"SIX PACK"});  // the slave code record itself
}

TEST_F(CatalogueKeysTest, DatePageStartsOnToday) {
  search([](FrmSearch& s) {
    s.SSTab1->setCurrentIndex(2);
    EXPECT_EQ(s.DTPicker1->date(), QDate(2026, 12, 12));
    // An article whose price never changed counts as earlier than any chosen day, so all 70 are
    // found.
    s.CboOpDate->setCurrentIndex(0);  // "Anterior": no price ever changed
  });
  EXPECT_EQ(foundDescriptions().size(), 70);
}

TEST_F(CatalogueKeysTest, LongDescriptionThroughTheIndex) {
  // Once this index exists, searches by long description go through it and not through the article
  // file, which changes how wildcards behave.
  MODULE1::Build_LongNameIndex();
  search([](FrmSearch& s) { s.Text1->setText("leche"); });
  EXPECT_EQ(foundDescriptions(), QStringList{"LECHE Y LECHE"});  // listed once
  EXPECT_EQ(ArticleFixture::FileBytes(QString::number(M1.SearchFileNo) + ".search"), QByteArray(" 1 \r\n 3004 \r\n"));
  search([](FrmSearch& s) { s.Text1->setText("a?ua"); });  // the index takes "?" as it is
  EXPECT_TRUE(foundDescriptions().isEmpty());
  // A search without results still brings up the results list, only empty.
  EXPECT_EQ(M1.ShownList, M1.RubroCount + 2);
}

// Before the index is built the article file is read: letter case aside, wildcards acting,
// the deleted record and the slave code record passed over.
TEST_F(CatalogueKeysTest, LongDescriptionBeforeTheIndex) {
  // An empty index is what sends the search to the article file.
  M1.LongNameIndex.clear();
  // In these patterns "?" stands for one character, "#" for one digit and "[89]" for either of the
  // two. "ARROZ 5[89]" therefore finds 58 and 59. The last two cases name the slave code and the
  // deleted record.
  const struct {
    const char* typed;
    QStringList found;
  } cases[] = {
      {"leche", {"LECHE Y LECHE"}},
      {"a?ua m", {"AGUA MINERAL"}},
      {"helado #", {"HELADO 0", "HELADO 1", "HELADO 2", "HELADO 3", "HELADO 4"}},
      {"ARROZ 5[89]", {"ARROZ 58", "ARROZ 59"}},
      {"six pack", {}},
      {"eliminado", {}},
  };
  for (const auto& c : cases) {
    search([&c](FrmSearch& s) { s.Text1->setText(QString::fromLatin1(c.typed)); });
    EXPECT_EQ(foundDescriptions(), c.found) << c.typed;
  }
  // Searching must not build the index as a side effect.
  EXPECT_TRUE(M1.LongNameIndex.isEmpty());
}

TEST_F(CatalogueKeysTest, HistoryReloadsASearchAsANewSearchFile) {
  search([](FrmSearch& s) {
    s.CboFText->setCurrentIndex(1);
    s.Text1->setText("agua");
  });
  // Kept to show that going back does not reopen the same search file but writes the next number.
  const int16_t first = M1.SearchFileNo;
  type("ab");
  // The article of a line saved in the search has gone since.
  M1.CodeIndex.replace(MODULE1::CodeIndexEntry(QString("3002")), MODULE1::CodeIndexEntry(QString("-1")));
  keyDown(37, 4);
  EXPECT_EQ(M1.ShownList, M1.RubroCount + 2);
  EXPECT_EQ(foundDescriptions(), (QStringList{"AGUA MINERAL", "SODA"}));  // the gone code is passed over
  EXPECT_EQ(M1.SearchFileNo, first + 1);
  busq().AddToNavigate();
  // The fourth field of an entry starts at position 15 and holds the search file in five digits;
  // it must name the reloaded file, not the first one.
  EXPECT_EQ(busq().BackHistory().last().mid(15, 5), QString("%1").arg(first + 1, 5, 10, QChar('0')));
}

TEST_F(CatalogueKeysTest, ToolbarRefreshAndCatalogueDesign) {
  // A price changed behind the lists shows after a reload, by button or by F5.
  QList<PluRecord> changed = store();
  changed[60].Precio = 7;
  ArticleFixture::WritePluFile(changed);
  busq().Toolbar1->actions().at(2)->trigger();
  EXPECT_EQ(busq().ListAt(2)->List(0).mid(38, 7), "   7.00");
  changed[60].Precio = 8;
  ArticleFixture::WritePluFile(changed);
  keyDown(116);
  EXPECT_EQ(busq().ListAt(2)->List(0).mid(38, 7), "   8.00");
  int searches = 0;
  Modal::SetHandler("FrmSearch", [&searches](QWidget& form) {
    ++searches;
    static_cast<FrmSearch&>(form).Command1_Click(1);  // "Cancelar": the lists stay
  });
  busq().Toolbar1->actions().at(4)->trigger();
  EXPECT_EQ(searches, 1);
  EXPECT_EQ(M1.ShownList, 0);
  // A cancelled search leaves no history entry, so both arrows still show their empty images.
  EXPECT_EQ(busq().ButtonImage(1), 6);
  EXPECT_EQ(busq().ButtonImage(2), 7);
  EXPECT_EQ(busq().ButtonImage(3), 3);
}

TEST_F(CatalogueKeysTest, SearchDialogDesign) {
  // Made without being run, so the checks see the state the dialog has on its own before anyone
  // fills it in.
  FrmSearch search;
  EXPECT_EQ(search.windowTitle(), "Búsqueda");
  EXPECT_EQ(search.size(), QSize(330, 284));
  EXPECT_EQ(search.SSTab1->currentIndex(), 0);
  EXPECT_EQ(search.CboFText->currentText(), "Descripción Larga");
  EXPECT_EQ(search.CboFNum->count(), 21);
  EXPECT_EQ(search.CboOpNum->currentText(), "Igual");
  EXPECT_EQ(search.CboOpDate->currentText(), "Igual");
  EXPECT_EQ(search.Combo1->currentText(), "Menor");
  EXPECT_EQ(search.DTPicker1->displayFormat(), "dd/MM/yyyy");
  EXPECT_TRUE(search.chk->isChecked());
  EXPECT_EQ(search.Command1[0]->text(), "&Aceptar");
  EXPECT_TRUE(search.Command1[0]->isDefault());
  // The pictures are saved only when the variable names a folder. This part checks nothing; it is
  // there for looking at the layout.
  if (qEnvironmentVariableIsSet("VENDAL_SCREENSHOTS")) {
    const QString folder = qEnvironmentVariable("VENDAL_SCREENSHOTS");
    for (int tab = 0; tab < 5; ++tab) {
      search.SSTab1->setCurrentIndex(tab);
      search.grab().save(QStringLiteral("%1/FrmSearch%2.png").arg(folder).arg(tab));
    }
    M1.GridBackColor = 16777215;
    type("ef");
    PluRecord dear = Article(7790001001234, "EFZ", "QUESO", 12345.67f);
    M1.PluRec = dear;
    busq().Shown()->SetListIndex(busq().Shown()->FindPrefix("EFA"));
    busq().List1_KeyUp(M1.ShownList, 40, 0);
    // These sample texts are set after the key release, which fills the strip itself and would
    // overwrite them.
    busq().LBLfecha->setText("28/12/2026");
    busq().Label3[1]->setText("1234.56");
    busq().Label3[0]->setText("1020.30");
    busq().Label3[2]->setText("Click");
    busq().Label3[3]->setText("x12");
    busq().Label3[3]->adjustSize();
    busq().LBLcosto[0]->setText("1234.56");
    busq().LBLcosto[4]->setText("12.5");
    busq().grab().save(folder + "/FrmBusq.png");
    // The strip is cut out at 228 x 64 and enlarged four times to 912 x 256.
    busq().grab(QRect(300, 0, 228, 64)).scaled(912, 256).save(folder + "/FrmBusqStrip.png");
  }
}

// A slave searches a copy of the master's article file in its own folder, fetched only
// when the master reported a change, and reads the master's file again afterwards.
TEST_F(CatalogueTest, SlaveSearchesItsCopyOfTheMastersArticles) {
  const QList<PluRecord> articles = {Article(101, "ABA", "ARROZ"), Article(102, "ABF", "FIDEOS")};
  CatalogueFixture::WriteCategoryFile({"AB,ALMACEN"});
  ArticleFixture::WritePluFile(articles);
  const QString masterFile = TestEnvironment::localShareDir("CAJA1") + "/Plu.dbe";
  // Moves the article file to the master's share, so the slave's folder holds none until a copy is
  // fetched.
  QDir().rename(TestEnvironment::localDataFile("Plu.dbe"), masterFile);
  M1.StationMode = 2;
  M1.MasterPath = "\\\\CAJA1\\Vendal\\";
  M1.CentralFiles[0] = "Si";
  // File 1 is opened after the mode, the path and the central file setting, as these decide that
  // it is the master's file.
  MODULE1::OpenPluFile();
  M1.CodeIndex = ArticleFixture::IndexOf(articles);
  main->Load_List(0);
  QStringList found;
  Modal::SetHandler("FrmSearch", [](QWidget& form) {
    auto& dialog = static_cast<FrmSearch&>(form);
    dialog.CboFText->setCurrentIndex(1);
    dialog.Text1->setText("FIDEOS");
    dialog.Command1_Click(0);
  });
  // Runs the same search each time and returns the number of lines found. The handler above stays
  // set for both runs.
  const auto searchFideos = [&] {
    int16_t key = 'B';
    busq().Form_KeyDown(key, 2);
    return busq().Shown()->ListCount();
  };

  // The master's fideos get a new short description; the slave has not been told.
  OpenFiles::Get(1).Put(3, Article(102, "ABF", "TALLARINES").ToBytes());
  M1.PluChanged = false;
  EXPECT_EQ(searchFideos(), 1);  // the copy of the list load: the old state
  M1.PluChanged = true;
  EXPECT_EQ(searchFideos(), 0);  // a fresh copy
  // Fetching the copy clears the flag, so the next search does not fetch again until another
  // change is reported.
  EXPECT_FALSE(M1.PluChanged);
  EXPECT_EQ(ArticleFixture::FileBytes("plu.dbe"), TestEnvironment::readFile(masterFile));
  // File 1 is the master's again.
  OpenFiles::Get(1).Put(3, Article(102, "ABF", "FIDEOS").ToBytes());
  QString code = "102";
  ASSERT_TRUE(MODULE1::Get_Plu(code, false));
  EXPECT_EQ(M1.PluRec.DescCorta.str().trimmed(), "FIDEOS");
  // The last write reached the master's file alone, so the copy now differs. Had file 1 been left
  // on the copy, the two would still be equal.
  EXPECT_NE(ArticleFixture::FileBytes("plu.dbe"), TestEnvironment::readFile(masterFile));
}

TEST_F(CatalogueKeysTest, CtrlGOpensTheFixedExpensesAfterTheirAccessCheck) {
  M1.AccessRoles.fill("Libre");
  QStringList shown;
  Modal::SetHandler("FrmPagos", [&shown](QWidget& form) {
    shown << "FrmPagos";
    auto& entry = static_cast<FrmPagos&>(form);
    // The handler takes the key by reference, hence a variable and not the constant itself.
    int16_t enter = KeyCodes::vbKeyReturn;
    entry.Txt_KeyDown(0, enter);  // an empty detail: the list follows
  });
  Modal::SetHandler("FrmPagos2", [&shown](QWidget& form) {
    shown << "FrmPagos2";
    form.close();
  });
  keyDown('G', 2);
  EXPECT_EQ(shown, (QStringList{"FrmPagos", "FrmPagos2"}));
  // With a role other than "Libre" the key first asks for a code in FrmCode. The handler below
  // refuses it, so neither form opens and the count stays at 2.
  M1.AccessRoles[13] = "Encargado";
  Modal::SetHandler("FrmCode", [](QWidget& form) {
    M1.AccessGranted = QStringLiteral("No");
    form.close();
  });
  keyDown('G', 2);
  EXPECT_EQ(shown.size(), 2);
}

TEST_F(CatalogueKeysTest, CtrlOOpensThePhoneOrganizerAndCtrlJTheNotesBook) {
  M1.AccessRoles.fill("Libre");
  QStringList shown;
  for (const char* name : {"OrgTel", "FrmNotas2"})
    Modal::SetHandler(name, [&shown, name](QWidget& form) {
      // Records M1.DialogResult as it stands when the form opens; both forms are expected to start
      // with 0.
      shown << QStringLiteral("%1 %2").arg(name).arg(M1.DialogResult);
      form.close();
    });
  Modal::SetHandler("FrmNotas", [](QWidget& form) { static_cast<FrmNotas&>(form).CMDok_Click(); });
  keyDown('O', 2);
  EXPECT_EQ(shown, QStringList{"OrgTel 0"});
  // A leftover value that Ctrl+J has to clear on its way to the notes book.
  M1.ParamStr = "x";
  keyDown('J', 2);
  EXPECT_EQ(shown, (QStringList{"OrgTel 0", "FrmNotas2 0"}));
  EXPECT_EQ(M1.ParamStr, "");
  // Role 2 guards Ctrl+O. The refused code keeps the organizer closed, so no third name is added.
  M1.AccessRoles[2] = "Encargado";
  Modal::SetHandler("FrmCode", [](QWidget& form) {
    M1.AccessGranted = QStringLiteral("No");
    form.close();
  });
  keyDown('O', 2);
  EXPECT_EQ(shown.size(), 2);
}
