// The audit tape viewer (Alt+I, C) and the list of issued tickets opened on a shop with 14
// days and with a year of tape, each beside its floor in turns in one run. Each opening is
// a program of its own (this one, started again on the shop's folder): the till started
// as its main starts it, then the window opened from the reports menu and measured from
// the menu's choice until it is ready for its keys: shown, active and painted, and for the
// viewer Ctrl+End pressed and the last line current and in view. The program tells its
// memory (resident set) before the window opens, with the window ready, and after it is
// closed and gone, and then once more with the freed pages the allocator keeps given back
// (malloc_trim); and the allocations made while the window was open that are still held
// after it has gone, which may not pass half a MiB.
//
// The floor reads the same rows' texts through SQLite's own interface, in this program,
// into one buffer: the least the window cannot avoid, since it must show every line and
// search them all.
//
// Both windows keep their rows' texts in one block (no item or record a row); on a year
// they open within three times their floors. On 14 days the list of tickets passes three
// times its floor of 3 ms: a profile of its opening gives the rows stepped through Qt's
// SQL layer 40 % (each value a variant, each text made UTF-16 by SQLite), the query with
// its sort 14 %, the cells made from the variants 25 % (the amounts formatted 6 %), and
// the grid made and given its rows 16 % (its font loaded, its headings measured): the
// window's own fixed costs, which the floor has not.
#include <malloc.h>
#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTableView>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TillProcess.h"
#include "reports/FrmCintaTest.h"
#include "reports/FrmHor.h"
#include "controls/TextGrid.h"
#include "platform/WindowRegistry.h"

namespace {

constexpr char kOpen[] = "--open";
constexpr char kTapeViewer[] = "viewer";
constexpr char kReceiptsList[] = "list";

double residentMib() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> pages = statm.readAll().split(' ');
  return pages.size() > 1 ? double(pages[1].toLongLong()) * double(::sysconf(_SC_PAGESIZE)) / (1024 * 1024) : 0;
}

// The memory the program's allocations hold, in MiB: what malloc has handed out and not
// been given back (the main heap and the blocks mapped on their own), whatever the pages
// the allocator keeps for later.
double liveMib() {
  const struct mallinfo2 info = ::mallinfo2();
  return double(info.uordblks + info.hblkhd) / (1024 * 1024);
}

// The events the window's showing posted, handled until `ready` holds (five seconds at
// the most).
template <typename Ready>
bool settle(Ready ready) {
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    QCoreApplication::processEvents();
    if (ready()) return true;
    if (waited.elapsed() > 5000) return false;
  }
}

bool lastRowCurrentAndInView(const QTableView& grid) {
  const int rows = grid.model() ? grid.model()->rowCount() : 0;
  if (rows == 0) return false;
  const QModelIndex last = grid.model()->index(rows - 1, 0);
  return grid.currentIndex().row() == rows - 1 && grid.viewport()->rect().intersects(grid.visualRect(last));
}

struct Opened {
  double wall = 0;
  double cpu = 0;
  double atWindowMib = 0;
  int rows = 0;
  bool ready = false;
};

// The window ready for its keys: shown, active, painted; `keys` pressed and `ready` true.
template <typename Keys, typename Ready>
void measureReady(QWidget& form, const AgainstFloor::Spent& start, Opened& opened, Keys keys, Ready ready) {
  if (!form.isVisible()) form.show();
  opened.ready = settle([&] { return QApplication::activeWindow() == &form; });
  keys();
  opened.ready = opened.ready && settle(ready);
  opened.wall = AgainstFloor::seconds(CLOCK_MONOTONIC) - start.wall;
  opened.cpu = AgainstFloor::seconds(CLOCK_PROCESS_CPUTIME_ID) - start.cpu;
  opened.atWindowMib = residentMib();
  QTest::keyClick(&form, Qt::Key_Escape);
}

