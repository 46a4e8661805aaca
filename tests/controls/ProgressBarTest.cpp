/*
 * Checks a progress bar widget through its setters and through two child labels, one carrying the
 * percentage and the other serving as the fill. The fixture gives each test a new bar 200 pixels
 * wide and counts its Change signals. Assigning a value raises the signal and then redraws, while
 * a new maximum alone redraws nothing, so tests set the maximum and the caption mode before the
 * value.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "controls/ProgressBar.h"

namespace {

const QColor kBlack(0, 0, 0), kWhite(255, 255, 255), kSilver(192, 192, 192);

class BarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bar.resize(200, 20);
    QObject::connect(&bar, &Vendal::Bar::Change, [this] { ++changes; });
  }

  // The labels are looked up by object name and findChild returns null for an unknown one, so the
  // widget must keep these names.
  QString caption() const { return bar.findChild<QLabel*>("Label1")->text(); }
  QColor captionColor() const { return bar.findChild<QLabel*>("Label1")->palette().color(QPalette::WindowText); }
  QLabel* fill() const { return bar.findChild<QLabel*>("Image1"); }

  Vendal::Bar bar;
  int changes = 0;
};

struct Assignment {
  double max, value, storedValue, storedMax;
  const char* caption;
  int fillWidth;  // of 200 pixels; 0 hidden
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of its type;
// without it a failing case prints as raw bytes.
void PrintTo(const Assignment& a, std::ostream* os) { *os << "Max " << a.max << ", Value " << a.value; }

class BarAssignment : public BarTest, public ::testing::WithParamInterface<Assignment> {};

TEST_P(BarAssignment, KeepsTheValueWithinRangeAndShowsThePercentage) {
  const Assignment& a = GetParam();
  // The maximum goes first because only the value assignment redraws: the other way round, 1 of 3
  // would still be captioned 1%.
  bar.setMax(a.max);
  bar.setValue(a.value);
  EXPECT_EQ(bar.Value(), a.storedValue);
  EXPECT_EQ(bar.Max(), a.storedMax);
  EXPECT_EQ(caption(), a.caption);
  EXPECT_EQ(fill()->isVisibleTo(&bar), a.fillWidth > 0);
  if (a.fillWidth > 0) {
    EXPECT_EQ(fill()->width(), a.fillWidth);
  }
  EXPECT_EQ(changes, 1);
}

// The caption drops the fraction while the width is rounded: 7.9 of 8 is 98.75%, shown as 98%, and
// 197.5 pixels, drawn as 198. A maximum of 0 reads back as 100 and leaves the value at 0.
INSTANTIATE_TEST_SUITE_P(Values, BarAssignment,
                         ::testing::Values(Assignment{3, 1, 1, 3, "33%", 67}, Assignment{0, 50, 0, 100, "0%", 0},
                                           Assignment{100, 150, 100, 100, "100%", 200},
                                           Assignment{100, -5, 0, 100, "0%", 0},
                                           Assignment{8, 7.9, 7.9, 8, "98%", 198}));

struct CaptionColor {
  int mode;
  double max, value;
  QColor color;
};

void PrintTo(const CaptionColor& c, std::ostream* os) { *os << "mode " << c.mode << ", " << c.value << " of " << c.max; }

class BarCaptionColor : public BarTest, public ::testing::WithParamInterface<CaptionColor> {};

TEST_P(BarCaptionColor, TheCaptionTakesTheColourOfWhatLiesUnderIt) {
  bar.setChangeColorCaption(static_cast<int16_t>(GetParam().mode));
  bar.setMax(GetParam().max);
  bar.setValue(GetParam().value);
  EXPECT_EQ(captionColor(), GetParam().color);
}

// In mode 1 the caption is black up to 45%, silver from 46% to 54% and white from 55%; mode 2
// swaps black and white. The rows at 45, 46, 54 and 55 pin both edges of the silver band.
INSTANTIATE_TEST_SUITE_P(Modes, BarCaptionColor,
                         ::testing::Values(CaptionColor{1, 3, 1, kBlack}, CaptionColor{2, 3, 1, kWhite},
                                           CaptionColor{1, 100, 45, kBlack}, CaptionColor{1, 100, 46, kSilver},
                                           CaptionColor{1, 100, 50, kSilver}, CaptionColor{2, 100, 50, kSilver},
                                           CaptionColor{1, 100, 54, kSilver}, CaptionColor{1, 100, 55, kWhite},
                                           CaptionColor{2, 100, 55, kBlack}, CaptionColor{2, 100, 100, kBlack}));

TEST_F(BarTest, ModeZeroKeepsTheColourTheCaptionLastHad) {
  // At 80% the starting mode 1 gives white; at 10% it would give black, so white at the end shows
  // that mode 0 left the colour alone.
  bar.setValue(80);
  bar.setChangeColorCaption(0);
  bar.setValue(10);
  EXPECT_EQ(caption(), "10%");
  EXPECT_EQ(captionColor(), kWhite);
}

TEST_F(BarTest, EveryAssignmentRaisesChangeOnceEvenWithTheSameValue) {
  bar.setValue(30);
  bar.setValue(30);
  bar.setValue(30);
  EXPECT_EQ(changes, 3);
}

// A long operation sets the value at each of its steps: every step is a sign of life,
// and the bar ends full whatever the steps skipped of its figures.
TEST_F(BarTest, AStepByStepRunRaisesChangeAtEveryStepAndEndsFull) {
  bar.setMax(1999);
  QStringList captions;
  for (int step = 0; step <= 1999; ++step) {
    bar.setValue(step);
    // Only a caption differing from the last one is added, so a percentage that came back later
    // would push the count past 101. Step 1998 is still 99%; only 1999 reaches 100%.
    if (captions.isEmpty() || captions.last() != caption()) captions << caption();
  }
  EXPECT_EQ(changes, 2000);
  EXPECT_EQ(captions.size(), 101);  // 0% to 100%, each once
  EXPECT_EQ(captions.last(), "100%");
  EXPECT_EQ(fill()->width(), 200);
  EXPECT_EQ(captionColor(), kWhite);
}

TEST_F(BarTest, ANewCaptionModeColoursTheCaptionAtTheNextAssignmentOfTheSameValue) {
  bar.setValue(80);
  EXPECT_EQ(captionColor(), kWhite);
  bar.setChangeColorCaption(2);
  bar.setValue(80);
  EXPECT_EQ(captionColor(), kBlack);
}

TEST_F(BarTest, ChangeIsRaisedBeforeTheBarIsRedrawn) {
  QString seen;
  QObject::connect(&bar, &Vendal::Bar::Change, [this, &seen] { seen = caption(); });
  bar.setValue(10);
  bar.setValue(20);
  EXPECT_EQ(seen, "10%");
  EXPECT_EQ(caption(), "20%");
}

TEST_F(BarTest, ChangingMaxAloneDoesNotMoveTheFill) {
  bar.setValue(50);
  EXPECT_EQ(fill()->width(), 100);
  bar.setMax(200);
  EXPECT_EQ(fill()->width(), 100);
  EXPECT_EQ(caption(), "50%");
  bar.setValue(50);
  // The same value now measures against 200: 50 of 200 is 25%, or 50 of the 200 pixels.
  EXPECT_EQ(fill()->width(), 50);
  EXPECT_EQ(caption(), "25%");
}

TEST_F(BarTest, ResizingRedrawsTheFillAndRaisesChange) {
  bar.show();
  bar.setValue(50);
  // Showing the bar delivers its pending resize and the assignment raises Change too, so the count
  // restarts here to leave only the resize below.
  changes = 0;
  bar.resize(400, 30);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(fill()->width(), 200);
  EXPECT_EQ(fill()->height(), 27);
  EXPECT_EQ(bar.findChild<QLabel*>("Label1")->geometry(), QRect(0, 4, 397, 27));
}

TEST_F(BarTest, FillColorIsKeptBetweenZeroAndFour) {
  const std::pair<int, int> cases[] = {{7, 4}, {-1, 0}, {3, 3}};
  for (const auto& [written, stored] : cases) {
    bar.setFillColor(static_cast<int16_t>(written));
    EXPECT_EQ(bar.FillColor(), stored);
  }
}

TEST_F(BarTest, WithoutRandomTheFillPictureStaysTheChosenOne) {
  bar.setRandom(false);
  bar.setFillColor(3);
  const qint64 chosen = fill()->pixmap().cacheKey();
  // Random starts on, so ten assignments give a wrongly random choice many chances to show; the
  // cache key changes when another picture is set.
  for (int i = 0; i < 10; ++i) bar.setValue(0);
  EXPECT_EQ(fill()->pixmap().cacheKey(), chosen);
  bar.setFillColor(1);
  EXPECT_NE(fill()->pixmap().cacheKey(), chosen);
}

TEST_F(BarTest, ANewBarStartsWithTheDesignDefaults) {
  Vendal::Bar fresh;
  EXPECT_EQ(fresh.FillColor(), 2);
  EXPECT_EQ(fresh.ChangeColorCaption(), 1);
  EXPECT_EQ(fresh.Max(), 100);
  EXPECT_EQ(fresh.Value(), 0);
  EXPECT_TRUE(fresh.Random());
  EXPECT_EQ(fresh.BackColor(), 0x8000000Fu);
  EXPECT_EQ(fresh.BorderColor(), 0xFF0000u);
  EXPECT_EQ(fresh.BorderWidth(), 3);
  EXPECT_EQ(fresh.BackStyle(), 1);
}

TEST_F(BarTest, SavedPropertiesAreStoredWithoutRedrawing) {
  // The fill colour 9 is still held to 4 on this path, yet the caption stays empty because nothing
  // has been drawn.
  bar.ReadProperties({{"Value", 40}, {"Max", 80}, {"Random", false}, {"FillColor", 9}, {"BackStyle", 0}});
  EXPECT_EQ(bar.Value(), 40);
  EXPECT_EQ(bar.Max(), 80);
  EXPECT_FALSE(bar.Random());
  EXPECT_EQ(bar.FillColor(), 4);
  EXPECT_FALSE(bar.autoFillBackground());
  EXPECT_EQ(caption(), "");
  EXPECT_EQ(changes, 0);
}

}  // namespace
