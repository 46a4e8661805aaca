#pragma once
#include <QString>

// Copies of database files that are consistent while other connections (this station's
// or another's over the share) write to them: the copy is made by the database itself
// under its read lock (VACUUM INTO), so it holds every committed row and nothing of a
// transaction still open.
namespace DatabaseCopy {

// Whether the local file is an SQLite database (by its header, whatever its name).
bool IsDatabase(const QString& localPath);
// Writes a copy of the database `localSource` to `localTarget`, which must not exist;
// false when the database could not be read (busy for too long, damaged).
bool CopyInto(const QString& localSource, const QString& localTarget);

}  // namespace DatabaseCopy
