#pragma once
#include <QString>
#include <QStringList>
#include <sys/types.h>

#include <functional>
#include <utility>
#include <vector>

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
// The process ends with _exit(code) right after the first data write to a file that `file`
// takes (by its path), counted or not; none: never.
void EndAfterWriteTo(std::function<bool(const QString& path)> file, int code);
// The process ends with _exit(code) right before the `n`th truncation of a file that `file`
// takes (by its path), counted from now: the truncation is not made. 0: never.
void EndBeforeCut(std::function<bool(const QString& path)> file, int n, int code);

// `act` runs once, right before the first data write to a file that `file` takes (by its
// path): the step that writes is held there for as long as `act` lasts, as a slow disk holds it.
void BeforeWriteTo(std::function<bool(const QString& path)> file, std::function<void()> act);

// The disk fills at data write number `n` of the files `onDisk` takes (by their path),
// counted from now: that write puts down half its bytes and reports the half (none of a
// single byte: the disk is full), and every later write to those files puts none down
// and fails with ENOSPC, as on a disk with no room left. 0: the disk has room again.
void FullFrom(int n, std::function<bool(const QString& path)> onDisk = {});
// Only data write number `n` of the files `onDisk` takes, counted from now, is refused:
// it puts none down and fails with ENOSPC, and the writes after it have room again, as
// on a disk that another program frees at once. 0: no write is refused.
void RefuseOnly(int n, std::function<bool(const QString& path)> onDisk = {});
// The data writes to the files on the disk since FullFrom or RefuseOnly.
int DataWrites();

// The disk fills at flush number `n` (fsync, fdatasync) of the files `onDisk` takes,
// counted from now, as a network share tells a full disk: that flush and every later one
// of those files fails with ENOSPC, while writes still go. 0: the disk has room again.
void FlushesFailFrom(int n, std::function<bool(const QString& path)> onDisk = {});
// The flushes of files on the disk since FlushesFailFrom.
int Flushes();

// The files flushed (fsync, fdatasync) since ForgetFlushed, by device and inode, in order.
using FileId = std::pair<dev_t, ino_t>;
std::vector<FileId> Flushed();
void ForgetFlushed();
// The paths of the files writes or flushes were refused to, each once, in the order of their first refusal.
QStringList Refused();

}  // namespace FileCalls
