#include "platform/InstanceLock.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStorageInfo>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <memory>

namespace InstanceLock {
namespace {
std::unique_ptr<QLockFile> g_lock;

// Less room than one block cannot take even the few bytes of the lock file.
constexpr qint64 kLeastRoom = 4096;

// Whether the lock file names a process of this machine that no longer runs. A lock
// that names none, or another machine's, is taken as held.
bool ownerGone(const QLockFile& lock) {
  qint64 pid = 0;
  QString host;
  QString program;
  if (!lock.getLockInfo(&pid, &host, &program) || pid <= 0) return false;
  if (!host.isEmpty() && host != QSysInfo::machineHostName()) return false;
  return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// A till writes its owner into the lock file just after making it; a lock still naming no
// owner well after it was made was left by a power cut between the two, and no start
// could ever take it over by its owner.
constexpr qint64 kOwnerWrittenWithinMs = 30000;

bool ownerNeverWritten(const QLockFile& lock) {
  qint64 pid = 0;
  QString host;
  QString program;
  if (lock.getLockInfo(&pid, &host, &program)) return false;
  const QDateTime made = QFileInfo(lock.fileName()).lastModified();
  return made.isValid() && made.msecsTo(QDateTime::currentDateTime()) > kOwnerWrittenWithinMs;
}

// Why a lock file that is not another program's could not be made in `folder`.
Outcome whyNotWritten(QLockFile::LockError error, const QString& folder) {
  if (!QFileInfo(folder).isDir()) return Outcome::NoFolder;
  if (error == QLockFile::PermissionError) return Outcome::ReadOnly;
  const QStorageInfo disk(folder);
  if (disk.isValid() && disk.bytesAvailable() < kLeastRoom) return Outcome::DiskFull;
  return Outcome::WriteFailed;
}
}  // namespace

Outcome Take(const QString& localFolder) {
  const QString file = QDir(localFolder).absoluteFilePath(kFileName);
  if (g_lock && g_lock->fileName() == file) return Outcome::Taken;
  Release();
  auto lock = std::make_unique<QLockFile>(file);
  lock->setStaleLockTime(0);  // a till runs for days: only a dead owner makes the lock stale
  if (!lock->tryLock(0)) {
    const QLockFile::LockError error = lock->error();
    if (error != QLockFile::LockFailedError) return whyNotWritten(error, localFolder);
    // A dead owner's lock is taken over by removing it; one still there could not be.
    if (!ownerNeverWritten(*lock)) return ownerGone(*lock) ? Outcome::LeftAndStuck : Outcome::HeldByAnother;
    if (!lock->removeStaleLockFile() || !lock->tryLock(0)) return Outcome::LeftAndStuck;
  }
  g_lock = std::move(lock);
  return Outcome::Taken;
}

void Release() { g_lock.reset(); }

}  // namespace InstanceLock
