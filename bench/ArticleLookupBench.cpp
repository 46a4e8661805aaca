// Finding an article among the most a 16-bit article file holds, and rebuilding the
// code index of such a file, as the till does at a sale and at start-up.
#include "BenchFixture.h"
#include "core/ArticleFile.h"

namespace {

using BenchFixture::codeOf;
using BenchFixture::kArticles;

PluRecord testArticle() {
  PluRecord article;
  article.DescLarga = QStringLiteral("ARTICULO DE PRUEBA");
  return article;
}

BenchFixture::FullArticleFile& fullFile() {
  static BenchFixture::FullArticleFile file(testArticle());
  return file;
}

void BM_GetPlu(benchmark::State& state) {
  fullFile();
  int article = 1;
  for (auto _ : state) {
    QString code = QString::number(codeOf(article));
    benchmark::DoNotOptimize(MODULE1::Get_Plu(code, false));
    article = (article + 997) % kArticles + 1;
  }
}
BENCHMARK(BM_GetPlu);

void BM_GetPluLastArticle(benchmark::State& state) {
  fullFile();
  for (auto _ : state) {
    QString code = QString::number(codeOf(kArticles));
    benchmark::DoNotOptimize(MODULE1::Get_Plu(code, false));
  }
}
BENCHMARK(BM_GetPluLastArticle);

void BM_RebuildCodeIndex(benchmark::State& state) {
  fullFile();
  for (auto _ : state) MODULE1::Load_CodeIndex(true);
}
BENCHMARK(BM_RebuildCodeIndex)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return BenchFixture::RunBenchmarks(argc, argv);  // the rebuild's busy window needs the application
}
