#pragma once
#include <QString>

// One running program per data folder: a lock file in the folder names the process that
// holds it. A lock left by a process that no longer runs is taken over.
namespace InstanceLock {

// The lock file's name in the folder.
inline const QString kFileName = QStringLiteral("vendal.lock");

// Takes the lock of `localFolder` for this run: true when this run holds it (already or
// now), false when another running program does.
bool Take(const QString& localFolder);
// Lets go of the lock, so that the next run (a restart) can take it.
void Release();

}  // namespace InstanceLock
