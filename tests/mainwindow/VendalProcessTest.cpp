#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/stat.h>

#include "sale/ReceiptGridFile.h"
#include "support/ShopLocale.h"
#include "support/SmallDisk.h"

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

// A station's environment for a started program: its own settings and data folders under
// `root`, no screen.
QProcessEnvironment stationEnvironment(const QTemporaryDir& root) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("VENDAL_DRIVE_C"), root.filePath(QStringLiteral("c")));
  env.remove(QStringLiteral("VENDAL_PRINT_SERVER_PORT_BASE"));
  return env;
}

void writeSettings(const QTemporaryDir& root, const QByteArray& lines) {
  QDir().mkpath(root.filePath(QStringLiteral("config/Vendal")));
  QFile settings(root.filePath(QStringLiteral("config/Vendal/Vendal.ini")));
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  settings.write("[Main]\n" + lines);
}

// Runs the program until its sales window is up and its picture saved in `shot`; the
// program's output when it did not end well.
QString runToScreenshot(QProcessEnvironment env, const QString& shot) {
  env.insert(QStringLiteral("VENDAL_SCREENSHOT"), shot);
  env.insert(QStringLiteral("VENDAL_UNATTENDED"), QStringLiteral("1"));
  QProcess vendal;
  vendal.setProcessEnvironment(env);
  vendal.setProcessChannelMode(QProcess::MergedChannels);
  vendal.start(vendalExecutable(), {});
  if (!vendal.waitForStarted(30000)) return QStringLiteral("not started");
  if (!vendal.waitForFinished(120000)) {  // a guard only: it ends as soon as it is up
    vendal.kill();
    return QStringLiteral("still running: ") + QString::fromLocal8Bit(vendal.readAll());
  }
  if (vendal.exitStatus() != QProcess::NormalExit || vendal.exitCode() != 0)
    return QStringLiteral("ended with %1: ").arg(vendal.exitCode()) + QString::fromLocal8Bit(vendal.readAll());
  return {};
}

// The shop's own locale, with a comma for decimals: the program keeps its own numbers and
// its start-up's separator check lets it start.
TEST(VendalProcess, UnderTheShopsLocaleTheSalesWindowComesUp) {
  const QString locale = ShopLocale::Generate(QStringLiteral("es_AR"));
  ASSERT_FALSE(locale.isEmpty()) << "localedef could not build es_AR";
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  QProcessEnvironment env = stationEnvironment(root);
  env.insert(QStringLiteral("LC_ALL"), locale);
  env.insert(QStringLiteral("LOCPATH"), ShopLocale::Folder());
  const QString shot = root.filePath(QStringLiteral("sales-window.png"));
  const QString failure = runToScreenshot(env, shot);
  ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
  EXPECT_EQ(QImage(shot).size(), QSize(640, 480));
}

// With ChangeResEnabled the 640 x 480 window is scaled to fill a 1280 x 1024 screen: twice
// its design size; the screen's own mode is left alone.
TEST(VendalProcess, AskedToChangeTheResolutionTheSalesWindowFillsTheScreenAtTwiceItsSize) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  writeSettings(root, "ChangeResEnabled=Si\n");
  QFile screen(root.filePath(QStringLiteral("screen.json")));
  ASSERT_TRUE(screen.open(QIODevice::WriteOnly));
  screen.write(R"({"screens": [{"name": "till", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96}]})");
  screen.close();
  QProcessEnvironment env = stationEnvironment(root);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screen.fileName());
  const QString shot = root.filePath(QStringLiteral("sales-window.png"));
  const QString failure = runToScreenshot(env, shot);
  ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();

  const QImage picture(shot);
  EXPECT_EQ(picture.size(), QSize(1280, 1024)) << "the whole screen";
  EXPECT_EQ(picture.pixelColor(620, 80), QColor(255, 0, 0)) << "the red background at twice its place";
  EXPECT_GE(coloursIn(picture), 3) << "a blank picture";
}

// Scaled to screens of other proportions, the sales area keeps its own in the middle of the
// screen, the red background on either side.
struct ScreenCase {
  int width, height;
  int band;  // device pixels of background left and right of the sales area
};

