// Changing every article of the catalogue list on show at once: prices, costs and
// margins, fields, stock and short descriptions.
#include <QAction>
#include <QTimer>
#include <functional>

#include "catalogue/CatalogueLines.h"
#include "catalogue/CategoryChanges.h"
#include "catalogue/FrmBusq.h"
#include "core/BulkWrite.h"
#include "core/CodeIndex.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "core/VbDate.h"
#include "mainwindow/BulkRecovery.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "support/CatalogueFixture.h"
#include "support/ProcessEnd.h"

using ArticleFixture::Code;
using ArticleFixture::FileBytes;
using ArticleFixture::RecordOf;
using CatalogueFixture::Article;
using namespace Qt::StringLiterals;

namespace {

const QDateTime kNow(QDate(2026, 12, 12), QTime(10, 20, 30));
const QString kRefused = QStringLiteral("Valores incorrectos.\n\nVuelva a intentar la operación.");
// Bytes per record of Plu.dbe. Records count from 1, so record n starts at (n - 1) * 289: record 2
// begins at byte 289, which is why a bare kRecord is used as its offset.
constexpr int kRecord = 289;

// The fixed price date of 40000 is a day number well before kNow, so a test can tell the old date
// moving to FechaPrecioAnt from the new one taking its place.
PluRecord priced(int64_t code, const QString& guide, const QString& desc, float price, float price2, float cost = 0,
                 float margin = 0) {
  PluRecord rec = Article(code, guide, desc, price);
  rec.Precio2 = price2;
  rec.Costo = cost;
  rec.Margen = margin;
  rec.FechaPrecio = 40000;
  return rec;
}

// Records 2 to 6 of Plu.dbe: four drinks and one grocery.
QList<PluRecord> shop() {
  // The cost of 12 is for the whole pack of 6, so one unit costs 2 and the price worked from it is
  // 2 x 1.5 = 3, not the 4 the article starts with.
  PluRecord packs = priced(103, "BEC", "COLA", 4, 0, 12, 1.5f);
  packs.UnidPack = 6;
  return {priced(101, "BEA", "AGUA", 5, 6),                   // 2
          priced(102, "BES", "SODA", 10, 0, 8, 1.5f),         // 3
          packs,                                              // 4
          priced(104, "BET", "TONICA", 2, 3, 0, 1.25f),       // 5
          priced(201, "ABA", "ACEITE", 3, 0, 2, 1.5f)};       // 6
}

// Each test starts with the drinks' list (list 2) open over a freshly built shop of five articles.
// Questions are answered from replies queued beforehand, so a test queues them with answer() or
// prompts() and only then runs the menu item.
class CategoryChangesTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    Clock::Fix(kNow);
    main->TmrKey->stop();
    build({"AB,ALMACEN", "BE,BEBIDAS"}, shop());
    busq().show();
    openList(2);
    // Drops whatever was sent while the shop was built and the list opened, so that sentWords()
    // reports only what the item under test sends.
    clearSent();
  }
  // Opens a list as a user would, by typing its two letters. RubroIndex holds one entry every
  // three characters, so list 2 reads characters 6 and 7. The ASSERT only leaves this helper, but
  // as SetUp calls it, a failure there also keeps the test body from running.
  void openList(int16_t list) {
    for (QChar c : M1.RubroIndex.mid((list) * 3, 2)) {
      int16_t ascii = int16_t(c.toLower().unicode());
      busq().Form_KeyPress(ascii);
    }
    ASSERT_EQ(M1.ShownList, list);
  }
  static PluRecord rec(int record) { return RecordOf("Plu.dbe", record); }
  // Every record other than the drinks' is as it was.
  void expectOthersUntouched(const QByteArray& before) {
    // Record 6 starts at byte 5 * 289, so the two comparisons cover the grocery and all that
    // follows it, then record 1. Records 2 to 5 are left out because they are the ones an item may
    // change.
    const QByteArray after = FileBytes("Plu.dbe");
    EXPECT_EQ(after.mid(5 * kRecord), before.mid(5 * kRecord));
    EXPECT_EQ(after.left(kRecord), before.left(kRecord));
  }
  void answer(const QString& prompt, const QString& typed) { prompts().expectInputBox(prompt, typed); }
  void expectRefusal() { prompts().expectMsgBox(QStringLiteral("Valores incorrectos.")); }
  bool played(int n) { return sound.played().contains(M1.DataPath + QStringLiteral("sonido%1.wav").arg(n)); }
};

// ---- Prices ------------------------------------------------------------------------------------

