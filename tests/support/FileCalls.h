#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// This program's own write, pwrite, rename, unlink, ftruncate and flush calls, which the
// till, Qt and SQLite reach before the C library's (the program exports them). A test
// counts the writes a step makes, ends the process right after one of them, or fills the
// disk at one of them.
namespace FileCalls {

// Counting of the calls that change a file (a write or positioned write to a regular
// file, a rename, an unlink, a truncation) on or off, and the count so far.
void Count(bool on);
int Changes();
// The process ends with _exit(code) right after change number `n` (0: never).
void EndAfter(int n, int code);

// The disk fills at data write number `n` of the files `onDisk` takes (by their path),
// counted from now: that write puts down half its bytes and reports the half (none of a
// single byte: the disk is full), and every later write to those files puts none down
// and fails with ENOSPC, as on a disk with no room left. 0: the disk has room again.
void FullFrom(int n, std::function<bool(const QString& path)> onDisk = {});
// The data writes to the files on the disk since FullFrom.
int DataWrites();
// The paths of the files writes were refused to, each once, in the order of their first refusal.
QStringList Refused();

}  // namespace FileCalls
