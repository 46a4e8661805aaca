/*
 * Filters the whole application's events for window activations: an ordinary window is remembered
 * as the working one, and a window shown without activating hands the activation back to it while
 * it is still visible.
 */
#include "support/QuietWindows.h"

#include <QApplication>
#include <QEvent>

QuietWindows::QuietWindows() : working_(QApplication::activeWindow()) { qApp->installEventFilter(this); }

QuietWindows::~QuietWindows() { qApp->removeEventFilter(this); }

bool QuietWindows::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::WindowActivate || !watched->isWidgetType()) return false;
  auto* window = static_cast<QWidget*>(watched);
  if (!window->isWindow()) return false;
  if (!window->testAttribute(Qt::WA_ShowWithoutActivating)) {
    working_ = window;
  } else if (working_ && working_->isVisible()) {
    working_->activateWindow();
  }
  // The event is only observed, so the window still receives its activation.
  return false;
}
