#pragma once
#include <QString>

// One running program per data folder: a lock file in the folder names the process that
// holds it. A lock left by a process that no longer runs is taken over.
namespace InstanceLock {

// The lock file's name in the folder.
inline const QString kFileName = QStringLiteral("vendal.lock");

enum class Outcome {
  Taken,          // this run holds the lock (already or now)
  HeldByAnother,  // another running program holds it
  LeftAndStuck,   // a program that no longer runs left it, and it cannot be removed
  NoFolder,       // the folder does not exist
  ReadOnly,       // the folder cannot be written (permissions, a read-only file system)
  DiskFull,       // no room left on the folder's disk
  WriteFailed,    // the lock file could not be written for another reason
};

// Takes the lock of `localFolder` for this run.
Outcome Take(const QString& localFolder);
// Lets go of the lock, so that the next run (a restart) can take it.
void Release();

}  // namespace InstanceLock
