// The best-seller statistics: when a rebuild is due, what BestSeller.dbe lists and the
// period counts it clears.
#include <gtest/gtest.h>

#include <QFile>

#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "core/VbDate.h"
#include "daily/BestSellers.h"
#include "platform/Clock.h"
#include "support/ArticleFixture.h"
#include "support/ProcessEnd.h"
#include "support/TestEnvironment.h"

namespace {

// The clock stands still at this moment in the cases below. The stored date "10/12/2026 18:30:00"
// and the two-week limit of 26/11/2026 18:30:00 both follow from it.
const QDateTime kNow(QDate(2026, 12, 10), QTime(18, 30, 0));

// Only the period count and the last sale differ from the plain fixture article, so these two
// values alone decide whether it is listed. The record keeps the moment as a date number, hence
// the conversion.
PluRecord sold(int64_t code, float units, const QDateTime& lastSale) {
  PluRecord article = ArticleFixture::Article(code);
  article.VendidasPeriodo = units;
  article.FechaUltVenta = Vb::ToOADate(lastSale);
  return article;
}

class BestSellersTest : public VendalTest {
 protected:
  void SetUp() override {
    Clock::Fix(kNow);
    // A master by default, since a slave never has a rebuild due. The Due cases overwrite it with
    // their own mode.
    M1.StationMode = 1;
  }
  // Closes what OpenPluFileWith opened and lets the clock run again before the base class cleans
  // up, so neither reaches the next test.
  void TearDown() override {
    OpenFiles::CloseAll();
    Clock::Release();
    VendalTest::TearDown();
  }

