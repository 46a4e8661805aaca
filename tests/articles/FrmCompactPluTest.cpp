// The compaction window: the map of the article file, its counts and size line, the
// details of a pressed cell, and the compaction with its copies, network words and restart.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <ostream>

#include "articles/FrmCompactPlu.h"
#include "articles/PluCompaction.h"
#include "articles/PluMap.h"
#include "core/Module1State.h"
#include "core/PluHeader.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"
#include "platform/Clock.h"
#include "platform/WindowRegistry.h"
#include "support/ArticleFixture.h"
#include "support/SmallDisk.h"

using ArticleFixture::Article;
using ArticleFixture::Code;
using ArticleFixture::FileBytes;
using ArticleFixture::SlaveCode;
using PluMap::Cell;

namespace {

// Blue marks a normal article, white a deleted or code-0 record, teal a slave whose master is
// present, red a slave without one, and gray both the header and the cells past the last record.
const QColor kBlue(0, 0, 255), kWhite(Qt::white), kRed(255, 0, 0), kTeal(0, 192, 192), kGray(128, 128, 128);

// Records 2 to 8: a normal article, a deleted one, a code-0 one, a slave of 100, a slave
// of the deleted 200 and one of no article, another normal article.
QList<PluRecord> mixedRecords() {
  PluRecord deleted = ArticleFixture::Deleted();
  PluRecord zero = Article(0, "CERO");
  // Item i of this list becomes record i + 2, because record 1 is the header. The blanks around
  // ULTIMO let the details line show that it trims the description.
  return {Article(100, "PRIMERO"), deleted, zero, SlaveCode(301, 100, 6), SlaveCode(302, 200, 2),
          SlaveCode(303, 999, 2), Article(101, "  ULTIMO  ")};
}

class FrmCompactPluTest : public ArticleTest {
 protected:
  void SetUp() override {
    ArticleTest::SetUp();
    // The compaction stamps its result with the current time, so a fixed clock lets a test compute
    // the same bytes again with PluCompaction::Compacted.
    Clock::Fix(QDateTime(QDate(2026, 12, 12), QTime(23, 30)));
    FrmCompactPlu::SetSlaveWait(0);
  }
  void TearDown() override {
    // A compaction that ends the process throws out of Command1_Click and can leave its window
    // registered, so what is left is unloaded here. Deferred deletes wait for an event loop that
    // is not running, hence the explicit flush before the base class takes its own set-up down.
    for (QWidget* form : WindowRegistry::Forms())
      if (form->objectName() == "FrmCompactPlu") WindowRegistry::Unload(form);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ArticleTest::TearDown();
  }
  // Plu.dbe holding `records`, open with its code index, and Codebar.dbp beside it.
  void useArticles(const QList<PluRecord>& records) {
    // The article file, the index in memory and Codebar.dbp must describe the same records in the
    // same order, so all three are made from one list.
    ArticleFixture::OpenPluFileWith(records);
    M1.CodeIndex = ArticleFixture::IndexOf(records);
    ArticleFixture::WriteFileBytes("Codebar.dbp", (M1.CodeIndex + "\r\n").toLatin1());
    // The key timer's first tick builds the lists, as at start-up; the key beeps of the
    // window restart that timer, whose later ticks build nothing.
    main->TmrKey_Timer();
    clearSent();  // its "ListRefr"
  }
  FrmCompactPlu& open() {
    // The window is reached through its menu entry, so its own opening conditions apply;
    // OnlyAStationOwningItsArticleFileIsOffered relies on the same index 3.
    main->mnuPLU_Click(3);
    auto* window = qobject_cast<FrmCompactPlu*>(WindowRegistry::Find("FrmCompactPlu"));
    EXPECT_NE(window, nullptr);
    return *window;
  }
  static QColor colourAt(const FrmCompactPlu& window, int record) {
    // Records count from 1 and column 0 holds the row's label, hence the - 1 and the + 1. With 50
    // records per row, record 1102 gives 1101 / 50 = row 22 and 1101 % 50 + 1 = column 2.
    const int row = (record - 1) / PluMap::kPerRow;
    const int column = (record - 1) % PluMap::kPerRow + 1;
    return window.Grd->item(row, column)->background().color();
  }
  static QStringList counts(const FrmCompactPlu& window) {
    QStringList texts;
    for (const QLabel* panel : window.SSPanel2) texts << panel->text();
    return texts;
  }
  static void press(FrmCompactPlu& window, int record) {
    // The handler takes no position, so the pressed cell has to be made current before it is
    // called.
    window.Grd->setCurrentCell((record - 1) / PluMap::kPerRow, (record - 1) % PluMap::kPerRow + 1);
    window.Grd_MouseDown();
  }
  static bool isDir(const QString& name) { return QDir(TestEnvironment::localDataFile(name)).exists(); }
};

TEST_F(FrmCompactPluTest, TheMapColoursEachRecordByKindAndCountsThem) {
  useArticles(mixedRecords());
  FrmCompactPlu& window = open();
  EXPECT_EQ(window.windowTitle(), "  Base de Datos PLU.dbe");
  EXPECT_EQ(window.Grd->rowCount(), 1);
  EXPECT_EQ(window.Grd->columnCount(), 51);
  EXPECT_EQ(window.Grd->item(0, 0)->text(), "00001");
  const QList<QColor> expected = {kGray, kBlue, kWhite, kWhite, kTeal, kRed, kRed, kBlue, kGray};
  for (int record = 1; record <= expected.size(); ++record)
    EXPECT_EQ(colourAt(window, record), expected[record - 1]) << record;
  EXPECT_EQ(colourAt(window, 50), kGray);
  // The code-0 record counts as deleted along with the really deleted one, and both 302 (master
  // deleted) and 303 (master absent) count as orphans. Only 301, whose master 100 is in the file,
  // is a slave.
  EXPECT_EQ(counts(window), QStringList({"2 Plu's Normales", "2 Plu's Eliminados", "2 Plu's Huérfanos", "1 Plu's Esclavos"}));
  const QString size = Vb::Format(8.0 * 289 / 1024, "0.0");  // the header and seven records
  // Two normal articles and one slave survive, and the header is left out: 3 * 289 / 1024 shows as
  // 0.8. The current size above does include the header, 8 * 289 / 1024, shown as 2.3.
  const QString compacted = Vb::Format(3.0 * 289 / 1024, "0.0");
  EXPECT_EQ(window.Label2->text(), "8 Plu's  " + size + " Kb. (Compactado: " + compacted + " Kb.).");
  EXPECT_TRUE(window.Label2->isVisibleTo(&window));
  EXPECT_EQ(window.Label3->text(), "");
  EXPECT_TRUE(window.Command1[0]->isEnabled() && window.Command1[1]->isEnabled());
  EXPECT_EQ(window.Label1->text(), "");  // the last cell visited is past the end

  press(window, 8);
  EXPECT_EQ(window.Label1->text(),
            "Pos.: 8               Cód.: 101               Máster: 0              Descr.: ULTIMO");
  press(window, 4);  // code 0 is shown as deleted
  EXPECT_TRUE(window.Label1->text().startsWith("Pos.: 4               Cód.: -1               Máster: 0")) << window.Label1->text().toStdString();
  press(window, 5);
  EXPECT_TRUE(window.Label1->text().contains("Cód.: 301               Máster: 100"));
  press(window, 1);  // the header
  EXPECT_EQ(window.Label1->text(), "");
}

TEST_F(FrmCompactPluTest, AnEmptyFileIsOneGrayRow) {
  useArticles({});
  FrmCompactPlu& window = open();
  EXPECT_EQ(window.Grd->rowCount(), 1);
  for (int record = 1; record <= 50; ++record) EXPECT_EQ(colourAt(window, record), kGray) << record;
  EXPECT_EQ(counts(window), QStringList({"0 Plu's Normales", "0 Plu's Eliminados", "0 Plu's Huérfanos", "0 Plu's Esclavos"}));
  // The count in the size line is the next free record less one, so the header alone already makes
  // 1.
  EXPECT_TRUE(window.Label2->text().startsWith("1 Plu's  "));
}

TEST_F(FrmCompactPluTest, ALongMapEndsScrolledToItsLastRow) {
  QList<PluRecord> records;
  for (int code = 1; code <= 1100; ++code) records << Article(code);
  useArticles(records);
  FrmCompactPlu& window = open();
  ASSERT_EQ(window.Grd->rowCount(), 23);  // 1102 / 50 + 1, rounded
  EXPECT_EQ(window.Grd->item(1, 0)->text(), "00051");
  EXPECT_EQ(window.Grd->currentRow(), 22);
  EXPECT_EQ(window.Grd->verticalScrollBar()->value(), 2);
  // The 1100 articles fill records 2 to 1101, which makes 1102 the first free one and the first
  // gray cell.
  EXPECT_EQ(colourAt(window, 1101), kBlue);
  EXPECT_EQ(colourAt(window, 1102), kGray);
}

TEST_F(FrmCompactPluTest, CompactingRewritesTheFileAndRestartsTheNetwork) {
  useArticles(mixedRecords());
  // The leftover is longer than the new result, so a rewrite that did not cut the old tail would
  // show up in the comparison with the final Plu.dbe.
  ArticleFixture::WriteFileBytes(PluCompaction::kCompactFile, QByteArray(20 * 289, 'x'));  // an earlier run's
  const QByteArray before = FileBytes("Plu.dbe");
  FrmCompactPlu& window = open();
  clearSent();
  // The restart surfaces here as an exception. It has to be caught at this call so that the files
  // left behind can still be examined.
  EXPECT_THROW(window.Command1_Click(0), Process::ProcessEnded);

  const QByteArray after = FileBytes("Plu.dbe");
  EXPECT_EQ(after, PluCompaction::Compacted(before, M1.CodeIndex, Vb::ToOADate(Clock::Now())));
  // The header stays and is followed by 100, 301 and 101 in their old order; the deleted record,
  // the code-0 one and both orphans are dropped.
  ASSERT_EQ(after.size(), 4 * 289);
  EXPECT_EQ(ArticleFixture::RecordOf("Plu.dbe", 2).Codigo, Code(100));
  EXPECT_EQ(ArticleFixture::RecordOf("Plu.dbe", 3).Codigo, Code(301));
  EXPECT_EQ(ArticleFixture::RecordOf("Plu.dbe", 4).Codigo, Code(101));
  const PluRecord header = ArticleFixture::RecordOf("Plu.dbe", 1);
  // Stock in the header record holds the next free record number: four records leave 5.
  EXPECT_EQ(header.Stock, 5.0f);
  EXPECT_EQ(header.Margen, 3.4f);
  EXPECT_EQ(FileBytes(PluCompaction::kCopyBefore), before);
  EXPECT_EQ(FileBytes(PluCompaction::kCompactFile), after);
  // The index file described the old positions, where 101 was record 8 and not 4, so it may not
  // outlive the compaction.
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Codebar.dbp")));
  QStringList words;
  EXPECT_TRUE(net.WordsUpTo("RestartV", words));
  EXPECT_EQ(words, QStringList({"BlockSlv", "RestartV"}));
  ASSERT_EQ(TestEnvironment::processEnds().size(), 1);
  EXPECT_TRUE(TestEnvironment::processEnds().first().restarted);
}

TEST_F(FrmCompactPluTest, AFailedSafetyCopyLeavesTheFileAndFreesTheStations) {
  useArticles(mixedRecords());
  const QByteArray before = FileBytes("Plu.dbe");
  // A folder where the copy must be written makes the copy fail.
  QDir().mkpath(TestEnvironment::localDataFile(PluCompaction::kCopyBefore + ".part"));
  FrmCompactPlu& window = open();
  clearSent();
  prompts().expectMsgBox("No se pudo hacer la copia \"Plu antes de compactar.dbe\". La compactación se canceló", vbOK);
  window.Command1_Click(0);
  EXPECT_EQ(prompts().shown().last().style, vbExclamation);
  EXPECT_EQ(FileBytes("Plu.dbe"), before);
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("Codebar.dbp")));
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile(PluCompaction::kCompactFile)));
  // BlockSlv went out before the copy was tried, so RestartV must follow even though nothing was
  // compacted. This station itself goes on without a restart and only closes the window.
  EXPECT_EQ(sentWords(), QStringList({"BlockSlv", "RestartV"}));
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  EXPECT_EQ(WindowRegistry::Find("FrmCompactPlu"), nullptr);
}

