/*
 * Checks the full-screen price table built from a list file whose first line is an article count
 * and whose other lines are codes. `open()` writes the list and leaves its path in `M1.ParamStr`,
 * which the table reads while it is built. The same string carries the answer back: a key replaces
 * the path with its code, the timer leaves the path in place. The last test reaches the table
 * through the price checker, with a modal handler acting as the user.
 */
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/OpenFiles.h"
#include "core/Twips.h"
#include "platform/Modal.h"
#include "printing/FrmPriceLU.h"
#include "printing/FrmTablaPrec.h"
#include "support/ArticleFixture.h"
#include "support/CatalogueFixture.h"
#include "support/TestEnvironment.h"

using CatalogueFixture::Article;

// The full-screen table over a small catalogue; lists are written in the data folder.
class PriceTable : public CatalogueTest {
 protected:
  // The article file has to be closed before it is opened again with these two records.
  // `CodeIndex` is built from the same list, so that a code leads to its own record.
  void SetUp() override {
    CatalogueTest::SetUp();
    OpenFiles::Close(MODULE1::kPluFile);
    const QList<PluRecord> records = {Article(1001, "ABA", "  ARROZ LARGO FINO ", 12.5f), Article(1002, "BEF", "FIDEOS", 3.25f)};
    ArticleFixture::OpenPluFileWith(records);
    M1.CodeIndex = ArticleFixture::IndexOf(records);
  }

  // `ParamStr` has to be set before the table is constructed. Path and name are joined with no
  // separator, so `DataPath` must end in one.
  std::unique_ptr<FrmTablaPrec> open(const QString& name, const QByteArray& list) {
    TestEnvironment::writeDataFile(name, list);
    M1.ParamStr = M1.DataPath + name;
    return std::make_unique<FrmTablaPrec>();
  }

  // A cell with no item and a cell with an empty text both give "".
  static QString text(const FrmTablaPrec& table, int row, int column) {
    const QTableWidgetItem* item = table.Grd->item(row, column);
    return item ? item->text() : QString();
  }
};

// The count in the first line picks the layout, not the codes that follow: here it says 12 and
// only three are listed. Row 0 is the title, and each article has its name in column 1 and its
// price in column 2.
TEST_F(PriceTable, TwelveArticlesTakeTheTwelveRowLayoutUnderTheListName) {
  auto table = open("Ofertas.sel", " 12 \r\n1001 \r\n999 \r\n1002 \r\n");
  EXPECT_EQ(text(*table, 0, 0), "OFERTAS");
  EXPECT_EQ(table->Grd->columnSpan(0, 0), 5);
  EXPECT_EQ(table->Grd->font().pointSizeF(), 26);
  EXPECT_TRUE(table->Grd->font().bold());
  // Widths are in twips and go through `px` as the table's do. The last column is 0 wide, so it
  // doesn't show.
  const int widths[] = {655, 7000, 1200, 655, 0};
  for (int column = 0; column < 5; ++column) EXPECT_EQ(table->Grd->columnWidth(column), px(widths[column])) << column;
  // Thirteen rows: the title and twelve articles.
  for (int row = 0; row < 13; ++row) EXPECT_EQ(table->Grd->rowHeight(row), px(540)) << row;
  EXPECT_EQ(text(*table, 1, 1), "ARROZ LARGO FINO");
  EXPECT_EQ(text(*table, 1, 2), "12.50");
  EXPECT_EQ(text(*table, 2, 1), "") << "an unknown code leaves its slot empty";
  EXPECT_EQ(text(*table, 2, 2), "");
  // Code 999 keeps row 2 to itself, so 1002 stays in row 3 instead of moving up.
  EXPECT_EQ(text(*table, 3, 1), "FIDEOS");
  EXPECT_EQ(text(*table, 3, 2), "3.25");
  EXPECT_EQ(table->Grd->item(1, 1)->foreground().color(), QColor(0, 255, 255)) << "cyan on a colour monitor";
}

