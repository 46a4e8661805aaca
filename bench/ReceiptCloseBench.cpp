// Closing a receipt of 20 lines on a fiscal printer (the emulator, in process) with the
// fullest article file a 16-bit file holds: the close key, the tender dialog's cash, the
// fiscal receipt and its audit-tape lines, the register row, the day's totals, the
// articles' counters, the archive copy and the activity log, up to the cleared grid.
//
// Beside it, its floor in the same run. Besides the time, each close's disk flushes are
// counted: every fsync and fdatasync the process makes while the close runs (SQLite's
// syncs of each commit's journal, file and folder; the close journal, the record files,
// the files rewritten through a temporary file; the emulated printer's saves of its
// memory), caught by the program's own definitions of the two calls (FlushCount.h), which
// every library of the process reaches before the C library's. The total counts them
// all; the printer's, the folders' and the databases' are shown apart too.
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>
#include <cstring>
#include <ctime>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "AgainstFloor.h"
#include "BenchFixture.h"
#include "FiscalStation.h"
#include "FloorWindow.h"
#include "core/DayTotalsFile.h"
#include "core/DiarioRecord.h"
#include "core/PluRecord.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "fiscal/FiscalEmulator.h"
#include "fiscal/FrmFConnect.h"
#include "fiscal/PFiscal.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"
#include "platform/SettingsStore.h"
#include "sale/FrmCashT.h"

namespace {

// The innermost calls of each flush, told apart later, outside the timed close. The
// emulator's save is a few calls from the flush (save, QSaveFile's commit, the engine's
// sync): a short stack is enough, and unwinding a short one costs little beside the flush.
constexpr int kFrames = 8;
// The file is kept by its identity, not its name: asking the kernel for the name of each
// descriptor would cost the close more than a look at the file does.
struct Flush {
  void* frames[kFrames];
  int depth;
  bool folder;
  dev_t device;
  ino_t inode;
};
std::vector<Flush> g_flushes;

void countFlush(int fd) {
  Flush flush;
  flush.depth = ::backtrace(flush.frames, kFrames);
  struct stat status {};
  const bool known = ::fstat(fd, &status) == 0;
  flush.folder = known && S_ISDIR(status.st_mode);
  flush.device = known ? status.st_dev : 0;
  flush.inode = known ? status.st_ino : 0;
  g_flushes.push_back(flush);
}

using FileId = std::pair<dev_t, ino_t>;

// The databases of the data folder after a close, by identity. The journals of their
// commits are gone by then (each is deleted when its commit ends), and a number one of
// them had may be another file's now: only a file that is a database counts.
std::set<FileId> dataFolderDatabases() {
  std::set<FileId> databases;
  const QDir folder(PathMapper::ToLocal(M1.DataPath));
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
    QFile file(folder.filePath(name));
    struct stat status {};
    if (file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16) &&
        ::fstat(file.handle(), &status) == 0)
      databases.insert({status.st_dev, status.st_ino});
  }
  return databases;
}

// The emulated printer saves its memory through a temporary file like the till's own
// files, so a flush is told apart by who asked for it: a function of the emulator on
// its call stack (this program exports its symbols for the look-up).
bool fromThePrinter(const Flush& flush) {
  for (int i = 0; i < flush.depth; ++i) {
    Dl_info info;
    if (::dladdr(flush.frames[i], &info) && info.dli_sname && std::strstr(info.dli_sname, "FiscalEmulator")) return true;
  }
  return false;
}

bool fromSqlite(const Flush& flush) {
  for (int i = 0; i < flush.depth; ++i) {
    Dl_info info;
    if (::dladdr(flush.frames[i], &info) && info.dli_fname && std::strstr(info.dli_fname, "sqlite")) return true;
  }
  return false;
}

// A close's flushes by kind.
struct CloseFlushes {
  long all = 0;
  long printer = 0;
  long folders = 0;
  long commits = 0;  // syncs of a database file itself: one per commit
  long databases = 0;
  long dataFiles = 0;

  void add(const std::vector<Flush>& flushes) {
    const std::set<FileId> databaseFiles = dataFolderDatabases();
    std::set<FileId> touched;
    for (const Flush& flush : flushes) {
      ++all;
      if (flush.folder) ++folders;
      if (fromThePrinter(flush)) {
        ++printer;
        continue;
      }
      const FileId file{flush.device, flush.inode};
      if (!fromSqlite(flush)) {
        ++dataFiles;
      } else if (databaseFiles.count(file) > 0) {
        ++commits;
        touched.insert(file);
      }
    }
    databases += static_cast<long>(touched.size());
  }
};

}  // namespace

