/*
 * Runs main->Load_List against category and article files written for each test, and checks the
 * lists, index texts, signals to the stations and window state it leaves. Mode 0 is the first
 * build, mode 1 a reload that also rebuilds the code index, and mode 2 a reload without that. A
 * reload needs a first build before it, and requests made during a load wait for its end. List 0
 * is the index, the categories follow in file order, and the XX, ZZ and YY lists come last.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTimer>

#include "catalogue/CatalogueLines.h"
#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "platform/WindowRegistry.h"
#include "support/CatalogueFixture.h"

using CatalogueFixture::Article;
using CatalogueFixture::Line;
using CatalogueFixture::Marked;

namespace {

const QStringList kCategories = {"AB,ALMACEN", "BE,BEBIDAS Y JUGOS", "CD,CARNES"};

// Seleccion at -1, the Visual Basic True, puts the article in the YY list as well as its own.
PluRecord selected(PluRecord rec) {
  rec.Seleccion = -1;
  return rec;
}

// The layout of an index line: seven blanks, the two letters, the name padded to 43 characters and
// a closing bar.
QString indexLine(const QString& letters, const QString& name) {
  return QStringLiteral("       ") + letters + QStringLiteral(" | ") + name.leftJustified(43) + QStringLiteral("| ");
}

// Each record stands for one case of the sorting into lists. The deleted record and the slave code
// 106 must produce no line at all.
QList<PluRecord> shop() {
  return {
      Article(101, "ABF", "fideos"),
      Marked(Article(102, "ABA", "ARROZ")),
      selected(Article(103, "BEC", "COLA", 2.5f)),
      Marked(Article(104, "ZZA", "SIN RUBRO")),  // letters of no category: in no list at all
      ArticleFixture::Deleted(),
      ArticleFixture::SlaveCode(106, 101, 6),
      Article(107, "xxA", "NOVEDAD A MANO"),  // lower-case special letters go to that list
      Article(108, "ABA", "ACEITE"),
  };
}

}  // namespace

TEST_F(CatalogueTest, FirstBuildMakesOneListPerCategory) {
  build(kCategories, shop());
  EXPECT_EQ(M1.RubroCount, 3);
  // The leading number is the category count less one. Every part takes three characters, so the
  // letters of list n start at position 3 * n: AB at 3, xx at 12.
  EXPECT_EQ(M1.RubroIndex, "2 ,AB,BE,CD,xx,zz,yy,");
  // The index, three categories and three special lists.
  ASSERT_EQ(busq().List1.size(), 7);
  QStringList tags;
  for (int i = 1; i <= 6; ++i) tags << busq().ListAt(int16_t(i))->Tag;
  EXPECT_EQ(tags, (QStringList{"ALMACEN", "BEBIDAS Y JUGOS", "CARNES", "LISTA DE NOVEDADES",
                               "RESULTADOS DE LA BÚSQUEDA:", "ARTÍCULOS SELECCIONADOS:"}));
  QStringList names;
  // Entry 0 is blank padding, so that a category's name has the same number as its list.
  for (const char* name : {"", "ALMACEN", "BEBIDAS Y JUGOS", "CARNES"}) names << QString(name).leftJustified(43);
  EXPECT_EQ(M1.RubroNames, names);
  // The index is sorted by its text, so YY comes before ZZ although their lists are 6 and 5.
  EXPECT_EQ(lines(0), (QStringList{indexLine("AB", "ALMACEN"), indexLine("BE", "BEBIDAS Y JUGOS"),
                                   indexLine("CD", "CARNES"),
                                   "       XX | LISTA DE NOVEDADES                         | ",
                                   "       YY | ARTÍCULOS SELECCIONADOS                    | ",
                                   "       ZZ | RESULTADOS DE LA BÚSQUEDA                  | "}));
  EXPECT_EQ(busq().ListAt(0)->ListIndex(), 0);
  ASSERT_EQ(busq().lstrubr->count(), 1);
  EXPECT_EQ(busq().lstrubr->item(0)->text(), "       ============= INDICE GENERAL DE RUBROS ==========");
}

// A marked article appears in its category and in list 4, and a selected one in its category and
// in list 6. Article 104 is marked, but its letters belong to no category, so it is left out even
// of list 4, and its ZZ does not put it in list 5.
TEST_F(CatalogueTest, ArticlesGoToTheListOfTheirGuideLetters) {
  build(kCategories, shop());
  EXPECT_EQ(lines(1), (QStringList{Line("ABA", "ACEITE", "1.00", "108"), Line("ABA", "ARROZ", "1.00", "102", true),
                                   Line("ABF", "fideos", "1.00", "101")}));
  EXPECT_EQ(lines(2), QStringList{Line("BEC", "COLA", "2.50", "103")});
  EXPECT_EQ(lines(3), QStringList{});
  EXPECT_EQ(lines(4), (QStringList{Line("ABA", "ARROZ", "1.00", "102", true),
                                   Line("xxA", "NOVEDAD A MANO", "1.00", "107")}));
  EXPECT_EQ(lines(5), QStringList{});
  EXPECT_EQ(lines(6), QStringList{Line("BEC", "COLA", "2.50", "103")});
  // Counts the three AB lines and the one BE line; the copies in the special lists and the article
  // of xx do not count.
  EXPECT_EQ(M1.ListedCount, 4);
}

TEST_F(CatalogueTest, EndOfALoad) {
  build(kCategories, shop());
  EXPECT_FALSE(M1.ListsLoading);
  EXPECT_FALSE(busq().isVisible());  // the first build leaves the window to the cashier
  EXPECT_FALSE(busq().BlinkLedRefresh);
  EXPECT_EQ(main->Flood->value(), 100);
  EXPECT_TRUE(main->TmrCnslt->isActive());
  EXPECT_EQ(sound.played().value(sound.played().size() - 1), M1.DataPath + "sonido6.wav");
  EXPECT_EQ(sentWords(), QStringList{"ListRefr"});
  EXPECT_EQ(main->cursor().shape(), Qt::ArrowCursor);
}

// With FAutom1 at "No" neither the first build nor a reload sends a word.
TEST_F(CatalogueTest, MasterTellsTheStationsOnlyWhenAsked) {
  MODULE1::SaveSett("FAutom1", "No");
  build(kCategories, shop());
  main->Load_List(2);
  EXPECT_EQ(sentWords(), QStringList{});
}

// Both files are in place, so the absence of a first build is all that can hold the reloads back.
// They must not create the catalogue window or leave a wait cursor on the main window.
TEST_F(CatalogueTest, ReloadBeforeTheFirstBuildDoesNothing) {
  CatalogueFixture::WriteCategoryFile(kCategories);
  ArticleFixture::OpenPluFileWith(shop());
  for (int16_t modo : {1, 2}) main->Load_List(modo);
  EXPECT_EQ(WindowRegistry::Find("FrmBusq"), nullptr);
  EXPECT_FALSE(M1.ListsLoading);
  EXPECT_FALSE(main->testAttribute(Qt::WA_SetCursor));
  EXPECT_EQ(sentWords(), QStringList{});
}

// A second first build must add nothing: seven lists, with each line still there once.
TEST_F(CatalogueTest, TheFirstBuildRunsOnceARun) {
  build(kCategories, shop());
  main->Load_List(0);  // as the start-up's first tick would, after a build already made
  ASSERT_EQ(busq().List1.size(), 7);
  EXPECT_EQ(lines(1).size(), 3);
  EXPECT_EQ(lines(0).size(), 6);
}

// The first category with the letters takes all their articles; the second keeps its list, but
// empty.
TEST_F(CatalogueTest, TwoCategoriesWithTheSameLetters) {
  build({"AB,ALMACEN", "AB,OTRO ALMACEN"}, shop());
  EXPECT_EQ(lines(1).size(), 3);
  EXPECT_EQ(lines(2), QStringList{});
}

// Without a category file one is created that holds -1, padded to 46 bytes. That is the count less
// one again, 0 - 1, and only the index and the three special lists are made.
TEST_F(CatalogueTest, EmptyArticleFileAndNewInstallation) {
  QFile::remove(TestEnvironment::localDataFile("Rubr.dbe"));
  ArticleFixture::OpenPluFileWith({});
  main->Load_List(0);
  EXPECT_EQ(M1.RubroCount, 0);
  EXPECT_EQ(M1.RubroIndex, "-1,xx,zz,yy,");
  EXPECT_EQ(busq().List1.size(), 4);
  EXPECT_EQ(M1.ListedCount, 0);
  EXPECT_EQ(ArticleFixture::FileBytes("Rubr.dbe"), QByteArray("-1").leftJustified(46, ' '));
}

// A reload empties and refills the category lists and list 4, so the unmarked ARROZ leaves it and
// LOMO enters. The search results keep their lines, but each is rewritten from its record: COLA
// goes from 0.10 to 3.00.
TEST_F(CatalogueTest, ReloadRefillsFromTheFileAsItNowIs) {
  QList<PluRecord> articles = shop();
  build(kCategories, articles);
  const int16_t found = M1.RubroCount + 2;
  busq().ListAt(found)->AddItem(Line("BEC", "COLA", "0.10", "103"));
  ArticleFixture::WriteFileBytes("Listas de Precios.dbp", "old");

  articles[1].PrecioModif = false;  // ARROZ unmarked
  articles[2].Precio = 3;           // COLA repriced
  articles.append(Marked(Article(109, "CDL", "LOMO")));
  // File 1 is the open article file; it is closed before the changed one is written and opened in
  // its place.
  OpenFiles::Close(1);
  ArticleFixture::OpenPluFileWith(articles);
  main->Load_List(1);  // the code index is rebuilt from the file

  EXPECT_TRUE(M1.CodeIndex.contains("0000000000109,"));
  EXPECT_EQ(lines(3), QStringList{Line("CDL", "LOMO", "1.00", "109", true)});
  EXPECT_EQ(lines(4), (QStringList{Line("CDL", "LOMO", "1.00", "109", true),
                                   Line("xxA", "NOVEDAD A MANO", "1.00", "107")}));
  EXPECT_EQ(lines(found), QStringList{Line("BEC", "COLA", "3.00", "103")});  // kept, and rewritten
  EXPECT_EQ(lines(0).size(), 6);
  // The four listed before and the new LOMO.
  EXPECT_EQ(M1.ListedCount, 5);
  EXPECT_EQ(busq().List1.size(), 7);
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Listas de Precios.dbp")));
  EXPECT_TRUE(busq().isVisible());  // a reload shows the catalogue
}

class SlaveCatalogueTest : public CatalogueTest {
 protected:
  // A slave whose article file is the master's; the lists are built from a local copy.
  void buildOnSlave(const QList<PluRecord>& articles) {
    CatalogueFixture::WriteCategoryFile(kCategories);
    ArticleFixture::WritePluFile(articles);
    // Moved, not copied: a plu.dbe found in the local folder afterwards can only be the copy made
    // by the load.
    QDir().rename(TestEnvironment::localDataFile("Plu.dbe"), TestEnvironment::localShareDir("CAJA1") + "/Plu.dbe");
    M1.StationMode = 2;
    M1.MasterPath = "\\\\CAJA1\\Vendal\\";
    M1.CentralFiles[0] = "Si";
    // Opened after the station mode and the master's path are set, since these decide that the
    // file is the master's.
    MODULE1::OpenPluFile();
    M1.CodeIndex = ArticleFixture::IndexOf(articles);
    main->Load_List(0);
  }
  // Gives an empty array when the file cannot be opened.
  static QByteArray masterFile() {
    QFile file(TestEnvironment::localShareDir("CAJA1") + "/Plu.dbe");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

// Right after the load the local copy equals the master's file. The later write goes through file
// 1 and must change only the master's, so the two then differ.
TEST_F(SlaveCatalogueTest, ListsFromALocalCopyThenTheMastersFileAgain) {
  buildOnSlave(shop());
  EXPECT_EQ(lines(1).size(), 3);
  EXPECT_EQ(ArticleFixture::FileBytes("plu.dbe"), masterFile());
  EXPECT_EQ(sentWords(), QStringList{});  // only a master tells the stations

  // File 1 is the master's again: a change there is what the till now reads.
  OpenFiles::Get(1).Put(2, Article(101, "ABF", "FIDEOS MOÑO", 4).ToBytes());
  QString code = "101";
  ASSERT_TRUE(MODULE1::Get_Plu(code, false));
  EXPECT_EQ(M1.PluRec.Precio, 4);
  EXPECT_NE(ArticleFixture::FileBytes("plu.dbe"), masterFile());
}

// The copy cannot be written over a folder, so the load has to fall back on the master's file and
// still fill the lists and finish.
TEST_F(SlaveCatalogueTest, CopyThatFailsReadsTheMastersFile) {
  QDir().mkpath(TestEnvironment::localDataFile("plu.dbe"));  // a folder where the copy should go
  buildOnSlave(shop());
  EXPECT_EQ(lines(1).size(), 3);
  EXPECT_EQ(lines(4).size(), 2);
  EXPECT_FALSE(M1.ListsLoading);
}

// The timer fires while the build is handling events, so its three requests arrive in the middle
// of a load. They must wait and merge into one reload, and mode 1 wins over the two of mode 2
// because it does more.
TEST_F(CatalogueTest, ReloadAskedForDuringALoadFollowsIt) {
  QTimer::singleShot(0, main.get(), [this] {
    EXPECT_TRUE(M1.ListsLoading);
    main->Load_List(2);
    main->Load_List(1);
    main->Load_List(2);
  });
  build(kCategories, shop());
  EXPECT_EQ(lines(1).size(), 3);  // built once, then reloaded once, not mixed
  EXPECT_EQ(lines(0).size(), 6);
  // The full reload was the one run: its rebuilt code index is announced.
  EXPECT_EQ(sentWords(), (QStringList{"ListRefr", "ClrLNStr", "ListRefr"}));
  EXPECT_TRUE(busq().isVisible());  // the reload shows the catalogue
}

// The preloaded windows are created and registered during the load but stay hidden until they are
// wanted.
TEST_F(CatalogueTest, WindowsPreloadedWhenAsked) {
  MODULE1::SaveSett("PreloadWnd", "Si");
  build(kCategories, shop());
  for (const char* name : {"frmhelp", "FrmVKeyb", "FrmF1imp"}) {
    const QWidget* window = WindowRegistry::Find(name);
    ASSERT_NE(window, nullptr) << name;
    EXPECT_FALSE(window->isVisible()) << name;
  }
}
