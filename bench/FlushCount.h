#pragma once
// Every fsync and fdatasync of a benchmark program (data files, database journals,
// folders), caught by this header's definitions of the two calls, which every library of
// the program reaches before the C library's when the program exports its symbols (the
// benchmark programs do): include it in one source file of a program, and only there.
#include <dlfcn.h>

#include <atomic>

namespace FlushCount {

inline std::atomic<long> g_flushes{0};
// Told of each flush's file before it is made, for a program that sorts its flushes.
inline void (*g_watch)(int fd) = nullptr;

inline long Flushes() { return g_flushes.load(); }

inline int counted(const char* name, int fd) {
  ++g_flushes;
  if (g_watch) g_watch(fd);
  return reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, name))(fd);
}

}  // namespace FlushCount

extern "C" int fsync(int fd) { return FlushCount::counted("fsync", fd); }
extern "C" int fdatasync(int fd) { return FlushCount::counted("fdatasync", fd); }