class ScaledTill : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScaledTill, TheSalesAreaFillsTheScreenCentred) {
  const ScreenCase& c = GetParam();
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  writeSettings(root, "ChangeResEnabled=Si\n");
  QFile screen(root.filePath(QStringLiteral("screen.json")));
  ASSERT_TRUE(screen.open(QIODevice::WriteOnly));
  screen.write(QStringLiteral(R"({"screens": [{"name": "till", "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96}]})")
                   .arg(c.width)
                   .arg(c.height)
                   .toUtf8());
  screen.close();
  QProcessEnvironment env = stationEnvironment(root);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screen.fileName());
  const QString shot = root.filePath(QStringLiteral("sales-window.png"));
  const QString failure = runToScreenshot(env, shot);
  ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();

  const QImage picture(shot);
  // A fractional factor makes the window a whole number of its own pixels: a device pixel
  // may be left over at the right.
  EXPECT_NEAR(picture.width(), c.width, 1) << "the whole screen";
  ASSERT_EQ(picture.height(), c.height);
  const int y = c.height * 3 / 4;  // across the receipt grid
  const QColor red(255, 0, 0);
  if (c.band > 0) {
    EXPECT_EQ(picture.pixelColor(c.band / 2, y), red) << "background left of the sales area";
    EXPECT_EQ(picture.pixelColor(picture.width() - 1 - c.band / 2, y), red) << "background right of it";
  }
  EXPECT_NE(picture.pixelColor(c.band + c.width / 20, y), red) << "the grid starts where the sales area does";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScaledTill,
                         ::testing::Values(ScreenCase{1024, 768, 0}, ScreenCase{1366, 768, 171},
                                           ScreenCase{1920, 1080, 240}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// One till per data folder: a second start tells that the till already runs there and
// ends, leaving the first one running with its files as they were.
TEST(VendalProcess, ASecondStartOnTheSameDataFolderEndsAndLeavesTheFirstRunning) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QProcessEnvironment env = stationEnvironment(root);
  QProcessEnvironment unattended = env;
  unattended.insert(QStringLiteral("VENDAL_UNATTENDED"), QStringLiteral("1"));
  QProcess first;
  first.setProcessEnvironment(unattended);
  first.setProcessChannelMode(QProcess::MergedChannels);
  first.start(vendalExecutable(), {});
  ASSERT_TRUE(first.waitForStarted(30000));
  const QString data = root.filePath(QStringLiteral("c/vendal"));
  const QString lock = data + QStringLiteral("/vendal.lock");
  const auto lockBytes = [&lock] {
    QFile file(lock);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  };
  // The lock file is made first and given its owner's number after.
  const QByteArray owner = QByteArray::number(first.processId()) + "\n";
  ASSERT_TRUE(QTest::qWaitFor([&] { return lockBytes().startsWith(owner) || first.state() != QProcess::Running; }, 120000));
  ASSERT_EQ(first.state(), QProcess::Running) << first.readAll().toStdString();
  const QByteArray held = lockBytes();

  QProcess second;
  second.setProcessEnvironment(unattended);
  second.start(vendalExecutable(), {});
  ASSERT_TRUE(second.waitForStarted(30000));
  const bool ended = second.waitForFinished(120000);
  if (!ended) second.kill();
  ASSERT_TRUE(ended) << "the second start keeps running";
  EXPECT_EQ(second.exitCode(), 1);
  EXPECT_TRUE(QString::fromUtf8(second.readAllStandardError())
                  .contains(QStringLiteral("Vendal ya se está ejecutando en esta estación con la carpeta de datos ") + data))
      << "the message names the folder";

  EXPECT_EQ(first.state(), QProcess::Running) << "the first till goes on";
  EXPECT_EQ(lockBytes(), held) << "the first till's lock is untouched";
  first.kill();
  first.waitForFinished(30000);
}

// The number of a process that has ended: one started and waited for.
qint64 endedProcessId() {
  QProcess ended;
  ended.start(QStringLiteral("sleep"), {QStringLiteral("0.1")});
  if (!ended.waitForStarted(30000)) return 0;
  const qint64 id = ended.processId();
  return ended.waitForFinished(30000) ? id : 0;
}

// The lock a till of this machine left when it was killed: its owner no longer runs.
bool writeDeadTillsLock(const QString& data) {
  const qint64 dead = endedProcessId();
  QFile lock(data + QStringLiteral("/vendal.lock"));
  if (dead <= 0 || !lock.open(QIODevice::WriteOnly)) return false;
  return lock.write(QByteArray::number(dead) + "\nvendal\n" + QSysInfo::machineHostName().toUtf8() + "\n") > 0;
}