TEST_F(CategoryChangesTest, PricesUpByAPercentageKeepThePreviousPriceTheMarkAndTheNewsList) {
  // The prompt passed here is only a fragment of the question; the full text is compared further
  // down through shown().
  answer("porcentaje en que serán incrementados o disminuídos los Precios", "20");
  prompts().expectMsgBox("Confirma que desea", vbYes);
  busq().MnuModif[1]->trigger();

  EXPECT_EQ(prompts().shown()[0].text,
            QStringLiteral("Introduzca el porcentaje en que serán incrementados o disminuídos los Precios de todos los "
                           "artículos de este Rubro.\n\n(-99 hasta 1000) %"));
  EXPECT_EQ(prompts().shown()[1].text, QStringLiteral("Confirma que desea Incrementar en 20 por ciento el Precio de "
                                                      "Venta de todos los artículos de este Rubro?."));
  // With the second button as default, pressing Enter without reading answers No and changes
  // nothing.
  EXPECT_EQ(prompts().shown()[1].style, vbYesNo + vbQuestion + vbDefaultButton2);
  const PluRecord water = rec(2);
  EXPECT_EQ(water.Precio, 6.0f);
  EXPECT_EQ(water.PrecioAnt, 5.0f);
  // The second price moves by the same amount as the first, not by the percentage: 5 becomes 6, so
  // 6 becomes 7 and not 7.20.
  EXPECT_EQ(water.Precio2, 7.0f);
  EXPECT_EQ(water.FechaPrecioAnt, 40000);
  EXPECT_EQ(water.FechaPrecio, Vb::ToOADate(kNow));
  // The mark is read from the raw bytes of record 2. FF FF is the 16-bit -1 that Visual Basic
  // stores for True.
  EXPECT_EQ(FileBytes("Plu.dbe").mid(kRecord + 109, 2), QByteArray::fromHex("FFFF"));
  EXPECT_EQ(rec(3).Precio2, 0.0f);  // no second price stays none
  EXPECT_EQ(rec(6).Precio, 3.0f);   // another category
  const QStringList news = lines(M1.RubroCount + 1);
  // One line for each of the four drinks; the grocery keeps its price and so does not appear as
  // news.
  ASSERT_EQ(news.size(), 4);
  EXPECT_EQ(news[0], CatalogueFixture::Line("BEA", "AGUA", "6.00", "101", true));
  EXPECT_EQ(lines(2)[0], news[0]);
  EXPECT_EQ(sentWords(), QStringList({"ReloadCB", "BlinkLed"}));
}

// The process ends once the four drinks are written, before the operation's end: the next
// start writes them again and says so.
TEST_F(CategoryChangesTest, APassEndedPartWayIsWholeAfterTheNextStart) {
  ProcessEnd::InChild([&] {
    answer("porcentaje en que serán incrementados o disminuídos los Precios", "20");
    prompts().expectMsgBox("Confirma que desea", vbYes);
    // Ends the child at the fourth record step, when the drinks are on disk but the journal has
    // not yet been removed. The parent then sees exactly what a closed program leaves behind.
    ProcessEnd::AtBulkStep("record", 4);
    busq().MnuModif[1]->trigger();
  });
  ASSERT_EQ(rec(4).Precio, 4.8f);
  ASSERT_TRUE(QFile::exists(TestEnvironment::localDataFile(BulkJournal::FileName())))
      << "the child ended before the operation's end";

  prompts().expectMsgBox("Vendal se cerró durante la modificación de los artículos del rubro.\nLa operación se "
                         "completó al iniciar");
  BulkRecovery::FinishAtStart(*main);
  // Finishing the pass must not apply the percentage again: the water is 5 x 1.2 = 6 after both
  // writes, where a second increase would give 7.20.
  EXPECT_EQ(rec(2).Precio, 6.0f);
  EXPECT_EQ(rec(4).Precio, 4.8f);
  EXPECT_EQ(rec(5).Precio, 2.4f);
  EXPECT_EQ(rec(6).Precio, 3.0f);  // another category
}

TEST_F(CategoryChangesTest, FromTheSearchResultsTheCategoryLineAndTheNewsListFollow) {
  const int16_t found = int16_t(M1.RubroCount + 2);
  // The results list is put on show by hand and given a single line, so the item must work from
  // the lines of the shown list and not from the category. The soda goes from 10 to 11 while the
  // water, a drink as well, stays at 5.
  M1.ShownList = found;
  busq().ListAt(found)->AddItem(CatalogueFixture::Line("BES", "SODA", "10.00", "102"));
  answer("Precios", "10");
  prompts().expectMsgBox("Confirma", vbYes);
  busq().MnuModif_Click(1);
  EXPECT_EQ(rec(3).Precio, 11.0f);
  EXPECT_EQ(rec(2).Precio, 5.0f);
  const QString line = CatalogueFixture::Line("BES", "SODA", "11.00", "102", true);
  EXPECT_EQ(lines(found), QStringList{line});
  // The same rewritten line has to turn up in three places: the results, the soda's own category
  // and the news list.
  EXPECT_TRUE(lines(2).contains(line));
  EXPECT_EQ(lines(M1.RubroCount + 1), QStringList{line});
}

