#include <gtest/gtest.h>

#include <QPixmap>
#include <QRegion>

#include "controls/LayeredLabel.h"
#include "support/TestEnvironment.h"

namespace {

using Vendal::LayeredLabel;

class LayeredLabelTest : public VendalTest {
 protected:
  LayeredLabelTest() { label.setGeometry(0, 0, 100, 40); }
  void framed() { label.setFrameStyle(QFrame::Panel | QFrame::Raised); }
  LayeredLabel label;
};

TEST_F(LayeredLabelTest, AnEmptyLabelWithoutAFrameDrawsNothingAnywhere) {
  EXPECT_TRUE(label.DrawsNothingIn(QRegion(label.rect())));
}

TEST_F(LayeredLabelTest, TextAPictureOrAStyleSheetAreDrawnWherever) {
  label.setText(QStringLiteral("0.00"));
  EXPECT_FALSE(label.DrawsNothingIn(QRegion(40, 10, 10, 10)));
  label.clear();
  QPixmap gradient(10, 10);
  gradient.fill(Qt::blue);
  label.setPixmap(gradient);
  EXPECT_FALSE(label.DrawsNothingIn(QRegion(40, 10, 10, 10)));
  label.clear();
  label.setStyleSheet(QStringLiteral("QLabel { border: 1px solid black; }"));
  EXPECT_FALSE(label.DrawsNothingIn(QRegion(40, 10, 10, 10)));
}

// An empty panel draws its frame only: a region inside the frame is left alone, one that
// reaches any of its edges is not.
TEST_F(LayeredLabelTest, AnEmptyPanelDrawsOnlyWhereTheRegionMeetsItsFrame) {
  framed();
  const QRect inside = label.contentsRect();
  ASSERT_LT(inside.width(), label.width());
  EXPECT_TRUE(label.DrawsNothingIn(QRegion(inside)));
  EXPECT_TRUE(label.DrawsNothingIn(QRegion(inside.adjusted(5, 5, -5, -5)) + QRegion(inside.adjusted(20, 0, 0, 0))));
  for (const QRect& edge : {QRect(0, 10, 1, 5), QRect(99, 10, 1, 5), QRect(30, 0, 5, 1), QRect(30, 39, 5, 1),
                            inside.adjusted(-1, 0, 0, 0), inside.adjusted(0, 0, 0, 1)})
    EXPECT_FALSE(label.DrawsNothingIn(QRegion(edge))) << edge.x() << "," << edge.y() << " " << edge.width() << "x"
                                                      << edge.height();
  // Two pieces, one of them on the frame.
  EXPECT_FALSE(label.DrawsNothingIn(QRegion(inside.adjusted(5, 5, -5, -5)) + QRegion(0, 0, 2, 2)));
}

}  // namespace
