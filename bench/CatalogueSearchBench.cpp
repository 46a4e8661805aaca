// The catalogue window over the fullest article file a 16-bit file holds, spread over 20
// categories: its searches and its first opening from the till, each beside its floor.
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListView>
#include <QProcess>
#include <QStringListModel>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "AgainstFloor.h"
#include "BenchFixture.h"
#include "catalogue/CatalogueLines.h"
#include "catalogue/FrmBusq.h"
#include "catalogue/FrmSearch.h"
#include "controls/ComboAuto.h"
#include "core/PluListFields.h"
#include "core/SideIndexes.h"
#include "mainwindow/FrmMain.h"

namespace {

struct Shop {
  BenchFixture::CategorisedShop file;
  std::unique_ptr<FrmMain> till;

  Shop() {
    till = std::make_unique<FrmMain>();
    till->Load_List(0);
    // A till at rest after its start: what the start left for the idle event loop is done
    // before the cashier's first key.
    QCoreApplication::processEvents();
  }
};

Shop& shop() {
  static Shop s;
  return s;
}

QByteArray articleFile() {
  QFile file(shop().file.localDataFolder() + QStringLiteral("/Plu.dbe"));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

FrmBusq& catalogueOnScreen() {
  FrmBusq& busq = FrmBusq::Instance();
  if (!busq.isVisible()) busq.show();
  QCoreApplication::processEvents();
  return busq;
}

// The search dialog as the user fills it: the long description holding `text`, the
// results of the last search emptied first.
void search(const QString& text) {
  Modal::SetHandler("FrmSearch", [text](QWidget& form) {
    auto& dialog = static_cast<FrmSearch&>(form);
    dialog.CboFText->setCurrentIndex(0);
    dialog.Text1->setText(text);
    dialog.chk->setChecked(true);
    dialog.Command1_Click(0);
  });
  FrmBusq& busq = catalogueOnScreen();
  int16_t key = 'B';
  int16_t ctrl = 2;
  busq.Form_KeyDown(key, ctrl);
  busq.Form_KeyUp(key, ctrl);
  QCoreApplication::processEvents();  // the list laid out and painted
}

int foundCount() { return FrmBusq::Instance().ListAt(int16_t(M1.RubroCount + 2))->ListCount(); }

// The floor of a search whose lines are all shown: each article's line made from the
// article file read whole, the lines sorted and shown in a plain list that lays out only
// what it shows.
class PlainList {
 public:
  PlainList() {
    view_.setModel(&model_);
    view_.setUniformItemSizes(true);
    view_.setFont(FrmBusq::Instance().Shown()->font());
    view_.resize(FrmBusq::Instance().Shown()->size());
  }
  void listEveryArticle() {
    const QByteArray articles = articleFile();
    QStringList lines;
    lines.reserve(BenchFixture::kArticles);
    for (int r = 2; r < BenchFixture::kNextFree; ++r)
      lines << MODULE1::Format_PluLine(PluListFields::Read(articles.constData() + qsizetype(r - 1) * PluRecord::kLength));
    lines.sort(Qt::CaseInsensitive);
    model_.setStringList(lines);
    view_.setCurrentIndex(model_.index(0));
    view_.show();
    QCoreApplication::processEvents();
  }

 private:
  QStringListModel model_;
  QListView view_;
};

// The floor of a search for one article: the article file read whole and every long
// description looked at.
int scanDescriptions(const QString& text) {
  const QByteArray articles = articleFile();
  const QByteArray wanted = text.toLatin1();
  int found = 0;
  for (qsizetype at = PluRecord::kLength; at + PluRecord::kLength <= articles.size(); at += PluRecord::kLength)
    found += QByteArrayView(articles.constData() + at, PluRecord::kLength).contains(wanted) ? 1 : 0;
  return found;
}

void requireFound(benchmark::State& state, int expected) {
  if (foundCount() != expected) state.SkipWithError(("found " + std::to_string(foundCount())).c_str());
  if (BenchFixture::prompts().shown > 0) state.SkipWithError("a message box was shown");
}

// The cashier's first look at the catalogue after a start, beside opening it again: the
// first showing lays out the lists the start-up filled. It happens once in a program's
// life, so each sample is a program of its own: this one, started again with
// kFirstOpening, which prints both times. The medians of several such programs are
// compared, so that one sample slowed by the machine does not decide.
constexpr char kFirstOpening[] = "--first-opening";

int firstOpeningSample() {
  shop();
  FrmBusq& busq = FrmBusq::Instance();
  const auto open = [&] {
    busq.show();
    QCoreApplication::processEvents();
  };
  const double first = AgainstFloor::timeOnce(open).wall;
  busq.hide();
  QCoreApplication::processEvents();
  const double again = AgainstFloor::timeOnce(open).wall;
  std::printf("\n%s %.9f %.9f\n", kFirstOpening, first, again);
  shop().till.reset();
  return 0;
}

// The two times a sample program printed, in seconds; nothing when it failed.
std::optional<std::pair<double, double>> runFirstOpeningSample() {
  QProcess sample;
  sample.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  sample.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kFirstOpening)});
  if (!sample.waitForFinished(-1) || sample.exitStatus() != QProcess::NormalExit || sample.exitCode() != 0)
    return std::nullopt;
  const QList<QByteArray> lines = sample.readAllStandardOutput().trimmed().split('\n');
  const QList<QByteArray> times = lines.last().split(' ');
  if (times.size() != 3 || times[0] != kFirstOpening) return std::nullopt;
  return std::pair(times[1].toDouble(), times[2].toDouble());
}

