#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QtTest/QTest>

#include "controls/CaptionLabel.h"
#include "support/TestEnvironment.h"

namespace {

using Vendal::CaptionLabel;

// Counts the paints a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// A caption on a window of its own, shown and painted.
class CaptionLabelTest : public VendalTest {
 protected:
  void SetUp() override {
    window.resize(200, 60);
    caption->setGeometry(10, 10, 180, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    caption->installEventFilter(&counter);
  }
  QWidget window;
  CaptionLabel* caption = new CaptionLabel(QString(), &window);
  PaintCounter counter;
};

// The entry typed and taken before the window paints: the caption stands as it was.
TEST_F(CaptionLabelTest, ATextBackToTheOneShownIsNotPaintedAgain) {
  for (const char* typed : {"7", "77", "779", "7790001000016", ""}) caption->setText(QString::fromLatin1(typed));
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.paints, 0);
  EXPECT_EQ(caption->text(), "");
}

// A change is painted in the same round of events, once however many changes led to it.
TEST_F(CaptionLabelTest, ANewTextIsPaintedOnceWhenTheEventsRun) {
  caption->setText(QStringLiteral("1"));
  caption->setText(QStringLiteral("12"));
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.paints, 1);
  caption->setText(QStringLiteral("1"));
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.paints, 2);
}

// A paint in between (the label painted at once, for another reason) drew the passing
// text: the caption is painted again though its text is back to the one asked for.
TEST_F(CaptionLabelTest, APaintOfAPassingTextIsPaintedOver) {
  caption->setText(QStringLiteral("123"));
  caption->repaint(0, 0, 40, 30);
  ASSERT_EQ(counter.paints, 1);
  caption->setText(QString());
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.paints, 2);
}

// Hidden, the caption takes the text at once and is painted whole when shown.
TEST_F(CaptionLabelTest, AHiddenCaptionIsPaintedWhenShown) {
  caption->hide();
  caption->setText(QStringLiteral("5"));
  caption->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.paints, 1);
  caption->setText(QString());
  caption->setText(QStringLiteral("5"));
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.paints, 1);
}

}  // namespace
