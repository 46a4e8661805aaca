#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/InstanceLock.h"

namespace {

// Whom a lock file names.
enum class Owner {
  None,     // nobody: a power cut came between its making and its owner's writing
  Running,  // this test's process
  Ended,    // a process of this machine that has ended
};

// The owner lines a program writes into its lock.
QByteArray ownerLines(qint64 pid) {
  return QByteArray::number(pid) + "\n" + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() +
         "\n" + QSysInfo::machineHostName().toUtf8() + "\n";
}

// The number of a process that has ended: one started and waited for.
qint64 endedProcessId() {
  QProcess ended;
  ended.start(QStringLiteral("true"), {});
  if (!ended.waitForStarted(30000)) return 0;
  const qint64 id = ended.processId();
  return ended.waitForFinished(30000) ? id : 0;
}

// The lock file of `folder` as a run left it, last written `ageSeconds` ago.
void writeLeftLock(const QString &folder, Owner owner, int ageSeconds) {
  QFile lock(QDir(folder).filePath(InstanceLock::kFileName));
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  if (owner == Owner::Running) lock.write(ownerLines(QCoreApplication::applicationPid()));
  if (owner == Owner::Ended) {
    const qint64 ended = endedProcessId();
    ASSERT_GT(ended, 0);
    lock.write(ownerLines(ended));
  }
  lock.close();
  ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
  ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
}

struct LeftLock {
  const char *name;
  Owner owner;
  int ageSeconds;  // how long ago it was last written
  InstanceLock::Outcome outcome;
};

void PrintTo(const LeftLock &c, std::ostream *os) { *os << c.name; }

class LeftLocks : public ::testing::TestWithParam<LeftLock> {
 protected:
  void TearDown() override { InstanceLock::Release(); }
};

// A lock a power cut left before its owner was written is taken over once it is
// older than the moment a starting till needs to write it; a fresh one may be a
// till starting. One naming a running process is that process's; one naming a
// process that has ended is taken over at once.
TEST_P(LeftLocks, AreTakenOverOnlyWhenNoTillCanHoldThem) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  writeLeftLock(folder.path(), GetParam().owner, GetParam().ageSeconds);

  EXPECT_EQ(InstanceLock::Take(folder.path()), GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Locks, LeftLocks,
    ::testing::Values(LeftLock{"EmptyAndOld", Owner::None, 3600, InstanceLock::Outcome::Taken},
                      LeftLock{"EmptyAndFresh", Owner::None, 0, InstanceLock::Outcome::HeldByAnother},
                      LeftLock{"OldOfARunningProcess", Owner::Running, 3600, InstanceLock::Outcome::HeldByAnother},
                      LeftLock{"FreshOfAnEndedProcess", Owner::Ended, 0, InstanceLock::Outcome::Taken}),
    [](const auto &info) { return std::string(info.param.name); });

// Tills started at the same moment on one folder, each a process of its own: the race
// test starts them and tells them when to take the lock.
constexpr char kRaceFolder[] = "VENDAL_LOCK_RACE_FOLDER";
constexpr char kAnswer[] = "starter: ";
constexpr int kStarters = 8;
constexpr int kRounds = 20;
constexpr int kGuardMs = 120000;  // a guard only: every wait ends on an answer

QString outcomeName(InstanceLock::Outcome outcome) {
  switch (outcome) {
    case InstanceLock::Outcome::Taken:
      return QStringLiteral("runs");
    case InstanceLock::Outcome::HeldByAnother:
      return QStringLiteral("told it already runs");
    case InstanceLock::Outcome::LeftAndStuck:
      return QStringLiteral("told the left lock cannot be removed");
    default:
      return QStringLiteral("told outcome %1").arg(int(outcome));
  }
}

// The starters take the lock together: each waits on a pipe in the folder, and all wake
// at once when its one writer closes it.
class StartingPipe {
 public:
  static QString PathIn(const QString &folder) { return QDir(folder).filePath(QStringLiteral("go")); }