void BM_Catalogue_FirstOpening(benchmark::State& state) {
  std::vector<double> firsts, agains;
  for (auto _ : state) {
    const std::optional<std::pair<double, double>> times = runFirstOpeningSample();
    if (!times) {
      state.SkipWithError("the sample program failed");
      return;
    }
    firsts.push_back(times->first);
    agains.push_back(times->second);
    state.SetIterationTime(times->first);
  }
  const double first = AgainstFloor::median(firsts);
  const double again = AgainstFloor::median(agains);
  state.counters["wall_ms"] = first * 1e3;
  state.counters["floor_ms"] = again * 1e3;
  state.counters["ratio"] = again > 0 ? first / again : 0;
}
BENCHMARK(BM_Catalogue_FirstOpening)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

void BM_CatalogueSearch_EveryArticle(benchmark::State& state) {
  shop();
  MODULE1::Build_LongNameIndex();
  PlainList plain;
  AgainstFloor::Run(state, [&] { plain.listEveryArticle(); }, [] { search(QStringLiteral("ARTICULO")); });
  requireFound(state, BenchFixture::kArticles);
}
BENCHMARK(BM_CatalogueSearch_EveryArticle)->Unit(benchmark::kMillisecond);

// The first seconds after a start: the long-name index is not built yet, and the search
// reads the article file.
void BM_CatalogueSearch_BeforeIndex_OneArticle(benchmark::State& state) {
  shop();
  AgainstFloor::Run(
      state, [] { M1.LongNameIndex.clear(); }, [] { benchmark::DoNotOptimize(scanDescriptions(QStringLiteral("ARTICULO 7919 B"))); },
      [] { search(QStringLiteral("ARTICULO 7919 B")); });
  requireFound(state, 1);
}
BENCHMARK(BM_CatalogueSearch_BeforeIndex_OneArticle)->Unit(benchmark::kMillisecond);

void BM_CatalogueSearch_BeforeIndex_EveryArticle(benchmark::State& state) {
  shop();
  PlainList plain;
  AgainstFloor::Run(
      state, [] { M1.LongNameIndex.clear(); }, [&] { plain.listEveryArticle(); },
      [] { search(QStringLiteral("ARTICULO")); });
  requireFound(state, BenchFixture::kArticles);
}
BENCHMARK(BM_CatalogueSearch_BeforeIndex_EveryArticle)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], kFirstOpening) == 0)
    return BenchFixture::RunUnderApplication(argc, argv, firstOpeningSample);
  return BenchFixture::RunBenchmarks(argc, argv, [] { shop().till.reset(); });
}
