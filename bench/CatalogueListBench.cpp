// Building the catalogue lists at start-up (Load_List mode 0) from the fullest article
// file a 16-bit file holds, spread over 20 categories: the category file read, every
// article record read and its line made, each line put in its list and the lists
// sorted, the news and selection lists filled; beside it, its floor in the same run.
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QStringListModel>
#include <memory>
#include <vector>

#include "AgainstFloor.h"
#include "BenchFixture.h"
#include "CatalogueLineFloor.h"
#include "mainwindow/FrmMain.h"
#include "platform/WindowRegistry.h"

namespace {

BenchFixture::CategorisedShop& shop() {
  static BenchFixture::CategorisedShop s;
  return s;
}

QByteArray wholeFile(const QString& name) {
  QFile file(shop().localDataFolder() + QStringLiteral("/") + name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The floor: the category file and the article file read, each article's line made
// by the floors' own line maker and put in the list of its guide's two letters (and in the
// news list when marked, the selection list when selected), each list put in the
// catalogue's order (its own key, a plain sort) and handed to a plain model. Nothing is
// written: a load only reads.
void listsFloor(std::vector<std::unique_ptr<QStringListModel>>& models) {
  constexpr int kCategoryRecord = 46;
  const QByteArray categories = wholeFile(QStringLiteral("Rubr.dbe"));
  QHash<QString, int> listOfGuide;
  for (qsizetype at = kCategoryRecord; at + kCategoryRecord <= categories.size(); at += kCategoryRecord)
    listOfGuide.insert(QString::fromLatin1(categories.constData() + at, 2), int(listOfGuide.size()));
  const int news = int(listOfGuide.size());
  const int selected = news + 1;
  std::vector<QStringList> lists(size_t(selected + 1));
  // The article file read a block of records at a time into one buffer: fresh memory for
  // the whole file costs more than reading it.
  QFile file(shop().localDataFolder() + QStringLiteral("/Plu.dbe"));
  if (!file.open(QIODevice::ReadOnly)) return;
  static QByteArray block(256 * PluRecord::kLength, Qt::Uninitialized);
  file.seek(PluRecord::kLength);  // after the header
  for (qint64 read; (read = file.read(block.data(), block.size())) > 0;)
    for (qint64 at = 0; at + PluRecord::kLength <= read; at += PluRecord::kLength) {
      const PluListFields article = PluListFields::Read(block.constData() + at);
      const QString line = CatalogueLineFloor::Line(article);
      const int list = listOfGuide.value(QStringView(line).left(2).toString(), -1);
      if (list >= 0) lists[size_t(list)] << line;
      if (article.PrecioModif) lists[size_t(news)] << line;
      if (article.Seleccion != 0) lists[size_t(selected)] << line;
    }
  models.clear();
  for (QStringList& lines : lists) {
    models.push_back(std::make_unique<QStringListModel>());
    models.back()->setStringList(CatalogueLineFloor::Sorted(std::move(lines)));
  }
}

void BM_LoadList0_20Categories_FullArticleFile(benchmark::State& state) {
  shop();
  std::unique_ptr<FrmMain> window;
  std::vector<std::unique_ptr<QStringListModel>> models;
  // Once before, so that the floor's one run finds the file in memory and its code ready
  // as the load finds them: the least of its work.
  listsFloor(models);
  AgainstFloor::Run(
      state,
      [&] {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = std::make_unique<FrmMain>();
      },
      [&] { listsFloor(models); }, [&] { window->Load_List(0); });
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
