#pragma once

// While the till waits for a device that answers late (the fiscal printer, on any of its
// routes), it keeps running its events, but what is typed meanwhile must not reach the work
// being done (a key that joins the receipt being printed). Work that does not run the till's
// events at all (a backup, a rewrite of a file) is held the same way: the keys the keyboard
// sent meanwhile must not reach a window that a question blocks, where they are lost. While a KeyHold lives, a key typed
// to a window that was up when the hold began is held; once the last hold has ended, the held
// keys go, in the order typed, as the keyboard would have given them had the device answered
// at once: each to whatever has the keyboard when its turn comes (they start the next sale).
// A key that opens a window sends the keys after it into that window, each once the window
// has the keyboard, and those after the window closes to what has the keyboard then; keys
// typed meanwhile wait their turn behind them. The pointer shows the hourglass while the
// hold lives. A window that comes up during the hold (a question) gets its keys as usual.
class KeyHold {
 public:
  KeyHold();
  ~KeyHold();
  KeyHold(const KeyHold&) = delete;
  KeyHold& operator=(const KeyHold&) = delete;

  // A question comes up: the keys held so far, and those still on their way from the
  // keyboard, are refused with the error sound, since they were not meant for it and a key
  // kept for later would answer what the user has not read. The pointer is the arrow while
  // the question lasts. A window shown modally during the wait is such a question too: while
  // it lasts the hold is put aside (the window's own waits hold its keys), and it goes on
  // after. One opened by a key given back after the wait takes the keys typed after that key.
  class Question {
   public:
    enum class Comes { Always, OnlyDuringAWait };
    explicit Question(Comes comes = Comes::Always);
    ~Question();
    Question(const Question&) = delete;
    Question& operator=(const Question&) = delete;

   private:
    bool arrow_ = false;
  };
};

// The program starts again or ends: no window will take the keys the keyboard has sent and
// the till has not given yet (held, or still on their way). The till's events run once with
// every key held, and each key press among them is refused with the error sound.
void RefuseKeysNotGiven();
