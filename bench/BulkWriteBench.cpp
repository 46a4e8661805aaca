// Operations of many article records on the fullest article file, written whole through
// the bulk journal: a price group's marks (one article in eleven) and the sold units of
// every article. Besides the time, each run's disk flushes are counted: every fsync and
// fdatasync of the process, the libraries' included.
#include <dlfcn.h>

#include "BenchFixture.h"
#include "catalogue/ArticleBulk.h"

namespace {

using FlushCall = int (*)(int);
int g_flushes = 0;

// Counts the flush, then makes it with the C library's own call.
int countedFlush(const char* name, int fd) {
  ++g_flushes;
  return reinterpret_cast<FlushCall>(::dlsym(RTLD_NEXT, name))(fd);
}

}  // namespace

extern "C" int fsync(int fd) { return countedFlush("fsync", fd); }
extern "C" int fdatasync(int fd) { return countedFlush("fdatasync", fd); }

namespace {

constexpr int kGroupEvery = 11;
const Vb::Currency kGroup = Vb::Currency::fromRaw(77 * 10000);

BenchFixture::FullArticleFile& fullFile() {
  static BenchFixture::FullArticleFile file([](int i) {
    PluRecord article;
    article.DescLarga = QStringLiteral("ARTICULO %1").arg(i);
    if (i % kGroupEvery == 0) article.Grupo = kGroup;
    return article;
  });
  return file;
}

void countFlushes(benchmark::State& state, int flushes) {
  state.counters["flushes"] = benchmark::Counter(flushes, benchmark::Counter::kAvgIterations);
}

void BM_MarkPriceGroup(benchmark::State& state) {
  fullFile();
  bool marked = false;
  const int before = g_flushes;
  for (auto _ : state) {
    marked = !marked;
    ArticleBulk::MarkGroup(kGroup, marked);
  }
  countFlushes(state, g_flushes - before);
  state.counters["records"] = BenchFixture::kArticles / kGroupEvery;
}
BENCHMARK(BM_MarkPriceGroup)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_ResetSoldUnitsOfEveryArticle(benchmark::State& state) {
  fullFile();
  double now = 46000;
  const int before = g_flushes;
  for (auto _ : state) ArticleBulk::ResetSoldUnits(now += 1);
  countFlushes(state, g_flushes - before);
  state.counters["records"] = BenchFixture::kArticles;
}
BENCHMARK(BM_ResetSoldUnitsOfEveryArticle)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) { return BenchFixture::RunBenchmarks(argc, argv); }
