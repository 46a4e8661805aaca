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
#include "CatalogueLineFloor.h"
#include "catalogue/CatalogueList.h"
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

// The article file read whole into a buffer kept between reads: a search must read the
// file again, which may have changed since, but need not fault in fresh memory for it.
class ArticleFileBuffer {
 public:
  const QByteArray& read() {
    QFile file(shop().file.localDataFolder() + QStringLiteral("/Plu.dbe"));
    if (!file.open(QIODevice::ReadOnly)) return bytes_;
    bytes_.resize(file.size());
    bytes_.resize(qMax<qint64>(0, file.read(bytes_.data(), bytes_.size())));
    return bytes_;
  }

 private:
  QByteArray bytes_;
};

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

// The search file of the codes found, one a line after their count, as the catalogue's
// navigation reads a search back: written by the floors as plainly as it can be.
void writeFoundCodes(const QStringList& lines) {
  QByteArray text = QByteArray::number(lines.size()) + " \r\n";
  for (const QString& line : lines) text += QStringView(line).mid(48).trimmed().toLatin1() + " \r\n";
  QFile file(shop().file.localDataFolder() + QStringLiteral("/floor.search"));
  if (file.open(QIODevice::WriteOnly)) file.write(text);
}

// The floor of a search: the article file read, the lines of the articles found made by
// the floors' own line maker and put in the catalogue's order (its own key, a plain sort),
// the search file written, and the lines shown in a plain list, which lays out only what
// it shows. Nothing is flushed: a search changes no data.
class PlainList {
 public:
  PlainList() {
    view_.setModel(&model_);
    view_.setUniformItemSizes(true);
    view_.setFont(FrmBusq::Instance().Shown()->font());
    view_.resize(FrmBusq::Instance().Shown()->size());
  }
  // Every article found: each record's line made.
  void listEveryArticle() {
    const QByteArray& articles = file_.read();
    QStringList lines;
    lines.reserve(BenchFixture::kArticles);
    for (int r = 2; r < BenchFixture::kNextFree; ++r)
      lines << CatalogueLineFloor::Line(PluListFields::Read(articles.constData() + qsizetype(r - 1) * PluRecord::kLength));
    show(CatalogueLineFloor::Sorted(std::move(lines)));
  }
  // The articles whose long description holds `wanted`: one memmem pass over the whole
  // file, each hit kept when it lies inside a description, and only those records read.
  int listDescriptionsHolding(const QByteArray& wanted) {
    const QByteArray& articles = file_.read();
    constexpr qsizetype kDescription = 47;  // the long description's place in a record
    QStringList lines;
    const char* const begin = articles.constData() + PluRecord::kLength;
    const char* const end = articles.constData() + articles.size();
    for (const char* at = begin; at < end;) {
      const auto* hit = static_cast<const char*>(::memmem(at, size_t(end - at), wanted.constData(), size_t(wanted.size())));
      if (!hit) break;
      const qsizetype record = (hit - articles.constData()) / PluRecord::kLength;
      const char* image = articles.constData() + record * PluRecord::kLength;
      const qsizetype inRecord = hit - image;
      if (inRecord >= kDescription && inRecord + wanted.size() <= kDescription + 30)
        lines << CatalogueLineFloor::Line(PluListFields::Read(image));
      at = hit + 1;
    }
    show(lines);
    return int(lines.size());
  }

 private:
  void show(const QStringList& lines) {
    writeFoundCodes(lines);
    model_.setStringList(lines);
    view_.setCurrentIndex(model_.index(0));
    view_.show();
    QCoreApplication::processEvents();
  }

  ArticleFileBuffer file_;
  QStringListModel model_;
  QListView view_;
};

void requireFound(benchmark::State& state, int expected) {
  if (foundCount() != expected) state.SkipWithError(("found " + std::to_string(foundCount())).c_str());
  if (BenchFixture::prompts().shown > 0) state.SkipWithError("a message box was shown");
}

// The cashier's first look at the catalogue after a start, beside its floor: the lines of
// the list it shows first laid out once, in a plain list of the same size and font that
// lays out only what it shows, in a plain window of the catalogue's size. It happens once
// in a program's life, so each sample is a program of its own: this one, started again
// with kFirstOpening, which prints the opening's time and the floor's. The floor runs
// after the opening, with the fonts and styles the opening loaded already at hand, so
// that it is the least of that work. The medians of several such programs are compared,
// so that one sample slowed by the machine does not decide.
constexpr char kFirstOpening[] = "--first-opening";