// The first article of a row uses columns 0 and 1, the second columns 3 and 4, and the third
// starts row 2. The title loses its extension and its accented letter is put in capitals too.
TEST_F(PriceTable, ManyArticlesGoTwoToARow) {
  auto table = open("Resultados de la Búsqueda.tmp", " 20 \r\n1001 \r\n1002 \r\n1001 \r\n");
  EXPECT_EQ(text(*table, 0, 0), "RESULTADOS DE LA BÚSQUEDA");
  EXPECT_EQ(table->Grd->font().pointSizeF(), 16);
  EXPECT_EQ(text(*table, 1, 0), "ARROZ LARGO FINO");
  EXPECT_EQ(text(*table, 1, 1), "12.50");
  EXPECT_EQ(text(*table, 1, 3), "FIDEOS");
  EXPECT_EQ(text(*table, 1, 4), "3.25");
  EXPECT_EQ(text(*table, 2, 0), "ARROZ LARGO FINO");
}

TEST_F(PriceTable, TheFirstKeyClosesTheTableAndIsHandedBack) {
  struct Case {
    int key;
    QString handBack;
  };
  // The codes handed back are Windows key codes, not Qt's: 52 for the 4 key, 112 for F1. Escape
  // gives an empty string, which differs from the path `open()` had put there.
  for (const Case& c : {Case{Qt::Key_4, "52"}, Case{Qt::Key_F1, "112"}, Case{Qt::Key_Escape, ""}}) {
    auto table = open("Ofertas.sel", " 12 \r\n1001 \r\n");
    table->show();
    QTest::keyClick(table->Grd, Qt::Key(c.key));
    EXPECT_EQ(M1.ParamStr, c.handBack);
    EXPECT_FALSE(table->isVisible());
  }
}

TEST_F(PriceTable, TheTimerClosesTheTableLeavingThePath) {
  auto table = open("Ofertas.sel", " 12 \r\n1001 \r\n");
  EXPECT_EQ(table->Timer1->interval(), 65500);
  EXPECT_TRUE(table->Timer1->isActive());
  table->show();
  // Called directly, as the real interval is over a minute.
  table->Timer1_Timer();
  EXPECT_EQ(M1.ParamStr, M1.DataPath + "Ofertas.sel");
  EXPECT_FALSE(table->isVisible());
}

TEST_F(PriceTable, MonochromeMonitorsGetWhiteText) {
  // Saved before `open()`, so that the setting is in place when the table picks its colours.
  MODULE1::SaveSett("MonoCromo", "2");
  auto table = open("Ofertas.sel", " 3 \r\n1002 \r\n");
  EXPECT_EQ(table->Grd->font().pointSizeF(), 33);
  EXPECT_EQ(table->Grd->item(1, 1)->foreground().color(), QColor(255, 255, 255));
}

TEST_F(PriceTable, ThePriceCheckerShowsTheTableWindowUnlessAnotherIsInstalled) {
  QString shownTitle;
  // Runs in place of the modal wait: it notes the title, then sends Escape (27) so that the window
  // closes and the price checker goes on. If it never ran, `shownTitle` would stay empty and the
  // last check would fail.
  Modal::SetHandler("FrmTablaPrec", [&](QWidget& form) {
    auto& table = static_cast<FrmTablaPrec&>(form);
    shownTitle = text(table, 0, 0);
    table.Grd_KeyDown(27);
  });
  M1.MasterPath = M1.DataPath;
  M1.PriceLookUpMode = "Si";
  TestEnvironment::writeDataFile("Ofertas.sel", " 1 \r\n1001 \r\n");
  // Ties the list file to the number 77, which is then typed digit by digit and ended with Enter
  // (13).
  TestEnvironment::writeDataFile("Tablas PriceLookUp.dbe", "Ofertas.sel\r\n77\r\n");
  FrmPriceLU& screen = FrmPriceLU::Instance();
  for (QChar digit : QString("77")) screen.Form_KeyDown(int16_t(digit.unicode()), 0);
  screen.Form_KeyDown(13, 0);
  EXPECT_EQ(shownTitle, "OFERTAS");
}
