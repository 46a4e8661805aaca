// The catalogue's printing: the list on show, and the print menus' entries.
#include <QListWidget>
#include <algorithm>

#include "catalogue/ShownListPrint.h"
#include "core/Module1State.h"
#include "platform/RecordingPrinter.h"
#include "support/CatalogueFixture.h"

namespace {

TEST(ShownListTitle, IsTakenFromTheHeaderLine) {
  struct Case {
    QString header;
    QString title;
  };
  // The first header has no code column and keeps its own casing. A category gets "Rubro: " and a
  // capital on each word, while the novelties list gets neither the prefix nor a capital on "de".
  // A dash ends the title, so "BEBIDAS - GASEOSAS" prints as "Bebidas".
  const QList<Case> cases = {
      {"       ============= INDICE GENERAL DE RUBROS ==========", "Indice general de Rubros"},
      {"AL  | --- ALMACEN DE BARRIO -------------------------", "Rubro: Almacen De Barrio"},
      {"ZZ  | --- LISTA DE NOVEDADES ------------------------", "Lista de Novedades"},
      {"    | --- RESULTADOS DE LA BÚSQUEDA: ----------------", "Rubro: Resultados De La Búsqueda:"},
      {"BE  | --- BEBIDAS - GASEOSAS ------------------------", "Rubro: Bebidas"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownListPrint::PrintTitle(c.header), c.title) << c.header.toStdString();
  EXPECT_EQ(ShownListPrint::HeaderTitle("AL  | --- ALMACEN ----"), "ALMACEN");
  EXPECT_TRUE(ShownListPrint::IsOffersHeader("    | --- ARTÍCULOS EN OFERTA: -------"));
  // The match ignores letter case, the accented Í included.
  EXPECT_TRUE(ShownListPrint::IsOffersHeader("    | --- artículos en oferta: -------"));
  EXPECT_FALSE(ShownListPrint::IsOffersHeader("AL  | --- ALMACEN ------------------"));
}

TEST(ShownListTitle, AReceiptLineIsFortyCharactersWithTheOfferMark) {
  const QString line = ShownListPrint::ReceiptLine(CatalogueFixture::Line("ALM", "YERBA MATE", "3.50", "7001", false, u'!'));
  // Name of 10, padding of 22 and an 8-character mark and price make 40; the category and the code
  // are left out.
  EXPECT_EQ(line, "YERBA MATE" + QString(22, ' ') + "!   3.50");
  EXPECT_EQ(line.size(), 40);
}

class CataloguePrinting : public PrintedCatalogueTest {
 protected:
  void buildShop(int articles) {
    QList<PluRecord> records;
    // Numbers padded to three digits make alphabetical order the same as numeric order, and
    // article i gets code 100 + i at price 1.
    for (int i = 1; i <= articles; ++i)
      records << CatalogueFixture::Article(100 + i, "ALM", QString("ARTICULO %1").arg(i, 3, 10, QChar('0')), 1);
    build({"AL,ALMACEN"}, records);
  }
  // Opens the list of ALMACEN by typing its letters.
  void openAlmacen() {
    for (QChar c : QString("al")) {
      int16_t ascii = int16_t(c.unicode());
      busq().Form_KeyPress(ascii);
    }
  }
  QStringList body() const {
    QStringList out;
    // Only the first text, the opening title, is dropped; titles of later copies stay in the
    // result.
    for (const PrintedText& t : paper.texts.mid(1)) out << t.text;
    return out;
  }
};

TEST_F(CataloguePrinting, TheShownListPrintsLineByLineOncePerCopy) {
  buildShop(10);
  openAlmacen();
  ASSERT_EQ(M1.ShownList, 1);
  // The answer has to be in place before the click, which asks while it runs.
  answerPrint("2");
  busq().mnurubro_Click(6);
  EXPECT_EQ(paper.texts[0].text, "Rubro: Almacen");
  EXPECT_EQ(body().size(), 21) << "ten lines, the second copy's title, ten lines";
  EXPECT_EQ(paper.endedDocuments, 2);
  EXPECT_EQ(paper.pictures.size(), 2);
  EXPECT_EQ(paper.texts[1].text, lines(1)[0]);
  // The columns are padded with spaces, so they line up only in a fixed-pitch font.
  EXPECT_EQ(paper.texts[1].font.Name, "Courier New");
  EXPECT_EQ(paper.texts[1].font.Size, 11);
  EXPECT_TRUE(prompts().shown().isEmpty());
}

TEST_F(CataloguePrinting, ALongListAsksBeforeEachFurtherSheet) {
  buildShop(120);
  openAlmacen();
  answerPrint("1");
  prompts().expectMsgBox("De vuelta la hoja en la impresora", vbCancel);
  busq().mnurubro_Click(6);
  EXPECT_EQ(paper.endedDocuments, 1) << "Cancel leaves the first page only";
  EXPECT_LT(body().size(), 120);
  // Compared with as many lines as were printed, so the test does not depend on how many fit a
  // sheet.
  EXPECT_EQ(body(), lines(1).mid(0, body().size()));
}

TEST_F(CataloguePrinting, TheGeneralMenuPrintsTheCategoryIndex) {
  buildShop(2);
  answerPrint("1");
  busq().mnugral_Click(9);
  EXPECT_EQ(paper.texts[0].text, "Indice general de Rubros");
  EXPECT_EQ(body(), lines(0));
}

TEST_F(CataloguePrinting, ThePrintSubmenuRunsTheCatalogueLists) {
  buildShop(2);
  ASSERT_EQ(busq().mnuPrint.size(), 13);
  answerPrint("1");
  CatalogueFixture::ChooseCategories("1,1,");
  busq().mnuPrint[1]->trigger();
  EXPECT_EQ(paper.texts[0].text, "Lista de Precios");
  busq().mnuPrint[3]->trigger();
  // The paper still holds the price list printed before, so the title is searched for instead of
  // read at index 0.
  EXPECT_EQ(std::count_if(paper.texts.begin(), paper.texts.end(),
                          [](const PrintedText& t) { return t.text == "Planilla de Faltantes"; }),
            1);
  CatalogueFixture::ChooseCategories("");  // the category choice cancelled
  busq().mnuPrint[0]->trigger();
  busq().mnuPrint[2]->trigger();
  // Both documents come from entries 1 and 3; with no category chosen, entries 0 and 2 add none.
  EXPECT_EQ(paper.endedDocuments, 2);
}

TEST_F(CataloguePrinting, AnOffersResultPrintsTheOffersList) {
  buildShop(2);
  busq().ListAt(int16_t(M1.RubroCount + 2))->AddItem(CatalogueFixture::Line("ALM", "YERBA", "3.50", "101", false, u'!'));
  // This header is what makes the same menu entry print offers instead of a plain list.
  busq().ShowFoundList("ARTÍCULOS EN OFERTA:");
  answerPrint("1");
  prompts().expectInputBox("OPCIONAL:", "");
  busq().mnurubro_Click(6);
  EXPECT_EQ(paper.texts[0].text, "Artículos en Oferta");
  // The name comes from the line, as record 101 is called "ARTICULO 001", but the price is the
  // record's 1.00 and not the line's 3.50.
  EXPECT_EQ(body(), (QStringList{"YERBA", "1.00"})) << "the price of article 101's record, not the line's";
}

}  // namespace
