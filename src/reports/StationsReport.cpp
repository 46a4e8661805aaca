/*
 * Handles activation, resizing, Esc and unloading for the stations' report windows. Derived
 * windows must set Grd1 before the first activation, which gives it the focus.
 */
#include "reports/StationsReport.h"

#include <QEvent>

#include "controls/FlexGrid.h"
#include "windows/WindowLook.h"
#include "platform/KeyCodes.h"
#include "platform/WindowRegistry.h"

StationsReport::StationsReport(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setAttribute(Qt::WA_DeleteOnClose);
}

bool StationsReport::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate && !unloading_) Form_Activate();
  return handled;
}

void StationsReport::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this, false);
}

void StationsReport::Form_Activate() { Grd1->setFocus(); }

void StationsReport::Form_KeyDown(int16_t& KeyCode, int16_t) {
  if (KeyCode != KeyCodes::vbKeyEscape) return;
  KeyCode = 0;
  unload();
}

void StationsReport::unload() {
  if (unloading_) return;
  // Set before Unload, so that a repeated call returns at once and an activation arriving
  // meanwhile no longer moves the focus.
  unloading_ = true;
  WindowRegistry::Unload(this);
}
