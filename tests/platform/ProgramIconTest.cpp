// The program's own icon on every window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "platform/ProgramIcon.h"

namespace {

TEST(ProgramIcon, EveryWindowShowsTheInstalledIcon) {
  const QImage installed = ProgramIcon::Icon().pixmap(64, 64).toImage();
  // Without this check two missing icons would compare equal.
  ASSERT_FALSE(installed.isNull());
  ProgramIcon::Install();
  QWidget window;
  EXPECT_EQ(window.windowIcon().pixmap(64, 64).toImage(), installed);
  // The application-wide icon outlives the window, so it is cleared for later tests.
  QApplication::setWindowIcon(QIcon());
}

}  // namespace
