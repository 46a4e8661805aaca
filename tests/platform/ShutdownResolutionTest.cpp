/*
 * Makes the calls that end the session or fit the program to the screen, and compares what
 * recording doubles captured with the expected results. Each test creates its double before the
 * call and reads the double's lists afterwards. In the parameterized tests a row carries both the
 * input and the expected output, so a new case needs only a new row.
 */
#include <gtest/gtest.h>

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

// GoogleTest finds PrintTo through the argument's type, so it has to stay in that type's
// namespace.
void PrintTo(const ShutdownCase& c, std::ostream* os) { *os << c.mode << " " << c.forced << " " << c.forceIfHung; }

class ShutdownRequest : public ::testing::TestWithParam<ShutdownCase> {};

TEST_P(ShutdownRequest, CarriesThePlatformsExitFlags) {
  // The TerminateSession row expects this id as its argument.
  qputenv("XDG_SESSION_ID", "7");
  RecordingShutdown shutdown;
  ModShutDown::ShutDownWindows(GetParam().mode, GetParam().forced, GetParam().forceIfHung);
  ASSERT_EQ(shutdown.requests.size(), 1);
  EXPECT_EQ(shutdown.requests[0].first, GetParam().flags);
  EXPECT_EQ(shutdown.requests[0].second, GetParam().command);
  qunsetenv("XDG_SESSION_ID");
}

// The flags add up from a base for the mode (0 for 1, 1 for 2, 2 for 3, 8 for 4), plus 4 when
// forced and 16 when forceIfHung: mode 2 with both gives 1 + 4 + 16 = 21.
INSTANTIATE_TEST_SUITE_P(
    Modes, ShutdownRequest,
    // The login manager is never asked to override other programs' inhibitors, forced or not.
    ::testing::Values(ShutdownCase{3, true, false, 6, {"Reboot", "false"}},
                      ShutdownCase{2, true, true, 21, {"PowerOff", "false"}},
                      ShutdownCase{4, false, false, 8, {"PowerOff", "false"}},
                      ShutdownCase{1, false, true, 16, {"TerminateSession", "7"}}));

TEST(ShutdownRequestOutOfRange, AModeOutsideOneToFourDoesNothing) {
  RecordingShutdown shutdown;
  for (int16_t mode : {0, 5, -1}) ModShutDown::ShutDownWindows(mode, true, true);
  EXPECT_TRUE(shutdown.requests.isEmpty());
}

struct ScaleCase {
  QSize screen;
  QSize area;
  double factor;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << c.screen.width() << "x" << c.screen.height() << " for " << c.area.width() << "x" << c.area.height();
}

class ScreenScale : public ::testing::TestWithParam<ScaleCase> {};

// The screen's mode is never touched: the area asked for is scaled to fill the screen
// as far as its proportions allow.
TEST_P(ScreenScale, TheAreaAskedForFillsTheScreen) {
  RecordingDisplay display(GetParam().screen);
  const QSize area = GetParam().area;
  EXPECT_TRUE(ModChangeRes::ChangeResolution(int16_t(area.width()), int16_t(area.height())));
  EXPECT_EQ(display.switches, QList<QSize>{area});
  ASSERT_EQ(display.factors.size(), 1);
  EXPECT_DOUBLE_EQ(display.factors[0], GetParam().factor);
  EXPECT_DOUBLE_EQ(ModChangeRes::ScaleFactor(), GetParam().factor);
}

// The factor is the smaller of the two side ratios: 1366/640 is about 2.13 and 768/480 is 1.6, so
// 1.6 is expected. A screen smaller than the area gives a factor below 1, as 320/640 = 0.5.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenScale,
                         ::testing::Values(ScaleCase{{1280, 1024}, {640, 480}, 2.0},
                                           ScaleCase{{1920, 1080}, {640, 480}, 2.25},
                                           ScaleCase{{1366, 768}, {640, 480}, 1.6},
                                           ScaleCase{{1280, 1024}, {800, 600}, 1.6},
                                           ScaleCase{{640, 480}, {640, 480}, 1.0},
                                           ScaleCase{{320, 240}, {640, 480}, 0.5}));

TEST(ScreenScaleWithoutScreen, NothingIsScaled) {
  // A default QSize is invalid, which stands here for having no screen.
  RecordingDisplay display{QSize()};
  EXPECT_FALSE(ModChangeRes::ChangeResolution(640, 480));
  EXPECT_TRUE(display.switches.isEmpty());
  EXPECT_DOUBLE_EQ(ModChangeRes::ScaleFactor(), 1.0);
}

}  // namespace
