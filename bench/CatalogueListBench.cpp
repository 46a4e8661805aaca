// Building the catalogue lists at start-up (Load_List mode 0) from the fullest article
// file a 16-bit file holds, spread over 20 categories: the category file read, every
// article record read and its line made, each line put in its list and the lists
// sorted, the news and selection lists filled.
#include <QCoreApplication>
#include <memory>

#include "BenchFixture.h"
#include "mainwindow/FrmMain.h"
#include "platform/WindowRegistry.h"

namespace {

void fullFile() { static BenchFixture::CategorisedShop shop; }

void BM_LoadList0_20Categories_FullArticleFile(benchmark::State& state) {
  fullFile();
  std::unique_ptr<FrmMain> window;
  for (auto _ : state) {
    state.PauseTiming();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window = std::make_unique<FrmMain>();
    state.ResumeTiming();
    window->Load_List(0);
  }
  if (M1.ListedCount != BenchFixture::kArticles)
    state.SkipWithError(("listed " + std::to_string(M1.ListedCount) + " articles").c_str());
  if (BenchFixture::prompts().shown > 0) state.SkipWithError("a message box was shown");
  window.reset();
}
// One load per run of the program: the first build of the lists is what the start-up does.
BENCHMARK(BM_LoadList0_20Categories_FullArticleFile)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return BenchFixture::RunBenchmarks(argc, argv); }