// The till started on `root`, one window opened from its reports menu and closed with
// Esc; prints the figures and ends at once.
int openSample(const QString& root, const QString& window) {
  TillProcess::Start(root);
  FrmMain& main = FrmMain::Instance();
  settle([] { return true; });
  // The till's start-up work and its housekeeping's first tick, as their timers run them a
  // second and four seconds after the start: what they keep for the run (the catalogue's
  // lists, the long names' index) is the till's, not the window's, and would otherwise
  // fall inside a long opening and be counted as kept by the window after it.
  main.TmrKey_Timer();
  settle([] { return true; });
  main.TmrCnslt_Timer();
  settle([] { return true; });
  // The windows the start left to be deleted (the start-up form, kept until the sales window
  // had the keyboard) go now: deleted during the measure, they were counted against it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const double before = residentMib();
  const double liveBefore = liveMib();
  const long flushesBefore = FlushCount::Flushes();
  Opened opened;
  const AgainstFloor::Spent start{AgainstFloor::seconds(CLOCK_MONOTONIC), AgainstFloor::seconds(CLOCK_PROCESS_CPUTIME_ID)};
  if (window == QLatin1String(kTapeViewer)) {
    Modal::SetHandler("FrmCintaTest", [&](QWidget& form) {
      auto& viewer = static_cast<FrmCintaTest&>(form);
      opened.rows = viewer.paper->model()->rowCount();
      measureReady(
          form, start, opened, [&] { QTest::keyClick(viewer.paper, Qt::Key_End, Qt::ControlModifier); },
          [&] { return lastRowCurrentAndInView(*viewer.paper); });
    });
    main.MnuReportes_Click(13);
  } else {
    main.MnuReportes_Click(7);
    if (auto* list = qobject_cast<FrmHor*>(WindowRegistry::Find("FrmHor"))) {
      opened.rows = list->Grd->model()->rowCount();
      measureReady(*list, start, opened, [] {}, [&] { return lastRowCurrentAndInView(*list->Grd); });
    }
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  settle([] { return true; });
  const bool gone = !WindowRegistry::Find("FrmCintaTest") && !WindowRegistry::Find("FrmHor");
  const double after = residentMib();
  const double keptMib = liveMib() - liveBefore;
  ::malloc_trim(0);  // the freed pages the allocator kept, given back to the system
  std::printf("\n%s %.6f %.6f %.2f %.2f %.2f %.2f %.2f %d %d %d %ld\n", kOpen, opened.wall, opened.cpu, before,
              opened.atWindowMib, after, residentMib(), keptMib, opened.rows, opened.ready && gone ? 1 : 0,
              BenchFixture::prompts().shown, FlushCount::Flushes() - flushesBefore);
  std::fflush(stdout);
  ::_exit(0);
}

// ---- The floors -----------------------------------------------------------------------

// The texts of every row `sql` selects, column after column, in one buffer with the end of
// each cell: the rows read through SQLite's own interface.
struct Texts {
  std::string chars;
  std::vector<uint32_t> ends;
};

Texts readTexts(const QString& database, const char* sql) {
  Texts texts;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
      const int columns = sqlite3_column_count(statement);
      while (sqlite3_step(statement) == SQLITE_ROW)
        for (int c = 0; c < columns; ++c) {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
          if (text) texts.chars.append(text, size_t(sqlite3_column_bytes(statement, c)));
          texts.ends.push_back(uint32_t(texts.chars.size()));
        }
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return texts;
}

constexpr char kTapeRows[] = "SELECT Linea FROM Main ORDER BY Indice";
constexpr char kRegisterRows[] =
    "SELECT Fecha, Numero, Importe, Cajero, Cliente, Condicion FROM ListaDocs ORDER BY Fecha";

// ---- Measuring from outside -----------------------------------------------------------

// What a closed window may still hold of the allocations made while it was open: a few
// of Qt's caches (fonts, styles) and the database's statements; a year's rows or pages are
// tens of MiB.
constexpr double kKeptAtMostMib = 0.5;

std::map<int, std::unique_ptr<TillProcess::Shop>> g_shops;

TillProcess::Shop& shopOf(int days) {
  std::unique_ptr<TillProcess::Shop>& shop = g_shops[days];
  if (!shop) shop = std::make_unique<TillProcess::Shop>(days);
  return *shop;
}

struct Sample {
  double wall = 0;
  double cpu = 0;
  double before = 0;
  double atWindow = 0;
  double after = 0;
  double afterTrim = 0;  // after, with the freed pages the allocator kept given back
  double kept = 0;       // the allocations made while the window was open and not freed when it went
  int rows = 0;
  bool ready = false;
  int prompts = 0;
  long flushes = 0;
};

std::optional<Sample> openOn(const TillProcess::Shop& shop, const char* window) {
  const auto ended = TillProcess::Run({QString::fromLatin1(kOpen), shop.root(), QString::fromLatin1(window)});
  if (!ended) return std::nullopt;
  const QList<QByteArray> f = ended->lastLine.split(' ');
  if (f.size() != 12 || f[0] != kOpen) return std::nullopt;
  return Sample{f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), f[5].toDouble(), f[6].toDouble(),
                f[7].toDouble(), f[8].toInt(),    f[9] == "1",     f[10].toInt(),   f[11].toLong()};
}