TEST_F(CategoryChangesTest, ARefusedOrCancelledPercentageWritesNothing) {
  const QByteArray before = FileBytes("Plu.dbe");
  // One below the lowest percentage accepted; -99 further down does get as far as the
  // confirmation.
  answer("Precios", "-100");
  expectRefusal();
  busq().MnuModif_Click(1);
  EXPECT_EQ(prompts().shown().last().text, kRefused);
  EXPECT_EQ(prompts().shown().last().style, vbCritical);
  EXPECT_TRUE(played(1));
  // An empty reply, as a cancelled box gives, and a zero both end the item quietly: the input box
  // is the only thing shown, with no refusal and no confirmation.
  const std::pair<const char*, const char*> quiet[] = {{"Precios", ""}, {"Costos y los Precios", "0"}};
  for (const auto& [prompt, typed] : quiet) {
    prompts().clear();
    answer(prompt, typed);
    // The fragment also picks the item: 1 changes prices alone, 4 costs and prices together.
    busq().MnuModif_Click(QString(prompt) == "Precios" ? 1 : 4);
    EXPECT_EQ(prompts().shown().size(), 1) << typed;
  }
  prompts().clear();
  answer("Costos", "abc");
  prompts().expectMsgBox("Porcentaje: \"abc\" no es un número válido.");
  busq().MnuModif_Click(0);
  prompts().clear();
  answer("Costos de todos", "2001");
  expectRefusal();
  busq().MnuModif_Click(0);
  EXPECT_EQ(prompts().shown().last().text, kRefused);
  prompts().clear();
  answer("Precios", "-99");
  prompts().expectMsgBox("Confirma que desea Disminuir en 99 por ciento", vbNo);
  busq().MnuModif_Click(1);
  // One comparison at the end is enough for all the attempts above, since a write by any of them
  // would still show in the file.
  EXPECT_EQ(FileBytes("Plu.dbe"), before);
  EXPECT_TRUE(sentWords().isEmpty());
}

TEST_F(CategoryChangesTest, ALineWhoseCodeLeftTheIndexIsPassedOver) {
  // The list line still carries code 101, but the index entry of record 2 now says 777, so looking
  // up 101 no longer leads to that record. The line must be skipped without ending the pass, which
  // is why the soda after it still goes up to 11.
  MODULE1::SetCodeIndexEntry(2, Code(777));  // the water's code has left the index
  const QByteArray before = FileBytes("Plu.dbe");
  answer("Precios", "10");
  prompts().expectMsgBox("Confirma", vbYes);
  busq().MnuModif_Click(1);
  const QByteArray after = FileBytes("Plu.dbe");
  EXPECT_EQ(after.mid(kRecord, kRecord), before.mid(kRecord, kRecord));
  EXPECT_EQ(rec(3).Precio, 11.0f);
}

TEST_F(CategoryChangesTest, PricesFromCostsPassOverArticlesWithoutCostMarginOrUnits) {
  PluRecord noUnits = rec(4);
  prompts().expectMsgBox("Confirma que desea actualizar los precios de Venta en base a los Costos", vbYes);
  // Water and tonic have a cost of zero, and multiplying it by a margin would give them a price of
  // 0. They are passed over whole: first price, second price and mark all stay.
  busq().MnuModif_Click(2);
  EXPECT_EQ(rec(2).Precio, 5.0f);   // no cost
  EXPECT_EQ(rec(3).Precio, 12.0f);  // 8 x 1.5
  EXPECT_EQ(rec(3).PrecioAnt, 10.0f);
  EXPECT_EQ(rec(4).Precio, 3.0f);   // 12 / 6 x 1.5
  EXPECT_EQ(rec(5).Precio, 2.0f);   // no cost
  EXPECT_EQ(rec(5).Precio2, 3.0f);
  EXPECT_FALSE(rec(5).PrecioModif);
  EXPECT_EQ(sentWords(), QStringList({"ReloadCB", "BlinkLed"}));
}

