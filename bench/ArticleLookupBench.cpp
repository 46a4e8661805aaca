// Finding an article among the most a 16-bit article file holds, and rebuilding the
// code index of such a file, as the till does at a sale and at start-up.
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cstdio>

#include "AgainstFloor.h"
#include "BenchFixture.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"

namespace {

using BenchFixture::codeOf;
using BenchFixture::kArticles;
using BenchFixture::missingCodeOf;

PluRecord testArticle() {
  PluRecord article;
  article.DescLarga = QStringLiteral("ARTICULO DE PRUEBA");
  return article;
}

BenchFixture::FullArticleFile& fullFile() {
  static BenchFixture::FullArticleFile file(testArticle());
  return file;
}

// Codes of articles spread over the whole file, each found and its record read.
void BM_GetPlu_ExistingCode(benchmark::State& state) {
  fullFile();
  int article = 1;
  for (auto _ : state) {
    QString code = QString::number(codeOf(article));
    if (!MODULE1::Get_Plu(code, false)) state.SkipWithError("an article was not found");
    article = (article + 997) % kArticles + 1;
  }
}
BENCHMARK(BM_GetPlu_ExistingCode);

void BM_GetPlu_LastArticle(benchmark::State& state) {
  fullFile();
  for (auto _ : state) {
    QString code = QString::number(codeOf(kArticles));
    benchmark::DoNotOptimize(MODULE1::Get_Plu(code, false));
  }
}
BENCHMARK(BM_GetPlu_LastArticle);

// The worst case of a look-up: a code that no article has (a mistyped code, a scale
// reading of an unknown article).
void BM_GetPlu_MissingCode(benchmark::State& state) {
  fullFile();
  int article = 1;
  for (auto _ : state) {
    QString code = QString::number(missingCodeOf(article));
    if (MODULE1::Get_Plu(code, false)) state.SkipWithError("a missing code was found");
    article = (article + 997) % kArticles + 1;
  }
}
BENCHMARK(BM_GetPlu_MissingCode);

void BM_ExistPlu_MissingCode(benchmark::State& state) {
  fullFile();
  int article = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(MODULE1::ExistPlu(QString::number(missingCodeOf(article))));
    article = (article + 997) % kArticles + 1;
  }
}
BENCHMARK(BM_ExistPlu_MissingCode);

// The floor of a rebuild: the article file read whole, each record's code taken into the
// index text, and the text written under a temporary name, flushed and renamed over the
// index, as any whole file is replaced.
void codeIndexFloor() {
  const QString folder = fullFile().localDataFolder();
  QFile plu(folder + QStringLiteral("/Plu.dbe"));
  if (!plu.open(QIODevice::ReadOnly)) return;
  const QByteArray records = plu.readAll();
  QByteArray index(qsizetype(kArticles) * MODULE1::kCodeEntryWidth, Qt::Uninitialized);
  char* entry = index.data();
  for (qsizetype at = PluRecord::kLength; at + PluRecord::kLength <= records.size(); at += PluRecord::kLength) {
    char text[24];
    std::snprintf(text, sizeof text, "%013lld,", static_cast<long long>(PluRecord::CodeOf(records.constData() + at).raw / 10000));
    entry = std::copy_n(text, MODULE1::kCodeEntryWidth, entry);
  }
  const QByteArray temporary = QFile::encodeName(folder + QStringLiteral("/Codebar.floor"));
  const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  benchmark::DoNotOptimize(::write(fd, index.constData(), size_t(index.size())));
  ::fdatasync(fd);
  ::close(fd);
  ::rename(temporary.constData(), QFile::encodeName(folder + QStringLiteral("/Codebar.dbp.floor")).constData());
}

// A forced rebuild: the article file read, Codebar.dbp written, the header stamped.
void BM_CodeIndexRebuild_FullArticleFile(benchmark::State& state) {
  fullFile();
  AgainstFloor::Run(state, codeIndexFloor, [] { MODULE1::Load_CodeIndex(true); });
}
BENCHMARK(BM_CodeIndexRebuild_FullArticleFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return BenchFixture::RunBenchmarks(argc, argv);  // the rebuild's busy window needs the application
}
