// Finding an article among the most a 16-bit article file holds, and rebuilding the
// code index of such a file, as the till does at a sale and at start-up.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/Module1State.h"
#include "core/PluHeader.h"
#include "platform/PathMapper.h"

namespace {

// The header's next free record cannot pass 32767, so a full file holds records 1 to 32766.
constexpr int kNextFree = 32767;
constexpr int kArticles = kNextFree - 2;

int64_t codeOf(int article) { return 7790000000000LL + int64_t(article) * 7; }

// A data folder of its own with a full article file open as file number 1.
class FullArticleFile {
 public:
  FullArticleFile() {
    qputenv("XDG_CONFIG_HOME", (dir_.path() + QStringLiteral("/config")).toLocal8Bit());
    PathMapper::SetDriveRoot(QLatin1Char('c'), dir_.path());
    M1.DataPath = QStringLiteral("c:\\vendal\\");
    M1.StationMode = 1;
    writeFile(dir_.path() + QStringLiteral("/vendal"));
    MODULE1::OpenPluFile();
    MODULE1::Load_CodeIndex(true);
  }

 private:
  static void writeFile(const QString& folder) {
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/Plu.dbe"));
    if (!file.open(QIODevice::WriteOnly)) return;
    PluRecord header = PluHeader::NewArticleFile();
    header.Stock = kNextFree;
    file.write(header.ToBytes());
    PluRecord article;
    article.DescLarga = QStringLiteral("ARTICULO DE PRUEBA");
    for (int i = 1; i <= kArticles; ++i) {
      article.Codigo = Vb::Currency::fromRaw(codeOf(i) * 10000);
      file.write(article.ToBytes());
    }
  }

  QTemporaryDir dir_;
};

FullArticleFile& fullFile() {
  static FullArticleFile file;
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
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);  // the rebuild's busy window needs one
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
