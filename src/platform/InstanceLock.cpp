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

// Whether the lock was left by a till that can hold it no more.
bool left(const QLockFile& lock) { return ownerNeverWritten(lock) || ownerGone(lock); }

enum class Removal {
  TryAgain,  // the lock that stood in the way is gone
  Held,      // a running till's lock (or a starting one's), or one another starter is taking over
  Stuck,     // the left lock cannot be removed
};

// A lock that is not left is held, unless it has gone in the meantime.
Removal heldOrGone(const QLockFile& lock) {
  return QFileInfo::exists(lock.fileName()) ? Removal::Held : Removal::TryAgain;
}

// A left lock is judged again and removed by one starter at a time, under the removal
// lock that QLockFile itself takes to remove a dead owner's (the same file): a starter
// that judged the lock left while another replaced it with its own would otherwise remove
// a starting till's lock, or fail to remove it and blame the folder. A starter that finds
// the removal lock taken leaves the left lock to the one that took it.
Removal removeIfLeft(QLockFile& lock) {
  if (!left(lock)) return heldOrGone(lock);
  QLockFile removal(lock.fileName() + QStringLiteral(".rmlock"));
  if (!removal.tryLock(0))
    return removal.error() == QLockFile::LockFailedError ? Removal::Held : Removal::Stuck;
  if (!left(lock)) return heldOrGone(lock);
  return lock.removeStaleLockFile() ? Removal::TryAgain : Removal::Stuck;
}

// Why a lock file that is not another program's could not be made in `folder`.
Outcome whyNotWritten(QLockFile::LockError error, const QString& folder) {
  if (!QFileInfo(folder).isDir()) return Outcome::NoFolder;
  if (error == QLockFile::PermissionError) return Outcome::ReadOnly;
  const QStorageInfo disk(folder);
  if (disk.isValid() && disk.bytesAvailable() < kLeastRoom) return Outcome::DiskFull;
  return Outcome::WriteFailed;
}

// Any number of starters may reach the lock at once: exactly one takes it, a left one
// included, and the others find it held. The lock is tried again only once the one that
// stood in the way has gone.
Outcome takeOrWhyNot(QLockFile& lock, const QString& folder) {
  while (!lock.tryLock(0)) {
    const QLockFile::LockError error = lock.error();
    if (error != QLockFile::LockFailedError) return whyNotWritten(error, folder);
    const Removal removal = removeIfLeft(lock);
    if (removal == Removal::Held) return Outcome::HeldByAnother;
    if (removal == Removal::Stuck) return Outcome::LeftAndStuck;
  }
  return Outcome::Taken;
}
}  // namespace

Outcome Take(const QString& localFolder) {
  const QString file = QDir(localFolder).absoluteFilePath(kFileName);
  if (g_lock && g_lock->fileName() == file) return Outcome::Taken;
  Release();
  auto lock = std::make_unique<QLockFile>(file);
  lock->setStaleLockTime(0);  // a till runs for days: only a dead owner makes the lock stale
  const Outcome outcome = takeOrWhyNot(*lock, localFolder);
  if (outcome == Outcome::Taken) g_lock = std::move(lock);
  return outcome;
}

void Release() { g_lock.reset(); }

}  // namespace InstanceLock