void measure(benchmark::State& state, const char* window, const char* floorSql, int columns) {
  const int days = int(state.range(0));
  TillProcess::Shop& shop = shopOf(days);
  if (!TillProcess::Run({QStringLiteral("--start-only"), shop.root()})) {  // the day's first start
    state.SkipWithError("the first start failed");
    return;
  }
  std::vector<double> walls, floors, befores, atWindows, afters, aftersTrimmed, kept;
  double cpu = 0, floorCpu = 0;
  long flushes = 0, floorFlushes = 0;
  size_t floorRows = 0;
  for (auto _ : state) {
    Texts texts;
    const long beforeFloor = FlushCount::Flushes();
    const AgainstFloor::Spent floorSpent = AgainstFloor::timeOnce([&] { texts = readTexts(shop.tape(), floorSql); });
    floorFlushes += FlushCount::Flushes() - beforeFloor;
    floors.push_back(floorSpent.wall);
    floorCpu += floorSpent.cpu;
    floorRows = texts.ends.size() / size_t(columns);
    const std::optional<Sample> sample = openOn(shop, window);
    if (!sample || !sample->ready || sample->prompts > 0 || size_t(sample->rows) != floorRows) {
      state.SkipWithError("the window did not open whole and ready, or showed a message box");
      return;
    }
    state.SetIterationTime(sample->wall);
    walls.push_back(sample->wall);
    cpu += sample->cpu;
    flushes += sample->flushes;
    befores.push_back(sample->before);
    atWindows.push_back(sample->atWindow);
    afters.push_back(sample->after);
    aftersTrimmed.push_back(sample->afterTrim);
    kept.push_back(sample->kept);
  }
  // A closed window gives back what it took: its rows, and the pages the database cache
  // kept of them. The allocator may keep the freed pages for later (mib_after passes
  // mib_before by them); the allocations still held may not grow.
  if (AgainstFloor::median(kept) > kKeptAtMostMib) {
    state.SkipWithError("the closed window still holds allocations of its opening");
    return;
  }
  const double wall = AgainstFloor::median(walls);
  const double floor = AgainstFloor::median(floors);
  state.counters["wall_ms"] = wall * 1e3;
  const double runs = double(std::max<size_t>(walls.size(), 1));
  state.counters["cpu_ms"] = cpu / runs * 1e3;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["floor_cpu_ms"] = floorCpu / runs * 1e3;
  state.counters["ratio"] = floor > 0 ? wall / floor : 0;
  state.counters["bound_ms"] = (3 * floor + 0.3) * 1e3;
  state.counters["rows"] = double(floorRows);
  state.counters["mib_before"] = AgainstFloor::median(befores);
  state.counters["mib_window"] = AgainstFloor::median(atWindows);
  state.counters["mib_after"] = AgainstFloor::median(afters);
  state.counters["mib_after_trim"] = AgainstFloor::median(aftersTrimmed);
  state.counters["mib_kept"] = AgainstFloor::median(kept);
  state.counters["flushes"] = double(flushes) / runs;
  state.counters["floor_flushes"] = double(floorFlushes) / runs;
}

void BM_TapeViewer(benchmark::State& state) { measure(state, kTapeViewer, kTapeRows, 1); }
BENCHMARK(BM_TapeViewer)->Arg(14)->Arg(365)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_ReceiptsList(benchmark::State& state) { measure(state, kReceiptsList, kRegisterRows, 6); }
BENCHMARK(BM_ReceiptsList)->Arg(14)->Arg(365)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], kOpen) == 0)
    return BenchFixture::RunUnderApplication(
        argc, argv, [&] { return openSample(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])); });
  if (argc == 3 && std::strcmp(argv[1], "--start-only") == 0)
    return BenchFixture::RunUnderApplication(argc, argv, [&] {
      TillProcess::Start(QString::fromLocal8Bit(argv[2]));
      std::printf("\n");
      std::fflush(stdout);
      ::_exit(0);
      return 0;
    });
  return BenchFixture::RunBenchmarks(argc, argv, [] { g_shops.clear(); });
}
