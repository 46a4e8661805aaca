#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>

#include "platform/EventLoop.h"

// The tests start as the program does: on Qt's own loop, with nothing of that choice left
// in the environment that the programs the till starts would inherit.
TEST(EventLoop, TheTillRunsOnQtsOwnLoopAndLeavesOtherProgramsTheirs) {
  EXPECT_FALSE(QAbstractEventDispatcher::instance()->inherits("QEventDispatcherGlib"));
  EXPECT_FALSE(qEnvironmentVariableIsSet("QT_NO_GLIB"));
}
