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
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "AgainstFloor.h"
#include "FiscalStation.h"
#include "core/Database.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/ApplicationSetup.h"
#include "windows/frmIntro.h"

extern char** environ;

namespace {

constexpr char kStart[] = "--start";
constexpr int kDays = 365;
constexpr int kLinesADay = 200 * 12;
constexpr int kDocumentsADay = 200;

// ---- The start, in a program of its own ----------------------------------------------

// A loopback address of this process's own for the station's listening socket, so that
// a till running on the machine never meets it.
QByteArray ownLoopbackAddress() {
  const auto pid = static_cast<unsigned>(::getpid());
  return QStringLiteral("127.%1.%2.%3").arg((pid >> 14) & 0xff).arg((pid >> 6) & 0xff).arg(4 + (pid & 0x3f) * 3).toLatin1();
}

// The program's start as its main runs it on the shop whose drive C is `root`; prints
// the flushes it made and the message boxes it met, then ends at once, as a till that is
// switched off does.
int startSample(const QString& root) {
  qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toLocal8Bit());
  qputenv("VENDAL_BIND_ADDRESS", ownLoopbackAddress());
  PathMapper::SetDriveRoot(QLatin1Char('c'), root);
  Prompt::SetHandler(&BenchFixture::prompts());
  Modal::SetTestMode(true);
  Modal::SetHandler("FrmFConnect", [](QWidget& form) { static_cast<FrmFConnect&>(form).Timer1_Timer(); });
  const long before = FlushCount::Flushes();
  SetUpApplication();
  auto* intro = new frmIntro;
  intro->Form_Activate();
  QCoreApplication::processEvents();  // the sales window painted
  std::printf("\n%s %ld %d\n", kStart, FlushCount::Flushes() - before, BenchFixture::prompts().shown);
  std::fflush(stdout);
  ::_exit(0);
}

// ---- The shops -----------------------------------------------------------------------

class Shop {
 public:
  explicit Shop(int days) {
    MODULE1::SaveSett(QStringLiteral("PrinterId"), QStringLiteral("1"));
    MODULE1::SaveSett(QStringLiteral("DisableSounds"), QStringLiteral("Si"));
    if (days > 0) writeTape(days);
    Database::CloseAll();
    OpenFiles::CloseAll();  // the shop's starts open its files themselves
  }
  QString root() const { return QFileInfo(file_.localDataFolder()).path(); }
  QString tape() const { return file_.localDataFolder() + QStringLiteral("/Cinta Testigo.mdb"); }

 private:
  // Each day's lines and register rows, dated on their day, one statement each.
  static void writeTape(int days) {
    Database tape(M1.DataPath + QStringLiteral("Cinta Testigo.mdb"), SaleRecords::kCintaTestigoSchema);
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) ");
    const QString day = QStringLiteral("date('2024-03-06', '-' || (i / ?) || ' days') || 'T10:20:30'");
    tape.Exec(numbers + QStringLiteral("INSERT INTO Main (Linea, Fecha) SELECT "
                                       "printf('GASEOSA LIMA 500CC %26.2f', (i % 997) / 4.0), ") +
                  day + QStringLiteral(" FROM n"),
              {days * kLinesADay, kLinesADay});
    tape.Exec(numbers + QStringLiteral("INSERT INTO ListaDocs (Fecha, Numero, Importe, Cajero, Cliente, Condicion) "
                                       "SELECT ") +
                  day + QStringLiteral(", i + 1, (i % 997) / 4.0, 'Admini', '0', 'CF' FROM n"),
              {days * kDocumentsADay, kDocumentsADay});
  }

  BenchFixture::FullArticleFile file_{FiscalStation::SoldArticle};
};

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

double seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

// Nothing when the start did not end by itself after printing its figures.
std::optional<Sample> startOn(const Shop& shop) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const QByteArray program = QCoreApplication::applicationFilePath().toLocal8Bit();
  const QByteArray root = shop.root().toLocal8Bit();
  char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(kStart), const_cast<char*>(root.constData()),
                  nullptr};
  const double launched = AgainstFloor::seconds(CLOCK_MONOTONIC);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.constData(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  QByteArray printed;
  char buffer[4096];
  for (ssize_t n; spawned == 0 && (n = ::read(out[0], buffer, sizeof buffer)) != 0;)
    if (n > 0) printed.append(buffer, n);
  ::close(out[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  rusage used{};
  if (::wait4(pid, &status, 0, &used) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  const double wall = AgainstFloor::seconds(CLOCK_MONOTONIC) - launched;
  const QList<QByteArray> figures = printed.trimmed().split('\n').last().split(' ');
  if (figures.size() != 3 || figures[0] != kStart) return std::nullopt;
  return Sample{wall, seconds(used.ru_utime) + seconds(used.ru_stime), double(used.ru_maxrss) / 1024,
                figures[1].toLong(), figures[2].toInt()};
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