enum class Unwritable { ReadOnly, Full, ReadOnlyWithADeadTillsLock };

struct UnwritableCase {
  const char* name;
  Unwritable disk;
  const char* told;
};

class UnwritableDataFolder : public ::testing::TestWithParam<UnwritableCase> {};

// A data folder the till cannot write in is told as what it is, with its place: not as a
// till already running there, even when a till killed before left its lock in it.
TEST_P(UnwritableDataFolder, IsToldWithItsCauseAndFolder) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const SmallDisk disk(root.filePath(QStringLiteral("c")));
  if (!disk.mounted()) GTEST_SKIP() << "a small disk cannot be mounted here";
  const QString data = root.filePath(QStringLiteral("c/vendal"));
  ASSERT_TRUE(QDir().mkpath(data));
  if (GetParam().disk == Unwritable::ReadOnlyWithADeadTillsLock) {
    ASSERT_TRUE(writeDeadTillsLock(data));
  }
  if (GetParam().disk == Unwritable::Full) {
    disk.fill();
  } else {
    ASSERT_TRUE(disk.makeReadOnly());
  }

  QProcessEnvironment env = stationEnvironment(root);
  env.insert(QStringLiteral("VENDAL_UNATTENDED"), QStringLiteral("1"));
  QProcess vendal;
  vendal.setProcessEnvironment(env);
  vendal.start(vendalExecutable(), {});
  ASSERT_TRUE(vendal.waitForStarted(30000));
  const bool ended = vendal.waitForFinished(120000);
  if (!ended) vendal.kill();
  ASSERT_TRUE(ended) << "the till started on a folder it cannot write in";
  EXPECT_EQ(vendal.exitCode(), 1);
  const QString told = QString::fromUtf8(vendal.readAllStandardError());
  EXPECT_TRUE(told.contains(QString::fromUtf8(GetParam().told).arg(data))) << told.toStdString();
  EXPECT_FALSE(told.contains(QStringLiteral("ya se está ejecutando"))) << told.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    VendalProcess, UnwritableDataFolder,
    ::testing::Values(UnwritableCase{"ReadOnly", Unwritable::ReadOnly,
                                     "No se puede escribir en la carpeta de datos %1/: la carpeta o su disco son de "
                                     "sólo lectura."},
                      UnwritableCase{"DiskFull", Unwritable::Full, "El disco de la carpeta de datos %1/ está lleno."},
                      UnwritableCase{"ReadOnlyWithADeadTillsLock", Unwritable::ReadOnlyWithADeadTillsLock,
                                     "No se puede escribir en la carpeta de datos %1/: Vendal no puede quitar el "
                                     "archivo vendal.lock que dejó una ejecución interrumpida."}),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

// --help and --version answer on the terminal without starting the till: no screen, no
// settings, no data folder are needed.
TEST(VendalProcess, HelpAndVersionAnswerWithoutStartingTheTill) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  QProcessEnvironment env = stationEnvironment(root);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));  // a start would fail
  for (const auto& [option, answer] : {std::pair{"--version", "Vendal 3.4.0\n"}, std::pair{"--help", "Uso: vendal"}}) {
    QProcess vendal;
    vendal.setProcessEnvironment(env);
    vendal.start(vendalExecutable(), {QString::fromLatin1(option)});
    ASSERT_TRUE(vendal.waitForFinished(30000)) << option;
    EXPECT_EQ(vendal.exitCode(), 0) << option;
    const QByteArray told = vendal.readAllStandardOutput();
    EXPECT_TRUE(told.startsWith(answer)) << option;
    if (!told.startsWith("Uso:")) continue;
    // Every variable the program reads at start.
    for (const char* variable : {"XDG_CONFIG_HOME", "VENDAL_DRIVE_C", "VENDAL_SHARES", "VENDAL_BIND_ADDRESS",
                                 "VENDAL_PRINT_SERVER_PORT_BASE", "VENDAL_COM<n>", "VENDAL_UNATTENDED",
                                 "VENDAL_SCREENSHOT"}) {
      EXPECT_TRUE(told.contains(variable)) << variable;
    }
  }
  EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("c")))) << "no data folder was made";
}