TEST_F(CategoryChangesTest, CostsByAPercentageKeepThePackCostAndDiscountAsThePreviousCost) {
  answer("Costos de todos", "-50");
  prompts().expectMsgBox("Confirma que desea Disminuir en 50 por ciento el Costo de todos", vbYes);
  busq().MnuModif_Click(0);
  EXPECT_EQ(rec(4).Costo, 6.0f);
  // The cost before the change is kept together with the pack size it was for, as 12 means little
  // without knowing that it bought 6 units.
  EXPECT_EQ(rec(4).CostoDescAnt, 12.0f);
  EXPECT_EQ(rec(4).UnidPackAnt, 6);
  EXPECT_EQ(rec(4).Precio, 4.0f);  // prices stay
  // Nothing is sent when only costs move; the words go out when first prices change.
  EXPECT_TRUE(sentWords().isEmpty());

  answer("Costos y los Precios", "100");
  prompts().expectMsgBox("Confirma que desea Incrementar en 100 por ciento el Costo y el Precio", vbYes);
  busq().MnuModif_Click(4);
  EXPECT_EQ(rec(4).Costo, 12.0f);
  // The price is worked again from the new cost instead of being doubled: 12 / 6 x 1.5 = 3, where
  // doubling the old price of 4 would give 8.
  EXPECT_EQ(rec(4).Precio, 3.0f);
  EXPECT_EQ(rec(4).CostoDescAnt, 6.0f);
  EXPECT_EQ(rec(2).Costo, 0.0f);  // passed over: no cost
  EXPECT_EQ(rec(2).Precio, 5.0f);
}

// A single field keeps both figures: the discount counts in millions and the cost is added to it,
// so 10 and 80 give 10 x 1000000 + 80 = 10000080. The cost stored is the one before scaling. With
// no discount the field is simply the old cost, as in the test above.
TEST_F(CategoryChangesTest, DiscountAndCostAreStoredTogetherAsThePreviousCost) {
  PluRecord r = Article(1, "BEA", "X", 10);
  r.Costo = 80;
  r.Descuento = 10;
  CategoryChanges::ScaleCost(r, 0.5, 1);
  EXPECT_EQ(r.Costo, 40.0f);
  EXPECT_EQ(r.CostoDescAnt, 10000080.0f);
}

TEST_F(CategoryChangesTest, MarginItemsAndTheSecondPrice) {
  answer("Porcentaje de Utilidad", "15");
  expectRefusal();
  busq().MnuModif_Click(3);
  EXPECT_EQ(prompts().shown().last().text, kRefused);
  // The setting reads 15.00 even though that margin has just been refused for the articles.
  EXPECT_EQ(MODULE1::GetSett("UtilityDef", ""), "15.00");
  answer("Porcentaje de Utilidad", "1.4");
  busq().MnuModif_Click(3);
  EXPECT_EQ(rec(2).Margen, 1.4f);
  EXPECT_EQ(rec(6).Margen, 1.5f);

  prompts().expectMsgBox("Esta función establecerá como márgen predeterminado el margen real actual.", vbOK);
  busq().MnuModif_Click(17);
  EXPECT_EQ(prompts().shown().last().style, vbOKCancel + vbExclamation);
  // The real margin is price over cost. The soda had 1.5, took 1.4 from the previous step and now
  // gets 10 / 8 = 1.25; the water has no cost to divide by and keeps 1.4.
  EXPECT_EQ(rec(3).Margen, 1.25f);  // 10 / 8
  EXPECT_EQ(rec(2).Margen, 1.4f);   // no cost: kept

  // Yes asks for a fixed amount and No for a percentage, both counted from the first price: 5 +
  // 0.13 = 5.13 for the water, then 10 x 1.10 = 11 for the soda. The water's earlier second price
  // of 6 plays no part.
  prompts().expectMsgBox("Desea Ud. establecer como Precio 2", vbYes);
  answer("cantidad fija", "0.13");
  busq().MnuModif_Click(11);
  EXPECT_FLOAT_EQ(rec(2).Precio2, 5.13f);
  prompts().expectMsgBox("Desea Ud. establecer como Precio 2", vbNo);
  answer("porcentaje en que se incrementará", "10");
  busq().MnuModif_Click(11);
  EXPECT_FLOAT_EQ(rec(3).Precio2, 11.0f);
  EXPECT_TRUE(sentWords().isEmpty());
}