  // Articles start at record 2 of Plu.dbe, so seven records are read from 2 to 8. Reading the file
  // itself shows what was stored.
  static QList<float> periodCounts(int records) {
    QList<float> counts;
    for (int r = 2; r < records + 2; ++r) counts << ArticleFixture::RecordOf("Plu.dbe", r).VendidasPeriodo;
    return counts;
  }
};

struct DueCase {
  const char* name;
  int32_t stationMode;
  QString keep;    // KeepStadistic; empty: never stored
  QString period;  // BestSellerDate; empty: never stored
  bool due;
};

void PrintTo(const DueCase& c, std::ostream* os) { *os << c.name; }

class Due : public BestSellersTest, public ::testing::WithParamInterface<DueCase> {};

// An empty field leaves its setting unstored, so that Due has to fall back on its own default.
TEST_P(Due, OnlyOnTheMasterOnceTheTwoWeeksArePast) {
  const DueCase& c = GetParam();
  M1.StationMode = c.stationMode;
  if (!c.keep.isEmpty()) MODULE1::SaveSett("KeepStadistic", c.keep);
  if (!c.period.isEmpty()) MODULE1::SaveSett("BestSellerDate", c.period);
  EXPECT_EQ(BestSellers::Due(), c.due);
}

// The limit is strict. Two weeks before the fixed clock is 26/11/2026 18:30:00: that very moment
// is not due, one second earlier is. A date without a time counts from midnight, eighteen and a
// half hours past the limit. A missing or unreadable date makes a master due at once, unless the
// statistics are off.
INSTANTIATE_TEST_SUITE_P(Cases, Due,
                         ::testing::Values(DueCase{"FirstExitOfAMaster", 1, "", "", true},
                                           DueCase{"NeverOnASlave", 2, "True", "", false},
                                           DueCase{"ExactlyFourteenDays", 1, "", "26/11/2026 18:30:00", false},
                                           DueCase{"FourteenDaysAndASecond", 1, "", "26/11/2026 18:29:59", true},
                                           DueCase{"ADateAlone", 1, "", "26/11/2026", true},
                                           DueCase{"ARecentPeriod", 1, "", "01/12/2026 09:00:00", false},
                                           DueCase{"StatisticsOff", 1, "False", "", false},
                                           DueCase{"StatisticsOffAsZero", 1, "0", "", false},
                                           DueCase{"StatisticsOn", 1, "-1", "", true},
                                           DueCase{"AnUnreadablePeriodStartsAtTheFirst", 1, "", "pronto", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BestSellersTest, ListsWhatStillSellsAndClearsEveryCount) {
  // Its count of 9 and its sale of yesterday would get it listed, so only its being deleted can
  // keep it out.
  PluRecord deleted = ArticleFixture::Deleted();
  deleted.VendidasPeriodo = 9;
  deleted.FechaUltVenta = Vb::ToOADate(kNow.addDays(-1));
  // Sold yesterday with a count of 4, yet expected to be absent from the list while its count is
  // still cleared.
  PluRecord slave = ArticleFixture::SlaveCode(7790001000023, 5678, 6);
  slave.VendidasPeriodo = 4;
  slave.FechaUltVenta = Vb::ToOADate(kNow.addDays(-1));
  // Each record left out fails for one reason: 777 was last sold a minute too long ago, 888 has no
  // units in the period, and the other two are a deleted record and a slave code. The article sold
  // 29 days ago is still inside the 30 days.
  const QList<PluRecord> records = {
      sold(5678, 12, kNow.addDays(-1)),
      sold(2012345, 0.5f, kNow.addDays(-29)),        // by weight
      sold(777, 3, kNow.addDays(-30).addSecs(-60)),  // last sold 30 days and a minute ago
      sold(888, 0, kNow.addDays(-29)),               // sold, but not in this period
      deleted,
      slave,
      sold(7790001000016, 2.25f, kNow.addSecs(-3600)),
  };
  ArticleFixture::OpenPluFileWith(records);
  BestSellers::Rebuild();
  // The number of articles comes first, then a code and its units for each. They follow record
  // order and are not ranked: 12, .5, 2.25. Numbers carry a space on both sides and no zero before
  // the decimal point.
  EXPECT_EQ(TestEnvironment::readDataFile("BestSeller.dbe"),
            " 3 \r\n 5678 \r\n 12 \r\n 2012345 \r\n .5 \r\n 7790001000016 \r\n 2.25 \r\n");
  // Records that were not listed are cleared too: the 3 of 777, the 9 of the deleted one and the 4
  // of the slave code.
  EXPECT_EQ(periodCounts(records.size()), QList<float>(records.size(), 0.0f));
  EXPECT_EQ(MODULE1::GetSett("BestSellerDate", ""), "10/12/2026 18:30:00");
  EXPECT_FALSE(BestSellers::Due()) << "a new period has begun";
}

TEST_F(BestSellersTest, NothingToListLeavesOneEmptyLine) {
  // One fails by its date, 45 days back, and the other by its zero count.
  const QList<PluRecord> records = {sold(777, 3, kNow.addDays(-45)), sold(888, 0, kNow)};
  ArticleFixture::OpenPluFileWith(records);
  // An earlier list is in place, so the test shows that it is replaced and not merely left alone.
  TestEnvironment::writeDataFile("BestSeller.dbe", " 1 \r\n 5 \r\n 1 \r\n");
  BestSellers::Rebuild();
  // With no articles, not even a count of 0 is written.
  EXPECT_EQ(TestEnvironment::readDataFile("BestSeller.dbe"), "\r\n");
  EXPECT_EQ(periodCounts(records.size()), (QList<float>{0, 0})) << "an old count is lost";
}

TEST_F(BestSellersTest, AFailureLeavesThePeriodOpen) {
  MODULE1::SaveSett("BestSellerDate", "01/11/2026 10:00:00");
  // Nothing opened Plu.dbe here, so the rebuild fails with error 52, Bad file name or number. The
  // stored date has to stay, so that a later exit finds the period still due.
  EXPECT_EQ(TestEnvironment::errorNumberOf(BestSellers::Rebuild), 52) << "the article file is not open";
  EXPECT_EQ(MODULE1::GetSett("BestSellerDate", ""), "01/11/2026 10:00:00");
  EXPECT_TRUE(BestSellers::Due());
}

// A process end at a moment of the close, then a start: whether the start finds the
// period closed whole (else it finds it as it was).
struct EndCase {
  // The step of the bulk write at which the child process ends; the count tells the first record
  // step from the third.
  const char* step;
  int count;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.step << " " << c.count; }

class EndedClose : public BestSellersTest, public ::testing::WithParamInterface<EndCase> {
 protected:
  // The hook is shared state. Clearing it here covers a test that stopped early at a failed
  // assertion.
  void TearDown() override {
    BulkJournal::StepHook() = nullptr;
    BestSellersTest::TearDown();
  }
};

TEST_P(EndedClose, TheStartFinishesThePeriodClose) {
  const EndCase& c = GetParam();
  // Only 5678 and 777 belong in the new list: 888 has no units and 999 was last sold 45 days ago.
  // Clearing still has to reach 999.
  const QList<PluRecord> records = {sold(5678, 12, kNow.addDays(-1)), sold(888, 0, kNow.addDays(-2)),
                                    sold(777, 3, kNow.addDays(-2)), sold(999, 4, kNow.addDays(-45))};
  ArticleFixture::OpenPluFileWith(records);
  // The old date and the old list make a close that was only half finished visible in the checks
  // below.
  MODULE1::SaveSett("BestSellerDate", "01/11/2026 10:00:00");
  TestEnvironment::writeDataFile("BestSeller.dbe", " 1 \r\n 5 \r\n 1 \r\n");

  // The rebuild runs in a child process because it is meant to die midway; this process then plays
  // the next start.
  ProcessEnd::InChild([&] {
    ProcessEnd::AtBulkStep(c.step, c.count);
    BestSellers::Rebuild();
  });
  // Finishing the journal must run with no hook set, or it could be stopped in its turn.
  BulkJournal::StepHook() = nullptr;
  const std::optional<BulkJournal::Pending> pending = BulkJournal::FinishPending({});

  ASSERT_TRUE(pending && pending->finished);
  EXPECT_EQ(TestEnvironment::readDataFile("BestSeller.dbe"), " 2 \r\n 5678 \r\n 12 \r\n 777 \r\n 3 \r\n");
  EXPECT_EQ(periodCounts(records.size()), QList<float>(records.size(), 0.0f));
  EXPECT_EQ(MODULE1::GetSett("BestSellerDate", ""), "10/12/2026 18:30:00");
  EXPECT_EQ(BulkJournal::Message(*pending),
            "Vendal se cerró durante el cierre del período de los artículos más vendidos.\nLa operación se "
            "completó al iniciar: todos sus cambios quedaron guardados.");
  // The journal must be gone, or the following start would find the same operation pending again.
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile(BulkJournal::FileName())));
}

// All the moments expect the same result, from the journal step onwards: the close is carried
// forward to its end and never undone.
INSTANTIATE_TEST_SUITE_P(Moments, EndedClose,
                         ::testing::Values(EndCase{"journal", 1}, EndCase{"commit", 1}, EndCase{"file", 1},
                                           EndCase{"record", 1}, EndCase{"record", 3}));

}  // namespace
