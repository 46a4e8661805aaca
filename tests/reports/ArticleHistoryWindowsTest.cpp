// The article-history windows: one article's rows under its description and barcode, every
// article's rows with their descriptions, the clear of the rows shown, and the article
// the shared record buffer keeps.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "controls/FlexGrid.h"
#include "controls/ImgBarCode.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/DataFiles.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "core/Module1State.h"
#include "core/VbFormat.h"
#include "reports/ArticleHistoryRows.h"
#include "reports/FrmPluHist.h"
#include "reports/FrmPluHist2.h"
#include "reports/WindowFit.h"
#include "sale/ArticleSales.h"
#include "support/SaleWindow.h"

namespace {

// Drives FrmPluHist and FrmPluHist2 over one seeded history file. The fixture loads the articles,
// replaces the history with kRows, and a test then chooses an article, opens a window and compares
// the grid's columns. Clearing is checked twice, in the grid and in the file, because a window
// could empty one and leave the other. The article must be chosen before the window opens, as the
// windows work with the shared record in M1.
const QString kClearQuestion = "Confirma que desea eliminar toda la información actualmente visible?";

// The code is the plain one, multiplied by 10000 only when stored; op is 0 for a sale, 1 for a
// price change and 2 for a stock change.
struct Row {
  int64_t code;
  int op;
  double qty;
};

// In entry order: the soda's three operations, the rum's sale, a code no longer in the
// index right after a soda row, and the soda last.
const QList<Row> kRows = {{5678, 0, 2}, {1234, 0, 1}, {5678, 1, 2.5}, {9999, 0, 3}, {5678, 2, 40}};

class ArticleHistoryWindows : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    load();
    Database history(MODULE1::DataFile2(8), ArticleSales::kHistorySchema);
    // Emptying the table first makes the counts below depend on kRows alone.
    history.Exec("DELETE FROM Main");
    // Each row gets the next minute, from 10:00 to 10:04, so entry order and time order agree.
    int minute = 0;
    for (const Row& row : kRows)
      history.Exec("INSERT INTO Main (Fecha, Plu, Op, Qty) VALUES (?, ?, ?, ?)",
                   {QString("2026-03-05T10:%1:00").arg(minute++, 2, 10, QChar('0')), qlonglong(row.code * 10000), row.op, row.qty});
  }
  void TearDown() override {
    delete window.data();
    SaleWindowTest::TearDown();
  }

  // Get_Plu takes its text by reference, hence the copy. A failed ASSERT here leaves only this
  // helper; the test goes on, marked as failed.
  static void choose(const QString& code) {
    QString text = code;
    ASSERT_TRUE(MODULE1::Get_Plu(text, false));
  }
  // Keeps the window in the base-class pointer too, since column() reads through it and TearDown
  // deletes it.
  template <class Window>
  Window* open() {
    auto* shown = new Window;
    window = shown;
    shown->show();
    QCoreApplication::processEvents();
    return shown;
  }
  QStringList column(int col) const {
    QStringList texts;
    // Row 0 holds the headings, so the records start at 1.
    for (int r = 1; r < window->Grd->Rows(); ++r) texts << window->Grd->TextMatrix(r, col);
    return texts;
  }
  // Counts the records in the file, whatever the grid shows.
  static qsizetype stored() { return ArticleHistoryRows::All(MODULE1::DataFile2(8)).size(); }

  QPointer<ArticleHistoryWindow> window;
};

TEST_F(ArticleHistoryWindows, OneArticleShowsItsOperationsUnderItsDescriptionNewestCurrent) {
  choose("5678");
  // The one-article window is opened with the code in ParamStr as well as in the record buffer;
  // FrmPluHist2 gets no ParamStr.
  M1.ParamStr = "5678";
  FrmPluHist* one = open<FrmPluHist>();
  EXPECT_EQ(one->windowTitle(), "  Historial de Ventas por PLU");
  EXPECT_EQ(one->Label1->text().trimmed(), "GASEOSA LIMA");
  EXPECT_EQ(one->ImgBarCode1->Value().toString(), "5678");
  EXPECT_EQ(column(1), QStringList({"Venta", "Cambio de Precio", "Modif. de Stock"}));
  EXPECT_EQ(column(2), QStringList({"2", "2.5", "40"}));
  EXPECT_EQ(column(0).first(), MODULE1::DayDateTimeText(QDateTime(QDate(2026, 3, 5), QTime(10, 0))));
  EXPECT_EQ(one->Grd->TextMatrix(0, 2), "Cant.");
  // currentRow() counts from 0 at the first record, so adding 1 gives the third and newest.
  EXPECT_EQ(one->Grd->currentRow() + 1, 3);
  EXPECT_TRUE(one->Command1->isEnabled());
  SaveScreenshot(one, "FrmPluHist");
  EXPECT_EQ(LookFaults(one), QStringList());
}

TEST_F(ArticleHistoryWindows, ClearingOneArticleAnsweredNoKeepsEverythingAndYesOnlyItsRows) {
  choose("5678");
  M1.ParamStr = "5678";
  FrmPluHist* one = open<FrmPluHist>();
  prompts().expectMsgBox(kClearQuestion, vbNo);
  one->Command1->click();
  EXPECT_EQ(stored(), 5);
  // Three soda rows and the heading.
  EXPECT_EQ(one->Grd->Rows(), 4);
  prompts().expectMsgBox(kClearQuestion, vbYes);
  one->Command1->click();
  EXPECT_EQ(one->Grd->Rows(), 1);
  EXPECT_FALSE(one->Command1->isEnabled());
  EXPECT_EQ(stored(), 2) << "the rum's and the unknown code's rows stay";
}

TEST_F(ArticleHistoryWindows, AnArticleWithoutHistoryShowsTheHeadingsAndNoClear) {
  // 4444 is in the index, or choose() would fail, but has no row in kRows.
  choose("4444");
  M1.ParamStr = "4444";
  FrmPluHist* one = open<FrmPluHist>();
  EXPECT_EQ(one->Grd->Rows(), 1);
  EXPECT_FALSE(one->Command1->isEnabled());
}

TEST_F(ArticleHistoryWindows, EveryArticleInEntryOrderAnUnknownCodeWithoutDescription) {
  choose("1234");
  FrmPluHist2* all = open<FrmPluHist2>();
  // The fourth record, 9999, follows a soda row: its blank shows that the description of the
  // record before is not carried over.
  EXPECT_EQ(column(1), QStringList({"GASEOSA LIMA", "RON AÑEJO", "GASEOSA LIMA", "", "GASEOSA LIMA"}));
  EXPECT_EQ(column(2), QStringList({"Venta", "Venta", "Cambio de Precio", "Venta", "Modif. de Stock"}));
  EXPECT_EQ(all->Grd->TextMatrix(0, 1), "PLU");
  EXPECT_EQ(all->Grd->currentRow() + 1, 5);
  // The last record listed is a soda, so without a restore the buffer would not hold 1234 here.
  EXPECT_EQ(MODULE1::CodeText(M1.PluRec.Codigo), "1234") << "the caller's article is kept";
  SaveScreenshot(all, "FrmPluHist2");
  EXPECT_EQ(LookFaults(all), QStringList());

  prompts().expectMsgBox(kClearQuestion, vbYes);
  all->Command1->click();
  EXPECT_EQ(stored(), 0);
  EXPECT_EQ(all->Grd->Rows(), 1);
  EXPECT_FALSE(all->Command1->isEnabled());
}

}  // namespace
