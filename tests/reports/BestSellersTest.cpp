// The best-sellers window: the statistics of the period by category, most sold first, for
// one category or the whole catalogue, its prints in one or two columns, a missing
// statistics file, and the catalogue items that open it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/CodeIndex.h"
#include "core/DateText.h"
#include "core/Module1State.h"
#include "platform/Clock.h"
#include "platform/RecordingPrinter.h"
#include "platform/WindowRegistry.h"
#include "reports/BestSellersList.h"
#include "reports/FrmBestSell.h"
#include "reports/WindowFit.h"
#include "support/CatalogueFixture.h"

using CatalogueFixture::Article;

namespace {

// Builds a small catalogue and a statistics file, opens FrmBestSell with a scope, and compares the
// lines in its list with those sent to a recording printer. A scope of "AB*" takes in one category
// and "***" all of them. The files have to be in place before the window is built, because it
// fills its list while opening. Most checks cut the listed lines at fixed columns, so a change to
// the line layout reaches descriptionsAndUnits and the print expectations as well.
const QStringList kCategories = {"AB,ALMACEN", "BE,BEBIDAS"};

// The first two letters of the second value tie an article to its category: "ABF" falls under
// "AB". TONICA gets no statistics and so must appear in no list.
QList<PluRecord> shop() {
  return {Article(101, "ABA", "ACEITE"), Article(102, "ABA", "ARROZ"),  Article(103, "ABF", "FIDEOS"),
          Article(201, "BEC", "COLA"),   Article(202, "BEC", "SODA"),   Article(203, "BET", "TONICA")};
}

// The statistics file: its count line, then each code and its units.
void writeStatistics(const QList<std::pair<QString, QString>>& pairs) {
  // Every value stands on its own line with a blank on each side. Six pairs begin as " 6 ", " 101
  // ", " 5 ", each ended by CR LF.
  QString text = " " + QString::number(pairs.size()) + " \r\n";
  for (const auto& [code, units] : pairs) text += " " + code + " \r\n " + units + " \r\n";
  TestEnvironment::writeDataFile("BestSeller.dbe", text.toLatin1());
}

class BestSellers : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    main->TmrKey->stop();
    // The catalogue and the statistics are written here, ahead of any open().
    build(kCategories, shop());
    // Oil 5, rice 12, noodles 2.6, a code no longer in the index, cola 7, soda 1.
    writeStatistics({{"101", "5"}, {"102", "12"}, {"103", "2.6"}, {"999", "40"}, {"201", "7"}, {"202", "1"}});
  }
  void TearDown() override {
    delete window.data();
    CatalogueTest::TearDown();
  }

  // No show() is needed: the window puts itself on screen, as the check that Picture1 is visible
  // confirms.
  FrmBestSell& open(const QString& scope) {
    window = new FrmBestSell(scope);
    QCoreApplication::processEvents();
    return *window;
  }
  // Feeds the letters one by one to the catalogue's key handler, each in its own variable because
  // the handler takes a changeable key.
  void type(const QString& letters) {
    for (QChar c : letters) {
      int16_t ascii = int16_t(c.unicode());
      busq().Form_KeyPress(ascii);
    }
  }
  QStringList listed() const {
    QStringList lines;
    const QAbstractItemModel* shown = window->List1->model();
    for (int i = 0; i < shown->rowCount(); ++i) lines << shown->index(i, 0).data().toString();
    return lines;
  }
  // Shortens lines for comparison. A header gives its second word, which suits one-word categories
  // only; an article gives the 30 characters from index 6 and the units from index 64, as in
  // "ARROZ 12".
  static QStringList descriptionsAndUnits(const QStringList& lines) {
    QStringList shown;
    for (const QString& line : lines)
      shown << (line.startsWith("---------") ? line.section(' ', 1, 1) : line.mid(6, 30).trimmed() + " " + line.mid(64));
    return shown;
  }

  QPointer<FrmBestSell> window;
};

TEST_F(BestSellers, ACategoryListsItsArticlesMostSoldFirstUnderItsHeader) {
  // Listing reads other articles, so the code in the shared record is noted first and compared
  // afterwards.
  const QString caller = MODULE1::CodeText(M1.PluRec.Codigo);
  FrmBestSell& best = open("AB*");
  const QStringList lines = listed();
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], "--------- ALMACEN " + QString(55, '-'));
  // The 2.6 units of FIDEOS are shown rounded to 3.
  EXPECT_EQ(descriptionsAndUnits(lines.mid(1)), QStringList({"ARROZ 12", "ACEITE 5", "FIDEOS 3"}));
  EXPECT_EQ(lines[1].mid(61, 3), " | ") << "the units begin at column 65";
  EXPECT_EQ(lines[1].mid(48, 13).trimmed(), "102");
  EXPECT_EQ(MODULE1::CodeText(M1.PluRec.Codigo), caller) << "the catalogue's article is kept";
  // The date in the title is the statistics file's last change, not today's.
  EXPECT_EQ(best.windowTitle(),
            " Los artículos mas vendidos al " +
                MODULE1::DateText(QFileInfo(TestEnvironment::localDataFile("BestSeller.dbe")).lastModified()));
  EXPECT_TRUE(best.Picture1->isVisible());
  EXPECT_TRUE(best.Option1[1]->isChecked());
  EXPECT_EQ(best.List1->currentIndex().row(), 0);
  SaveScreenshot(&best, "FrmBestSell");
  EXPECT_EQ(LookFaults(&best), QStringList());
}

