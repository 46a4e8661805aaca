#include "platform/KeyHold.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <memory>
#include <vector>

#include "platform/ScanRefusal.h"

namespace {

struct HeldKey {
  std::unique_ptr<QKeyEvent> event;
  QPointer<QWidget> target;  // where it was typed
};

// The one keeper of held keys: an event filter on the application while a hold lives.
class Keeper : public QObject {
 public:
  using QObject::QObject;

  void begin() {
    if (holds_++ > 0) return;
    windows_.clear();
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible()) windows_.append(window);
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }

  void end() {
    if (--holds_ > 0) return;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    // Once the code that waited has returned: the keys are the start of what comes next.
    if (!held_.empty()) QTimer::singleShot(0, this, &Keeper::giveHeld);
  }

  bool holding() const { return holds_ > 0; }

  // A window that comes up during a hold (a question, a report) takes its own keys, and its
  // own waits hold them, until it goes; the hold then goes on.
  void putAside() {
    aside_.push_back({holds_, windows_});
    qApp->removeEventFilter(this);
    holds_ = 0;
    windows_.clear();
  }
  void takeUp() {
    if (aside_.empty()) return;
    holds_ = aside_.back().holds;
    windows_ = aside_.back().windows;
    aside_.pop_back();
    qApp->installEventFilter(this);
  }

  // The held key presses, each refused with the error sound; none is given later.
  void refuseHeld() {
    // What the keyboard sent while the till could not run its events (a wait that blocks)
    // is taken first: left for later, it would go to the window the question blocks, and be
    // lost there without a sound.
    if (holding()) QCoreApplication::processEvents();
    for (const HeldKey& key : held_)
      if (key.event->type() == QEvent::KeyPress) ScanRefusal::Refuse();
    held_.clear();
  }

 protected:
  // Every key but those of a window that came up during the hold (a question).
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target) return false;
    const QWidget* window = target->window();
    if (!windows_.contains(window) && window->isVisible()) return false;
    if (type == QEvent::ShortcutOverride) {
      event->accept();  // no shortcut runs now: the key comes as a press, and is held
      return true;
    }
    held_.push_back({std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent*>(event)->clone()), target});
    return true;
  }

 private:
  // In the order typed, each to what has the keyboard as it goes (so that a key that opens a
  // window sends the next ones there), or else to where it was typed.
  void giveHeld() {
    if (holding()) return;  // a hold begun since gives them, after its own
    std::deque<HeldKey> keys;
    keys.swap(held_);
    for (HeldKey& key : keys) {
      QWidget* receiver = QApplication::focusWidget();
      if (!receiver || !receiver->isVisible()) receiver = key.target;
      if (!receiver || !receiver->isVisible()) {  // nothing left that takes keys
        if (key.event->type() == QEvent::KeyPress) ScanRefusal::Refuse();
        continue;
      }
      QCoreApplication::sendEvent(receiver, key.event.get());
    }
  }

  int holds_ = 0;
  QList<QPointer<QWidget>> windows_;  // up when the hold began
  struct Aside {
    int holds;
    QList<QPointer<QWidget>> windows;
  };
  std::vector<Aside> aside_;  // holds put aside while a window that came up is shown
  std::deque<HeldKey> held_;
};

Keeper& keeper() {
  static QPointer<Keeper> made;
  if (!made) made = new Keeper(qApp);
  return *made;
}

}  // namespace

KeyHold::KeyHold() { keeper().begin(); }
KeyHold::~KeyHold() { keeper().end(); }

KeyHold::Question::Question() {
  Keeper& keys = keeper();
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
