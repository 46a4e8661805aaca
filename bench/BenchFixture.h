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

#include "core/Ansi.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/Module1State.h"
#include "core/PluHeader.h"
#include "core/VendalApplication.h"
#include "platform/CaptionFit.h"
#include "platform/DialogLanguage.h"
#include "platform/EventLoop.h"
#include "platform/Fonts.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/RegionalSettings.h"
#include "platform/WindowBehaviour.h"

namespace BenchFixture {

// The header's next free record cannot pass 32767, so a full file holds records 1 to 32766.
constexpr int kNextFree = 32767;
constexpr int kArticles = kNextFree - 2;

inline int64_t codeOf(int article) { return 7790000000000LL + int64_t(article) * 7; }
// A code of the same shape that no article has: what a mistyped code or a failed scale
// reading looks up.
inline int64_t missingCodeOf(int article) { return codeOf(article) + 3; }

// A message box or input box during a benchmark would wait for a person: each one is
// answered at once, counted, and makes the benchmark report an error.
class CountedPrompts : public Prompt::Handler {
 public:
  int shown = 0;
  QString last;
  int msgBox(const QString& text, int, const QString&) override {
    ++shown;
    last = text;
    return vbOK;
  }
  QString inputBox(const QString& prompt, const QString&, const QString& defaultText) override {
    ++shown;
    last = prompt;
    return defaultText;
  }
};

inline CountedPrompts& prompts() {
  static CountedPrompts answered;
  return answered;
}

// A data folder of its own with a full article file open as file number 1 and its code
// index loaded; article i is what `article(i)` gives, with the code codeOf(i).
class FullArticleFile {
 public:
  explicit FullArticleFile(const std::function<PluRecord(int)>& article) {
    qputenv("XDG_CONFIG_HOME", (dir_.path() + QStringLiteral("/config")).toLocal8Bit());
    PathMapper::SetDriveRoot(QLatin1Char('c'), dir_.path());
    Prompt::SetHandler(&prompts());
    Modal::SetTestMode(true);
    M1.DataPath = QStringLiteral("c:\\vendal\\");
    M1.StationMode = 1;
    writeFile(dir_.path() + QStringLiteral("/vendal"), article);
    MODULE1::OpenPluFile();
    MODULE1::Load_CodeIndex(true);
  }
  explicit FullArticleFile(const PluRecord& article)
      : FullArticleFile([article](int) { return article; }) {}

  QString localDataFolder() const { return dir_.path() + QStringLiteral("/vendal"); }

 private:
  static void writeFile(const QString& folder, const std::function<PluRecord(int)>& make) {
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/Plu.dbe"));
    if (!file.open(QIODevice::WriteOnly)) return;
    PluRecord header = PluHeader::NewArticleFile();
    header.Stock = kNextFree;
    file.write(header.ToBytes());
    for (int i = 1; i <= kArticles; ++i) {
      PluRecord article = make(i);
      article.Codigo = Vb::Currency::fromRaw(codeOf(i) * 10000);
      file.write(article.ToBytes());
    }
  }

  QTemporaryDir dir_;
};

// A shop's catalogue: article i in category 1 + i mod 20 (guide letters "BA" to "BT"),
// with a description that does not follow the record order, a price of its own, one in
// 50 marked and one in 100 selected.
constexpr int kCategories = 20;

inline QString guideOf(int category) { return QStringLiteral("B") + QChar(u'A' + category - 1); }

inline PluRecord categorisedArticle(int i) {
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

// The category file of that catalogue, in `localFolder`.
inline void writeCategoryFile(const QString& localFolder) {
  QByteArray bytes;
  const auto record = [&](const QString& text) { bytes += Ansi::encode(text.leftJustified(46, u' ', true)); };
  record(QString::number(kCategories - 1));
  for (int category = 1; category <= kCategories; ++category)
    record(guideOf(category) + QStringLiteral(",CATEGORIA %1").arg(category));
  QFile file(localFolder + QStringLiteral("/Rubr.dbe"));
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// A data folder holding that catalogue, its category file and the catalogue's settings
// as a till has them.
class CategorisedShop {
 public:
  CategorisedShop() {
    writeCategoryFile(file_.localDataFolder());
    M1.MoneyFormat = QStringLiteral("0.00");
    M1.OfferFormat = 9;
    M1.CodeColWidth = 13;
    M1.RubroPersistent = QStringLiteral("No");
    M1.SoundsOff = true;
  }
  QString localDataFolder() const { return file_.localDataFolder(); }

 private:
  FullArticleFile file_{categorisedArticle};
};

// The conventions the program sets up before its first window (its numbers, Qt's dialogs in
// Spanish, its fonts, its captions fitted, its windows' behaviour), for a benchmark of a
// window as the till shows it: a window in Qt's default font lays its grids and captions
// out otherwise.
inline void UseTillConventions() {
  RegionalSettings::UseProgramConventions();
  DialogLanguage::InstallSpanish();
  Fonts::Install();
  CaptionFit::Install();
  WindowBehaviour::Install();
}

// Runs `work` under an offscreen application (the till's windows need one), and gives
// its result.
inline int RunUnderApplication(int argc, char** argv, const std::function<int()>& work) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  EventLoop::UseQtsOwn();  // as the program runs
  VendalApplication app(argc, argv);
  return work();
}

// Runs the benchmarks named on the command line under an offscreen application;
// `beforeQuit` drops what must go before the application does.
inline int RunBenchmarks(int argc, char** argv, const std::function<void()>& beforeQuit = {}) {
  return RunUnderApplication(argc, argv, [&] {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeQuit) beforeQuit();
    return 0;
  });
}

}  // namespace BenchFixture
