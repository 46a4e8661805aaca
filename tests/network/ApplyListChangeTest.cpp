/*
 * Tests how a station's on-screen article lists follow changes reported by another station. The
 * fixture builds the lists from a set of articles; a test then edits that set, writes it out with
 * store(), and passes a semicolon-separated message to ApplyListChange. New, repriced, renamed and
 * remarked articles are named only by code, so the article file and its index must be updated
 * before the message is sent. Results are read back from the category list, the news list of
 * marked articles and the quantity label.
 */
#include <QLabel>

#include "catalogue/CatalogueLines.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "network/NetDispatcher.h"
#include "platform/WindowRegistry.h"
#include "support/CatalogueFixture.h"

using CatalogueFixture::Article;
using CatalogueFixture::Line;
using CatalogueFixture::Marked;

namespace {

// The order matters: list 3, which the tests read, is the third entry, AB. An article belongs here
// by the first two letters of its second field, so "ABA" falls under AB and "QQA" under none.
const QStringList kCategories = {"AA,ACEITES", "BB,BEBIDAS", "AB,ALMACEN"};

// A station whose lists are built; another station then changes the article file and
// reports the change.
class ApplyListChangeTest : public CatalogueTest {
 protected:
  // After this, list 3 holds five lines and the news holds one, the marked BATATA. Tests change
  // articles by position, so reordering this set would break them.
  void SetUp() override {
    CatalogueTest::SetUp();
    articles = {Article(11, "ABA", "ARROZ"),     Marked(Article(12, "ABB", "BATATA")), Article(13, "ABC", "CAFE"),
                Article(14, "ABD", "DULCE"),      Article(15, "ABE", "EMPANADA"),     Article(21, "BBC", "COLA")};
    build(kCategories, articles);
  }

  // The article file as the other station left it.
  void store() {
    // The file is closed before it is opened again with the new records. The lists on screen are
    // left as they were, so they stay stale until a change is applied.
    OpenFiles::Close(1);
    ArticleFixture::OpenPluFileWith(articles);
    // The index is rebuilt along with the file, because a reported code has to be found through
    // it.
    M1.CodeIndex = ArticleFixture::IndexOf(articles);
  }

  // The news list comes right after the category lists, so its index follows from their number.
  QStringList news() { return lines(M1.RubroCount + 1); }
  CatalogueList& list(int index) { return *busq().ListAt(int16_t(index)); }

  QList<PluRecord> articles;
};

}  // namespace

TEST_F(ApplyListChangeTest, NewArticleJoinsItsCategoryAndTheNews) {
  articles.append(Marked(Article(7790001234567, "ABF", "FIDEOS", 2)));
  store();
  main->ApplyListChange("Nuevo;7790001234567");
  const QString line = Line("ABF", "FIDEOS", "2.00", "7790001234567", true);
  EXPECT_EQ(lines(3).value(5), line);  // AB is the third category
  EXPECT_EQ(news(), (QStringList{Line("ABB", "BATATA", "1.00", "12", true), line}));
  // The label shows the news list's two lines, and its second number stays 6 although a seventh
  // article was stored.
  EXPECT_EQ(busq().LblQty->text(), "2/6");
}

TEST_F(ApplyListChangeTest, NewArticleOfNoCategoryOrNotFoundChangesNothing) {
  articles.append(Marked(Article(31, "QQA", "SIN RUBRO")));
  store();
  busq().LblQty->setText("unchanged");
  // Covers a stored article whose prefix matches no category, code 99 that is not stored, and a
  // message with no code at all.
  for (const char* change : {"Nuevo;31", "Nuevo;99", "Precio;99", "LongName;99", "Nuevo"})
    main->ApplyListChange(change);
  EXPECT_EQ(lines(3).size(), 5);
  EXPECT_EQ(news().size(), 1);
  EXPECT_EQ(busq().LblQty->text(), "unchanged");
}

TEST_F(ApplyListChangeTest, DeletedArticleLeavesTheListAndTheNews) {
  const struct {
    int selectedBefore;
    QString code;
    int selectedAfter;
  } cases[] = {
      {0, "11", -1},  // the selected first line: no line stays selected
      {4, "15", 3},   // the selected fifth line: the fourth is selected
      {4, "11", 3},   // another line: the selection stays on its line
  };
  const QStringList lines5 = lines(3);
  for (const auto& c : cases) {
    // The previous pass removed a line, so the list is refilled from the saved five before the
    // selection is set.
    list(3).clear();
    for (const QString& line : lines5) list(3).AddItem(line);
    list(3).SetListIndex(c.selectedBefore);
    main->ApplyListChange("KillArt;" + c.code + ";3");
    EXPECT_EQ(lines(3).size(), 4) << c.code.toStdString();
    EXPECT_EQ(MODULE1::FindCodeLine(list(3), c.code.toDouble()), -1);
    EXPECT_EQ(list(3).ListIndex(), c.selectedAfter) << c.code.toStdString();
    EXPECT_EQ(busq().LblQty->text(), "4/6");
  }
}

TEST_F(ApplyListChangeTest, DeletedMarkedArticle) {
  main->ApplyListChange("KillArt;12;3");
  EXPECT_EQ(lines(3).size(), 4);
  EXPECT_EQ(news(), QStringList{});
  EXPECT_EQ(busq().LblQty->text(), "0/6");  // the news list's count comes last

  // A code in no list, or a list index that names no article list here, removes nothing.
  busq().LblQty->setText("unchanged");
  for (const char* change : {"KillArt;99;3", "KillArt;13;0", "KillArt;13;77", "KillArt;13;x", "KillArt;13"})
    main->ApplyListChange(change);
  EXPECT_EQ(lines(3).size(), 4);
  // The deletion of 12 named list 3 only, and "KillArt;13;0" was ignored, so list 0 keeps its six
  // lines.
  EXPECT_EQ(lines(0).size(), 6);
  EXPECT_EQ(busq().LblQty->text(), "unchanged");
}

