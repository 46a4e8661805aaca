#pragma once

class QEvent;
class QObject;
class QWidget;

// The one owner of the keyboard: every key and click the user gives, whatever the till is
// doing, goes through it to the window it was typed for, in the order given.
//
// While the till waits for a device that answers late (the fiscal printer, on any of its
// routes), it keeps running its events, but what is typed meanwhile must not reach the work
// being done (a key that joins the receipt being printed). Work that does not run the till's
// events at all (a backup, a rewrite of a file) is held the same way: the keys the keyboard
// sent meanwhile must not reach a window that a question blocks, where they are lost. While a
// KeyHold lives, a key or click given to a window that was up when the hold began is held;
// once the last hold has ended, the held keys go, in the order given, as the keyboard would
// have given them had the device answered at once: each to whatever has the keyboard when
// its turn comes (they start the next sale), a click to what it was given to, in its place
// among them. The pointer shows the hourglass while the hold lives.
//
// Without a hold too, a window that is opening (shown, not yet with the keyboard) takes the
// keys typed meanwhile once it has the keyboard; a key that opens a window sends the keys
// after it into that window, and those after the window closes to what has the keyboard
// then; keys typed while held keys are given wait their turn behind them. A key typed as a
// window closes waits until the window that then has the keyboard can take it, and a key no
// window can take goes to the window that last had the keyboard, or is refused at once:
// none keeps the keys after it waiting.
class KeyHold {
 public:
  KeyHold();
  ~KeyHold();
  KeyHold(const KeyHold&) = delete;
  KeyHold& operator=(const KeyHold&) = delete;

  // A question comes up during a hold (or as it ends, its keys not yet given): the keys held so far, those still on their way from
  // the keyboard, and those typed while it comes up are refused with the error sound, since
  // they were not meant for it and a key kept for later would answer what the user has not
  // read. The pointer is the arrow while the question lasts, and the hold is put aside (the
  // question's own waits hold its keys); it goes on after. One opened by a key given back
  // after the hold takes the keys typed after that key, as it would without the hold.
  class Question {
   public:
    Question();
    ~Question();
    Question(const Question&) = delete;
    Question& operator=(const Question&) = delete;

   private:
    bool asked_ = false;
    bool arrow_ = false;
  };

  // A window the till opens for what the user asked (a report, the close's report, a
  // viewer), about to be shown: the keys held since the key that asked for it, and those
  // typed while it opens, go into it once it has the keyboard. A hold is put aside while the
  // window lasts.
  class Window {
   public:
    explicit Window(QWidget& window);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

   private:
    QWidget& window_;
  };

  // The application handles a key or click the user gave, for as long as this lives (the
  // windows its handling runs included): a window closed meanwhile keeps the keys typed
  // after it until that work has ended.
  class Handling {
   public:
    Handling(const QObject& receiver, const QEvent& event);
    ~Handling();
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

   private:
    bool counted_;
  };
};

// The program starts again or ends: no window will take the keys the keyboard has sent and
// the till has not given yet (held, or still on their way). The till's events run once with
// every key held, and each key press among them is refused with the error sound.
void RefuseKeysNotGiven();
