// The receipt grid's scroll bar shows, at every position of its slider and whether it
// paints its look again or copies a look it kept, what Qt's own scroll bar shows.
#include <gtest/gtest.h>

#include <QPalette>
#include <QScreen>
#include <QWindow>
#include <array>
#include <QScrollBar>
#include <QWidget>
#include <QtTest/QTest>

#include "controls/SliderScrollBar.h"

namespace {

// Puts a plain Qt scroll bar and the custom one side by side in one window, gives both the same
// settings, and compares them as pixels grabbed from the screen.
class SliderScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(60, 300);
    for (QScrollBar* bar : bars()) {
      bar->setRange(0, 84);
      bar->setPageStep(14);
      bar->resize(17, 280);
    }
    qt.move(0, 10);
    own.move(30, 10);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  std::array<QScrollBar*, 2> bars() { return {&qt, &own}; }

  // What each bar shows in the window, as the window's screen has it.
  void expectSameLook(const char* what) {
    // setValue only schedules a repaint, so pending events must run before the grab or the picture
    // would show the previous position.
    QCoreApplication::processEvents();
    const QImage shown = window.windowHandle()->screen()->grabWindow(window.winId()).toImage();
    const QImage qtLook = shown.copy(qt.geometry());
    const QImage ownLook = shown.copy(own.geometry());
    // A fatal assertion leaves only this helper, so the sweep that called it goes on to its next
    // position.
    ASSERT_EQ(qtLook, ownLook) << what << " at " << own.value();
  }

  void moveThroughAllPositions(const char* what) {
    for (int value = 0; value <= 84; value += 3) {
      for (QScrollBar* bar : bars()) bar->setValue(value);
      expectSameLook(what);
    }
    // Steps of 7 meet the upward steps of 3 only at multiples of 21, so the way back also visits
    // new positions.
    for (int value = 84; value >= 0; value -= 7) {
      for (QScrollBar* bar : bars()) bar->setValue(value);
      expectSameLook(what);
    }
  }

  // Declared before the bars so that it is destroyed after them; each bar then leaves its parent
  // before the parent would delete it.
  QWidget window;
  QScrollBar qt{Qt::Vertical, &window};
  Vendal::SliderScrollBar own{Qt::Vertical, &window};
};

TEST_F(SliderScrollBarTest, ShowsQtsLookAtEveryPositionPaintedOrKept) {
  moveThroughAllPositions("painted");
  moveThroughAllPositions("kept");
}

TEST_F(SliderScrollBarTest, ShowsQtsLookAfterAChangeOfPaletteRangeOrState) {
  // Runs first so that any looks kept from here would be out of date after the changes below.
  moveThroughAllPositions("before");
  QPalette palette = own.palette();
  palette.setColor(QPalette::Button, QColor(200, 40, 40));
  palette.setColor(QPalette::Window, QColor(10, 120, 10));
  for (QScrollBar* bar : bars()) bar->setPalette(palette);
  moveThroughAllPositions("another palette");
  // Values above 40 are now clamped by both bars, so the sweep's upper positions all rest at the
  // end.
  for (QScrollBar* bar : bars()) bar->setRange(0, 40);
  moveThroughAllPositions("another range");
  for (QScrollBar* bar : bars()) bar->setEnabled(false);
  moveThroughAllPositions("disabled");
  for (QScrollBar* bar : bars()) {
    bar->setEnabled(true);
    bar->resize(17, 150);
  }
  moveThroughAllPositions("another size");
}

}  // namespace
