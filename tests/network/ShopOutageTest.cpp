// A shop of three stations, each a sales window in a process of its own on its own
// loopback address: the master is killed while a slave closes a sale, and started again.
// Whatever number each station holds when the links come back, no receipt number is
// given to two sales.
#include <gtest/gtest.h>

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QProcess>
#include <QSet>
#include <QSocketNotifier>
#include <QSqlRecord>
#include <QTcpSocket>
#include <QTest>
#include <cstdio>
#include <unistd.h>

#include "core/Module1State.h"
#include "fiscal/FiscalState.h"
#include "mainwindow/FrmMain.h"
#include "network/FrmNetMon.h"
#include "platform/Clock.h"
#include "platform/SystemTime.h"
#include "support/NetPeer.h"
#include "support/SaleClose.h"

namespace {

// What the shop's test tells each station it starts.
constexpr char kStationVariable[] = "VENDAL_TEST_SHOP_STATION";  // the station's name
constexpr char kMasterVariable[] = "VENDAL_TEST_SHOP_MASTER";    // the master's address
constexpr char kRootVariable[] = "VENDAL_TEST_SHARED_ROOT";      // the station's own disk
constexpr char kAnswer[] = "station: ";                          // how a station's answers begin
constexpr int kGuardMs = 120000;                                 // a guard only

// One station of the shop, run by the shop's test: it loads its sales window with a
// fiscal printer and the shared receipt numbering, joins the master, then does what each
// line of its input asks and answers each with one line.
class ShopStation : public SaleCloseTest {
 protected:
  bool isMaster() const { return name_ == QLatin1String("Master"); }

  // The window loads as a station of its own, then dials the master as a slave does once
  // its link is lost: the link's events are the load's.
  void joinMaster(const QString& master) {
    main.TcpNetListener->close();
    FS.RemoteServer = master;
    M1.StationMode = 2;
    main.ReconnectPending = true;
    main.TmrReconnect_Timer();
  }

  bool connected() const { return main.TcpNet[0]->state() == QAbstractSocket::ConnectedState; }

