/*
 * Raises real signals in the test process and counts how often the registered handling runs. The
 * count may change only when processEvents turns the event loop with no Hold alive. Handle has to
 * come before the first raise, because SIGTERM and SIGHUP end a process by default.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <csignal>

#include "platform/TerminationSignals.h"

namespace {

// The signal is written to the pipe at once; one turn of the event loop hands it over.
TEST(TerminationSignals, SigtermAndSighupRunTheHandlingOnceOnTheEventLoop) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    QObject context;
    int runs = 0;
    TerminationSignals::Handle(&context, [&runs] { ++runs; });
    ASSERT_EQ(std::raise(signal), 0);
    EXPECT_EQ(runs, 0) << "nothing runs inside the signal handler";
    // Two signals are waiting when the loop turns, yet they must give a single run.
    ASSERT_EQ(std::raise(signal), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(std::raise(signal), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1) << "the close is already under way";
  }
}

TEST(TerminationSignals, ASignalDuringAHoldIsHandledOnceTheHoldHasEnded) {
  QObject context;
  int runs = 0;
  TerminationSignals::Handle(&context, [&runs] { ++runs; });
  {
    const TerminationSignals::Hold outer;
    {
      const TerminationSignals::Hold inner;
      ASSERT_EQ(std::raise(SIGTERM), 0);
      // The loop turns once under both holds and once under the outer one, so the signal must stay
      // pending through both turns.
      QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0) << "the outer hold still lives";
  }
  EXPECT_EQ(runs, 0) << "never from inside the work that held it";
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 1);
}

}  // namespace
