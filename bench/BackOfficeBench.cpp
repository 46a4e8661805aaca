// The back office's long operations over the fullest article file a 16-bit file holds,
// each beside its floor in the same run: the least work it cannot avoid.
#include <unistd.h>

#include <QDateTime>
#include <QCoreApplication>
#include <QFile>
#include <QListView>
#include <QStringListModel>
#include <algorithm>

#include "AgainstFloor.h"
#include "BenchFixture.h"
#include "articles/PluCompaction.h"
#include "catalogue/CatalogueLines.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/OpenFiles.h"
#include "core/VbDate.h"
#include "daily/BestSellers.h"
#include "core/PluListFields.h"
#include "core/VbFormat.h"
#include "reports/BestSellersList.h"
#include "reports/FrmBestSell.h"

namespace {

using BenchFixture::codeOf;

BenchFixture::CategorisedShop& shop() {
  static BenchFixture::CategorisedShop s;
  return s;
}

QByteArray wholeFile(const QString& localPath) {
  QFile file(localPath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// --- Best sellers -------------------------------------------------------------------

// A period's statistics as the exit writes them: one article in four, with its units.
constexpr int kBestSellers = 8196;

QString statisticsPath() { return M1.DataPath + QStringLiteral("BestSeller.dbe"); }

void writeStatistics() {
  QString text = QLatin1Char(' ') + QString::number(kBestSellers) + QStringLiteral(" \r\n");
  for (int n = 0; n < kBestSellers; ++n)
    text += QLatin1Char(' ') + QString::number(codeOf(1 + n * 4)) + QStringLiteral(" \r\n ") +
            QString::number(1 + n % 97) + QStringLiteral(" \r\n");
  QFile file(shop().localDataFolder() + QStringLiteral("/BestSeller.dbe"));
  if (file.open(QIODevice::WriteOnly)) file.write(text.toLatin1());
}

// The floor: the statistics read, each listed article's line made from its record in
// the article file read whole, and the lines sorted.
QStringList bestSellersFloor() {
  const QList<QByteArray> lines = wholeFile(shop().localDataFolder() + QStringLiteral("/BestSeller.dbe")).split('\n');
  const QByteArray articles = wholeFile(shop().localDataFolder() + QStringLiteral("/Plu.dbe"));
  QStringList listed;
  for (qsizetype k = 1; k + 1 < lines.size(); k += 2) {
    const qsizetype at = MODULE1::FindCodeEntry(MODULE1::CodeIndexEntry(QString::fromLatin1(lines[k].trimmed())));
    if (at < 0) continue;
    const int record = MODULE1::IndexRecord(at + 1, MODULE1::kCodeEntryWidth);
    listed << MODULE1::Format_PluLine(PluListFields::Read(articles.constData() + (record - 1) * PluRecord::kLength)) +
                  QStringLiteral(" | ") + QString::fromLatin1(lines[k + 1].trimmed());
  }
  std::sort(listed.begin(), listed.end());
  return listed;
}

void BM_BestSellers_8196Listed(benchmark::State& state) {
  shop();
  writeStatistics();
  qsizetype listed = 0;
  AgainstFloor::Run(state, [] { benchmark::DoNotOptimize(bestSellersFloor()); },
                    [&] {
                      const auto listing = BestSellersList::Build(statisticsPath(), QStringLiteral("***"), [](int) {});
                      listed = listing ? listing->lines.size() : 0;
                    });
  if (listed <= kBestSellers) state.SkipWithError(("listed " + std::to_string(listed) + " lines").c_str());
}
BENCHMARK(BM_BestSellers_8196Listed)->Unit(benchmark::kMillisecond);

// The window opened on the whole catalogue, beside its floor: the list made as above and
// shown in a plain view that lays out only the lines in sight.
void BM_BestSellersWindow_8196Listed(benchmark::State& state) {
  shop();
  writeStatistics();
  QStringListModel lines;
  QListView plain;
  plain.setModel(&lines);
  plain.setUniformItemSizes(true);
  plain.resize(583, 334);
  int listed = 0;
  AgainstFloor::Run(
      state,
      [&] {
        lines.setStringList(bestSellersFloor());
        plain.show();
        QCoreApplication::processEvents();
        plain.hide();
      },
      [&] {
        auto* window = new FrmBestSell(QStringLiteral("***"));
        QCoreApplication::processEvents();
        listed = window->List1->model()->rowCount();
        delete window;
      });
  if (listed <= kBestSellers) state.SkipWithError(("listed " + std::to_string(listed) + " lines").c_str());
}
BENCHMARK(BM_BestSellersWindow_8196Listed)->Unit(benchmark::kMillisecond);

// --- The best-sellers period closed at a master's exit --------------------------------

// The period as the sales left it: one article in four sold lately.
void sellOneInFour() {
  const double lately = Vb::ToOADate(QDateTime::currentDateTime().addDays(-2));
  MODULE1::EachPluRecord([&](PluRecord& article, int16_t r) {
    if (r % 4 != 2) return false;
    article.VendidasPeriodo = float(1 + r % 97);
    article.FechaUltVenta = lately;
    return true;
  });
}

// The floor: the article file read whole and written whole, durably.
void readAndWriteArticleFile() {
  const QString folder = shop().localDataFolder();
  const QByteArray articles = wholeFile(folder + QStringLiteral("/Plu.dbe"));
  QFile copy(folder + QStringLiteral("/Plu.floor"));
  if (!copy.open(QIODevice::WriteOnly)) return;
  copy.write(articles);
  copy.flush();
  ::fdatasync(copy.handle());
}

void BM_BestSellersPeriodClose_FullArticleFile(benchmark::State& state) {
  shop();
  AgainstFloor::Run(state, sellOneInFour, readAndWriteArticleFile, [] { BestSellers::Rebuild(); });
  if (!wholeFile(shop().localDataFolder() + QStringLiteral("/BestSeller.dbe")).startsWith(" 8192 "))
    state.SkipWithError("the statistics file does not list the articles sold");
}
BENCHMARK(BM_BestSellersPeriodClose_FullArticleFile)->Unit(benchmark::kMillisecond);

// --- Compaction of the article file -----------------------------------------------------

// The file as a shop's years leave it: one article in eight deleted, one in sixteen a
// slave code of an article that is there, one in 64 a slave code of none.
const QByteArray& fileToCompact() {
  static const QByteArray bytes = [] {
    MODULE1::EachPluRecord([](PluRecord& article, int16_t r) {
      if (r % 8 == 0) article.Codigo = Vb::Currency::fromDouble(-1);
      else if (r % 16 == 1) article.CodigoMaster = Vb::Currency::fromRaw(codeOf(3) * 10000);
      else if (r % 64 == 5) article.CodigoMaster = Vb::Currency::fromRaw(BenchFixture::missingCodeOf(3) * 10000);
      else return false;
      return true;
    });
    MODULE1::Load_CodeIndex(true);
    return wholeFile(shop().localDataFolder() + QStringLiteral("/Plu.dbe"));
  }();
  return bytes;
}

// The file put back as it was before the compaction, open as file number 1.
void putBackFileToCompact() {
  const QByteArray& bytes = fileToCompact();
  OpenFiles::CloseAll();
  QFile file(shop().localDataFolder() + QStringLiteral("/Plu.dbe"));
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  file.close();
  MODULE1::OpenPluFile();
}

// The floor: the article file read whole and the survivors written once, durably.
void readAndWriteSurvivors(qsizetype survivingBytes) {
  const QString folder = shop().localDataFolder();
  const QByteArray articles = wholeFile(folder + QStringLiteral("/Plu.dbe"));
  QFile copy(folder + QStringLiteral("/Plu.floor"));
  if (!copy.open(QIODevice::WriteOnly)) return;
  copy.write(articles.constData(), survivingBytes);
  copy.flush();
  ::fdatasync(copy.handle());
}

void BM_Compaction_FullArticleFile(benchmark::State& state) {
  shop();
  putBackFileToCompact();
  const qsizetype survivingBytes = PluCompaction::Compacted(fileToCompact(), M1.CodeIndex, 0).size();
  bool replaced = true;
  AgainstFloor::Run(state, putBackFileToCompact, [&] { readAndWriteSurvivors(survivingBytes); },
                    [&] { replaced = PluCompaction::ReplaceArticleFile(46000).replaced && replaced; });
  if (!replaced || wholeFile(shop().localDataFolder() + QStringLiteral("/Plu.dbe")).size() != survivingBytes)
    state.SkipWithError("the article file was not compacted");
  putBackFileToCompact();
}
// Last: it leaves its own article file behind.
BENCHMARK(BM_Compaction_FullArticleFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return BenchFixture::RunBenchmarks(argc, argv); }