  // A slave asks the master for an echo: once it answers, the master has handled every
  // record this slave sent before, and this slave every record the master sent it before.
  // A link lost on the way is dialled again and asked again.
  void settle() {
    if (isMaster()) return;
    QLabel* echo = FrmNetMon::Instance().Label3;
    echo->clear();
    while (echo->text() != QLatin1String("Ok.")) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return connected(); }, kGuardMs)) << "never linked to the master";
      main.CommandToNet(QStringLiteral("EchoMsg"), QStringLiteral("Master"));
      ASSERT_TRUE(QTest::qWaitFor([&] { return echo->text() == QLatin1String("Ok.") || !connected(); }, kGuardMs))
          << "the master never answered";
    }
  }

  // The sale keyed is closed in cash; the number its register row carries.
  QString close() {
    tenderWith(0);
    closeWith();
    EXPECT_EQ(main.Linea, 1) << "the sale was not closed";
    const QList<QSqlRecord> last =
        rows(QStringLiteral("Cinta Testigo.mdb"), QStringLiteral("SELECT Numero FROM ListaDocs ORDER BY rowid DESC LIMIT 1"));
    return last.isEmpty() ? QStringLiteral("none") : last[0].value(0).toString();
  }

  // Events run until a line arrives; empty at the end of the input.
  static QString nextLine() {
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QEventLoop wait;
    QObject::connect(&input, &QSocketNotifier::activated, &wait, &QEventLoop::quit);
    wait.exec();
    QByteArray line;
    for (char c; ::read(STDIN_FILENO, &c, 1) == 1 && c != '\n';) line += c;
    return QString::fromUtf8(line);
  }

  static void answer(const QString& text) {
    std::fputs((kAnswer + text + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
  }

  QString name_;
};

TEST_F(ShopStation, Serves) {
  name_ = qEnvironmentVariable(kStationVariable);
  if (name_.isEmpty()) GTEST_SKIP() << "run by ShopOutage as one station of its shop";
  const QString master = qEnvironmentVariable(kMasterVariable);
  // The master's time, handed over at each registration, is the clock the station reads.
  SystemTime::SetRecorder([](const QDateTime& moment) {
    Clock::Fix(moment);
    return true;
  });
  set(QStringLiteral("MiNombre"), name_);
  set(QStringLiteral("SincroNumTkt"), QStringLiteral("Si"));
  if (isMaster()) qputenv("VENDAL_BIND_ADDRESS", master.toLatin1());  // the slaves dial it, run after run
  loadFiscal(2);
  ASSERT_EQ(M1.StationName, name_);
  if (!isMaster()) joinMaster(master);
  answer(QStringLiteral("ready"));
  for (QString command; !(command = nextLine()).isEmpty() && command != QLatin1String("quit");) {
    if (command == QLatin1String("settle")) {
      settle();
      answer(QStringLiteral("settled"));
    } else if (command == QLatin1String("key")) {
      sellOnDepartment(QStringLiteral("500"));
      answer(QStringLiteral("keyed"));
    } else if (command == QLatin1String("close")) {
      answer(close());
    } else if (command == QLatin1String("sell")) {
      settle();
      sellOnDepartment(QStringLiteral("500"));
      const QString number = close();
      settle();
      answer(number);
    } else {
      answer(QStringLiteral("unknown"));
    }
  }
}

// A station's process, spoken to line by line.
class StationProcess {
 public:
  StationProcess(const QString& name, const QString& root, const QString& masterAddress) {
    QDir().mkpath(root);
    process_.setWorkingDirectory(root);  // the folder this process started in may be gone with an earlier test
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert(QString::fromLatin1(kStationVariable), name);
    env_.insert(QString::fromLatin1(kMasterVariable), masterAddress);
    env_.insert(QString::fromLatin1(kRootVariable), root);
    env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  }
  ~StationProcess() { Kill(); }

  // A new run of the station on its disk as the last run left it; false unless it loaded.
  bool Start() {
    output_.clear();
    process_.setProcessEnvironment(env_);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ShopStation.Serves")});
    return process_.waitForStarted(30000) && nextAnswer() == QLatin1String("ready");
  }

  QString Ask(const QString& command) {
    process_.write((command + QLatin1Char('\n')).toUtf8());
    return nextAnswer();
  }

  // The power cut: nothing more is written or sent.
  void Kill() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(30000);
  }

  // The run ends as its test does; the test's report when it did not pass.
  QString Quit() {
    process_.write("quit\n");
    process_.closeWriteChannel();
    if (!process_.waitForFinished(kGuardMs)) return QStringLiteral("still running");
    output_ += QString::fromLocal8Bit(process_.readAll());
    const bool passed = process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0 &&
                        output_.contains(QStringLiteral("[  PASSED  ] 1 test")) && !output_.contains(QStringLiteral("[  SKIPPED ]"));
    return passed ? QString() : output_;
  }

  QString Output() const { return output_; }

 private:
  // The next line that begins as an answer; what the run wrote is kept for the report.
  QString nextAnswer() {
    const QDeadlineTimer guard(kGuardMs);
    while (!guard.hasExpired()) {
      while (process_.canReadLine()) {
        const QString line = QString::fromLocal8Bit(process_.readLine());
        output_ += line;
        if (line.startsWith(QLatin1String(kAnswer))) return line.mid(int(qstrlen(kAnswer))).trimmed();
      }
      if (process_.state() == QProcess::NotRunning) break;
      process_.waitForReadyRead(1000);
    }
    output_ += QString::fromLocal8Bit(process_.readAll());
    return {};
  }

  QProcessEnvironment env_;
  QProcess process_;
  QString output_;
};

// An address of this test's own, beside the one the station of this process would take.
QString masterAddress() {
  const QString own = NetPeer::StationAddress();
  return own.section(QLatin1Char('.'), 0, 2) + QLatin1Char('.') +
         QString::number(own.section(QLatin1Char('.'), 3).toInt() + 1);
}