namespace {

using BenchFixture::codeOf;
using BenchFixture::kArticles;

constexpr int kLines = 20;

void pressOn(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
  QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
  QCoreApplication::sendEvent(target, &event);
}

// A station loaded as the start-up loads it, with a fiscal printer of kind 1 (the
// emulator in the data folder) and the tender dialog shown and answered with cash.
class SellingStation {
 public:
  SellingStation() {
    // The tender dialog shown and painted as the cashier sees it, then answered with cash.
    Modal::SetHandler("FrmCashT", [](QWidget& form) {
      auto& tender = static_cast<FrmCashT&>(form);
      tender.show();
      QCoreApplication::processEvents();
      tender.List1->setCurrentRow(0);  // "Efectivo"
      pressOn(tender.List1, Qt::Key_Return);
    });
  }

  FrmMain& window() { return loaded_.window(); }

  // The settings as a till has them at a close: written when they last changed, minutes
  // ago, not a moment ago as the start-up and the first closes of this program wrote
  // them. (The store reads again a file changed in the last two seconds, whose time
  // stamp cannot yet tell a later edit apart.) Read once after, as the till's last sale did.
  void settingsWrittenEarlier() {
    const QByteArray path = QFile::encodeName(SettingsStore::FilePath());
    const std::time_t minuteAgo = std::time(nullptr) - 60;
    struct stat status {};
    if (::stat(path.constData(), &status) != 0 || status.st_mtim.tv_sec <= minuteAgo) return;
    const struct timespec earlier[2] = {{minuteAgo, 0}, {minuteAgo, 0}};
    ::utimensat(AT_FDCWD, path.constData(), earlier, 0);
    MODULE1::GetSett(QStringLiteral("PrinterId"), QString());
  }

  void keypad(const QString& keys) {
    for (const QChar c : keys) pressOn(&window(), Qt::Key(Qt::Key_0 + c.digitValue()), Qt::KeypadModifier, c);
  }

  void sellLines(int first) {
    for (int i = 0; i < kLines; ++i) {
      keypad(QString::number(codeOf(first + i * 1601)));
      pressOn(&window(), Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+"));
    }
    // Until the window is still, as the event loop leaves it after the last key: the grid
    // widened to its lines is painted again once it has settled. A pass of a second may end
    // with events left on a loaded machine (under a profiler the grid's paint takes longer):
    // those would run in the close's first events, and paint the sale's lines in its time.
    QElapsedTimer settling;
    do {
      settling.start();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
    } while (settling.elapsed() >= 1000);
  }

  // A function of its own, so that a profiler can collect the close alone
  // (valgrind --tool=callgrind --toggle-collect='*SellingStation::close*').
  [[gnu::noinline]] void close() {
    pressOn(&window(), Qt::Key_Return);
    QCoreApplication::processEvents();
  }

 private:
  // One trading day, as the tests keep it.
  FiscalStation loaded_{FiscalStation::SoldArticle, QDateTime(QDate(2024, 3, 4), QTime(10, 20, 30))};
};

std::unique_ptr<SellingStation> g_station;

SellingStation& station() {
  if (!g_station) g_station = std::make_unique<SellingStation>();
  return *g_station;
}

// `bytes` appended to the floor's file `name` in the data folder and flushed: one durable
// write, the least a set of rows needs to outlive a crash.
void appendDurably(const QString& name, const QByteArray& bytes) {
  QFile file(PathMapper::ToLocal(M1.DataPath) + name);
  if (!file.open(QIODevice::Append)) return;
  file.write(bytes);
  file.flush();
  ::fdatasync(file.handle());
}

// What the floor shows, on windows kept on the screen: the tender step on one of the tender
// dialog's size, and the receipt's lines on one of the sales window's size.
class CloseWindows {
 public:
  CloseWindows() {
    tender_.resize(FrmCashT::Instance().size());
    tender_.show();
    receipt_.resize(station().window().size());
    receipt_.show();
    QCoreApplication::processEvents();
    page_ << QStringLiteral("Total: $ 25.00");
    for (int form = 1; form <= 12; ++form) page_ << QStringLiteral("Forma de pago %1").arg(form);
  }

  // The receipt's lines shown, before the time, as the sale showed them.
  void showSale(int first) {
    if (receipt_.hasLines()) return;
    for (int i = 0; i < kLines; ++i)
      receipt_.addLine(QStringLiteral("ARTICULO %1            1.25").arg(first + i * 1601));
  }
  // The amount due and the forms of payment, shown whole; the cashier takes the first.
  void tender() { tender_.showPage(page_); }
  void clearReceipt() { receipt_.clearLines(); }

