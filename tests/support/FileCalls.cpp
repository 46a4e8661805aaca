/*
 * Puts the program's own functions in front of the C library's writes, renames, unlinks,
 * truncations and flushes, each doing the test's work and passing the call on. A data write runs
 * the test's act, asks how much room the disk has, makes the real write and is then counted; a
 * truncation may end the process first, and a flush may be refused before it is recorded. The
 * FileCalls functions set and read the globals these steps look at, so a test arms them before the
 * step it watches.
 */
#include "support/FileCalls.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <atomic>
#include <mutex>
#include <utility>
#include <cerrno>

namespace {

// Nothing sets g_changes back to zero: counting switched off and on goes on from the old count,
// and EndAfter's number is reckoned from the first change counted.
std::atomic<bool> g_counting{false};
std::atomic<int> g_changes{0};
std::atomic<int> g_endAfter{0};
int g_endCode = 0;
std::function<bool(const QString&)> g_endAfterWriteTo;
std::function<bool(const QString&)> g_endBeforeCutOf;
std::atomic<int> g_endBeforeCut{0};
std::function<bool(const QString&)> g_beforeWriteTo;
std::function<void()> g_beforeWrite;

std::atomic<int> g_fullFrom{0};
std::atomic<bool> g_onlyOne{false};  // only write g_fullFrom is refused
std::atomic<int> g_dataWrites{0};
std::function<bool(const QString&)> g_onDisk;
QStringList g_refused;

std::atomic<int> g_flushesFailFrom{0};
std::atomic<int> g_flushes{0};
std::function<bool(const QString&)> g_flushedOnDisk;

std::mutex g_flushedLock;
std::vector<FileCalls::FileId> g_flushed;

// Device and inode still tell the file after a rename, which a path would not. It runs before the
// real flush, so one that the library then fails is listed too.
void flushed(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return;
  const std::lock_guard lock(g_flushedLock);
  g_flushed.push_back({status.st_dev, status.st_ino});
}

void changed() {
  if (!g_counting) return;
  const int n = ++g_changes;
  // The count starts at 1, so a g_endAfter of 0 matches no change. _exit runs no destructors and
  // writes out no stdio buffers.
  if (n == g_endAfter) _exit(g_endCode);
}

QString pathOf(int fd);

// A data write to a regular file: counted, and the process ended after it when the test
// named its file.
void wrote(int fd) {
  changed();
  if (g_endAfterWriteTo && g_endAfterWriteTo(pathOf(fd))) _exit(g_endCode);
}

// A truncation about to be made: the process ended before the test's count of them.
void cutting(int fd) {
  // The countdown stands last, so that only the files the test named lower it: from 2, the first
  // cut leaves 1 and is made, the second reaches 0 and ends the process.
  if (g_endBeforeCut > 0 && g_endBeforeCutOf && g_endBeforeCutOf(pathOf(fd)) && --g_endBeforeCut == 0)
    _exit(g_endCode);
}

bool isFile(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

// The test's act before a write to the file it named, once.
void beforeWrite(int fd) {
  if (!g_beforeWriteTo || !isFile(fd) || !g_beforeWriteTo(pathOf(fd))) return;
  // Both are emptied before the act runs, so a write the act itself makes does not start it again.
  g_beforeWriteTo = {};
  std::exchange(g_beforeWrite, {})();
}

QString pathOf(int fd) {
  char target[4096];
  const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
  const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
  return n > 0 ? QFile::decodeName(QByteArray(target, int(n))) : QString();
}

// How many bytes of `count` the disk takes: all while it has room; half at the write that
// fills it; none after (-1 with ENOSPC). A disk that refuses one write only takes none of
// that one and all of every other.
ssize_t room(int fd, size_t count) {
  if (g_fullFrom == 0 || !isFile(fd)) return ssize_t(count);
  const QString path = pathOf(fd);
  if (g_onDisk && !g_onDisk(path)) return ssize_t(count);
  // Writes to other files have returned uncounted. For writes of 100 bytes, FullFrom(2) lets 100,
  // then 50, then none through; RefuseOnly(2) lets 100, then none, then 100.
  const int n = ++g_dataWrites;
  if (n < g_fullFrom || (g_onlyOne && n > g_fullFrom)) return ssize_t(count);
  if (!g_refused.contains(path)) g_refused << path;
  if (n == g_fullFrom && count / 2 > 0 && !g_onlyOne) return ssize_t(count / 2);
  errno = ENOSPC;
  return -1;
}

// Whether the disk refuses this flush.
bool flushRefused(int fd) {
  if (g_flushesFailFrom == 0 || !isFile(fd)) return false;
  const QString path = pathOf(fd);
  if (g_flushedOnDisk && !g_flushedOnDisk(path)) return false;
  if (++g_flushes < g_flushesFailFrom) return false;
  if (!g_refused.contains(path)) g_refused << path;
  errno = ENOSPC;
  return true;
}

template <typename Call>
Call real(const char* name) {
  // RTLD_NEXT looks past this program for the next definition of the name. Calling the function by
  // its plain name would come back to the one defined here, without end.
  return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
  static const auto call = real<ssize_t (*)(int, const void*, size_t)>("write");
  beforeWrite(fd);
  const ssize_t allowed = room(fd, count);
  if (allowed < 0) return -1;
  const ssize_t done = call(fd, bytes, size_t(allowed));
  // Counted even when the library's write failed; one that room refused has already returned.
  if (isFile(fd)) wrote(fd);
  return done;
}

extern "C" ssize_t pwrite64(int fd, const void* bytes, size_t count, off64_t offset) {
  static const auto call = real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
  beforeWrite(fd);
  const ssize_t allowed = room(fd, count);
  if (allowed < 0) return -1;
  const ssize_t done = call(fd, bytes, size_t(allowed), offset);
  if (isFile(fd)) wrote(fd);
  return done;
}

// Callers built for 64-bit file offsets may ask for pwrite64 instead, so each name has its own
// definition.
extern "C" ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset) {
  static const auto call = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  beforeWrite(fd);
  const ssize_t allowed = room(fd, count);
  if (allowed < 0) return -1;
  const ssize_t done = call(fd, bytes, size_t(allowed), offset);
  if (isFile(fd)) wrote(fd);
  return done;
}

extern "C" int fsync(int fd) {
  static const auto call = real<int (*)(int)>("fsync");
  // A refused flush returns before flushed(), so Flushed() does not list it.
  if (flushRefused(fd)) return -1;
  flushed(fd);
  return call(fd);
}

extern "C" int fdatasync(int fd) {
  static const auto call = real<int (*)(int)>("fdatasync");
  if (flushRefused(fd)) return -1;
  flushed(fd);
  return call(fd);
}

extern "C" int rename(const char* from, const char* to) {
  static const auto call = real<int (*)(const char*, const char*)>("rename");
  const int done = call(from, to);
  changed();
  return done;
}

extern "C" int unlink(const char* path) {
  static const auto call = real<int (*)(const char*)>("unlink");
  const int done = call(path);
  changed();
  return done;
}

extern "C" int ftruncate64(int fd, off64_t length) {
  static const auto call = real<int (*)(int, off64_t)>("ftruncate64");
  cutting(fd);
  const int done = call(fd, length);
  changed();
  return done;
}

extern "C" int ftruncate(int fd, off_t length) {
  static const auto call = real<int (*)(int, off_t)>("ftruncate");
  cutting(fd);
  const int done = call(fd, length);
  changed();
  return done;
}

namespace FileCalls {

void Count(bool on) { g_counting = on; }
int Changes() { return g_changes; }

// The exit code goes in before the number that arms it. The three ways of ending share one code:
// the last one set holds for all.
void EndAfter(int n, int code) {
  g_endCode = code;
  g_endAfter = n;
}

void EndAfterWriteTo(std::function<bool(const QString& path)> file, int code) {
  g_endCode = code;
  g_endAfterWriteTo = std::move(file);
}

void EndBeforeCut(std::function<bool(const QString& path)> file, int n, int code) {
  g_endCode = code;
  g_endBeforeCutOf = std::move(file);
  g_endBeforeCut = n;
}

void BeforeWriteTo(std::function<bool(const QString& path)> file, std::function<void()> act) {
  g_beforeWrite = std::move(act);
  g_beforeWriteTo = std::move(file);
}

// Any n, 0 included, empties the list of refused files, which the flushes share: read Refused()
// before giving the disk its room back.
void FullFrom(int n, std::function<bool(const QString&)> onDisk) {
  g_onDisk = std::move(onDisk);
  g_dataWrites = 0;
  g_refused.clear();
  g_onlyOne = false;
  g_fullFrom = n;
}

void RefuseOnly(int n, std::function<bool(const QString&)> onDisk) {
  FullFrom(n, std::move(onDisk));
  // Set after FullFrom, which clears it.
  g_onlyOne = true;
}

// The count stands still while g_fullFrom is 0; a number too high to be reached counts without
// refusing.
int DataWrites() { return g_dataWrites; }

void FlushesFailFrom(int n, std::function<bool(const QString&)> onDisk) {
  g_flushedOnDisk = std::move(onDisk);
  g_flushes = 0;
  g_refused.clear();
  g_flushesFailFrom = n;
}

int Flushes() { return g_flushes; }

std::vector<FileId> Flushed() {
  const std::lock_guard lock(g_flushedLock);
  return g_flushed;
}

void ForgetFlushed() {
  const std::lock_guard lock(g_flushedLock);
  g_flushed.clear();
}
QStringList Refused() { return g_refused; }

}  // namespace FileCalls
