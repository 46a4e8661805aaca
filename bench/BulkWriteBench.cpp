// Operations of many article records on the fullest article file, written whole through
// the bulk journal: a price group's marks (one article in eleven), the sold units of
// every article and the deletion of a category (one article in twenty) to the recycle
// bin. Besides the time, each run's disk flushes are counted: every fsync and fdatasync
// of the process, the libraries' included.
#include "BenchFixture.h"
#include "FlushCount.h"
#include "catalogue/ArticleBulk.h"
#include "core/OpenFiles.h"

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

// The article file as it was and an empty recycle bin, between two deletions (untimed).
void putBack(const QString& folder, const QByteArray& articles) {
  OpenFiles::Close(MODULE1::kPluFile);
  QFile plu(folder + QStringLiteral("/Plu.dbe"));
  if (plu.open(QIODevice::WriteOnly)) plu.write(articles);
  plu.close();
  QFile::remove(folder + QStringLiteral("/Papelera.dbe"));
  MODULE1::OpenPluFile();
}

void BM_DeleteCategoryToTheRecycleBin(benchmark::State& state) {
  constexpr int kCategoryEvery = 20;
  const QString folder = fullFile().localDataFolder();
  QFile plu(folder + QStringLiteral("/Plu.dbe"));
  if (!plu.open(QIODevice::ReadOnly)) return state.SkipWithError("no article file");
  const QByteArray articles = plu.readAll();
  // Catalogue lines carry the code from their 49th character.
  QStringList lines;
  for (int i = kCategoryEvery; i <= BenchFixture::kArticles; i += kCategoryEvery)
    lines << QString(48, QLatin1Char(' ')) + QString::number(BenchFixture::codeOf(i));
  long flushes = 0;
  for (auto _ : state) {
    const long before = FlushCount::Flushes();
    ArticleBulk::DeleteLines(lines, 46000);
    flushes += FlushCount::Flushes() - before;
    state.PauseTiming();
    putBack(folder, articles);
    state.ResumeTiming();
  }
  countFlushes(state, flushes);
  state.counters["records"] = double(lines.size());
}
BENCHMARK(BM_DeleteCategoryToTheRecycleBin)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) { return BenchFixture::RunBenchmarks(argc, argv); }
