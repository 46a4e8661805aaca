// What each step of a close wrote to the till's record files is on the disk before the
// close journal names the step done, so that a power cut after the mark finds the day's
// totals and the articles' counters holding the sale. The flushes are seen through this
// program's own fdatasync, which the till's calls reach before the C library's.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "sale/CloseJournal.h"
#include "support/ArticleFixture.h"
#include "support/SaleClose.h"

namespace {

using FileId = std::pair<dev_t, ino_t>;

std::mutex g_flushedLock;
std::vector<FileId> g_flushed;

std::vector<FileId> flushedSoFar() {
  const std::lock_guard lock(g_flushedLock);
  return g_flushed;
}

FileId idOf(const QString& path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return {};
  return {status.st_dev, status.st_ino};
}

bool holds(const std::vector<FileId>& flushed, const FileId& file) {
  return std::find(flushed.begin(), flushed.end(), file) != flushed.end();
}

}  // namespace

extern "C" int fdatasync(int fd) {
  static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fdatasync"));
  struct stat status {};
  if (::fstat(fd, &status) == 0) {
    const std::lock_guard lock(g_flushedLock);
    g_flushed.push_back({status.st_dev, status.st_ino});
  }
  return real(fd);
}

namespace {

class CloseDurability : public SaleCloseTest {
 protected:
  void TearDown() override {
    CloseJournal::StepHook() = nullptr;
    SaleCloseTest::TearDown();
  }
};

TEST_F(CloseDurability, TheDaysTotalsAndTheArticlesReachTheDiskBeforeTheirStepsAreMarked) {
  loadFiscal();
  sell("5678");
  sellOnDepartment("500");
  const FileId totals = idOf(TestEnvironment::localDataFile("Diario.dbe"));
  const FileId articles = idOf(TestEnvironment::localDataFile("Plu.dbe"));
  ASSERT_NE(totals, FileId{});
  ASSERT_NE(articles, FileId{});

  std::map<std::string, std::vector<FileId>> flushedAt;
  CloseJournal::StepHook() = [&](const char* step) { flushedAt[step] = flushedSoFar(); };
  {
    const std::lock_guard lock(g_flushedLock);
    g_flushed.clear();
  }
  tenderWith(0);
  closeWith();
  ASSERT_EQ(main.Linea, 1) << "closed";

  ASSERT_EQ(flushedAt.count("Registros"), 1u);
  EXPECT_FALSE(holds(flushedAt["Registros"], totals)) << "nothing of the totals is written before their step";
  ASSERT_EQ(flushedAt.count("Totales"), 1u);
  EXPECT_TRUE(holds(flushedAt["Totales"], totals)) << "Diario.dbe";
  ASSERT_EQ(flushedAt.count("Articulos"), 1u);
  EXPECT_TRUE(holds(flushedAt["Articulos"], articles)) << "Plu.dbe";
}

}  // namespace
