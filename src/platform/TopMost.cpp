/*
 * Sets the stay-on-top flag, then restores the geometry and visibility the window had before.
 */
#include "platform/TopMost.h"

void SetTopMost(QWidget* window) {
  const QRect geometry = window->geometry();
  const bool shown = window->isVisible();
  window->setWindowFlag(Qt::WindowStaysOnTopHint, true);  // hides a shown window
  window->setGeometry(geometry);
  if (shown) window->show();
}
