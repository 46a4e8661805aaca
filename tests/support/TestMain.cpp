#include <gtest/gtest.h>

#include <QApplication>

#include "core/VendalApplication.h"
#include "platform/CaptionFit.h"
#include "platform/DialogLanguage.h"
#include "platform/EventLoop.h"
#include "platform/Fonts.h"
#include "platform/RegionalSettings.h"
#include "platform/WindowBehaviour.h"
#include "support/ScaledScreen.h"
#include "support/TestEnvironment.h"

int main(int argc, char* argv[]) {
  // Headless; a test may start this program again on an offscreen screen of a given size,
  // or on an X display of its own.
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.startsWith("offscreen:") && !(ScaledScreen::Active() && platform == "xcb"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  EventLoop::UseQtsOwn();
  VendalApplication app(argc, argv);
  TestEnvironment::RememberStartDirectory();
  // The program's own conventions, as its start sets them.
  RegionalSettings::UseProgramConventions();
  DialogLanguage::InstallSpanish();
  Fonts::Install();
  CaptionFit::Install();
  WindowBehaviour::Install();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TestEnvironment::Listener);
  TestEnvironment::PrepareDeathTestChild();
  return RUN_ALL_TESTS();
}
