#pragma once
#include <QObject>
#include <functional>

class QWidget;

// A scan (digits, then the Enter that ends them) typed to a window that came up by itself
// in the middle of a sale (a message, an alarm) is the scanner going on with the sale, never
// the user's answer: while a ScanRefusal watches the window, each of the scan's keys is
// refused with the error sound, and the window stays until a key of the user's own (an Enter
// with no digits before it, Esc, a click).
class ScanRefusal : public QObject {
 public:
  explicit ScanRefusal(QWidget* window);

  // The till's error sound, played for each key refused (the program wires it).
  static void SetSound(std::function<void()> play);
  // Refuses one key with that sound.
  static void Refuse();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  bool scanning_ = false;
};
