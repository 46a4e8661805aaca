#include "support/ScaledScreen.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/Settings.h"
#include "platform/ModChangeRes.h"
#include "support/TestEnvironment.h"

namespace ScaledScreen {
namespace {

const char* const kScreenRun = "VENDAL_TEST_SCREEN_CHECK";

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
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screen.fileName());
  env.insert(QString::fromLatin1(kScreenRun), QStringLiteral("1"));
  run.setProcessEnvironment(env);
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.setWorkingDirectory(TestEnvironment::root());
  run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
  ASSERT_TRUE(run.waitForStarted(30000));
  ASSERT_TRUE(run.waitForFinished(300000)) << "a guard only";
  const QString output = QString::fromLocal8Bit(run.readAll());
  EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
  const QRegularExpressionMatch passed = QRegularExpression(QStringLiteral(R"(\[  PASSED  \] (\d+) test)")).match(output);
  EXPECT_TRUE(passed.hasMatch() && passed.captured(1).toInt() > 0) << "no test ran: " << output.toStdString();
  EXPECT_FALSE(output.contains(QStringLiteral("[  SKIPPED ]"))) << output.toStdString();
}

}  // namespace ScaledScreen
