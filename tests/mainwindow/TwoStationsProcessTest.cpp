#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "support/NetPeer.h"

namespace {

// The program as it is built beside this test (build/tests/ and build/src/app/).
QString vendalExecutable() {
  return QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/../src/app/vendal")).absoluteFilePath();
}

// One station: a `vendal` process with its own settings, drive C: and address.
class Station {
 public:
  Station(const QTemporaryDir& root, const QString& name, const QString& address, const QString& settings)
      : address_(address) {
    const QString config = root.filePath(name + QStringLiteral("-config"));
    QDir().mkpath(config + QStringLiteral("/Vendal"));
    QFile ini(config + QStringLiteral("/Vendal/Vendal.ini"));
    if (ini.open(QIODevice::WriteOnly)) ini.write((QStringLiteral("[Main]\n") + settings).toUtf8());
    dataFolder_ = root.filePath(name + QStringLiteral("-c/vendal"));
    QDir().mkpath(dataFolder_);
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env_.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env_.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env_.insert(QStringLiteral("VENDAL_DRIVE_C"), root.filePath(name + QStringLiteral("-c")));
    env_.insert(QStringLiteral("VENDAL_BIND_ADDRESS"), address);
    env_.insert(QStringLiteral("VENDAL_SHARES"), root.filePath(QStringLiteral("shares")));
    env_.remove(QStringLiteral("VENDAL_SCREENSHOT"));
    env_.remove(QStringLiteral("VENDAL_PRINT_SERVER_PORT_BASE"));
  }
  ~Station() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(10000);
  }

  bool Start() {
    process_.setProcessEnvironment(env_);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(vendalExecutable(), {});
    return process_.waitForStarted(30000);
  }
  bool Running() const { return process_.state() == QProcess::Running; }
  QString Output() { return QString::fromLocal8Bit(process_.readAll()); }
  const QString& DataFolder() const { return dataFolder_; }

 private:
  QString address_;
  QString dataFolder_;
  QProcessEnvironment env_;
  QProcess process_;
};

// Waits, while `done` is false, for at most a generous guard time.
bool waitFor(const std::function<bool()>& done) {
  const QDeadlineTimer guard(90000);
  while (!done()) {
    if (guard.hasExpired()) return false;
    // Between two looks the event loop runs on (the sockets and the processes are heard).
    QEventLoop pause;
    QTimer::singleShot(100, &pause, &QEventLoop::quit);
    pause.exec();
  }
  return true;
}

// The first station list a station joining the master gets.
QString stationListOnJoining(const QString& master) {
  RawStation monitor;
  if (!monitor.DialMaster(master, QStringLiteral("Monitor")) || !monitor.WaitFor(QStringLiteral("NewNetCl"))) return {};
  for (const NetPeer::Received& record : monitor.records)
    if (record.word == QLatin1String("NewNetCl")) return record.param;
  return {};
}

// A master and a slave started as the shop starts them, each its own process: the slave
// finds the master's folder through the share, dials the master and registers with it.
TEST(TwoStations, ASlaveJoinsItsMasterAndTheMasterTellsEveryStation) {
  ASSERT_TRUE(QFileInfo(vendalExecutable()).isExecutable()) << vendalExecutable().toStdString();
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  // Two addresses of this test process's own, side by side.
  const QString masterAddress = NetPeer::StationAddress();
  const QString slaveAddress =
      masterAddress.section(QLatin1Char('.'), 0, 2) + QLatin1Char('.') +
      QString::number(masterAddress.section(QLatin1Char('.'), 3).toInt() + 1);

  Station master(root, QStringLiteral("master"), masterAddress,
                 QStringLiteral("MasterSlave=1\nMiNombre=Master\nPrinterId=0\n"));
  Station slave(root, QStringLiteral("slave"), slaveAddress,
                QStringLiteral("MasterSlave=2\nMiNombre=Caja 2\nPrinterId=0\nServidorRemoto=") + masterAddress +
                    QStringLiteral("\nVdl_Path_R=\\\\MASTER\\Vendal\\vendal.exe\n"));
  QDir().mkpath(root.filePath(QStringLiteral("shares")));
  ASSERT_TRUE(QFile::link(master.DataFolder(), root.filePath(QStringLiteral("shares/MASTER"))));

  ASSERT_TRUE(master.Start());
  ASSERT_TRUE(waitFor([&] {
    RawStation probe;
    return !master.Running() || probe.DialMaster(masterAddress);
  }));
  ASSERT_TRUE(master.Running()) << master.Output().toStdString();

  ASSERT_TRUE(slave.Start());
  QString stations;
  const bool joined = waitFor([&] {
    if (!slave.Running()) return true;
    stations = stationListOnJoining(masterAddress);
    return stations.startsWith(QStringLiteral("Master;Caja 2"));
  });
  ASSERT_TRUE(slave.Running()) << slave.Output().toStdString();
  EXPECT_TRUE(joined) << stations.toStdString();
  EXPECT_EQ(stations, QStringLiteral("Master;Caja 2;Monitor"));
  // The slave works on the master's shared files, not on a copy of its own.
  EXPECT_FALSE(QFile::exists(slave.DataFolder() + QStringLiteral("/Plu.dbe")));
  EXPECT_TRUE(QFile::exists(master.DataFolder() + QStringLiteral("/Plu.dbe")));
}

}  // namespace