// A new price is stored as the price mode rounds it: when an article's record cannot keep
// that figure to the cent, the item is refused by the article's name and no article of
// the list changes.
TEST_F(CategoryChangesTest, APriceRoundedToAFigureItsRecordCannotKeepRefusesTheWholeItem) {
  M1.MoneyFormat = "0.00";
  // Prices are rounded here to steps of five cents, which turns 262144.03 into 262144.05. From
  // 262144 up a Single moves in steps of 1/32, so its neighbours are .03125 and .0625; the nearer
  // one is .0625, and the record would read 262144.06.
  M1.RoundModePrice = 1;
  PluRecord water = rec(2);
  water.Precio = 131072.02f;  // twice is 262144.03, rounded to 262144.05
  PluRecord soda = rec(3);
  soda.Costo = 262144.03f;
  soda.Margen = 1;
  // Written straight to the file, so the changed figures are there when the item reads the
  // articles, while the lists on screen still show the old prices.
  OpenFiles::Get(1).Put(2, water.ToBytes());
  OpenFiles::Get(1).Put(3, soda.ToBytes());
  const QByteArray before = FileBytes("Plu.dbe");
  const QString water2 = QStringLiteral("Precio de AGUA (código 101): \"262144,05\" no se puede guardar exacto: se "
                                        "guardaría como 262144,06.");
  struct Case {
    int16_t item;
    std::function<void()> questions;
    QString refusal;
  };
  // Items 2 and 4 name the soda because the water has no cost and is passed over before any price
  // is worked out. In item 4 the doubled cost of 524288.06 can be kept; it is the price rounded
  // from it, 524288.05, that cannot.
  const QList<Case> cases = {
      {1,
       [&] {
         answer("Precios", "100");
         prompts().expectMsgBox("Confirma", vbYes);
       },
       water2},
      {2, [&] { prompts().expectMsgBox("Confirma", vbYes); },
       QStringLiteral("Precio de SODA (código 102): \"262144,05\" no se puede guardar exacto: se guardaría como "
                      "262144,06.")},
      {4,
       [&] {
         answer("Costos y los Precios", "100");
         prompts().expectMsgBox("Confirma", vbYes);
       },
       QStringLiteral("Precio de SODA (código 102): \"524288,05\" no se puede guardar exacto: se guardaría como "
                      "524288,06.")},
      {11,
       [&] {
         prompts().expectMsgBox("Desea Ud. establecer como Precio 2", vbNo);
         answer("porcentaje en que se incrementará", "100");
       },
       QString(water2).replace("Precio de", "Precio 2 de")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    prompts().clear();
    c.questions();
    prompts().expectMsgBox(c.refusal);
    busq().MnuModif_Click(c.item);
    ASSERT_FALSE(prompts().shown().isEmpty());
    EXPECT_TRUE(prompts().shown().last().text.endsWith("\n\nNo se modificó ningún artículo."))
        << prompts().shown().last().text.toStdString();
    EXPECT_EQ(prompts().shown().last().style, vbCritical);
    // The other drinks have figures that would fit, yet they must stay as well: one refused
    // article stops the item before its first write.
    EXPECT_EQ(FileBytes("Plu.dbe"), before);
  }
  EXPECT_TRUE(played(1));
  EXPECT_TRUE(sentWords().isEmpty());
}

// Every price and cost an item works out is judged before any article changes: a second
// price or a scaled cost the record cannot keep to the cent refuses the whole item by the
// article's name and the field, as the first price does.
TEST_F(CategoryChangesTest, ASecondPriceOrCostItsRecordCannotKeepRefusesTheWholeItem) {
  M1.MoneyFormat = "0.00";
  // No rounding to steps in this test, so the figure refused is the plain result of the sum or
  // product.
  M1.RoundModePrice = 0;
  const auto refusal = [](const QString& field, const QString& article, const QString& worked, const QString& kept) {
    return u"%1 de %2: \"%3\" no se puede guardar exacto: se guardaría como %4."_s.arg(field, article, worked, kept);
  };
  const QString water = u"AGUA (código 101)"_s, soda = u"SODA (código 102)"_s;
  // Returns a function that the loop calls later, once per case. The arguments are captured by
  // value because the parameters are gone by then; the pointers stay valid as they point to string
  // literals.
  const auto percent = [this](const char* item, const char* typed) {
    return [this, item, typed] {
      answer(item, typed);
      prompts().expectMsgBox("Confirma", vbYes);
    };
  };
  const auto fixedAmount = [this](const char* typed) {
    return [this, typed] {
      prompts().expectMsgBox("Desea Ud. establecer como Precio 2", vbYes);
      answer("cantidad fija", typed);
    };
  };
  // One article of the shop is altered by `article` and the item is then run over the whole list;
  // `record` says which one, and `refusal` must name it.
  struct Case {
    int16_t item;
    int record;
    std::function<void(PluRecord&)> article;
    std::function<void()> questions;
    QString refusal;
  };
  // In the first case 262144.25 + 0.10 is 262144.35, but a Single there can only hold .34375 or
  // .375, so it would read .34. Below 262144 the steps are 1/64, above 524288 they are 1/16, which
  // is why 999999.99 would end up as a full million. A cost is scaled from its cents: 131072.02 x
  // 2 = 262144.04, although the Single beneath is 131072.015625.
  const QList<Case> cases = {
      // the first price plus a fixed amount
      {11, 2, [](PluRecord& r) { r.Precio = 262144.25f; }, fixedAmount("0,10"),
       refusal("Precio 2", water, "262144,35", "262144,34")},
      {11, 2, [](PluRecord& r) { r.Precio = 300000.5f; }, fixedAmount("0,45"),
       refusal("Precio 2", water, "300000,95", "300000,94")},
      {11, 2, [](PluRecord& r) { r.Precio = 150000; }, fixedAmount("0,01"),
       refusal("Precio 2", water, "150000,01", "150000,02")},
      {11, 2, [](PluRecord& r) { r.Precio = 999999; }, fixedAmount("0,99"),
       refusal("Precio 2", water, "999999,99", "1000000,00")},
      // a new first price the record keeps, whose second price at the same distance it does not
      {1, 2, [](PluRecord& r) { r.Precio = 131072, r.Precio2 = 131072.02f; }, percent("Precios", "100"),
       refusal("Precio 2", water, "262144,02", "262144,03")},
      {2, 3, [](PluRecord& r) { r.Costo = 131072, r.Margen = 2, r.Precio2 = 10.01f; },
       [this] { prompts().expectMsgBox("Confirma", vbYes); }, refusal("Precio 2", soda, "262144,01", "262144,00")},
      {4, 3, [](PluRecord& r) { r.Costo = 65536, r.Margen = 2, r.Precio2 = 10.01f; },
       percent("Costos y los Precios", "100"), refusal("Precio 2", soda, "262144,01", "262144,00")},
      // a scaled cost
      {0, 2, [](PluRecord& r) { r.Costo = 131072.02f; }, percent("Costos de todos", "100"),
       refusal("Costo", water, "262144,04", "262144,03")},
      {4, 3, [](PluRecord& r) { r.Costo = 131072.02f, r.Margen = 1; }, percent("Costos y los Precios", "100"),
       refusal("Costo", soda, "262144,04", "262144,03")},
  };
  const QByteArray shopBytes = FileBytes("Plu.dbe");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal.toStdString());
    for (int record = 2; record <= 6; ++record)  // every article as the shop has it
      OpenFiles::Get(1).Put(record, shopBytes.mid((record - 1) * kRecord, kRecord));
    PluRecord article = rec(c.record);
    c.article(article);
    OpenFiles::Get(1).Put(c.record, article.ToBytes());
    // Taken after the altered article is stored, so the comparison below sees only what the item
    // itself writes.
    const QByteArray before = FileBytes("Plu.dbe");
    prompts().clear();
    c.questions();
    prompts().expectMsgBox(c.refusal);
    busq().MnuModif_Click(c.item);
    ASSERT_FALSE(prompts().shown().isEmpty());
    EXPECT_EQ(prompts().shown().last().text, c.refusal + u" Escriba una cifra menor o sin centavos.\n\nNo se "
                                                         u"modificó ningún artículo."_s);
    EXPECT_EQ(prompts().shown().last().style, vbCritical);
    EXPECT_EQ(FileBytes("Plu.dbe"), before);
  }
  EXPECT_TRUE(sentWords().isEmpty());
}

