// Building the catalogue lists at start-up (Load_List mode 0) from the fullest article
// file a 16-bit file holds, spread over 20 categories: the category file read, every
// article record read and its line made, each line put in its list and the lists
// sorted, the news and selection lists filled.
#include <QCoreApplication>
#include <memory>

#include "BenchFixture.h"
#include "core/Ansi.h"
#include "mainwindow/FrmMain.h"
#include "platform/WindowRegistry.h"

namespace {

constexpr int kCategories = 20;

QString guideOf(int category) { return QStringLiteral("B") + QChar(u'A' + category - 1); }

// Article i: in category 1 + i mod 20, with a description that does not follow the
// record order, a price of its own, one in 50 marked and one in 100 selected.
PluRecord articleOf(int i) {
  PluRecord article;
  article.Guia = guideOf(1 + i % kCategories) + QChar(u'A' + (i / kCategories) % 26);
  const int scrambled = (i * 7919) % 100003;
  article.DescLarga = QStringLiteral("ARTICULO %1 %2").arg(scrambled).arg(QChar(u'A' + i % 26));
  article.DescCorta = article.DescLarga.str().left(20);
  article.Precio = float(1 + (i * 37) % 10000) / 100.0f;
  article.PrecioModif = i % 50 == 0;
  article.Seleccion = i % 100 == 0 ? -1 : 0;
  article.Dpto = 1;
  return article;
}

void writeCategoryFile(const QString& localFolder) {
  QByteArray bytes;
  const auto record = [&](const QString& text) { bytes += Ansi::encode(text.leftJustified(46, u' ', true)); };
  record(QString::number(kCategories - 1));
  for (int category = 1; category <= kCategories; ++category)
    record(guideOf(category) + QStringLiteral(",CATEGORIA %1").arg(category));
  QFile file(localFolder + QStringLiteral("/Rubr.dbe"));
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

BenchFixture::FullArticleFile& fullFile() {
  static BenchFixture::FullArticleFile file([](int i) { return articleOf(i); });
  static const bool categories = [] {
    writeCategoryFile(file.localDataFolder());
    M1.MoneyFormat = QStringLiteral("0.00");
    M1.OfferFormat = 9;
    M1.CodeColWidth = 13;
    M1.RubroPersistent = QStringLiteral("No");
    M1.SoundsOff = true;
    return true;
  }();
  Q_UNUSED(categories);
  return file;
}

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
