#include <gtest/gtest.h>

#include <QImage>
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

  // Whether QLabel's own paint, for a label set up as this one, changes a pixel of `region`.
  bool qlabelPaintsIn(const QRegion& region) const {
    QLabel plain;
    plain.setFrameStyle(label.frameStyle());
    plain.setStyleSheet(label.styleSheet());
    if (label.pixmap().isNull()) plain.setText(label.text());
    else plain.setPixmap(label.pixmap());
    plain.resize(label.size());
    QImage before(label.size(), QImage::Format_ARGB32_Premultiplied);
    before.fill(Qt::magenta);
    QImage after = before;
    plain.render(&after, QPoint(), region, QWidget::DrawChildren);
    return after != before;
  }
  // The label's answer, checked against what QLabel paints: nothing means nothing.
  bool drawsNothingIn(const QRegion& region) const {
    const bool nothing = label.DrawsNothingIn(region);
    if (nothing) {
      EXPECT_FALSE(qlabelPaintsIn(region)) << "QLabel paints where the label says it does not";
    }
    return nothing;
  }

  LayeredLabel label;
};

TEST_F(LayeredLabelTest, AnEmptyLabelWithoutAFrameDrawsNothingAnywhere) {
  EXPECT_TRUE(drawsNothingIn(QRegion(label.rect())));
}

TEST_F(LayeredLabelTest, TextAPictureOrAStyleSheetAreDrawnWherever) {
  label.setText(QStringLiteral("0.00"));
  EXPECT_FALSE(drawsNothingIn(QRegion(40, 10, 10, 10)));
  label.clear();
  QPixmap gradient(10, 10);
  gradient.fill(Qt::blue);
  label.setPixmap(gradient);
  EXPECT_FALSE(drawsNothingIn(QRegion(40, 10, 10, 10)));
  label.clear();
  label.setStyleSheet(QStringLiteral("QLabel { border: 1px solid black; }"));
  EXPECT_FALSE(drawsNothingIn(QRegion(label.rect())));
  EXPECT_TRUE(qlabelPaintsIn(QRegion(label.rect())));
}

// An empty panel draws its frame only: a region inside the frame is left alone, one that
// reaches any of its edges is not.
TEST_F(LayeredLabelTest, AnEmptyPanelDrawsOnlyWhereTheRegionMeetsItsFrame) {
  framed();
  const QRect inside = label.contentsRect();
  ASSERT_LT(inside.width(), label.width());
  EXPECT_TRUE(drawsNothingIn(QRegion(inside)));
  EXPECT_TRUE(drawsNothingIn(QRegion(inside.adjusted(5, 5, -5, -5)) + QRegion(inside.adjusted(20, 0, 0, 0))));
  for (const QRect& edge : {QRect(0, 10, 1, 5), QRect(99, 10, 1, 5), QRect(30, 0, 5, 1), QRect(30, 39, 5, 1),
                            inside.adjusted(-1, 0, 0, 0), inside.adjusted(0, 0, 0, 1)}) {
    EXPECT_FALSE(drawsNothingIn(QRegion(edge))) << edge.x() << "," << edge.y() << " " << edge.width() << "x"
                                                << edge.height();
    EXPECT_TRUE(qlabelPaintsIn(QRegion(edge))) << "the frame reaches " << edge.x() << "," << edge.y();
  }
  // Two pieces, one of them on the frame.
  EXPECT_FALSE(drawsNothingIn(QRegion(inside.adjusted(5, 5, -5, -5)) + QRegion(0, 0, 2, 2)));
}

}  // namespace