TEST_F(FrmCompactPluTest, AFailedReplacementKeepsTheFileAndStillRestarts) {
  useArticles(mixedRecords());
  const QByteArray before = FileBytes("Plu.dbe");
  // A folder under the temporary name makes only the last step fail: the safety copy and the
  // compact file are already complete by then.
  QDir().mkpath(TestEnvironment::localDataFile("Plu.dbe.part"));
  FrmCompactPlu& window = open();
  clearSent();
  prompts().expectMsgBox("No se pudo reemplazar el archivo Plu.dbe por su versión compacta. Repita la operación o "
                         "intente reemplazar manualmente el archivo. (Plu.dbe x Plu compacto.dbe)",
                         vbOK);
  EXPECT_THROW(window.Command1_Click(0), Process::ProcessEnded);
  EXPECT_EQ(FileBytes("Plu.dbe"), before);
  EXPECT_EQ(FileBytes(PluCompaction::kCompactFile).size(), 4 * 289);  // for a manual replacement
  // The index file is gone although Plu.dbe kept its old contents, so this outcome restarts just
  // as a successful one does.
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Codebar.dbp")));
  QStringList words;
  EXPECT_TRUE(net.WordsUpTo("RestartV", words));
  EXPECT_EQ(words, QStringList({"BlockSlv", "RestartV"}));
  EXPECT_EQ(TestEnvironment::processEnds().size(), 1);
}

