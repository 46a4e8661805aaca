#pragma once

class QEvent;
class QObject;
class QWidget;

// The one owner of the keyboard: every key and click the user gives, whatever the till is
// doing, goes through it to the window it was typed for, in the order given.
//
// It sees by itself when the till is busy: while the work of an event (a key or click, a
// timer's tick, a reply from the network) runs the till's events (a wait for the fiscal
// printer, the load of the lists, a window's loop), what is typed to a window that was up
// when that work began was typed meanwhile, not for the work (a key that would join the
// receipt being printed): it is held until the work has ended, then given in the order
// typed, as the keyboard would have given it had the work taken no time: each key to
// whatever has the keyboard when its turn comes (they start the next sale), a click to what
// it was given to, in its place among them. A window that comes up during the work (a
// question, a report) takes its own keys; one that only shows how far the work has gone (the
// busy window) takes none. The pointer shows the hourglass while a key's or click's work
// waits with no window of its own up. Work that does not run the till's events at all (a
// copy, a rewrite of a file) leaves the keys in the window system's queue, and a question
// at its end refuses them (below).
//
// Which window has the keyboard is the till's own decision, from its record of the windows
// it has shown: a modal one above all, else the last shown (or brought forward, or clicked)
// that is still up. The window system's focus only brings the keys to the till: a key it
// sends to another window of the till (a window manager slower than the keys, none at all, a
// window gone) goes to the till's, in its turn. When the window on top changes, the owner
// gives it the keyboard of Qt and of the X server too, if the till has the keyboard: never
// while the person works in another program, for which a window the till shows meanwhile does
// not even ask. A key that opens a window sends the keys after
// it into that window, and those after the window closes to what has the keyboard then; keys
// typed while held keys are given wait their turn behind them. A key no window of the till
// can take is refused with the error sound once no window comes up to take it: none keeps the
// keys after it waiting.
//
// A KeyHold holds every key and click typed to the windows up as it began for as long as it
// lives, whatever the till does meanwhile (the start, whose windows come and go before the
// sales window takes the keyboard); once the last hold has ended, the held keys go as above.
class KeyHold {
 public:
  KeyHold();
  ~KeyHold();
  KeyHold(const KeyHold&) = delete;
  KeyHold& operator=(const KeyHold&) = delete;

  // A window up already that the till brings forward for the keys that follow (the sales
  // window, once a digit typed in the catalogue has begun an entry on it), as a window just
  // shown comes: it is on top, raised, and has the keyboard from now on.
  static void BroughtForward(QWidget& window);
  // The window that has the keyboard by the till's record, `window` aside (a dialog that
  // comes up by itself belongs to it); null while none is up.
  static QWidget* WindowUnder(const QWidget& window);
  // Asked as `window` is activated: whether the keyboard comes to it from another window of
  // the till (or to it shown anew). By the till's record: the first activation since it came
  // on top, unless it came back on top as its own message or input box closed; again after
  // another program had the keyboard, it is not. An activation the window system gives to a
  // window the record does not have on top comes from another window.
  static bool ActivatedFromAnotherWindow(const QWidget& window);

  // A question comes up at the end of a key's or click's work that waited, or that kept the
  // till's events from running for longer than a key takes, or during a hold (or as it
  // ends, its keys not yet given): the keys held so far, those still on their way from the
  // keyboard, and those typed while it comes up are refused with the error sound, since they
  // were not meant for it and a key kept for later would answer what the user has not read.
  // The pointer is the arrow while the question lasts, and the hold is put aside (the
  // question's own waits hold its keys); it goes on after. One opened by a held key given
  // back takes the keys typed after that key, as it would had it not been held; so does one
  // that the click of a button pressed by its letter opens (the keys held behind that letter,
  // typed or given back, were typed after it).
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
    bool arrow_ = false;
  };

  // The application handles an event, for as long as this lives (the windows its handling
  // runs included): the owner sees the work it runs, and a window closed during a key's or
  // click's work keeps the keys typed after it until that work has ended, but for a window
  // that work brings up meanwhile (its question), which takes them as they come to it.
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
