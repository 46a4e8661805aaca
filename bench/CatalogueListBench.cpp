// Building the catalogue lists at start-up (Load_List mode 0) from the fullest article
// file a 16-bit file holds, spread over 20 categories: the category file read, every
// article record read and its line made, each line put in its list and the lists
// sorted, the news and selection lists filled; beside it, its floor in the same run
// (CatalogueReloadFloor::Lists: the two files read, each article's line made by the floors'
// own line maker and put in its lists, each list sorted by the catalogue's key into a plain
// model; nothing written, as a load only reads).
#include <QCoreApplication>
#include <QStringListModel>
#include <memory>
#include <vector>

#include "AgainstFloor.h"
#include "BenchFixture.h"
#include "CatalogueReloadFloor.h"
#include "mainwindow/FrmMain.h"
#include "platform/WindowRegistry.h"

namespace {

BenchFixture::CategorisedShop& shop() {
  static BenchFixture::CategorisedShop s;
  return s;
}

void BM_LoadList0_20Categories_FullArticleFile(benchmark::State& state) {
  shop();
  std::unique_ptr<FrmMain> window;
  std::vector<std::unique_ptr<QStringListModel>> models;
  // Once before, so that the floor's one run finds the file in memory and its code ready
  // as the load finds them: the least of its work.
  const auto listsFloor = [&] { CatalogueReloadFloor::Lists(shop().localDataFolder(), models); };
  listsFloor();
  AgainstFloor::Run(
      state,
      [&] {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = std::make_unique<FrmMain>();
      },
      listsFloor, [&] { window->Load_List(0); });
  if (M1.ListedCount != BenchFixture::kArticles)
    state.SkipWithError(("listed " + std::to_string(M1.ListedCount) + " articles").c_str());
  qsizetype floorListed = 0;
  for (size_t i = 0; i + 2 < models.size(); ++i) floorListed += models[i]->rowCount();
  if (floorListed != BenchFixture::kArticles) state.SkipWithError("the floor did not list every article");
  if (BenchFixture::prompts().shown > 0) state.SkipWithError("a message box was shown");
  window.reset();
}
// One load per run of the program: the first build of the lists is what the start-up does.
BENCHMARK(BM_LoadList0_20Categories_FullArticleFile)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return BenchFixture::RunBenchmarks(argc, argv); }
