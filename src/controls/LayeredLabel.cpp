#include "controls/LayeredLabel.h"

#include <QMovie>
#include <QPaintEvent>
#include <QPicture>
#include <QStyle>

namespace Vendal {

bool LayeredLabel::DrawsNothingIn(const QRegion& region) const {
  // A style sheet may give the label a background or a border of its own.
  if (style()->inherits("QStyleSheetStyle")) return false;
  if (!text().isEmpty() || !pixmap().isNull() || !picture().isNull() || movie() != nullptr) return false;
  // The frame lies between the frame rectangle's edge and the contents.
  return frameShape() == QFrame::NoFrame ||
         (frameRect() == rect() && contentsRect().contains(region.boundingRect()));
}

void LayeredLabel::paintEvent(QPaintEvent* event) {
  if (DrawsNothingIn(event->region())) return;
  QLabel::paintEvent(event);
}

}  // namespace Vendal
