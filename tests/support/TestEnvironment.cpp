#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <csignal>
#include <sys/resource.h>

#include "core/Database.h"
#include "core/Module1State.h"
#include "core/VbError.h"
#include "core/OpenFiles.h"
#include "mainwindow/LayerWiring.h"
#include "platform/Clock.h"
#include "platform/CommandLine.h"
#include "platform/Companion.h"
#include "platform/InstanceLock.h"
#include "support/TestNotices.h"
#include "platform/KeySender.h"
#include "platform/Mixer.h"
#include "platform/ModChangeRes.h"
#include "platform/ModShutDown.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/Shell.h"
#include "platform/SystemTime.h"
#include "platform/SystemTools.h"
#include "platform/WindowRegistry.h"
#include "support/NetPeer.h"

namespace TestEnvironment {
namespace {
std::unique_ptr<QTemporaryDir> g_root;
QString g_sharedRoot;  // the folder of the test that started this process as its child
QString g_startDirectory;
constexpr char kSharedRootVariable[] = "VENDAL_TEST_SHARED_ROOT";
ScriptedPrompts g_prompts;
QList<Process::ProcessEnded> g_ends;
}  // namespace

QString root() { return g_sharedRoot.isEmpty() ? g_root->path() : g_sharedRoot; }

void RememberStartDirectory() { g_startDirectory = QDir::currentPath(); }

void ShareRootWithChildProcesses(bool share) {
  if (!share) {
    qunsetenv(kSharedRootVariable);
    return;
  }
  qputenv(kSharedRootVariable, root().toLocal8Bit());
  // The child is this program started again by its name as it was started.
  QDir::setCurrent(g_startDirectory);
}

QString localDataDir() {
  const QString dir = root() + QStringLiteral("/c/vendal");
  QDir().mkpath(dir);
  return dir;
}

QString dataPath() { return QStringLiteral("c:\\vendal\\"); }

QString localDataFile(const QString& name) { return localDataDir() + QLatin1Char('/') + name; }

QString localShareDir(const QString& station) {
  const QString dir = root() + QStringLiteral("/shares/") + station;
  QDir().mkpath(dir);
  return dir;
}

QByteArray readFile(const QString& localPath) {
  QFile file(localPath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& localPath, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(localPath).path());
  QFile file(localPath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << localPath.toStdString();
  file.write(bytes);
}

QByteArray readDataFile(const QString& name) { return readFile(localDataFile(name)); }

void writeDataFile(const QString& name, const QByteArray& bytes) { writeFile(localDataFile(name), bytes); }

QMap<QString, QByteArray> filesUnder(const QString& folder) {
  QMap<QString, QByteArray> files;
  QDirIterator each(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (each.hasNext()) {
    const QString path = each.next();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) files.insert(QDir(folder).relativeFilePath(path), file.readAll());
  }
  return files;
}

void copyFolder(const QString& from, const QString& to) {
  const QMap<QString, QByteArray> files = filesUnder(from);
  for (auto file = files.cbegin(); file != files.cend(); ++file)
    writeFile(to + QLatin1Char('/') + file.key(), file.value());
}

QByteArray RandomBytes(qsizetype size, quint32 seed) {
  QRandomGenerator random(seed);
  QByteArray bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(random.bounded(256));
  return bytes;
}

int errorNumberOf(const std::function<void()>& statement) {
  try {
    statement();
  } catch (const VbError& e) {
    return e.number();
  }
  return 0;
}

void withFileSizeLimit(qint64 bytes, const std::function<void()>& statement) {
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = rlim_t(bytes);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto restore = qScopeGuard([&] {
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
  });
  statement();
}

ScriptedPrompts& prompts() { return g_prompts; }
const QList<Process::ProcessEnded>& processEnds() { return g_ends; }

namespace {

// Nothing a test runs may stop the machine, set its clock, or start programs on it: a
// test that wants these installs its own recorder; without one the request is refused.
void guardMachine() {
  ModShutDown::SetRecorder([](uint32_t, const QStringList& command) {
    ADD_FAILURE() << "the machine would stop: " << command.join(u' ').toStdString();
  });
  SystemTime::SetRecorder([](const QDateTime&) {
    ADD_FAILURE() << "the computer's clock would be set";
    return false;
  });
  CommandLine::SetRecorder([](const QString& commandLine) {
    ADD_FAILURE() << "a program would be started: " << commandLine.toStdString();
    return false;
  });
  // The test process's screen keeps its scale: a test that scales installs its display.
  ModChangeRes::SetDisplay([] { return QSize(640, 480); }, [](const QSize&, double) {});
  Companion::SetRecorder([](const QString&, const QStringList&) { return false; });  // not installed
  Shell::SetRecorder([](const QString&) { return false; });
  KeySender::SetRecorder([](const QString&) {});  // no keys reach the desktop's windows
  // The speakers' volume stays as it is: the machine's mixer answers as one without tools.
  Mixer::SetToolRunner([](const QString&, const QStringList&) { return std::optional<QString>(); });
  SystemTools::SetRecorder([](const QString&, const QString&) { return false; });
}

}  // namespace

namespace {

void startTest() {
  OpenFiles::CloseAll();
  g_root = std::make_unique<QTemporaryDir>();
  g_sharedRoot = qEnvironmentVariable(kSharedRootVariable);
  qputenv("XDG_CONFIG_HOME", (root() + QStringLiteral("/config")).toLocal8Bit());
  PathMapper::ResetRoots();
  PathMapper::SetDriveRoot(QLatin1Char('c'), root() + QStringLiteral("/c"));
  PathMapper::SetSharesRoot(root() + QStringLiteral("/shares"));
  g_prompts.clear();
  Prompt::SetHandler(&g_prompts);
  TestNotices::Start();
  Modal::SetTestMode(true);
  Modal::SetUnexpectedFormCallback(
      [](const QString& name) { ADD_FAILURE() << "Unexpected modal window: " << name.toStdString(); });
  g_ends.clear();
  Process::SetRecorder([](const Process::ProcessEnded& e) { g_ends.append(e); });
  guardMachine();
  Clock::Release();
  ResetModule1State();
  WireLayers();  // as the program's start does; a test may install its own hooks after
  M1.DataPath = dataPath();
  localDataDir();  // an installed station always has its data folder
  // Stations of tests running side by side must not take each other's fixed ports.
  NetPeer::StationAddress();
}

}  // namespace

// A death test's child runs with the event listeners silenced: it is prepared once, as
// its test would have been, in the folder of the test that started it.
void PrepareDeathTestChild() {
  if (qEnvironmentVariableIsSet(kSharedRootVariable)) startTest();
}

void Listener::OnTestStart(const ::testing::TestInfo&) { startTest(); }

void Listener::OnTestEnd(const ::testing::TestInfo&) {
  guardMachine();  // the test's own recorders are gone; the windows below still close
  // Windows a test left loaded (the sales window loads itself on first use) go with it.
  WindowRegistry::UnloadAllAfter(nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  Modal::ClearHandlers();
  Clock::Release();
  InstanceLock::Release();  // the data folder goes with the test
  Database::CloseAll();  // the kept connections go with the test's folders
  g_root.reset();
}

}  // namespace TestEnvironment

void VendalTest::TearDown() {
  EXPECT_TRUE(prompts().allAnswered()) << "a scripted prompt was never shown";
}
