#pragma once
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
