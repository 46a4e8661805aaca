#pragma once
#include <QList>
#include <QString>
#include <sys/resource.h>
#include <sys/types.h>

// Tests of a till that runs short of open-file descriptors: a lower limit for this
// process, every descriptor left taken, and a crowd of silent peers in a process of
// their own.
namespace ScarceDescriptors {

// Lowers this process's open-file limit for its lifetime.
class Limit {
 public:
  explicit Limit(rlim_t most);
  ~Limit();
  Limit(const Limit&) = delete;
  Limit& operator=(const Limit&) = delete;

 private:
  rlimit before_{};
};

// Takes every descriptor this process may still open, so that the next open fails as it
// does on a till that has run out; gives them back on its end or on Release().
class AllTaken {
 public:
  AllTaken();
  ~AllTaken() { Release(); }
  AllTaken(const AllTaken&) = delete;
  AllTaken& operator=(const AllTaken&) = delete;
  void Release();
  int Count() const { return static_cast<int>(taken_.size()); }

 private:
  QList<int> taken_;
};

// `count` connections to port 2002 of `address`, opened by a child process with a limit
// of its own and kept open without a byte sent, until the object ends.
class IdlePeers {
 public:
  IdlePeers(const QString& address, int count);
  ~IdlePeers();
  IdlePeers(const IdlePeers&) = delete;
  IdlePeers& operator=(const IdlePeers&) = delete;
  // True once every connection is up (the kernel completes it whether or not the
  // listener has accepted it yet).
  bool AllConnected();
  // True when the child gave up: a connection could not be made.
  bool Failed() const { return failed_; }

 private:
  pid_t child_ = -1;
  int report_ = -1;  // the child writes one byte when all are connected
  int hold_ = -1;    // the child holds its connections until this closes
  bool connected_ = false;
  bool failed_ = false;
};

}  // namespace ScarceDescriptors