// A mistyped option does not start the till: it is refused with a word on what to do.
TEST(VendalProcess, AnUnknownOptionIsRefused) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  QProcessEnvironment env = stationEnvironment(root);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));  // a start would fail
  QProcess vendal;
  vendal.setProcessEnvironment(env);
  vendal.start(vendalExecutable(), {QStringLiteral("--ayuda")});
  ASSERT_TRUE(vendal.waitForFinished(30000));
  EXPECT_EQ(vendal.exitCode(), 2);
  EXPECT_EQ(QString::fromUtf8(vendal.readAllStandardError()),
            QStringLiteral("vendal: opción desconocida: --ayuda\nUse «vendal --help» para ver las opciones.\n"));
  EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("c")))) << "no data folder was made";
}

// The file's identity on disk: a file written anew and renamed over it has another.
ino_t fileIdentity(const QString& file) {
  struct stat status {};
  return ::stat(QFile::encodeName(file).constData(), &status) == 0 ? status.st_ino : 0;
}

// The recovery file of a sale in progress: one line of 12.50 on department 3.
QByteArray departmentSale() {
  ReceiptGridFile::Document document;
  document.CliResp = 4;
  document.Rows = {{"", "1", "VARIOS", "12.50", "12.50", "1", "3", "09:00", "", "", "", ""}};
  return ReceiptGridFile::Encode(document);
}

// SIGTERM (a shutdown) and SIGHUP (the terminal or session gone) close the till in order
// while a sale is in progress, with a daily close pending and nobody there to answer: the
// program ends by itself in a few seconds, logs its end, writes its settings, and the
// sale is back at the next start.
TEST(VendalProcess, ASignalClosesTheTillInOrderAndTheSaleInProgressComesBackAtTheNextStart) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  writeSettings(root, "z1dirty=Si\n");
  const QString data = root.filePath(QStringLiteral("c/vendal"));
  ASSERT_TRUE(QDir().mkpath(data));
  const QString recovery = data + QStringLiteral("/Break_Restore.tmp");
  QFile sale(recovery);
  ASSERT_TRUE(sale.open(QIODevice::WriteOnly));
  sale.write(departmentSale());
  sale.close();

  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    const ino_t written = fileIdentity(recovery);
    QProcess vendal;
    vendal.setProcessEnvironment(stationEnvironment(root));  // nobody answers a message
    vendal.setProcessChannelMode(QProcess::MergedChannels);
    vendal.start(vendalExecutable(), {});
    ASSERT_TRUE(vendal.waitForStarted(30000));
    // The start sells the recovered line again, which writes the recovery file anew.
    const bool restored = QTest::qWaitFor(
        [&] { return fileIdentity(recovery) != written || vendal.state() != QProcess::Running; }, 120000);
    ASSERT_TRUE(restored && vendal.state() == QProcess::Running) << vendal.readAll().toStdString();

    ASSERT_EQ(::kill(pid_t(vendal.processId()), signal), 0);
    const bool ended = vendal.waitForFinished(20000);  // it ends by itself, well within this
    if (!ended) vendal.kill();
    ASSERT_TRUE(ended) << "still running: " << vendal.readAll().toStdString();
    EXPECT_EQ(vendal.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(vendal.exitCode(), 0) << vendal.readAll().toStdString();

    ASSERT_TRUE(sale.open(QIODevice::ReadOnly));
    const ReceiptGridFile::Document kept = ReceiptGridFile::Decode(sale.readAll());
    sale.close();
    ASSERT_EQ(kept.Rows.size(), 1) << "the sale stays in its recovery file";
    EXPECT_EQ(kept.Rows[0][4].trimmed(), "12.50");
    EXPECT_EQ(kept.Rows[0][6].trimmed(), "3");
    QFile settings(root.filePath(QStringLiteral("config/Vendal/Vendal.ini")));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray stored = settings.readAll();
    EXPECT_TRUE(stored.contains("\nRun=No")) << "the close went through the exit";
    EXPECT_TRUE(stored.contains("\nTimerChk0=")) << "the clock's alarms are kept";
    EXPECT_TRUE(stored.contains("\nz1dirty=Si")) << "no daily close was run";
    QFile log(data + QStringLiteral("/Actividades.mdb"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("----------- Apagado -----------"));
  }
}

}  // namespace
