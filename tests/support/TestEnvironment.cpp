#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include "core/Module1State.h"
#include "core/VbError.h"
#include "core/OpenFiles.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "support/NetPeer.h"

namespace TestEnvironment {
namespace {
std::unique_ptr<QTemporaryDir> g_root;
ScriptedPrompts g_prompts;
QList<Process::ProcessEnded> g_ends;
}  // namespace

QString root() { return g_root->path(); }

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

QByteArray readDataFile(const QString& name) {
  QFile file(localDataFile(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeDataFile(const QString& name, const QByteArray& bytes) {
  QFile file(localDataFile(name));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
  file.write(bytes);
}

int errorNumberOf(const std::function<void()>& statement) {
  try {
    statement();
  } catch (const VbError& e) {
    return e.number();
  }
  return 0;
}

ScriptedPrompts& prompts() { return g_prompts; }
const QList<Process::ProcessEnded>& processEnds() { return g_ends; }

void Listener::OnTestStart(const ::testing::TestInfo&) {
  OpenFiles::CloseAll();
  g_root = std::make_unique<QTemporaryDir>();
  qputenv("XDG_CONFIG_HOME", (root() + QStringLiteral("/config")).toLocal8Bit());
  PathMapper::ResetRoots();
  PathMapper::SetDriveRoot(QLatin1Char('c'), root() + QStringLiteral("/c"));
  PathMapper::SetSharesRoot(root() + QStringLiteral("/shares"));
  g_prompts.clear();
  Prompt::SetHandler(&g_prompts);
  Modal::SetTestMode(true);
  Modal::SetUnexpectedFormCallback(
      [](const QString& name) { ADD_FAILURE() << "Unexpected modal window: " << name.toStdString(); });
  g_ends.clear();
  Process::SetRecorder([](const Process::ProcessEnded& e) { g_ends.append(e); });
  Clock::Release();
  ResetModule1State();
  M1.DataPath = dataPath();
  localDataDir();  // an installed station always has its data folder
  // Stations of tests running side by side must not take each other's fixed ports.
  NetPeer::StationAddress();
}

void Listener::OnTestEnd(const ::testing::TestInfo&) {
  // Windows a test left loaded (the sales window loads itself on first use) go with it.
  WindowRegistry::UnloadAllAfter(nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  Modal::ClearHandlers();
  Clock::Release();
  g_root.reset();
}

}  // namespace TestEnvironment

void VendalTest::TearDown() {
  EXPECT_TRUE(prompts().allAnswered()) << "a scripted prompt was never shown";
}
