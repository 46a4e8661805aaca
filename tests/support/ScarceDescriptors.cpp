/*
 * Puts a process short of file descriptors in three ways: a lowered soft limit, every free
 * descriptor opened on /dev/null, and a forked child that holds idle TCP connections. The child
 * and its parent talk over two pipes: one carries a single result byte back, the other keeps the
 * child alive until the parent closes it.
 */
#include "support/ScarceDescriptors.h"

#include <QHostAddress>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ScarceDescriptors {

namespace {

constexpr int kHighestInherited = 65536;

// The child's work: only calls that are safe after a fork in a process with threads.
[[noreturn]] void holdConnections(quint32 host, int count, int report, int hold) {
  // This also closes the child's copy of the hold pipe's write end; with it open, the read below
  // would never see end of file.
  for (int fd = 3; fd < kHighestInherited; ++fd)
    if (fd != report && fd != hold) ::close(fd);  // the parent's sockets stay the parent's
  rlimit limit{};
  ::getrlimit(RLIMIT_NOFILE, &limit);
  // The soft limit inherited from the parent may be too low for `count` sockets; a process may
  // raise it up to the hard one.
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &limit);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(2002);
  to.sin_addr.s_addr = htonl(host);
  char outcome = 'y';
  for (int i = 0; i < count && outcome == 'y'; ++i) {
    const int link = ::socket(AF_INET, SOCK_STREAM, 0);
    if (link < 0 || ::connect(link, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) outcome = 'n';
  }
  if (::write(report, &outcome, 1) != 1) ::_exit(1);
  char any;
  while (::read(hold, &any, 1) > 0) {
  }
  ::_exit(0);
}

}  // namespace

Limit::Limit(rlim_t most) {
  ::getrlimit(RLIMIT_NOFILE, &before_);
  rlimit lower = before_;
  lower.rlim_cur = most;
  ::setrlimit(RLIMIT_NOFILE, &lower);
}

Limit::~Limit() { ::setrlimit(RLIMIT_NOFILE, &before_); }

AllTaken::AllTaken() {
  for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken_ << fd;
}

void AllTaken::Release() {
  // The list is emptied as it is taken, so a second call, such as the destructor's, closes nothing
  // twice.
  for (const int fd : std::exchange(taken_, {})) ::close(fd);
}

IdlePeers::IdlePeers(const QString& address, int count) {
  // Worked out before the fork, as the child must stay clear of Qt and its allocations.
  const quint32 host = QHostAddress(address).toIPv4Address();
  int report[2];
  int hold[2];
  if (::pipe(report) != 0) return;
  if (::pipe(hold) != 0) {
    ::close(report[0]);
    ::close(report[1]);
    return;
  }
  child_ = ::fork();
  if (child_ == 0) holdConnections(host, count, report[1], hold[0]);
  ::close(report[1]);
  ::close(hold[0]);
  report_ = report[0];
  hold_ = hold[1];
  ::fcntl(report_, F_SETFL, O_NONBLOCK);
  failed_ = child_ < 0;
}

IdlePeers::~IdlePeers() {
  if (hold_ >= 0) ::close(hold_);
  if (child_ > 0) {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  if (report_ >= 0) ::close(report_);
}

bool IdlePeers::AllConnected() {
  char outcome;
  // The pipe does not block: until the child reports, the read fails and the answer stays false.
  if (!connected_ && !failed_ && ::read(report_, &outcome, 1) == 1) {
    connected_ = outcome == 'y';
    failed_ = !connected_;
  }
  return connected_;
}

}  // namespace ScarceDescriptors
