#pragma once
#include <QRect>
#include <QString>
#include <QWidget>

// The windows are laid out in twips, as their designs give them: 15 twips make one
// logical pixel, so the 9600 x 7200-twip sales area is 640 x 480 pixels.
constexpr int kTwipsPerPixel = 15;

constexpr int twips(int pixels) { return pixels * kTwipsPerPixel; }

// Rounded to the nearest pixel (halves away from zero).
constexpr int px(int twipsValue) {
  return twipsValue >= 0 ? (twipsValue + kTwipsPerPixel / 2) / kTwipsPerPixel
                         : -((-twipsValue + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

namespace Twips {

// Names a control and sets its place and size, given in twips as a design gives them.
template <typename W>
W* Place(W* widget, const QString& name, const QRect& twipsRect) {
  widget->setObjectName(name);
  widget->setGeometry(px(twipsRect.x()), px(twipsRect.y()), px(twipsRect.width()), px(twipsRect.height()));
  return widget;
}

// Names a control, puts it under `parent` and sets its place and size in pixels.
template <typename W>
W* PlacePixels(W* widget, QWidget* parent, const QString& name, const QRect& pixels) {
  widget->setParent(parent);
  widget->setObjectName(name);
  widget->setGeometry(pixels);
  return widget;
}

}  // namespace Twips
