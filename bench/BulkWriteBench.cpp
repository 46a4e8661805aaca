// Operations of many article records on the fullest article file, written whole through
// the bulk journal: a price group's marks (one article in eleven) and the sold units of
// every article. Besides the time, each run's disk flushes are counted: every fsync and
// fdatasync of the process, the libraries' included.
#include "BenchFixture.h"
#include "FlushCount.h"
#include "catalogue/ArticleBulk.h"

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

void countFlushes(benchmark::State& state, long flushes) {
  state.counters["flushes"] = benchmark::Counter(flushes, benchmark::Counter::kAvgIterations);
}

void BM_MarkPriceGroup(benchmark::State& state) {
  fullFile();
  bool marked = false;
  const long before = FlushCount::Flushes();
  for (auto _ : state) {
    marked = !marked;
    ArticleBulk::MarkGroup(kGroup, marked);
  }
  countFlushes(state, FlushCount::Flushes() - before);
  state.counters["records"] = BenchFixture::kArticles / kGroupEvery;
}
BENCHMARK(BM_MarkPriceGroup)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_ResetSoldUnitsOfEveryArticle(benchmark::State& state) {
  fullFile();
  double now = 46000;
  const long before = FlushCount::Flushes();
  for (auto _ : state) ArticleBulk::ResetSoldUnits(now += 1);
  countFlushes(state, FlushCount::Flushes() - before);
  state.counters["records"] = BenchFixture::kArticles;
}
BENCHMARK(BM_ResetSoldUnitsOfEveryArticle)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) { return BenchFixture::RunBenchmarks(argc, argv); }