  explicit StartingPipe(const QString &folder) : path_(QFile::encodeName(PathIn(folder))) {
    // Open for reading too, so that the starters' opening does not wait for a writer.
    if (::mkfifo(path_.constData(), 0600) == 0) writer_ = ::open(path_.constData(), O_RDWR | O_CLOEXEC);
  }
  ~StartingPipe() { Fire(); }
  bool Made() const { return writer_ >= 0; }
  void Fire() {
    if (writer_ >= 0) ::close(writer_);
    writer_ = -1;
  }

 private:
  QByteArray path_;
  int writer_ = -1;
};

// One starter: says it is ready, takes the lock when the pipe closes, says what it got,
// and holds what it took until its input ends.
TEST(LockStarter, TakesTheLockWhenTold) {
  const QString folder = qEnvironmentVariable(kRaceFolder);
  if (folder.isEmpty()) GTEST_SKIP() << "run by LockRace as one of its starters";
  const int start = ::open(QFile::encodeName(StartingPipe::PathIn(folder)).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(start, 0);
  std::cout << kAnswer << "ready" << std::endl;
  char none = 0;
  ASSERT_EQ(::read(start, &none, 1), 0);
  std::cout << kAnswer << outcomeName(InstanceLock::Take(folder)).toStdString() << std::endl;
  std::string line;
  std::getline(std::cin, line);
  InstanceLock::Release();
  ::close(start);
}

// A starter's process, spoken to line by line.
class Starter {
 public:
  explicit Starter(const QString &folder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kRaceFolder), folder);
    process_.setProcessEnvironment(env);
    process_.setWorkingDirectory(folder);
    process_.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=LockStarter.TakesTheLockWhenTold")});
  }
  ~Starter() {
    End();
    if (!process_.waitForFinished(kGuardMs)) process_.kill();
  }
  void End() { process_.closeWriteChannel(); }  // the end of its input ends it
  // The starter's next answer; empty when it ended without one.
  QString Answer() {
    for (;;) {
      while (process_.canReadLine()) {
        const QString line = QString::fromLocal8Bit(process_.readLine());
        if (line.startsWith(QLatin1String(kAnswer))) return line.mid(int(qstrlen(kAnswer))).chopped(1);
      }
      if (process_.state() == QProcess::NotRunning || !process_.waitForReadyRead(kGuardMs)) return {};
    }
  }

 private:
  QProcess process_;
};

struct RaceCase {
  const char *name;
  Owner owner;  // of the lock the starters find, written an hour ago
};

void PrintTo(const RaceCase &c, std::ostream *os) { *os << c.name; }

class LockRace : public ::testing::TestWithParam<RaceCase> {};

// A lock left by a till that can hold it no more, and eight tills started at once on its
// folder, round after round: one takes it over, and the seven others are told that a
// till already runs there.
TEST_P(LockRace, OfEightStartersOneRunsAndTheOthersAreToldItRuns) {
  QStringList expected(kStarters - 1, outcomeName(InstanceLock::Outcome::HeldByAnother));
  expected.append(outcomeName(InstanceLock::Outcome::Taken));
  expected.sort();
  for (int round = 0; round < kRounds; ++round) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    writeLeftLock(folder.path(), GetParam().owner, 3600);
    StartingPipe start(folder.path());
    ASSERT_TRUE(start.Made());
    std::vector<std::unique_ptr<Starter>> starters;
    for (int i = 0; i < kStarters; ++i) starters.push_back(std::make_unique<Starter>(folder.path()));
    for (auto &starter : starters) ASSERT_EQ(starter->Answer().toStdString(), "ready");
    start.Fire();
    QStringList told;
    for (auto &starter : starters) told.append(starter->Answer());
    for (auto &starter : starters) starter->End();
    told.sort();
    ASSERT_EQ(told.join(QStringLiteral(", ")).toStdString(), expected.join(QStringLiteral(", ")).toStdString())
        << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(Locks, LockRace,
                         ::testing::Values(RaceCase{"LeftEmptyByAPowerCut", Owner::None},
                                           RaceCase{"OfAnEndedTill", Owner::Ended}),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
