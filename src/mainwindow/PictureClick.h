#pragma once
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>
#include <functional>

// A picture of the sales window that answers the mouse. The press stays with the picture
// rather than reaching the window under it (which would start a drag of the window). The
// filter belongs to the picture and goes with it.
class PictureClick : public QObject {
 public:
  // A click: the left button pressed and released on the picture.
  static PictureClick* OnClick(QWidget* picture, std::function<void()> click) {
    return new PictureClick(picture, [click = std::move(click)](Qt::MouseButton button, bool release) {
      if (button == Qt::LeftButton && release) click();
      return button == Qt::LeftButton;
    });
  }
  // A press of any button, handed on with its code: 1 left, 2 right, 4 middle.
  static PictureClick* OnPress(QWidget* picture, std::function<void(int button)> press) {
    return new PictureClick(picture, [press = std::move(press)](Qt::MouseButton button, bool release) {
      if (!release) press(button == Qt::RightButton ? 2 : button == Qt::MiddleButton ? 4 : 1);
      return !release;
    });
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (!release && event->type() != QEvent::MouseButtonPress) return false;
    return handle_(static_cast<QMouseEvent*>(event)->button(), release);
  }

 private:
  // Runs the action an event of the button asks for; true when the event stays here.
  using Handler = std::function<bool(Qt::MouseButton button, bool release)>;
  PictureClick(QWidget* picture, Handler handle) : QObject(picture), handle_(std::move(handle)) {
    picture->installEventFilter(this);
  }
  Handler handle_;
};