// Where the disk fills during the compaction: its room after the set-up, in copies of
// Plu.dbe, and what the user is told.
struct FullDiskCase {
  double spareCopies;
  const char* told;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FullDiskCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const FullDiskCase& c, std::ostream* os) { *os << c.told; }

class FullDiskCompaction : public FrmCompactPluTest, public testing::WithParamInterface<FullDiskCase> {};

// The file that could not be written is named as the disk's fault, nothing cut is left
// behind, and no replacement by hand is advised.
TEST_P(FullDiskCompaction, IsToldNamingTheFileAndLeavesNothingCut) {
  const auto disk = MoveOntoSmallDisk(TestEnvironment::localDataDir(), 4 * 1024 * 1024);
  if (!disk->mounted()) GTEST_SKIP() << "a small disk cannot be mounted here";
  QList<PluRecord> records;
  for (int code = 1000; code < 3000; ++code) records << Article(code, "ARTICULO");
  useArticles(records);
  const QByteArray before = FileBytes("Plu.dbe");
  // The room is set only after the set-up has written its own files, and is measured in the real
  // size of Plu.dbe: 2001 records of 289 bytes, 578289 in all.
  ASSERT_TRUE(disk->leaveFree(qint64(GetParam().spareCopies * double(before.size()))));
  FrmCompactPlu& window = open();
  prompts().expectMsgBox(GetParam().told, vbOK);
  EXPECT_THROW(window.Command1_Click(0), Process::ProcessEnded);
  ASSERT_FALSE(prompts().shown().isEmpty());
  EXPECT_EQ(prompts().shown().last().text, QString::fromUtf8(GetParam().told));
  EXPECT_EQ(FileBytes("Plu.dbe"), before);
  const QFileInfo compact(TestEnvironment::localDataFile(PluCompaction::kCompactFile));
  // All 2000 articles are normal, so a complete compact file is exactly as long as Plu.dbe. Any
  // other length would be a cut file.
  EXPECT_TRUE(!compact.exists() || compact.size() == before.size()) << compact.size();
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Plu.dbe.part")));
}