// A new first price takes the second at the distance the till shows between them, to the
// cent, however far apart their Singles are.
TEST_F(CategoryChangesTest, ASecondPriceKeepsItsDistanceToTheCent) {
  PluRecord water = rec(2);
  water.Precio = 300000.1f;   // kept as 300000.09375
  water.Precio2 = 300000.2f;  // kept as 300000.1875
  water.Costo = 10;
  water.Margen = 1;
  OpenFiles::Get(1).Put(2, water.ToBytes());
  prompts().expectMsgBox("Confirma", vbYes);
  busq().MnuModif_Click(2);
  EXPECT_EQ(rec(2).Precio, 10.0f);
  // The distance comes from the prices as shown, 300000.19 - 300000.09 = 0.10, and is added to the
  // new 10. Subtracting the Singles themselves gives 0.09375, which would make the second price
  // 10.09.
  EXPECT_EQ(rec(2).Precio2, 10.1f);
}

// ---- Fields --------------------------------------------------------------------------------

TEST_F(CategoryChangesTest, NewGuideLettersKeepEachThirdLetterAndReloadTheLists) {
  // The blanks are trimmed and the letters raised to capitals before they replace the first two,
  // so BEA becomes ABA. The grocery already has that guide: a repeated one is accepted.
  answer("Las nuevas dos letras son:", " ab ");
  busq().MnuModif_Click(16);
  EXPECT_EQ(rec(2).Guia.str(), "ABA");
  EXPECT_EQ(rec(3).Guia.str(), "ABS");
  EXPECT_EQ(rec(5).Guia.str(), "ABT");
  EXPECT_EQ(sentWords().mid(0, 2), QStringList({"ReloadCB", "BlinkLed"}));
  EXPECT_EQ(lines(1).size(), 5);  // reloaded: every article under ALMACEN
  EXPECT_TRUE(lines(2).isEmpty());

  const QByteArray before = FileBytes("Plu.dbe");
  // One letter too many and one too few: the entry has to be exactly two letters long.
  for (const char* typed : {"abc", "a"}) {
    answer("Las nuevas dos letras son:", typed);
    expectRefusal();
    busq().MnuModif_Click(16);
    EXPECT_EQ(prompts().shown().last().text, kRefused) << typed;
  }
  EXPECT_EQ(FileBytes("Plu.dbe"), before);
}

