#pragma once

// While the till waits for a device that answers late (the fiscal printer, on any of its
// routes), it keeps running its events, but what is typed meanwhile must not reach the work
// being done (a key that joins the receipt being printed). Work that does not run the till's
// events at all (a backup, a rewrite of a file) is held the same way: the keys the keyboard
// sent meanwhile must not reach a window that a question blocks, where they are lost. While a KeyHold lives, a key typed
// to a window that was up when the hold began is held; once the last hold has ended, the held
// keys go, in the order typed, to whatever has the keyboard then (they start the next sale,
// as they would with a device that answers at once). The pointer shows the hourglass
// meanwhile. A window that comes up during the hold (a question) gets its keys as usual.
class KeyHold {
 public:
  KeyHold();
  ~KeyHold();
  KeyHold(const KeyHold&) = delete;
  KeyHold& operator=(const KeyHold&) = delete;

  // A question comes up: the keys held so far, and those still on their way from the
  // keyboard, are refused with the error sound, since they were not meant for it and a key
  // kept for later would answer what the user has not read. The pointer is the arrow while
  // the question lasts. A window shown modally is such a question too: while it lasts the
  // hold is put aside (the window's own waits hold its keys), and it goes on after.
  class Question {
   public:
    Question();
    ~Question();
    Question(const Question&) = delete;
    Question& operator=(const Question&) = delete;

   private:
    bool arrow_ = false;
  };
};
