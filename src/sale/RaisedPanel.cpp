/*
 * Builds a framed label, converting its place and size from twips to pixels; the parent widget
 * owns and deletes it.
 */
#include "sale/RaisedPanel.h"

#include <QLabel>

#include "core/Twips.h"

QLabel* RaisedPanel(QWidget* parent, const QString& name, const QString& caption, const QRect& twipsRect) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->setFrameStyle(QFrame::Panel | QFrame::Raised);
  label->setGeometry(px(twipsRect.x()), px(twipsRect.y()), px(twipsRect.width()), px(twipsRect.height()));
  return label;
}