TEST_F(BestSellers, TheWholeCatalogueHasAHeaderPerCategoryAndPrintsInOneColumn) {
  FrmBestSell& best = open("***");
  // Code 999 would lead with 40 units, but it is not in the catalogue and so is left out.
  EXPECT_EQ(descriptionsAndUnits(listed()),
            QStringList({"ALMACEN", "ARROZ 12", "ACEITE 5", "FIDEOS 3", "BEBIDAS", "COLA 7", "SODA 1"}));
  // Option1[1] is the two-column choice: preset for one category, disabled for the whole
  // catalogue.
  EXPECT_FALSE(best.Option1[1]->isEnabled());
  EXPECT_TRUE(best.Option1[0]->isChecked());
  RecordingPrinter printer;
  best.Command1->click();
  // With "***" the category passed last leaves no trace: no "Rubro" line follows the title.
  EXPECT_EQ(BestSellersList::PrintLines(listed(), "***", false, "BEBIDAS"),
            QStringList({"   ARTÍCULOS MÁS VENDIDOS", ""}) + listed());
  EXPECT_EQ(printer.textStrings(), QStringList({"   ARTÍCULOS MÁS VENDIDOS"}) + listed()) << "an empty line prints no text";
  EXPECT_EQ(printer.texts.first().font, (PrinterFont{"Courier New", 11, true}));
  EXPECT_EQ(printer.endedDocuments, 1);
}

TEST_F(BestSellers, TwoColumnsPutTwoArticlesOnALineAndLeaveTheLastRightHalfBlank) {
  FrmBestSell& best = open("AB*");
  RecordingPrinter printer;
  best.Command1->click();
  // The description, a blank, the code's last four characters and the units in 5.
  const QString rice = QString("ARROZ").leftJustified(30) + "  102   12";
  const QString oil = QString("ACEITE").leftJustified(30) + "  101    5";
  const QString noodles = QString("FIDEOS").leftJustified(30) + "  103    3";
  // Articles run across, not down: 12 and 5 units share the first line, and the odd third one gets
  // a right half of six blanks.
  EXPECT_EQ(BestSellersList::PrintLines(listed(), "AB*", true, "ALMACEN"),
            QStringList({"   ARTÍCULOS MÁS VENDIDOS", "   Rubro: ALMACEN", "", rice + " | " + oil,
                         noodles + " | " + QString(6, ' ')}));
  EXPECT_EQ(printer.textStrings(), QStringList({"   ARTÍCULOS MÁS VENDIDOS", "   Rubro: ALMACEN", rice + " | " + oil,
                                                noodles + " | " + QString(6, ' ')}));
  EXPECT_EQ(printer.texts.first().font, (PrinterFont{"Courier New", 10, true}));

  best.Option1[0]->click();
  // The recorder goes on collecting over several prints, so the first print has to be dropped.
  printer.texts.clear();
  best.Command1->click();
  // Skips the two strings before the first article. One column has room for the whole code,
  // right-aligned in 13, with the units in five places after the bar.
  EXPECT_EQ(printer.textStrings().mid(2, 1),
            QStringList({" " + QString("ARROZ").leftJustified(30) + " " + QString("102").rightJustified(13) + " |   12"}));
}

TEST_F(BestSellers, WithoutStatisticsTheWindowSaysSoAndOffersNoPrint) {
  QFile::remove(TestEnvironment::localDataFile("BestSeller.dbe"));
  // The message comes up while the window opens, so the answer must be queued beforehand.
  prompts().expectMsgBox("No existen datos disponibles.", vbOK);
  FrmBestSell& best = open("AB*");
  EXPECT_EQ(prompts().shown().size(), 1);
  EXPECT_EQ(best.List1->model()->rowCount(), 0);
  EXPECT_FALSE(best.Picture1->isVisible());
  // The window stays loaded, with an empty list, after the message.
  EXPECT_TRUE(WindowRegistry::IsLoaded(&best));
}

TEST_F(BestSellers, TheCatalogueItemsOpenItOnceWithTheirScope) {
  type("ab");  // the list of the typed letters
  busq().mnurubro_Click(16);
  // The menu item created this window, so it is fetched from the registry; keeping it in the
  // fixture lets listed() read it and TearDown delete it.
  window = static_cast<FrmBestSell*>(WindowRegistry::Find("FrmBestSell"));
  ASSERT_TRUE(window);
  EXPECT_EQ(busq().paramFrmBestSell, "AB*");
  EXPECT_EQ(listed().size(), 4);
  // This item stands for the whole catalogue, which would list seven lines; four afterwards shows
  // that the open window kept its "AB*" list.
  busq().mnugral_Click(16);  // still open: only brought to the front
  EXPECT_EQ(WindowRegistry::Find("FrmBestSell"), window.data());
  EXPECT_EQ(listed().size(), 4);
}

}  // namespace
