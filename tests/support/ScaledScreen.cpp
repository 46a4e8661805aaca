#include "support/ScaledScreen.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include "core/Settings.h"
#include "platform/ModChangeRes.h"
#include "support/TestEnvironment.h"

namespace ScaledScreen {
namespace {

const char* const kScreenRun = "VENDAL_TEST_SCREEN_CHECK";
constexpr int kPatience = 30000;  // ms, for a server or a window manager to answer

// Runs the tests `filter` names in a new process of this program with `env`.
void runTests(QProcessEnvironment env, const QString& filter) {
  QProcess run;
  env.insert(QString::fromLatin1(kScreenRun), QStringLiteral("1"));
  run.setProcessEnvironment(env);
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.setWorkingDirectory(TestEnvironment::root());
  run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
  ASSERT_TRUE(run.waitForStarted(kPatience));
  ASSERT_TRUE(run.waitForFinished(600000)) << "a guard only";
  const QString output = QString::fromLocal8Bit(run.readAll());
  EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
  const QRegularExpressionMatch passed = QRegularExpression(QStringLiteral(R"(\[  PASSED  \] (\d+) test)")).match(output);
  EXPECT_TRUE(passed.hasMatch() && passed.captured(1).toInt() > 0) << "no test ran: " << output.toStdString();
  EXPECT_FALSE(output.contains(QStringLiteral("[  SKIPPED ]"))) << output.toStdString();
}

// A program the run needs; started, it ends with the run.
class Helper {
 public:
  ~Helper() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(kPatience)) process_.kill();
    process_.waitForFinished(kPatience);
  }
  QProcess& process() { return process_; }

 private:
  QProcess process_;
};

}  // namespace

bool Active() { return qEnvironmentVariableIsSet(kScreenRun); }

void ScaleAtLoad() {
  if (!Active()) return;
  ModChangeRes::SetDisplay(nullptr, nullptr);  // the screen itself, scaled for real
  MODULE1::SaveSett(QStringLiteral("ChangeResEnabled"), QStringLiteral("Si"));
}

void RunOn(const QSize& size, const QString& filter) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile screen(folder.filePath(QStringLiteral("screen.json")));
  ASSERT_TRUE(screen.open(QIODevice::WriteOnly));
  screen.write(QStringLiteral(R"({"screens": [{"name": "till", "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96}]})")
                   .arg(size.width())
                   .arg(size.height())
                   .toUtf8());
  screen.close();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screen.fileName());
  runTests(env, filter);
}

void RunOnXDisplay(const QSize& size, const QString& filter) {
  for (const char* program : {"Xvfb"})
    ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
        << program << " is missing (scripts/install-deps installs it)";
  // A display of its own: the X server picks a number no other display uses, and writes it
  // once it listens.
  Helper server;
  server.process().start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                                  QStringLiteral("0"),
                                                  QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                                                  QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.process().canReadLine(); }, kPatience)) << "the X server did not start";
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(server.process().readLine().trimmed()));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  runTests(env, filter);
}

bool WaitUntilPlaced(QWidget& window) {
  if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb")) return true;
  const QPointer<QWidget> shown(&window);
  const auto gone = [&] { return !shown || !shown->isVisible(); };
  static_cast<void>(QTest::qWaitFor([&] { return gone() || shown->windowHandle()->isExposed(); }, kPatience));
  if (gone()) return false;
  EXPECT_TRUE(window.windowHandle()->isExposed()) << window.objectName().toStdString() << " never showed";
  return true;
}

}  // namespace ScaledScreen