// Caja 2, which closed the sale of the outage, goes on, or is cut off too and starts
// again while the master is still away or once it is back.
enum class Caja2 { Stays, BackBeforeTheMaster, BackAfterTheMaster };

void PrintTo(Caja2 run, std::ostream* os) {
  *os << (run == Caja2::Stays ? "stays" : run == Caja2::BackBeforeTheMaster ? "back before the master" : "back after the master");
}

class ShopOutage : public ::testing::TestWithParam<Caja2> {};

TEST_P(ShopOutage, AfterTheMasterIsKilledWhileASlaveClosesASaleTheNextTenSalesTakeTenNewNumbers) {
  const Caja2 run = GetParam();
  const QString root = TestEnvironment::root();
  const QString address = masterAddress();
  StationProcess master(QStringLiteral("Master"), root + QStringLiteral("/master"), address);
  StationProcess caja2(QStringLiteral("Caja 2"), root + QStringLiteral("/caja2"), address);
  StationProcess caja3(QStringLiteral("Caja 3"), root + QStringLiteral("/caja3"), address);
  ASSERT_TRUE(master.Start()) << master.Output().toStdString();
  ASSERT_TRUE(caja2.Start()) << caja2.Output().toStdString();
  ASSERT_TRUE(caja3.Start()) << caja3.Output().toStdString();
  for (StationProcess* slave : {&caja2, &caja3}) ASSERT_EQ(slave->Ask("settle"), "settled") << slave->Output().toStdString();

  QList<int> before;  // the numbers given before and during the outage
  const auto sell = [](StationProcess& station, QList<int>& numbers) {
    bool number = false;
    const QString answer = station.Ask("sell");
    numbers << answer.toInt(&number);
    EXPECT_TRUE(number) << answer.toStdString() << station.Output().toStdString();
  };
  sell(master, before);
  sell(caja2, before);
  sell(caja3, before);
  ASSERT_EQ(QSet<int>(before.begin(), before.end()).size(), 3) << ::testing::PrintToString(before);

  // The sale keyed on Caja 2 is closed once the master is gone: its number reaches nobody.
  ASSERT_EQ(caja2.Ask("key"), "keyed") << caja2.Output().toStdString();
  master.Kill();
  bool closed = false;
  before << caja2.Ask("close").toInt(&closed);
  ASSERT_TRUE(closed) << caja2.Output().toStdString();
  EXPECT_FALSE(before.mid(0, 3).contains(before.last())) << ::testing::PrintToString(before);

  if (run != Caja2::Stays) caja2.Kill();
  if (run == Caja2::BackBeforeTheMaster) {
    ASSERT_TRUE(caja2.Start()) << caja2.Output().toStdString();
  }
  ASSERT_TRUE(master.Start()) << master.Output().toStdString();
  if (run == Caja2::BackAfterTheMaster) {
    ASSERT_TRUE(caja2.Start()) << caja2.Output().toStdString();
  }
  for (StationProcess* slave : {&caja2, &caja3}) ASSERT_EQ(slave->Ask("settle"), "settled") << slave->Output().toStdString();

  QList<int> after;
  StationProcess* const turns[] = {&caja3, &master, &caja2};
  for (int sale = 0; sale < 10; ++sale) sell(*turns[sale % 3], after);
  const QSet<int> distinct(after.begin(), after.end());
  EXPECT_EQ(distinct.size(), 10) << "after: " << ::testing::PrintToString(after);
  for (const int number : after)
    EXPECT_FALSE(before.contains(number)) << number << " was given before: " << ::testing::PrintToString(before)
                                          << ", after: " << ::testing::PrintToString(after);

  for (StationProcess* station : {&master, &caja2, &caja3}) {
    const QString report = station->Quit();
    EXPECT_TRUE(report.isEmpty()) << report.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Caja2Runs, ShopOutage,
                         ::testing::Values(Caja2::Stays, Caja2::BackBeforeTheMaster, Caja2::BackAfterTheMaster));

}  // namespace
