#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "platform/ModChangeRes.h"
#include "platform/ModShutDown.h"
#include "support/StartupDoubles.h"
#include "support/TestEnvironment.h"

namespace {

struct ShutdownCase {
  int16_t mode;
  bool forced;
  bool forceIfHung;
  uint32_t flags;
  QStringList command;
};

void PrintTo(const ShutdownCase& c, std::ostream* os) { *os << c.mode << " " << c.forced << " " << c.forceIfHung; }

class ShutdownRequest : public ::testing::TestWithParam<ShutdownCase> {};

TEST_P(ShutdownRequest, CarriesThePlatformsExitFlags) {
  qputenv("XDG_SESSION_ID", "7");
  RecordingShutdown shutdown;
  ModShutDown::ShutDownWindows(GetParam().mode, GetParam().forced, GetParam().forceIfHung);
  ASSERT_EQ(shutdown.requests.size(), 1);
  EXPECT_EQ(shutdown.requests[0].first, GetParam().flags);
  EXPECT_EQ(shutdown.requests[0].second, GetParam().command);
  qunsetenv("XDG_SESSION_ID");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ShutdownRequest,
    ::testing::Values(ShutdownCase{3, true, false, 6, {"systemctl", "reboot", "--ignore-inhibitors"}},
                      ShutdownCase{2, true, true, 21, {"systemctl", "poweroff", "--ignore-inhibitors"}},
                      ShutdownCase{4, false, false, 8, {"systemctl", "poweroff"}},
                      ShutdownCase{1, false, true, 16, {"loginctl", "terminate-session", "7"}}));

TEST(ShutdownRequestOutOfRange, AModeOutsideOneToFourDoesNothing) {
  RecordingShutdown shutdown;
  for (int16_t mode : {0, 5, -1}) ModShutDown::ShutDownWindows(mode, true, true);
  EXPECT_TRUE(shutdown.requests.isEmpty());
}

TEST(ScreenResolution, SwitchesOnlyToAModeTheDisplayOffers) {
  RecordingDisplay display({QSize(1024, 768), QSize(800, 600)});
  EXPECT_FALSE(ModChangeRes::ChangeResolution(640, 480));
  EXPECT_TRUE(display.switches.isEmpty()) << "the screen is left as it is";
  EXPECT_TRUE(ModChangeRes::ChangeResolution(800, 600));
  EXPECT_EQ(display.switches, QList<QSize>{QSize(800, 600)});
}

TEST(ScreenResolution, TheScreensOwnSizeIsTheModeItOffers) {
  const QSize screen = QGuiApplication::primaryScreen()->size();
  EXPECT_TRUE(ModChangeRes::ChangeResolution(int16_t(screen.width()), int16_t(screen.height())));
  EXPECT_FALSE(ModChangeRes::ChangeResolution(int16_t(screen.width() + 1), int16_t(screen.height())));
}

}  // namespace
