#include <gtest/gtest.h>

#include <QApplication>

#include "support/TestEnvironment.h"

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  TestEnvironment::RememberStartDirectory();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TestEnvironment::Listener);
  TestEnvironment::PrepareDeathTestChild();
  return RUN_ALL_TESTS();
}
