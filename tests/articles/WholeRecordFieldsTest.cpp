// The twenty raw fields of the whole-record editor: shown texts and stored values.
#include <gtest/gtest.h>

#include "articles/WholeRecordFields.h"
#include "core/Module1State.h"
#include "core/TypedNumber.h"
#include "support/ArticleFixture.h"
#include "support/TestEnvironment.h"

using WholeRecordFields::Show;
using WholeRecordFields::Store;
using WholeRecordFields::Texts;

namespace {

// Checks the way from a record to the twenty texts of the editor and back. Show makes the texts,
// TypedNumber turns those of the figure boxes into numbers by the rules of each box's field, and
// Store puts texts and figures into a record. Refusals are tested on TypedNumber alone, since
// figures must be judged before Store gets them. The money format is fixed here because the
// expected cost and prices depend on it: 950.1 shows as 950.10.
class WholeRecordFieldsTest : public VendalTest {
 protected:
  void SetUp() override {
    M1.MoneyFormat = QStringLiteral("0.00");
    M1.ShortDescLen = 20;
  }
};

// Neighbouring fields hold different values, so two boxes swapped in Show would be noticed.
// CodigoMaster is left unset, which gives the empty second text.
PluRecord sample() {
  PluRecord rec = ArticleFixture::Article(7790001, QStringLiteral("YERBA MATE 1KG"), 1234.5f);
  rec.Guia = QStringLiteral("AB");
  rec.DescCorta = QStringLiteral("YERBA");
  rec.Margen = 1.3f;
  rec.Costo = 950.1f;
  rec.Dpto = 4;
  rec.Formato = 2;
  rec.UnidPack = 12;
  rec.Alias = ArticleFixture::Code(55);
  rec.Descuento = 12.5f;
  rec.Pack = 6;
  rec.Grupo = ArticleFixture::Code(9);
  rec.Precio2 = 1100;
  rec.Stock = 3.25f;
  rec.StockMin = 1;
  rec.UnidPackStock = 24;
  rec.UnidPackCodigo = 6;
  return rec;
}

TEST_F(WholeRecordFieldsTest, ShownAsTheEditorShowsThem) {
  const Texts texts = Show(sample());
  // The position in this list is the box number used throughout: 0 is the code, 8 the department,
  // 19 the units per code.
  const Texts expected = {"7790001", "",    "AB", "YERBA", "YERBA MATE 1KG", "1.300", "950.10", "1234.50", "4", "2",
                          "12",      "55",  "12.5", "6",   "9",              "1100.00", "3.25", "1",      "24", "6"};
  EXPECT_EQ(texts, expected);
  PluRecord slave = ArticleFixture::SlaveCode(3005, 3001, 6);
  EXPECT_EQ(Show(slave)[1], "3001");
}

// The figures of the shown texts, as the editor takes them.
WholeRecordFields::Figures figuresOf(const Texts& texts) {
  // Boxes that hold no figure stay at 0. A text that gives no figure makes value() throw, which
  // fails the test at once.
  WholeRecordFields::Figures figures{};
  for (int box = 0; box < WholeRecordFields::kCount; ++box)
    if (WholeRecordFields::HoldsFigure(box))
      figures[box] = TypedNumber::Figure(texts[box], WholeRecordFields::FieldOf(box)).value();
  return figures;
}

TEST_F(WholeRecordFieldsTest, StoredBackUnchanged) {
  const PluRecord rec = sample();
  // Starting from a copy, the byte comparison also catches a Store that disturbs fields without a
  // box.
  PluRecord again = rec;
  const Texts texts = Show(rec);
  Store(texts, figuresOf(texts), again);
  EXPECT_EQ(again.ToBytes(), rec.ToBytes());
}

TEST_F(WholeRecordFieldsTest, TextsAndFiguresAsTheFieldsStoreThem) {
  PluRecord rec = sample();
  Texts texts = Show(rec);
  texts[0] = "123";
  texts[1] = "3001";
  texts[2] = "xy";
  texts[3] = "total general";  // made safe for the fiscal printer
  texts[8] = "2,5";             // halves to even
  texts[10] = "";               // nothing is 0
  texts[11] = "12.34567";       // currency keeps four decimals
  Store(texts, figuresOf(texts), rec);
  EXPECT_EQ(rec.Codigo, ArticleFixture::Code(123));
  EXPECT_EQ(rec.CodigoMaster, ArticleFixture::Code(3001));
  EXPECT_EQ(rec.Guia.str(), "XY ");
  EXPECT_EQ(Vb::Trim(rec.DescCorta), "T*TAL GENERAL");
  EXPECT_EQ(rec.Dpto, 2);
  EXPECT_EQ(rec.UnidPack, 0);
  // 12.34567 is rounded to 12.3457, kept as a whole number of ten-thousandths.
  EXPECT_EQ(rec.Alias.raw, 123457);
}

// Each box takes what its field of the record holds, and names itself when it refuses.
TEST_F(WholeRecordFieldsTest, FiguresBeyondTheirFieldAreRefusedByName) {
  struct Case {
    int box;
    QString text;
    QString name;
  };
  // The cases go past 16-bit, currency and float limits: 32768 is one too many for a department,
  // and 1e39 is above the largest float, about 3.4e38. The last one is no number at all.
  const QList<Case> cases = {{8, "32768", "Departamento #"},   {10, "-40000", "Unidades por Bulto"},
                             {19, "1e6", "U/P/Código"},        {0, "99999999999999999999", "PLU #"},
                             {14, "-10000000000000000", "Grupo"}, {7, "1e39", "Precio"},
                             {16, "99999999999999999999", "Stock"}, {5, "abc", "Margen"}};
  for (const Case& c : cases) {
    const std::optional<QString> refusal = TypedNumber::Refusal(c.text, WholeRecordFields::FieldOf(c.box));
    ASSERT_TRUE(refusal.has_value()) << c.text.toStdString();
    EXPECT_TRUE(refusal->startsWith(c.name + ": \"" + c.text + "\"")) << refusal->toStdString();
  }
  EXPECT_FALSE(WholeRecordFields::HoldsFigure(3));
  // The upper edge of a 16-bit field is still taken.
  EXPECT_EQ(TypedNumber::Figure("32767", WholeRecordFields::FieldOf(18)), 32767);
}

}  // namespace
