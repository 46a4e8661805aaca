#include "controls/CaptionLabel.h"

#include <QCoreApplication>
#include <QEvent>

namespace Vendal {

namespace {
const QEvent::Type kCheckText = static_cast<QEvent::Type>(QEvent::registerEventType());
}

void CaptionLabel::setText(const QString& text) {
  if (text == this->text()) return;
  if (!isVisible() || !updatesEnabled()) {
    // Shown or enabled again, the label is painted whole.
    QLabel::setText(text);
    asked_ = text;
    return;
  }
  // QLabel asks for its repaint at once; the check posted asks for it once, if still needed.
  setAttribute(Qt::WA_UpdatesDisabled);
  QLabel::setText(text);
  setAttribute(Qt::WA_UpdatesDisabled, false);
  if (pending_) return;
  pending_ = true;
  // The check runs before the window's paint, which Qt asks for with an event of lower
  // priority; one is asked for now, so that a repaint the check asks for is done in the same
  // round of events (a second request is merged with the first, or dropped).
  QCoreApplication::postEvent(this, new QEvent(kCheckText));
  QCoreApplication::postEvent(window(), new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

void CaptionLabel::customEvent(QEvent* event) {
  if (event->type() != kCheckText) {
    LayeredLabel::customEvent(event);
    return;
  }
  pending_ = false;
  if (!mixed_ && text() == asked_) return;
  asked_ = text();
  mixed_ = false;
  update(contentsRect());
}

void CaptionLabel::paintEvent(QPaintEvent* event) {
  if (text() != asked_) mixed_ = true;
  LayeredLabel::paintEvent(event);
}

}  // namespace Vendal
