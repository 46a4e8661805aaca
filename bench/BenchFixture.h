#pragma once
// What the benchmark programs share: a station of their own with the fullest article file
// a 16-bit file holds, and a main that runs the benchmarks under an application object.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>

#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/Module1State.h"
#include "core/PluHeader.h"
#include "platform/PathMapper.h"

namespace BenchFixture {

// The header's next free record cannot pass 32767, so a full file holds records 1 to 32766.
constexpr int kNextFree = 32767;
constexpr int kArticles = kNextFree - 2;

inline int64_t codeOf(int article) { return 7790000000000LL + int64_t(article) * 7; }

// A data folder of its own with a full article file open as file number 1 and its code
// index loaded; every article is `article` with its own code.
class FullArticleFile {
 public:
  explicit FullArticleFile(PluRecord article) {
    qputenv("XDG_CONFIG_HOME", (dir_.path() + QStringLiteral("/config")).toLocal8Bit());
    PathMapper::SetDriveRoot(QLatin1Char('c'), dir_.path());
    M1.DataPath = QStringLiteral("c:\\vendal\\");
    M1.StationMode = 1;
    writeFile(dir_.path() + QStringLiteral("/vendal"), article);
    MODULE1::OpenPluFile();
    MODULE1::Load_CodeIndex(true);
  }

 private:
  static void writeFile(const QString& folder, PluRecord& article) {
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/Plu.dbe"));
    if (!file.open(QIODevice::WriteOnly)) return;
    PluRecord header = PluHeader::NewArticleFile();
    header.Stock = kNextFree;
    file.write(header.ToBytes());
    for (int i = 1; i <= kArticles; ++i) {
      article.Codigo = Vb::Currency::fromRaw(codeOf(i) * 10000);
      file.write(article.ToBytes());
    }
  }

  QTemporaryDir dir_;
};

// Runs the benchmarks named on the command line under an offscreen application (the
// till's windows need one); `beforeQuit` drops what must go before the application does.
inline int RunBenchmarks(int argc, char** argv, const std::function<void()>& beforeQuit = {}) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (beforeQuit) beforeQuit();
  return 0;
}

}  // namespace BenchFixture
