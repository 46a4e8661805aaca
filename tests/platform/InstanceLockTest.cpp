#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include "platform/InstanceLock.h"

namespace {

struct LeftLock {
  const char *name;
  bool ofThisProcess; // the lock names this test's process, running; else it
                      // names none
  int ageSeconds;     // how long ago it was last written
  InstanceLock::Outcome outcome;
};

// The owner lines a running program writes into its lock.
QByteArray runningOwner() {
  return QByteArray::number(QCoreApplication::applicationPid()) + "\n" +
         QFileInfo(QCoreApplication::applicationFilePath())
             .fileName()
             .toUtf8() +
         "\n" + QSysInfo::machineHostName().toUtf8() + "\n";
}

class LeftLocks : public ::testing::TestWithParam<LeftLock> {
protected:
  void TearDown() override { InstanceLock::Release(); }
};

// A lock a power cut left before its owner was written is taken over once it is
// older than the moment a starting till needs to write it; a fresh one may be a
// till starting, and one naming a running process is that process's.
TEST_P(LeftLocks, AreTakenOverOnlyWhenNoTillCanHoldThem) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile lock(QDir(folder.path()).filePath(InstanceLock::kFileName));
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  if (GetParam().ofThisProcess)
    lock.write(runningOwner());
  lock.close();
  ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
  ASSERT_TRUE(lock.setFileTime(
      QDateTime::currentDateTime().addSecs(-GetParam().ageSeconds),
      QFileDevice::FileModificationTime));
  lock.close();

  EXPECT_EQ(InstanceLock::Take(folder.path()), GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Locks, LeftLocks,
    ::testing::Values(LeftLock{"EmptyAndOld", false, 3600,
                               InstanceLock::Outcome::Taken},
                      LeftLock{"EmptyAndFresh", false, 0,
                               InstanceLock::Outcome::HeldByAnother},
                      LeftLock{"OldOfARunningProcess", true, 3600,
                               InstanceLock::Outcome::HeldByAnother}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