TEST_F(CategoryChangesTest, WholeNumberFieldsRoundHalvesToEvenAndRefuseWhatTheyCannotHold) {
  struct Case {
    int16_t item;
    const char* typed;
    std::function<int(const PluRecord&)> field;
    int expected;  // -1: refused, -2: refused as no number; nothing written
  };
  // Halves go to the even neighbour, so 6.5 gives 6 while 7.5 gives 8. The refusals cover a pack
  // of zero units, 40000, which is above the 32767 a 16-bit field can hold, and text that is no
  // number. The cases run over the same file one after another, so `before` is read again for
  // each.
  const Case cases[] = {
      {9, "6.5", [](const PluRecord& r) { return r.UnidPack; }, 6},
      {9, "7.5", [](const PluRecord& r) { return r.UnidPack; }, 8},
      {9, "0", [](const PluRecord& r) { return r.UnidPack; }, -1},
      {9, "40000", [](const PluRecord& r) { return r.UnidPack; }, -1},
      {6, "2.5", [](const PluRecord& r) { return r.Dpto; }, 2},
      {6, "25", [](const PluRecord& r) { return r.Dpto; }, -1},
      {6, "3x", [](const PluRecord& r) { return r.Dpto; }, -2},
      {7, "0", [](const PluRecord& r) { return r.Formato; }, 0},
      {7, "10", [](const PluRecord& r) { return r.Formato; }, -1},
  };
  for (const Case& c : cases) {
    prompts().clear();
    const QByteArray before = FileBytes("Plu.dbe");
    answer("Esta función establecerá a Todos los artículos del actual rubro", c.typed);
    if (c.expected == -1) expectRefusal();
    if (c.expected == -2) prompts().expectMsgBox(QStringLiteral("\"%1\" no es un número válido.").arg(c.typed));
    busq().MnuModif_Click(c.item);
    if (c.expected < 0) {
      if (c.expected == -1) {
        EXPECT_EQ(prompts().shown().last().text, kRefused) << c.item << " " << c.typed;
      }
      EXPECT_EQ(FileBytes("Plu.dbe"), before) << c.item << " " << c.typed;
    } else {
      for (int r = 2; r <= 5; ++r) EXPECT_EQ(c.field(rec(r)), c.expected) << c.item << " " << c.typed;
      expectOthersUntouched(before);
    }
  }
  const QByteArray before = FileBytes("Plu.dbe");
  // A department of zero writes nothing and brings up no refusal, unlike the format, where zero is
  // a valid value.
  answer("Departamento", "0");
  busq().MnuModif_Click(6);
  EXPECT_EQ(FileBytes("Plu.dbe"), before);
}

TEST_F(CategoryChangesTest, SupplierGroupDiscountAndUnitsSold) {
  answer("Nombre del Proveedor", "distribuidora de bebidas del norte");
  busq().MnuModif_Click(14);
  // The name is put in capitals and cut to the 20 characters of the field.
  EXPECT_EQ(rec(2).Proveedor.str(), "DISTRIBUIDORA DE BEB");
  answer("número de Grupo", "101");
  busq().MnuModif_Click(12);
  EXPECT_EQ(rec(5).Grupo, Code(101));
  answer("Descuento (%)", "12.5");
  busq().MnuModif_Click(13);
  EXPECT_EQ(rec(3).Descuento, 12.5f);
  prompts().expectMsgBox("Confirma que desea establecer a cero el contador de unidades vendidas", vbYes);
  busq().MnuModif_Click(19);
  EXPECT_EQ(prompts().shown().last().style, vbYesNo + vbExclamation + vbDefaultButton2);
  EXPECT_EQ(rec(4).FechaVendidas, Vb::ToOADate(kNow));
  EXPECT_EQ(rec(6).FechaVendidas, 0);
  EXPECT_EQ(rec(6).Proveedor.str().trimmed(), "");
  // No reply is queued for these items, and running them sends nothing.
  for (int16_t nothing : {5, 15, 18, 20, 21}) busq().MnuModif_Click(nothing);
  EXPECT_TRUE(sentWords().isEmpty());
}