TEST_F(ApplyListChangeTest, PriceAndDescriptionFollowTheMark) {
  // ARROZ gains the mark and BATATA loses it, so one must enter the news and the other leave it,
  // whichever word reports the change.
  articles[0] = Marked(Article(11, "ABA", "ARROZ LARGO", 3));
  articles[1] = Article(12, "ABB", "BATATA", 4);
  store();
  main->ApplyListChange("LongName;11");
  main->ApplyListChange("Precio;12");
  EXPECT_EQ(lines(3).mid(0, 2), (QStringList{Line("ABA", "ARROZ LARGO", "3.00", "11", true),
                                             Line("ABB", "BATATA", "4.00", "12")}));
  EXPECT_EQ(news(), QStringList{Line("ABA", "ARROZ LARGO", "3.00", "11", true)});
}

TEST_F(ApplyListChangeTest, MarkOfAGroupReReadsTheWholeList) {
  // Another station repriced CAFE and then toggled ARROZ's mark: CAFE's line is stale here.
  articles[2].Precio = 7;
  articles[0].PrecioModif = true;
  store();
  main->ApplyListChange("SwapMark;11");
  EXPECT_EQ(lines(3).value(0), Line("ABA", "ARROZ", "1.00", "11", true));
  EXPECT_EQ(lines(3).value(2), Line("ABC", "CAFE", "1.00", "13"));  // group 0: the list is not re-read

  articles[0].PrecioModif = false;
  // With a nonzero group, the same word now refreshes CAFE to 7.00 too, and ARROZ's line ends in
  // '+'.
  articles[0].Grupo = ArticleFixture::Code(11);
  store();
  main->ApplyListChange("SwapMark;11");
  EXPECT_EQ(lines(3).value(0), Line("ABA", "ARROZ", "1.00", "11", false, u' ', u'+'));
  EXPECT_EQ(lines(3).value(2), Line("ABC", "CAFE", "7.00", "13"));
  EXPECT_EQ(news(), QStringList{Line("ABB", "BATATA", "1.00", "12", true)});
}

TEST_F(ApplyListChangeTest, NewCodeReplacesTheOldLine) {
  articles[1].Codigo = ArticleFixture::Code(7790000000012);
  store();
  // The old code finds the line in the list; the new code finds the record to show in its place.
  main->ApplyListChange("ChangeCodeBar;12;7790000000012;3");
  EXPECT_EQ(lines(3).value(1), Line("ABB", "BATATA", "1.00", "7790000000012", true));
  EXPECT_EQ(news(), QStringList{Line("ABB", "BATATA", "1.00", "7790000000012", true)});

  main->ApplyListChange("ChangeCodeBar;7790000000012;555;3");  // a new code not in the index
  EXPECT_EQ(lines(3).value(1), Line("ABB", "BATATA", "1.00", "7790000000012", true));
}

TEST_F(ApplyListChangeTest, PriceCheckerChangesNothing) {
  M1.PriceLookUpMode = "Si";
  // The stored price differs from the listed 1.00, so an applied "Precio;11" would show up in the
  // comparison.
  articles[0].Precio = 9;
  store();
  const QStringList before = lines(3);
  for (const char* change : {"Precio;11", "Nuevo;11", "KillArt;11;3", "SwapMark;11", "ChangeCodeBar;11;11;3"})
    main->ApplyListChange(change);
  EXPECT_EQ(lines(3), before);
  EXPECT_EQ(news().size(), 1);
}

TEST_F(ApplyListChangeTest, ChangeDuringALoadIsAppliedOnceAtItsEnd) {
  articles.append(Marked(Article(16, "ABF", "FIDEOS")));
  store();
  M1.ListsLoading = true;  // the load reads the new article itself
  main->ApplyListChange("Nuevo;16");
  EXPECT_EQ(lines(3).size(), 5);
  main->Load_List(2);
  // Six lines rather than seven: the article read by the load is not added again by the held
  // change.
  EXPECT_EQ(lines(3).size(), 6);
  EXPECT_EQ(news().size(), 2);
}

// Uses the base fixture, so no lists have been built and the change must not create the window.
TEST_F(CatalogueTest, ListChangeBeforeTheFirstBuildIsLeftToIt) {
  CatalogueFixture::WriteCategoryFile(kCategories);
  ArticleFixture::OpenPluFileWith({Article(16, "ABF", "FIDEOS")});
  M1.CodeIndex = ArticleFixture::IndexOf({Article(16, "ABF", "FIDEOS")});
  main->ApplyListChange("Nuevo;16");
  EXPECT_EQ(WindowRegistry::Find("FrmBusq"), nullptr);
  main->Load_List(0);
  EXPECT_EQ(lines(3), QStringList{Line("ABF", "FIDEOS", "1.00", "16")});
}

// What another station reports reaches the lists through the network's words.
TEST_F(ApplyListChangeTest, TheNetworkWordsReachTheCatalogue) {
  M1.StationMode = 2;
  articles.append(Article(16, "ABF", "FIDEOS", 2));
  store();
  // The third word is the change itself, in the same form that ApplyListChange takes.
  NetDispatcher::Dispatch(*main, 0, {"ModLista", "Master", "Nuevo;16"});
  EXPECT_TRUE(lines(3).contains(Line("ABF", "FIDEOS", "2.00", "16")));

  // Cleared first, so that the check proves the dispatched word set it.
  busq().BlinkLedRefresh = false;
  NetDispatcher::Dispatch(*main, 0, {"BlinkLed", "Master", ""});
  EXPECT_TRUE(busq().BlinkLedRefresh);
}
