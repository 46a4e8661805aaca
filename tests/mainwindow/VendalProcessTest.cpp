#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

namespace {

// The program as it is built beside this test (build/tests/ and build/src/app/).
QString vendalExecutable() {
  return QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/../src/app/vendal")).absoluteFilePath();
}

// The number of different colours in the picture (up to a few).
int coloursIn(const QImage& picture) {
  QSet<QRgb> seen;
  for (int y = 0; y < picture.height() && seen.size() < 8; y += 3)
    for (int x = 0; x < picture.width() && seen.size() < 8; x += 3) seen.insert(picture.pixel(x, y));
  return int(seen.size());
}

// A first start on a machine that never ran the till: no settings, no data folder.
TEST(VendalProcess, AFreshMachineStartsOnTheSalesWindowWithAnEmptyReceipt) {
  const QString program = vendalExecutable();
  ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString shot = root.filePath(QStringLiteral("sales-window.png"));

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("VENDAL_DRIVE_C"), root.filePath(QStringLiteral("c")));
  env.insert(QStringLiteral("VENDAL_SCREENSHOT"), shot);
  env.remove(QStringLiteral("VENDAL_PRINT_SERVER_PORT_BASE"));
  QProcess vendal;
  vendal.setProcessEnvironment(env);
  vendal.setProcessChannelMode(QProcess::MergedChannels);
  vendal.start(program, {});
  ASSERT_TRUE(vendal.waitForStarted(30000));
  const bool finished = vendal.waitForFinished(120000);  // a guard only: it ends as soon as it is up
  if (!finished) vendal.kill();
  ASSERT_TRUE(finished) << vendal.readAll().toStdString();
  EXPECT_EQ(vendal.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(vendal.exitCode(), 0) << vendal.readAll().toStdString();

  const QImage picture(shot);
  ASSERT_FALSE(picture.isNull()) << "no screenshot of the sales window";
  EXPECT_EQ(picture.size(), QSize(640, 480));
  EXPECT_GE(coloursIn(picture), 3) << "a blank picture";
  EXPECT_EQ(picture.pixelColor(310, 40), QColor(255, 0, 0)) << "the window's red background";

  // The new installation: its data folder, the fiscal printer emulator as its printer
  // (the window shows only once the connection window has reached it).
  const QString data = root.filePath(QStringLiteral("c/vendal"));
  EXPECT_TRUE(QFileInfo(data).isDir());
  EXPECT_TRUE(QFile::exists(data + QStringLiteral("/Dpt.dbe")));
  EXPECT_TRUE(QFile::exists(data + QStringLiteral("/Img/1.vdl")));
  QFile settings(root.filePath(QStringLiteral("config/Vendal/Vendal.ini")));
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
  EXPECT_TRUE(settings.readAll().contains("PrinterId=1"));
}

}  // namespace
