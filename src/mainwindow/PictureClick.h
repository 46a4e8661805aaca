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
    return new PictureClick(picture, [click = std::move(click)](Qt::MouseButton button, bool release, QPoint) {
      if (button == Qt::LeftButton && release) click();
      return button == Qt::LeftButton;
    });
  }
  // A press of any button, handed on with its code: 1 left, 2 right, 4 middle.
  static PictureClick* OnPress(QWidget* picture, std::function<void(int button)> press) {
    return OnPressAt(picture, [press = std::move(press)](int button, QPoint) { press(button); });
  }
  // The same, with the place of the pointer in the picture.
  static PictureClick* OnPressAt(QWidget* picture, std::function<void(int button, QPoint at)> press) {
    return new PictureClick(picture, [press = std::move(press)](Qt::MouseButton button, bool release, QPoint at) {
      if (!release) press(button == Qt::RightButton ? 2 : button == Qt::MiddleButton ? 4 : 1, at);
      return !release;
    });
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (!release && event->type() != QEvent::MouseButtonPress) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    return handle_(mouse->button(), release, mouse->position().toPoint());
  }

 private:
  // Runs the action an event of the button asks for; true when the event stays here.
  using Handler = std::function<bool(Qt::MouseButton button, bool release, QPoint at)>;
  PictureClick(QWidget* picture, Handler handle) : QObject(picture), handle_(std::move(handle)) {
    picture->installEventFilter(this);
  }
  Handler handle_;
};
