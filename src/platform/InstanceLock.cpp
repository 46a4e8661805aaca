#include "platform/InstanceLock.h"

#include <QDir>
#include <QLockFile>
#include <memory>

namespace InstanceLock {
namespace {
std::unique_ptr<QLockFile> g_lock;
}  // namespace

bool Take(const QString& localFolder) {
  const QString file = QDir(localFolder).absoluteFilePath(kFileName);
  if (g_lock && g_lock->fileName() == file) return true;
  Release();
  auto lock = std::make_unique<QLockFile>(file);
  lock->setStaleLockTime(0);  // a till runs for days: only a dead owner makes the lock stale
  if (!lock->tryLock(0)) return false;
  g_lock = std::move(lock);
  return true;
}

void Release() { g_lock.reset(); }

}  // namespace InstanceLock
