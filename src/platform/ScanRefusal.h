#pragma once
#include <QObject>
#include <functional>

class QWidget;

// A scan (digits, then the Enter that ends them) typed to a window that came up by itself
// in the middle of a sale (a message, an alarm) is the scanner going on with the sale, never
// the user's answer: while a ScanRefusal watches the window, each of the scan's keys is
// refused with the error sound, and the window stays until a key of the user's own (an Enter
// that does not end a scan, Esc, a click). A digit typed by hand is no answer either, nor is
// any other key the window does not take (a letter that is no button's, where no box takes
// text): it is refused with the sound, and the Enter typed after it answers.
class ScanRefusal : public QObject {
 public:
  // Keys that follow one another within this long (the window system's times, in ms) are a
  // scanner's. A scanner's keys come a few tens of milliseconds apart; on a loaded machine
  // the window system stamps two of them further apart at times.
  static constexpr unsigned long kScanGap = 200;

  explicit ScanRefusal(QWidget* window);

  // The till's error sound, played for each key refused (the program wires it).
  static void SetSound(std::function<void()> play);
  // Refuses one key with that sound.
  static void Refuse();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  int digits_ = 0;             // digits refused one on another's heels, the last just now
  unsigned long lastAt_ = 0;   // when the last of them was typed
};
