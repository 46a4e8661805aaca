/*
 * Runs a slow read on a worker thread while a local event loop waits for it to finish or for the
 * time limit, whichever comes first. The result travels through a shared atomic, which stays
 * kRunning when time runs out and so counts as failure.
 */
#include "reports/StationShare.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <atomic>

namespace StationShare {
namespace {

std::atomic<int> g_timeLimit{5000};

enum Outcome { kRunning, kDone, kFailed };

}  // namespace

QString Path(const QString& station, const QString& file) {
  return QStringLiteral("\\\\") + station + QStringLiteral("\\Vendal\\") + file;
}

void SetTimeLimit(int milliseconds) { g_timeLimit = milliseconds; }
int TimeLimit() { return g_timeLimit; }

// After a timeout the read is still running, so it must own what it captures; references to the
// caller's locals would dangle.
bool Run(std::function<void()> read) {
  // Shared with the worker, which may outlive this call when the share does not answer.
  auto outcome = std::make_shared<std::atomic<int>>(kRunning);
  QThread* worker = QThread::create([read = std::move(read), outcome] {
    try {
      read();
      outcome->store(kDone);
    } catch (...) {
      outcome->store(kFailed);
    }
  });
  QEventLoop wait;
  // The wait object lives in the calling thread, so a worker that finishes early has its quit
  // queued until exec runs.
  QObject::connect(worker, &QThread::finished, &wait, &QEventLoop::quit);
  QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  QTimer::singleShot(TimeLimit(), &wait, &QEventLoop::quit);
  worker->start();
  wait.exec(QEventLoop::ExcludeUserInputEvents);
  return outcome->load() == kDone;
}

}  // namespace StationShare
