// The till's start on a busy shop's year of audit tape beside the same start on an empty
// tape, in turns in one run: time and memory of a start must not grow with the tape. Each
// start is a program of its own (this one, started again with kStart on the shop's
// folder), the whole of it measured from outside: wall time from its launch to its end,
// CPU time and peak memory (maximum resident set) from what the system says of it when it
// ends, and the disk flushes it counted. The start on the empty tape is the floor.
//
// Both shops are alike but for the tape: the fullest article file, a fiscal printer (the
// emulator, in process), and a first start already made, so that the day's backup and the
// first start of this version are behind them, as for a till started again during the
// day. The year is 200 receipts a day of twelve lines (876,000 lines) and their 73,000
// register rows of a till that never exits cleanly, so the exit purge never trims it.
#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "TillProcess.h"

namespace {

using TillProcess::Shop;

constexpr char kStart[] = "--start";
constexpr int kDays = 365;

// The program's start on the shop whose drive C is `root`; prints the flushes it made and
// the message boxes it met, then ends at once.
int startSample(const QString& root) {
  const long before = FlushCount::Flushes();
  TillProcess::Start(root);
  std::printf("\n%s %ld %d\n", kStart, FlushCount::Flushes() - before, BenchFixture::prompts().shown);
  std::fflush(stdout);
  ::_exit(0);
}

std::unique_ptr<Shop> g_year;
std::unique_ptr<Shop> g_empty;

// ---- Measuring a start from outside ----------------------------------------------------

struct Sample {
  double wall = 0;
  double cpu = 0;
  double peakMib = 0;
  long flushes = 0;
  int prompts = 0;
};

// Nothing when the start did not end by itself after printing its figures.
std::optional<Sample> startOn(const Shop& shop) {
  const std::optional<TillProcess::Ended> ended = TillProcess::Run({QString::fromLatin1(kStart), shop.root()});
  if (!ended) return std::nullopt;
  const QList<QByteArray> figures = ended->lastLine.split(' ');
  if (figures.size() != 3 || figures[0] != kStart) return std::nullopt;
  return Sample{ended->wall, ended->cpu, ended->peakMib, figures[1].toLong(), figures[2].toInt()};
}

struct Series {
  std::vector<double> walls, peaks;
  double cpu = 0;
  long flushes = 0;
  void add(const Sample& sample) {
    walls.push_back(sample.wall);
    peaks.push_back(sample.peakMib);
    cpu += sample.cpu;
    flushes += sample.flushes;
  }
  double perRun(double total) const { return total / double(std::max<size_t>(walls.size(), 1)); }
};

void BM_Start_YearOfTape(benchmark::State& state) {
  if (!g_empty) g_empty = std::make_unique<Shop>(0);
  if (!g_year) g_year = std::make_unique<Shop>(kDays);
  // The day's first start of each shop, not measured.
  for (const Shop* shop : {g_empty.get(), g_year.get()}) {
    if (!startOn(*shop)) {
      state.SkipWithError("the first start failed");
      return;
    }
  }
  Series year, empty;
  for (auto _ : state) {
    const std::optional<Sample> floor = startOn(*g_empty);
    const std::optional<Sample> sample = startOn(*g_year);
    if (!floor || !sample || floor->prompts > 0 || sample->prompts > 0) {
      state.SkipWithError("a start failed or showed a message box");
      return;
    }
    empty.add(*floor);
    year.add(*sample);
    state.SetIterationTime(sample->wall);
  }
  const double wall = AgainstFloor::median(year.walls);
  const double floor = AgainstFloor::median(empty.walls);
  state.counters["wall_ms"] = wall * 1e3;
  state.counters["cpu_ms"] = year.perRun(year.cpu) * 1e3;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["floor_cpu_ms"] = empty.perRun(empty.cpu) * 1e3;
  state.counters["ratio"] = floor > 0 ? wall / floor : 0;
  state.counters["flushes"] = year.perRun(double(year.flushes));
  state.counters["floor_flushes"] = empty.perRun(double(empty.flushes));
  state.counters["peak_mib"] = AgainstFloor::median(year.peaks);
  state.counters["floor_peak_mib"] = AgainstFloor::median(empty.peaks);
  state.counters["tape_mib"] = double(QFileInfo(g_year->tape()).size()) / (1024 * 1024);
}
BENCHMARK(BM_Start_YearOfTape)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kStart) == 0)
    return BenchFixture::RunUnderApplication(argc, argv, [&] { return startSample(QString::fromLocal8Bit(argv[2])); });
  return BenchFixture::RunBenchmarks(argc, argv, [] {
    g_year.reset();
    g_empty.reset();
  });
}
