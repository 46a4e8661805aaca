/*
 * Checks how shortage lines are built and taken apart as text, with no window involved. Articles
 * are made up in memory and passed straight to the functions, and the resulting strings are
 * compared whole, blanks included. The only shared state set here is the receipt width in M1.
 */
#include <gtest/gtest.h>

#include "books/ShortageLines.h"
#include "books/StockControl.h"
#include "core/Module1State.h"
#include "support/TestEnvironment.h"

namespace {

class ShortageLinesTest : public VendalTest {};

struct Packs {
  float stock;
  float minimum;
  int16_t unitsPerPack;
  const char* ending;
};

// The brackets show the stock in whole packs. The order is the shortfall in packs plus 0.9 with
// the fraction dropped, so 12.5 / 12 + 0.9 = 1.94 orders one pack.
TEST_F(ShortageLinesTest, PacksToOrderRoundUpExceptForLessThanATenthOfAPack) {
  const QList<Packs> cases = {
      {3, 10, 6, "[0x6u.] (2x6u.)"},     // 7 / 6 + 0.9 = 2.07
      {4, 10, 6, "[0x6u.] (1x6u.)"},     // 6 / 6 + 0.9 = 1.9
      {3, 10, 0, "[3x1u.] (7x1u.)"},     // no pack: one unit a pack
      {6.5f, 10, 3, "[2x3u.] (2x3u.)"},  // 3.5 / 3 + 0.9 = 2.07
      {-7, 5, 6, "[-1x6u.] (2x6u.)"},    // whole packs toward zero
      {0, 12.5f, 12, "[0x12u.] (1x12u.)"},  // 1.04 packs: the 0.04 is dropped
  };
  for (const Packs& c : cases) {
    PluRecord article;
    article.Guia = QStringLiteral("ABC");
    article.DescLarga = QStringLiteral("ARTICULO");
    article.Stock = c.stock;
    article.StockMin = c.minimum;
    article.UnidPackStock = c.unitsPerPack;
    EXPECT_EQ(StockControl::Line(article), QStringLiteral("ABC ARTICULO").leftJustified(43) + c.ending)
        << c.stock << " " << c.minimum;
  }
}

TEST_F(ShortageLinesTest, AnAliasPushesALongDescriptionPastColumn43AndIsCut) {
  PluRecord article;
  article.Guia = QStringLiteral("LEC");
  article.DescLarga = QStringLiteral("LECHE ENTERA LARGA VIDA 1 LITR");
  // The raw value counts ten-thousandths, hence the factor for an alias of 1234567890.
  article.Alias = Vb::Currency::fromRaw(1234567890LL * 10000);
  article.StockMin = 2;
  const QString line = StockControl::Line(article);
  // The guide and alias with their blanks take 17 characters, which leaves 26 of the description
  // before column 43.
  EXPECT_EQ(line, "LEC (1234567890) LECHE ENTERA LARGA VIDA 1 [0x1u.] (2x1u.)");
}

TEST_F(ShortageLinesTest, TheExportGivesAliasDescriptionAndQuantityColumns) {
  // Only an ending in the pack form is split off; "(2)" and "[1 kg]" remain part of the
  // description.
  const QList<QPair<QString, QString>> cases = {
      {"(55) LECHE ENTERA 1L                    [0x6u.] (2x6u.)", "55\tLECHE ENTERA 1L\t2x6u."},
      {"AZUCAR 1KG                              [-1x6u.] (3x6u.)", "\tAZUCAR 1KG\t3x6u."},
      {"Pan lactal (2)", "\tPan lactal (2)\t"},
      {"  Yerba [1 kg]  ", "\tYerba [1 kg]\t"},
  };
  for (const auto& [faltante, row] : cases) EXPECT_EQ(ShortageLines::ExportRow(faltante), row) << faltante.toStdString();
  EXPECT_EQ(ShortageLines::ExportText({}), "\r");
}

TEST_F(ShortageLinesTest, ReceiptLinesEndInATickBoxAtTheReceiptEdge) {
  M1.ReceiptWidth = 20;
  // Of 20 columns the box takes 4 and a blank 1, so a text is cut to 15.
  EXPECT_EQ(ShortageLines::ReceiptLines({"Pan", "Dulce de leche repostero"}),
            (QStringList{"Pan             [  ]", "Dulce de leche  [  ]"}));
}

TEST_F(ShortageLinesTest, AnEditedLineSplitsIntoGuideAndTextAsTyped) {
  // Three characters make the guide, the fourth is skipped and the rest is the text, limited to
  // 64.
  const ShortageBook::Shortage row = ShortageLines::Edited("XYZ Azúcar 1 kg");
  EXPECT_EQ(row.Guia, "XYZ");
  EXPECT_EQ(row.Faltante, "Azúcar 1 kg");
  EXPECT_EQ(ShortageLines::Edited("ab").Faltante, "");
  EXPECT_EQ(ShortageLines::Edited("ABC " + QString("x").repeated(80)).Faltante.size(), 64);
}

}  // namespace