 private:
  FloorWindow tender_;
  FloorWindow receipt_;
  QStringList page_;
};

// The floor of a close: the tender step on a window of its own, then the printer's receipt
// (the printer's own time and its own saves, as in the close: opened, the 20 items, the
// payment, closed), then what the close keeps made as plain bytes, each set written
// durably once: the receipt's tape lines with its document row, its archive copy, the
// day's totals record, and the 20 articles' records with their counters; last the
// receipt's lines wiped from the window. Four flushes beside the printer's are the least:
// each set must reach the disk whole on its own.
void closeFloor(int first, CloseWindows& windows) {
  windows.tender();
  QByteArray lines;
  PFiscal::Open_FiscalReceipt(QStringLiteral("T"));
  for (int i = 0; i < kLines; ++i) {
    PFiscal::Print_Item(QStringLiteral("ARTICULO %1").arg(first + i * 1601), 1, 1.25, M1.VatFactor, 1, 0);
    lines += "ARTICULO " + QByteArray::number(first + i * 1601) + "                 1.25\n";
  }
  PFiscal::Pay_Total(QStringLiteral("Efectivo:"), 25);
  PFiscal::Close_FiscalReceipt();
  const QByteArray moment = Clock::Now().toString(Qt::ISODate).toLatin1();
  appendDurably(QStringLiteral("floor-tape"), lines + moment + "\t1\t25\t1\t0\t\n");
  appendDurably(QStringLiteral("floor-archive"), moment + "\tTkt#: 1\tC.F.\t25.00\t" + lines);
  QFile day(PathMapper::ToLocal(M1.DataPath) + QStringLiteral("floor-diario"));
  if (day.open(QIODevice::WriteOnly)) {
    day.write(M1.DiarioRec.ToBytes());
    day.flush();
    ::fdatasync(day.handle());
  }
  QFile articles(PathMapper::ToLocal(M1.DataPath) + QStringLiteral("floor-plu"));
  if (!articles.open(QIODevice::ReadWrite)) return;
  const QByteArray record(PluRecord::kLength, 'x');
  for (int i = 0; i < kLines; ++i) {
    articles.seek(qint64(first + i * 1601) * PluRecord::kLength);
    articles.write(record);
  }
  articles.flush();
  ::fdatasync(articles.handle());
  windows.clearReceipt();
}

// The close costs more than its floor mostly in painting (a profile: about half its
// instructions): the tender dialog's list, labels and boxes drawn through Qt's widgets, and
// the cleared grid with its heading and scroll bars drawn cell by cell, where the floor
// draws a page of text and wipes its lines. It makes more flushes for the databases' own
// guarantee (each SQLite commit syncs its journal, the database and the folder, three
// flushes where the floor's plain append makes one) and for the close journal that lets a
// close cut short by a crash be finished at the next start.
void BM_ReceiptClose_20Lines_FiscalEmulator(benchmark::State& state) {
  SellingStation& s = station();
  CloseFlushes flushes;
  int first = 1;
  int prepared = 0;
  bool closed = true;
  CloseWindows windows;
  g_flushes.reserve(256);
  FlushCount::g_watch = countFlush;
  AgainstFloor::Run(
      state,
      [&] {
        // Before a floor, the flushes kept since the last preparation are the last close's.
        if (prepared++ % 2 == 0) flushes.add(g_flushes);
        if (s.window().Linea == 1) s.sellLines(first);
        windows.showSale(first);
        s.settingsWrittenEarlier();
        g_flushes.clear();
      },
      [&] { closeFloor(first, windows); },
      [&] {
        const bool sold = s.window().Linea == kLines + 1;
        s.close();
        closed = closed && sold && s.window().Linea == 1;
        first = first % 1000 + 1;
      });
  flushes.add(g_flushes);
  FlushCount::g_watch = nullptr;
  if (!closed) state.SkipWithError("the receipt was not sold and closed");
  const auto perClose = [](long count) { return benchmark::Counter(double(count), benchmark::Counter::kAvgIterations); };
  state.counters["printer_flushes"] = perClose(flushes.printer);
  state.counters["folder_flushes"] = perClose(flushes.folders);
  state.counters["db_commits"] = perClose(flushes.commits);
  state.counters["databases"] = perClose(flushes.databases);
  state.counters["data_file_flushes"] = perClose(flushes.dataFiles);
  if (BenchFixture::prompts().shown > 0)
    state.SkipWithError(("a message box was shown: " + BenchFixture::prompts().last.toStdString()).c_str());
}
// A fixed count of closes: a profile's figure is the same closes on any machine, at any load
// (a least time ran as few as one close on a loaded machine, which gave no steady state).
BENCHMARK(BM_ReceiptClose_20Lines_FiscalEmulator)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return BenchFixture::RunBenchmarks(argc, argv, [] { g_station.reset(); });
}