// The safety copy uses one copy's worth of room. With 1.5 free, the half left cannot hold the
// compact file; with 2.5, the compact file fits too and the half left cannot hold the new Plu.dbe.
INSTANTIATE_TEST_SUITE_P(
    Moments, FullDiskCompaction,
    testing::Values(FullDiskCase{1.5, "Disco lleno: no se pudo escribir Plu Compacto.dbe. La compactación se canceló "
                                      "y el archivo Plu.dbe no fue modificado."},
                    FullDiskCase{2.5, "Disco lleno: no se pudo escribir Plu.dbe. La compactación se canceló y el "
                                      "archivo Plu.dbe no fue modificado."}));

TEST_F(FrmCompactPluTest, CancelClosesTheWindowUntouched) {
  useArticles(mixedRecords());
  const QByteArray before = FileBytes("Plu.dbe");
  open().Command1_Click(1);
  EXPECT_EQ(WindowRegistry::Find("FrmCompactPlu"), nullptr);
  EXPECT_EQ(FileBytes("Plu.dbe"), before);
  EXPECT_TRUE(sentWords().isEmpty());
}

TEST_F(FrmCompactPluTest, OnlyAStationOwningItsArticleFileIsOffered) {
  useArticles(mixedRecords());
  // Only mode 2 with central files set to "Si" is denied the entry. Mode 1 keeps it under either
  // setting.
  const struct {
    int16_t mode;
    const char* central;
    bool offered;
  } cases[] = {{1, "Si", true} /* a master with the default settings */, {1, "No", true}, {2, "No", true},
               {2, "Si", false}};
  for (const auto& c : cases) {
    M1.StationMode = c.mode;
    M1.CentralFiles[0] = c.central;
    // Opening the main menu refreshes the entry's enabled state from the values just set. The
    // entry is then called directly, which shows that the handler refuses by itself and doesn't
    // lean on the disabled menu.
    main->mnuMain_Click(4);
    EXPECT_EQ(main->mnuPLU[3]->isEnabled(), c.offered) << c.mode << c.central;
    main->mnuPLU_Click(3);
    QWidget* window = WindowRegistry::Find("FrmCompactPlu");
    EXPECT_EQ(window != nullptr, c.offered) << c.mode << c.central;
    if (window) WindowRegistry::Unload(window);
  }
}

TEST(PluMapTest, RowsAndSizeLine) {
  const struct {
    int nextFree;
    // The rows are nextFree / 50 + 1 rounded with halves going to the even number: 25 gives 1.5
    // and so 2, 75 gives 2.5 and also 2, 125 gives 3.5 and so 4, 175 gives 4.5 and also 4.
    int rows;
  } cases[] = {{2, 1}, {25, 2}, {75, 2}, {99, 3}, {125, 4}, {175, 4}, {1102, 23}};
  for (const auto& c : cases) EXPECT_EQ(PluMap::Rows(c.nextFree), c.rows) << c.nextFree;
  PluMap::Counts counts;
  counts.normal = 1000;
  counts.slaves = 69;
  // 1240 * 289 / 1024 is 349.96, shown as 350.0. The compacted size counts normal articles and
  // slaves, 1069 * 289 / 1024 = 301.70.
  EXPECT_EQ(PluMap::SizeLine(1241, 1240 * 289, counts), "1240 Plu's  " + Vb::Format(350.0, "0.0") +
                                                            " Kb. (Compactado: " + Vb::Format(301.7, "0.0") + " Kb.).");
}

}  // namespace
