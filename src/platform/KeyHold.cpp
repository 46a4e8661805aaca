#include "platform/KeyHold.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <memory>
#include <vector>

#include "platform/ScanRefusal.h"
#include "platform/WindowBehaviour.h"

namespace {

// How long a window shown by a key given back may take to get the keyboard before the next
// keys go to the window that has it: a window manager that refuses it the keyboard must not
// keep them for ever.
constexpr qint64 kWindowManagerAnswer = 3000;  // ms
// How often the keys still held look whether the window they are for has the keyboard.
constexpr int kKeyboardLook = 10;  // ms

// The one keeper of held keys: an event filter on the application while a hold lives, and
// while keys held are still to be given.
class Keeper : public QObject {
 public:
  explicit Keeper(QObject* parent) : QObject(parent) {
    look_.setInterval(kKeyboardLook);
    connect(&look_, &QTimer::timeout, this, &Keeper::giveHeld);
  }

  void begin() {
    if (holds_++ > 0) return;
    look_.stop();  // keys still to be given wait for this hold's end too, in their turn
    windows_.clear();
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible()) windows_.append(window);
    watch(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }

  void end() {
    if (--holds_ > 0) return;
    QApplication::restoreOverrideCursor();
    // Once the code that waited has returned: the keys are the start of what comes next.
    if (held_.empty())
      watch(false);
    else
      QTimer::singleShot(0, this, &Keeper::giveHeld);
  }

  bool holding() const { return holds_ > 0; }

  // A window that comes up during a hold (a question, a report) takes its own keys, and its
  // own waits hold them, until it goes; the hold then goes on.
  void putAside() {
    aside_.push_back({holds_, windows_});
    watch(false);
    holds_ = 0;
    windows_.clear();
  }
  void takeUp() {
    if (aside_.empty()) return;
    holds_ = aside_.back().holds;
    windows_ = aside_.back().windows;
    aside_.pop_back();
    watch(true);
  }

  // The held key presses, each refused with the error sound; none is given later.
  void refuseHeld() {
    // What the keyboard sent while the till could not run its events (a wait that blocks)
    // is taken first: left for later, it would go to the window the question blocks, and be
    // lost there without a sound.
    if (holding()) QCoreApplication::processEvents();
    for (const std::unique_ptr<QKeyEvent>& key : held_)
      if (key->type() == QEvent::KeyPress) ScanRefusal::Refuse();
    held_.clear();
    if (!holding()) allGiven();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::Show) noteShown(watched);
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || !heldNow(*target, *event)) return false;
    if (type == QEvent::ShortcutOverride) {
      event->accept();  // no shortcut runs now: the key comes as a press, and is held
      return true;
    }
    held_.emplace_back(static_cast<QKeyEvent*>(event)->clone());
    return true;
  }

 private:
  // While the hold lives, every key but those of a window that came up during it (a
  // question). While held keys are still to be given, every key the keyboard sends, wherever
  // it goes, waits its turn behind them; the held keys themselves, the keys the till sends
  // itself, and the shortcuts asked for on their way (those of a held key included) go
  // their way.
  bool heldNow(const QWidget& target, const QEvent& event) const {
    if (holding()) {
      const QWidget* window = target.window();
      return windows_.contains(window) || !window->isVisible();
    }
    return event.spontaneous() && event.type() != QEvent::ShortcutOverride;
  }

  // A window shown for typing while keys are being given (a key opened it) takes the next ones.
  void noteShown(QObject* watched) {
    if (holding() || held_.empty() || !watched->isWidgetType()) return;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow() || !WindowBehaviour::TakesTyping(*widget)) return;
    opening_ = widget;
    sinceShown_.start();
  }

  // The control that takes the next key, as the keyboard would give it, once the window that
  // should have the keyboard has it; null while it has not yet. A key is never sent to a
  // window that a modal window blocks (Qt would drop it there), nor ahead of a window just
  // shown that is still to take the keyboard.
  QWidget* receiver() {
    if (QWidget* grabber = QWidget::keyboardGrabber()) return grabber;
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget* active = QApplication::activeWindow();
    if (!active || !active->isVisible()) return nullptr;
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != active && !modal->isAncestorOf(active)) return nullptr;
    if (opening_ && opening_ != active && opening_->isVisible() && !sinceShown_.hasExpired(kWindowManagerAnswer))
      return nullptr;
    opening_ = nullptr;
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == active ? focus : active;
  }

  // In the order typed, each to what has the keyboard as it goes. A key that opens a window
  // may run that window here, in the sending of the key: the next keys then go to it from
  // within, as soon as it has the keyboard, and those after it closes to whatever has the
  // keyboard then.
  void giveHeld() {
    if (holding()) return;  // a hold begun since gives them, after its own
    look_.start();
    while (!held_.empty()) {
      QWidget* to = receiver();
      if (!to) return;  // looked at again shortly
      const std::unique_ptr<QKeyEvent> key = std::move(held_.front());
      held_.pop_front();
      QCoreApplication::sendEvent(to, key.get());
      if (holding()) return;  // the key began a wait: the rest come after it
    }
    allGiven();
  }

  void allGiven() {
    look_.stop();
    opening_ = nullptr;
    watch(false);
  }

  void watch(bool on) {
    if (on == watching_) return;
    watching_ = on;
    if (on)
      qApp->installEventFilter(this);
    else
      qApp->removeEventFilter(this);
  }

  int holds_ = 0;
  bool watching_ = false;
  QList<QPointer<QWidget>> windows_;  // up when the hold began
  struct Aside {
    int holds;
    QList<QPointer<QWidget>> windows;
  };
  std::vector<Aside> aside_;  // holds put aside while a window that came up is shown
  std::deque<std::unique_ptr<QKeyEvent>> held_;
  QTimer look_;                // while held keys wait for their window
  QPointer<QWidget> opening_;  // shown by a key given, still to take the keyboard
  QElapsedTimer sinceShown_;
};

Keeper& keeper() {
  static QPointer<Keeper> made;
  if (!made) made = new Keeper(qApp);
  return *made;
}

}  // namespace

KeyHold::KeyHold() { keeper().begin(); }
KeyHold::~KeyHold() { keeper().end(); }

KeyHold::Question::Question(Comes comes) {
  Keeper& keys = keeper();
  if (comes == Comes::OnlyDuringAWait && !keys.holding()) return;
  keys.refuseHeld();
  if (!keys.holding()) return;
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  arrow_ = true;
  keys.putAside();
}

KeyHold::Question::~Question() {
  if (!arrow_) return;
  keeper().takeUp();
  QApplication::restoreOverrideCursor();
}

void RefuseKeysNotGiven() {
  const KeyHold lastKeys;  // those still on their way are held too, whatever window they were typed to
  keeper().refuseHeld();
}
