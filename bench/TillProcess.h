#pragma once
// A shop's till run as a program of its own: the benchmark program started again on the
// shop's folder, which starts the till as its main does, does what it is asked, prints its
// figures and ends at once, as a till that is switched off does. The parent reads the
// program's wall time, CPU time and peak memory from what the system says of it when it
// ends.
//
// The shops are alike but for their audit tape: the fullest article file, a fiscal printer
// (the emulator, in process) and a first start already made, so that the day's backup and
// the first start of this version are behind them, as for a till started again during the
// day. A day of tape is 200 receipts of twelve lines (2,400 lines) and their 200 register
// rows, of a till that never exits cleanly, so the exit purge never trims it.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <optional>
#include <vector>

#include "AgainstFloor.h"
#include "FiscalStation.h"
#include "core/Database.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/ApplicationSetup.h"
#include "windows/frmIntro.h"

extern char** environ;

namespace TillProcess {

constexpr int kLinesADay = 200 * 12;
constexpr int kDocumentsADay = 200;

// A loopback address of this process's own for the station's listening socket, so that
// a till running on the machine never meets it.
inline QByteArray ownLoopbackAddress() {
  const auto pid = static_cast<unsigned>(::getpid());
  return QStringLiteral("127.%1.%2.%3").arg((pid >> 14) & 0xff).arg((pid >> 6) & 0xff).arg(4 + (pid & 0x3f) * 3).toLatin1();
}

// The program's start as its main runs it on the shop whose drive C is `root`, message
// boxes answered and counted (BenchFixture::prompts()).
inline void Start(const QString& root) {
  qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toLocal8Bit());
  qputenv("VENDAL_BIND_ADDRESS", ownLoopbackAddress());
  PathMapper::SetDriveRoot(QLatin1Char('c'), root);
  Prompt::SetHandler(&BenchFixture::prompts());
  Modal::SetTestMode(true);
  Modal::SetHandler("FrmFConnect", [](QWidget& form) { static_cast<FrmFConnect&>(form).Timer1_Timer(); });
  SetUpApplication();
  auto* intro = new frmIntro;
  intro->Form_Activate();
  QCoreApplication::processEvents();  // the sales window painted
}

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

// What a program of its own printed, and what the system says it used.
struct Ended {
  QByteArray lastLine;
  double wall = 0;
  double cpu = 0;
  double peakMib = 0;
};

inline double seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

// This program started again with `arguments`; nothing when it did not end by itself with
// status 0.
inline std::optional<Ended> Run(const QStringList& arguments) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<QByteArray> texts = {QCoreApplication::applicationFilePath().toLocal8Bit()};
  for (const QString& argument : arguments) texts.push_back(argument.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  const double launched = AgainstFloor::seconds(CLOCK_MONOTONIC);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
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
  return Ended{printed.trimmed().split('\n').last(), wall, seconds(used.ru_utime) + seconds(used.ru_stime),
               double(used.ru_maxrss) / 1024};
}

}  // namespace TillProcess
