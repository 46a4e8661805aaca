#pragma once
#include <QApplication>
#include <QDialog>
#include <QTimer>

// A window runs as the till runs it: modal, until it closes itself. One still open when the
// test's patience (ms) is out is closed as Esc closes it; the answer says whether it had to
// be, and the test fails on what it reads.
inline bool RunModally(QWidget& form, int patience = 10000) {
  auto& dialog = static_cast<QDialog&>(form);
  bool leftUp = false;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &dialog, [&] {
    leftUp = true;
    dialog.reject();
  });
  timer.start(patience);
  dialog.exec();
  return leftUp;
}

// Whatever modal window is still up when the test's patience (ms) is out is closed, so that a
// window the keys left up ends the test on what it reads instead of holding it.
class ModalPatience {
 public:
  explicit ModalPatience(int ms = 10000) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    timer_.start(ms);
  }
  bool out() const { return !timer_.isActive(); }

 private:
  QTimer timer_;
};
