#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>

// The offscreen test screen gives the keyboard to every window it shows, where the till's
// window system (X11, with a window manager or without) leaves it where it was when the
// window asks to be shown without it. While this lives, such a window gives the keyboard
// back at once to the window that had it, so the keys typed next reach that window as on
// the till's screen.
class QuietWindows : public QObject {
 public:
  QuietWindows();
  ~QuietWindows() override;
  QuietWindows(const QuietWindows&) = delete;
  QuietWindows& operator=(const QuietWindows&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> working_;  // the last window that had the keyboard and asked for it
};