// ---- Stock and short descriptions ------------------------------------------------------------

TEST_F(CategoryChangesTest, StockFieldsOfEveryArticle) {
  // Stock itself may go below zero; a minimum may not, as the next entry shows.
  answer("siguiente Stock:", "-5");
  busq().mnuStockOp_Click(0);
  EXPECT_EQ(rec(2).Stock, -5.0f);
  answer("Stock Mínimo:", "-1");
  prompts().expectMsgBox("Valor negativo incorrecto.");
  busq().mnuStockOp_Click(1);
  EXPECT_EQ(prompts().shown().last().text, QStringLiteral("Valor negativo incorrecto.\n\nVuelva a intentar la operación."));
  answer("Stock Mínimo:", "0.5");
  busq().mnuStockOp_Click(1);
  EXPECT_EQ(rec(3).StockMin, 0.5f);
  answer("Modo de Stock Mínimo", " 5 ");
  prompts().expectMsgBox("El valor ingresado debe estar entre 0 y 4.");
  busq().mnuStockOp_Click(2);
  EXPECT_EQ(prompts().shown().last().text,
            QStringLiteral("El valor ingresado debe estar entre 0 y 4. Por favor, repita la operación."));
  answer("Modo de Stock Mínimo", " 2.5 ");
  busq().mnuStockOp_Click(2);
  EXPECT_EQ(rec(3).ModoStockMin, 2);
  // Setting the mode also replaces the minimum of 0.5 entered above with 1 and stamps its date.
  // The 2.5 typed has become mode 2, again by rounding halves to even.
  EXPECT_EQ(rec(3).StockMin, 1.0f);
  EXPECT_EQ(rec(3).FechaStockMin, Vb::ToOADate(kNow));
  answer("Unidades por Caja", "24");
  busq().mnuStockOp_Click(3);
  EXPECT_EQ(rec(5).UnidPackStock, 24);
  const QByteArray before = FileBytes("Plu.dbe");
  // One more than a signed 16-bit field can hold.
  answer("Unidades por Caja", "32768");
  expectRefusal();
  busq().mnuStockOp_Click(3);
  EXPECT_EQ(prompts().shown().last().text, kRefused);
  bool opened = false;
  Modal::SetHandler("FrmStockRubr", [&opened](QWidget&) { opened = true; });
  busq().mnuStockOp[4]->trigger();
  EXPECT_TRUE(opened);
  // Covers two steps at once: neither the refused 32768 nor opening the stock form may touch the
  // file.
  EXPECT_EQ(FileBytes("Plu.dbe"), before);
}

// The text is put in capitals, the slanted accent becomes a plain apostrophe, the word TOTAL has
// its O masked, and the result is cut to 20 characters. KeptApart then puts a no-break space (A0)
// in the twentieth place and Visible turns it back into an ordinary space; the D that stood there
// is lost.
TEST_F(CategoryChangesTest, ShortDescriptionsFromTheLongOnesAndKeptApart) {
  PluRecord r = Article(1, "BEA", "Vino total tinto´s de la casa 1", 1);
  r.DescCorta = QStringLiteral("vino total y total x");
  CategoryChanges::SetShortText(r, CategoryChanges::ShortText::FromLong);
  EXPECT_EQ(r.DescCorta.str(), QStringLiteral("VINO T*TAL TINTO'S D"));
  CategoryChanges::SetShortText(r, CategoryChanges::ShortText::KeptApart);
  EXPECT_EQ(r.DescCorta.str(), QStringLiteral("VINO T*TAL TINTO'S ") + QChar(0xA0));
  CategoryChanges::SetShortText(r, CategoryChanges::ShortText::Visible);
  EXPECT_EQ(r.DescCorta.str(), QStringLiteral("VINO T*TAL TINTO'S ") + QLatin1Char(' '));

  busq().mnuDescrCta[1]->trigger();
  // A short name is padded to 19 characters first, so the mark always falls on the twentieth.
  EXPECT_EQ(rec(2).DescCorta.str(), QStringLiteral("AGUA               ") + QChar(0xA0));
  EXPECT_EQ(rec(6).DescCorta.str().trimmed(), "ACEITE");
  busq().mnuDescrCta_Click(2);
  EXPECT_EQ(rec(2).DescCorta.str(), QStringLiteral("AGUA                "));
  EXPECT_TRUE(prompts().shown().isEmpty());
}

}  // namespace