AgainstFloor::Spent linesLaidOutOnce(const CatalogueList& list) {
  QStringList lines;
  lines.reserve(list.ListCount());
  for (int i = 0; i < list.ListCount(); ++i) lines << list.List(i);
  QWidget window;
  window.resize(FrmBusq::Instance().size());
  QStringListModel model;
  QListView plain(&window);
  plain.setUniformItemSizes(true);
  plain.setFont(list.font());
  plain.setGeometry(list.geometry());
  return AgainstFloor::timeOnce([&] {
    model.setStringList(lines);
    plain.setModel(&model);
    plain.setCurrentIndex(model.index(0));
    window.show();
    QCoreApplication::processEvents();
  });
}

int firstOpeningSample() {
  shop();
  FrmBusq& busq = FrmBusq::Instance();
  const long before = FlushCount::Flushes();
  const AgainstFloor::Spent first = AgainstFloor::timeOnce([&] {
    busq.show();
    QCoreApplication::processEvents();
  });
  const long flushes = FlushCount::Flushes() - before;
  const AgainstFloor::Spent floor = linesLaidOutOnce(*busq.Shown());
  const long floorFlushes = FlushCount::Flushes() - before - flushes;
  std::printf("\n%s %.9f %.9f %.9f %.9f %ld %ld\n", kFirstOpening, first.wall, first.cpu, floor.wall, floor.cpu, flushes,
              floorFlushes);
  shop().till.reset();
  return 0;
}

// What a sample program printed: the times in seconds and the flushes of each.
struct Sample {
  double first = 0;
  double cpu = 0;
  double floor = 0;
  double floorCpu = 0;
  long flushes = 0;
  long floorFlushes = 0;
};

// Nothing when the sample program failed.
std::optional<Sample> runFirstOpeningSample() {
  QProcess sample;
  sample.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  sample.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kFirstOpening)});
  if (!sample.waitForFinished(-1) || sample.exitStatus() != QProcess::NormalExit || sample.exitCode() != 0)
    return std::nullopt;
  const QList<QByteArray> lines = sample.readAllStandardOutput().trimmed().split('\n');
  const QList<QByteArray> times = lines.last().split(' ');
  if (times.size() != 7 || times[0] != kFirstOpening) return std::nullopt;
  return Sample{times[1].toDouble(), times[2].toDouble(), times[3].toDouble(),
                times[4].toDouble(), times[5].toLong(),   times[6].toLong()};
}

void BM_Catalogue_FirstOpening(benchmark::State& state) {
  std::vector<double> firsts, floors;
  double cpu = 0, floorCpu = 0;
  long flushes = 0, floorFlushes = 0;
  for (auto _ : state) {
    const std::optional<Sample> sample = runFirstOpeningSample();
    if (!sample) {
      state.SkipWithError("the sample program failed");
      return;
    }
    firsts.push_back(sample->first);
    floors.push_back(sample->floor);
    cpu += sample->cpu;
    floorCpu += sample->floorCpu;
    flushes += sample->flushes;
    floorFlushes += sample->floorFlushes;
    state.SetIterationTime(sample->first);
  }
  const double first = AgainstFloor::median(firsts);
  const double floor = AgainstFloor::median(floors);
  state.counters["wall_ms"] = first * 1e3;
  state.counters["cpu_ms"] = cpu / double(firsts.size()) * 1e3;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["floor_cpu_ms"] = floorCpu / double(firsts.size()) * 1e3;
  state.counters["ratio"] = floor > 0 ? first / floor : 0;
  state.counters["flushes"] = double(flushes) / double(firsts.size());
  state.counters["floor_flushes"] = double(floorFlushes) / double(firsts.size());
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
// reads the article file, testing each long description against the typed pattern (case
// aside, wildcards acting) rather than one exact memmem pass. On a loaded machine it may
// pass three times its floor by the search dialog, made and shown at each search, and
// the catalogue window's list laid out and painted.
void BM_CatalogueSearch_BeforeIndex_OneArticle(benchmark::State& state) {
  shop();
  PlainList plain;
  int floorFound = 0;
  AgainstFloor::Run(
      state, [] { M1.LongNameIndex.clear(); }, [&] { floorFound = plain.listDescriptionsHolding("ARTICULO 7919 B"); },
      [] { search(QStringLiteral("ARTICULO 7919 B")); });
  if (floorFound != 1) state.SkipWithError("the floor did not find the article");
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
