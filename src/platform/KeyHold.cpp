#include "platform/KeyHold.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

#include <private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface.h>
#include <qpa/qwindowsysteminterface_p.h>

#include "platform/KeyboardHandover.h"
#include "platform/ScanRefusal.h"
#include "platform/WindowBehaviour.h"
#include "platform/WindowFrame.h"

namespace {

// How long a key may wait for a window of the till to come up and take it before it is
// refused with the error sound.
constexpr qint64 kWindowComesUp = 3000;  // ms
// How often the keys still held look whether the window they are for has the keyboard.
constexpr int kKeyboardLook = 10;  // ms
// Work that does not run the till's events (a copy, a rewrite) and has lasted this long when
// it asks a question kept the keyboard waiting: what was typed meanwhile is not for it.
constexpr qint64 kBlockingWork = 250;  // ms
// Keys that follow one another within a scanner's gap, up to an Enter, are a scan (a code
// and its Enter): a scan is never split.
constexpr ulong kScanGap = ScanRefusal::kScanGap;
// The number of a window's last show, among all the windows'.
constexpr char kShownAt[] = "vendalShownAt";

bool isKey(QEvent::Type type) {
  return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

bool isClick(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick;
}

// A press is what the user hears refused; its release goes with it.
bool isPress(QEvent::Type type) {
  return type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
}

// Qt drops what is given to a window that a modal window blocks. A menu that is up is never
// blocked: it has the keyboard, over a modal window too (that window's own menu).
bool blocked(const QWidget& window) {
  if (window.windowType() == Qt::Popup) return false;
  const QWidget* modal = QApplication::activeModalWidget();
  return modal && modal != &window && !modal->isAncestorOf(&window);
}

// A key press as a shortcut override announces it. The window system drops the press itself
// when its window is blocked; the owner gives this one in its place.
std::unique_ptr<QKeyEvent> pressOf(const QKeyEvent& override) {
  return std::make_unique<QKeyEvent>(QEvent::KeyPress, override.key(), override.modifiers(),
                                     override.nativeScanCode(), override.nativeVirtualKey(),
                                     override.nativeModifiers(), override.text(), override.isAutoRepeat(),
                                     override.count());
}

// The window whose own message or input box `window` is; null for any other window.
const QWidget* promptOwner(const QWidget* window) {
  if (!qobject_cast<const QMessageBox*>(window) && !qobject_cast<const QInputDialog*>(window)) return nullptr;
  return window->parentWidget() ? window->parentWidget()->window() : nullptr;
}

// The till's connection to the X server; null off X (the tests' screen).
xcb_connection_t* xConnection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11) return nullptr;
  return x11->connection();
}

bool isWindowOfTheTill(xcb_window_t id) {
  const QWindowList windows = QGuiApplication::allWindows();
  return std::any_of(windows.begin(), windows.end(),
                     [id](const QWindow* window) { return window->handle() && window->winId() == id; });
}

using XFocus = std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)>;

// Where the X server sends the keys now, asked each time: Qt hears that the keyboard has gone
// to another program only once it reads the news.
XFocus xFocus(xcb_connection_t* x) {
  return XFocus(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr), &std::free);
}

// A window of the run that started the till again and waits for this run to take the
// keyboard, as the window manager's conventions name a window's process (_NET_WM_PID).
bool ofTheRunBefore(xcb_connection_t* x, xcb_window_t window) {
  const qint64 before = KeyboardHandover::RunBefore();
  if (before == 0) return false;
  constexpr char kName[] = "_NET_WM_PID";
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> pid(
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, sizeof kName - 1, kName), nullptr), &std::free);
  if (!pid) return false;
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> owner(
      xcb_get_property_reply(x, xcb_get_property(x, 0, window, pid->atom, XCB_ATOM_CARDINAL, 0, 1), nullptr),
      &std::free);
  return owner && owner->format == 32 && xcb_get_property_value_length(owner.get()) == 4 &&
         *static_cast<const uint32_t*>(xcb_get_property_value(owner.get())) == before;
}

// Keys sent to `focus` reach the till: it is a window of the till (of the run before it,
// across a restart), or no program's (the window that had them went).
bool theTills(xcb_connection_t* x, xcb_window_t focus) {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
  return focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT || (screen && focus == screen->root) ||
         isWindowOfTheTill(focus) || ofTheRunBefore(x, focus);
}

// Whether the keyboard is the till's to move among its windows. While the person works in
// another program, the keyboard stays there.
bool theTillHasTheKeyboard() {
  xcb_connection_t* x = xConnection();
  if (!x) return true;  // no other program on the tests' screen
  const XFocus focus = xFocus(x);
  return focus && theTills(x, focus->focus);
}

// Another program has the X server's keyboard, on a display with no window manager to weigh
// a request for it: the server would give it to the till at its first request.
bool anotherProgramHasTheKeyboard() { return xConnection() && !WindowFrame::Managed() && !theTillHasTheKeyboard(); }

// The X server sends the keys to `window` from now on: ahead of a window manager, which
// gives a window the keyboard only once it has seen the till's request, while the keys typed
// meanwhile would reach no window of the till. Stamped with the server's present time: the
// time of the till's last event may be older than the window manager's own last move of the
// keyboard (one slower than the keys gives a window just shown the keyboard after the key
// that closes it), and the server would ignore the request. Asked for any window the till has
// asked the X server to show: without a window manager the server shows it in the order
// asked, ahead of this request; under one, the server refuses it for a window the window
// manager has not yet put on the screen, and Qt has the window manager activate that window
// once it is there, the till having made it Qt's active window. Off X, nothing to do.
bool xKeyboardTo(const QWidget& window) {
  xcb_connection_t* x = xConnection();
  const QWindow* handle = window.windowHandle();
  if (!x || !handle || !handle->isVisible()) return false;
  xcb_set_input_focus(x, XCB_INPUT_FOCUS_PARENT, xcb_window_t(handle->winId()), XCB_CURRENT_TIME);
  xcb_flush(x);
  return true;
}

// The top-level window the window system means by `window`: found by its id, as Qt keeps
// it, since a walk of the top-level widgets is a walk of every widget, at every key.
QWidget* widgetOf(const QWindow* window) {
  if (!window || !window->handle()) return nullptr;
  QWidget* widget = QWidget::find(window->winId());
  return widget && widget->isWindow() && widget->windowHandle() == window ? widget : nullptr;
}

// The till's windows up, through the windows Qt has made for the screen (a few dozen), not
// through the top-level widgets, whose list is made from every widget of the program.
QList<QWidget*> windowsUp() {
  QList<QWidget*> up;
  for (const QWindow* window : QGuiApplication::topLevelWindows())
    if (QWidget* widget = widgetOf(window); widget && widget->isVisible()) up.append(widget);
  return up;
}

// The one owner of what is typed and clicked: an event filter on the application, ahead of
// every other (the windows' key previews act on keys it holds), from the application's start.
// It sees the keys the window system sends too, before Qt does: Qt drops a key sent to a
// window a modal window blocks before any filter sees it, and the window system sends the
// keys typed while a window opens to the window that had the keyboard until the window
// manager gives it to the new one.
class Keeper : public QObject, public QWindowSystemEventHandler, public QAbstractNativeEventFilter {
  // An event being handled.
  struct Action {
    const QEvent* event;
    int windowsShown;  // the windows shown before it began
    bool byTheUser;    // a key or click the user gave
    bool ranEvents;    // the till's events ran within its work
    QElapsedTimer since;
  };

 public:
  explicit Keeper(QObject* parent) : QObject(parent) {
    look_.setInterval(kKeyboardLook);
    connect(&look_, &QTimer::timeout, this, &Keeper::giveHeld);
    toFront();
    QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
    qApp->installNativeEventFilter(this);
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
      connect(dispatcher, &QAbstractEventDispatcher::awake, this, &Keeper::eventsRun);
  }
  ~Keeper() override { QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this); }

  bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* event) override {
    if (event->type == QWindowSystemInterfacePrivate::Key) {
      auto& key = static_cast<QWindowSystemInterfacePrivate::KeyEvent&>(*event);
      toTheWindowOnTop(key);
      if (typedToABlockedWindow(key) || typedToAWindowGone(key)) return true;
    }
    return QWindowSystemEventHandler::sendEvent(event);
  }

  // A key the X server sent to a window of the till that has been destroyed since (one that
  // closed with keys on their way to it, as the printer's connection at the start does):
  // Qt would drop it without a sound. It comes as typed to the window that has the keyboard
  // now, and goes the way the keys typed to that window go; with no window of the till up,
  // it is refused with the error sound.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    const uint8_t kind = event->response_type & 0x7f;
    if (kind == XCB_MAP_NOTIFY || kind == XCB_UNMAP_NOTIFY) {
      const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
      if (kind == XCB_MAP_NOTIFY) onTheScreen_.insert(window);
      else onTheScreen_.remove(window);
      return false;
    }
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
    if (isWindowOfTheTill(key->event)) {
      noteTypedBeforeTheTopCameUp(*key);
      return false;
    }
    if (const QWidget* now = top(); now && now->windowHandle() && now->windowHandle()->handle()) {
      key->event = xcb_window_t(now->winId());
      return false;
    }
    if (kind == XCB_KEY_PRESS) ScanRefusal::Refuse();  // no window of the till is up to take it
    return true;
  }

  // The application handles an event, whatever it is (a key or click the user gave, a
  // timer's tick, a reply from the network): the work it runs may wait, running the till's
  // events meanwhile. The input the window system sends to a window on its way to the
  // window's control, and the owner's own events, are not work.
  bool handlingBegins(const QObject& receiver, const QEvent& event) {
    if (&receiver == this || &receiver == &look_) return false;
    const bool input = isKey(event.type()) || isClick(event.type());
    if (input && !receiver.isWidgetType()) return false;
    for (const Action& action : handling_)
      if (action.event == &event) return false;
    actionBegins(event, input);  // the user's, or one the program passes on for the user
    return true;
  }
  void handlingEnds() { actionEnds(); }

  void begin() {
    if (holds_++ > 0) return;
    look_.stop();  // keys still to be given wait for this hold's end too, in their turn
    windows_.clear();
    for (QWidget* window : windowsUp()) windows_.append(window);
    toFront();
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }

  void end() {
    if (--holds_ > 0) return;
    QApplication::restoreOverrideCursor();
    // Once the code that waited has returned: the keys are the start of what comes next.
    if (!held_.empty()) QTimer::singleShot(0, this, &Keeper::giveHeld);
  }

  bool holding() const { return holds_ > 0; }

  // A message is a question when it comes up during a hold, or once it has ended with keys
  // still to be given; one opened by a key being given takes the keys after it, and so does
  // one that the click of a button pressed by its letter opens: the keys held behind the
  // letter were typed after the key that opened it, and so were those typed while its click
  // showed and given at once.
  bool questionComes() {
    const bool behindALetter = std::exchange(keysBehindALetter_, false);
    if (!holding() && giving_ == 0 && (behindALetter || !held_.empty()) &&
        std::all_of(held_.begin(), held_.end(), [](const Held& held) { return held.afterALetter; }))
      return false;
    if (holding() || (!held_.empty() && giving_ == 0)) return true;
    if (!keptWaiting()) return false;
    drain();  // what the keyboard sent meanwhile is held for the windows the work keeps busy
    return true;
  }

  // The till's pointer shows the hourglass while its work waits, or the arrow over a window
  // that comes up meanwhile.
  bool hourglass() const { return holding() || hourglassAt_ > 0; }

  // A window that comes up during a hold (a question, a report) takes its own keys, and its
  // own waits hold them, until it goes; the hold then goes on.
  void putAside() {
    aside_.push_back({holds_, windows_});
    holds_ = 0;
    windows_.clear();
  }
  void takeUp() {
    if (aside_.empty()) return;
    holds_ = aside_.back().holds;
    windows_ = aside_.back().windows;
    aside_.pop_back();
  }

  // A question comes up: what is held is refused with the error sound, none given later, and
  // the window shown next refuses the keys typed to the till while it opens.
  void question() {
    refuseHeld();
    questionComing_ = true;
  }
  void questionGone() { questionComing_ = false; }

  // The held key presses and clicks, each refused with the error sound; none is given later.
  void refuseHeld() {
    // What the keyboard sent while the till could not run its events (a wait that blocks)
    // is taken first: left for later, it would go to the window the question blocks, and be
    // lost there without a sound. No timer's work runs here: the program may be about to
    // end or start again, its files closed.
    if (holding()) drain();
    for (const Held& held : held_)
      if (isPress(held.event->type())) ScanRefusal::Refuse();
    held_.clear();
    if (scan_.fate == Fate::Hold) scan_.fate = Fate::Refuse;  // the rest of a scan held goes with it
    look_.stop();
  }

  // What the keyboard sent while the till could not run its events: taken, each key given
  // its fate. No timer's work runs here.
  static void drain() { QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers); }

  // `window` is about to be shown for the user: what is typed until it has the keyboard is
  // for it.
  void announce(QWidget& window) {
    opening_ = &window;
    toFront();
    windowAfterAClose();
  }

  // The work that a closed window (a question it asked, answered) kept the keys waiting for
  // goes on to open a window for the user (the Z1 once its repetition is confirmed): the keys
  // typed since the close are for that window, not for what comes once the work has ended,
  // which would wait for the window to close and it for them.
  void windowAfterAClose() {
    if (!closing()) return;
    closingUntil_ = 0;
    closingWindows_.clear();
  }
  // The window on top, `window` aside.
  QWidget* under(const QWidget& window) const { return top(&window); }

  // Asked as `window` is activated (counted already, below). The window system may activate
  // the window under a message or input box before the till hears that the box has gone.
  bool activatedFromAnotherWindow(const QWidget& window) const {
    if (&window != topNow_) return promptOwner(topNow_) != &window;
    return stay_.activations <= 1 && !stay_.backFromItsPrompt;
  }

  // `window`, up already, is brought forward: it has the keyboard from now on.
  void broughtForward(QWidget& window) {
    onTop(window);
    keyboardToTheTop();
  }

  // A click on a window of the till the user can type into brings it on top: the user chose.
  // Unless a window manager keeps the window on top above it (one shown for it, as the
  // catalogue is for the sales window): the screen still shows that one on top, so it keeps
  // the keyboard, the X server's given back to it from the clicked window.
  void clickedOn(QWidget& window) {
    if (&window == top() || !window.isVisible() || blocked(window) || !WindowBehaviour::TakesTyping(window)) return;
    if (const QWidget* now = top(); !now || !keptAbove(*now, window)) onTop(window);
    keyboardToTheTop();
  }

  // Whether a window manager keeps `above` over `window`: a window manager runs, and `above`
  // is a dialog or a tool window shown for `window` (or for one of its own), which window
  // managers stack over the window it was shown for.
  static bool keptAbove(const QWidget& above, const QWidget& window) {
    const Qt::WindowType type = above.windowType();
    if (type != Qt::Dialog && type != Qt::Sheet && type != Qt::Tool && type != Qt::Drawer) return false;
    const QWindow* target = window.windowHandle();
    for (const QWindow* over = above.windowHandle(); over; over = over->transientParent())
      if (over->transientParent() == target) return target && WindowFrame::Managed();
    return false;
  }

  void announcedGone(QWidget& window) {
    if (opening_ == &window) opening_ = nullptr;
    if (!held_.empty() && !holding()) QTimer::singleShot(0, this, &Keeper::giveHeld);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::WindowActivate) {
      if (watched->isWidgetType()) noteWindow(static_cast<QWidget&>(*watched), type);
      return false;
    }
    if (type == QEvent::ShowToParent) {
      if (!watched->isWidgetType()) return false;
      shownModal(static_cast<QWidget&>(*watched));
      shownOnTop(static_cast<QWidget&>(*watched));
      return false;
    }
    if (!isKey(type) && !isClick(type)) return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target) return false;
    if (isKey(type)) return keyGiven(*target, static_cast<QKeyEvent&>(*event));
    if (clickGiven(*target, static_cast<QMouseEvent&>(*event))) return true;
    if (type == QEvent::MouseButtonPress && event->spontaneous()) clickedOn(*target->window());
    return false;
  }

 private:
  enum class Fate { Pass, Hold, Refuse };

  // While the hold lives, every key and click but those of a window that came up during it.
  // Otherwise what the user gives (the till's own keys, and the held keys given back, pass):
  // to a window under a question that is up, refused (it was not typed for the question); to
  // a window the till's work keeps busy, held until that work has ended; while a window the
  // user asked for is about to show, held for it; behind keys still to be given, held in its
  // turn; to any window but the one the till has on top (the window system gives keys to
  // the window it names, which may not yet be the till's, or be a window a modal window
  // blocks or one that has closed), held for the window on top, at once; and while a window
  // closes, to the windows that were up then, held until the work that ran the window has
  // ended.
  Fate fateOf(const QWidget& target, bool fromTheUser, const QEvent* own = nullptr) {
    const QWidget* window = target.window();
    if (holding()) return windows_.contains(window) || !window->isVisible() ? Fate::Hold : Fate::Pass;
    if (!fromTheUser) return Fate::Pass;
    keysBehindALetter_ = clickShown(window);
    if (keysBehindALetter_) {
      if (!look_.isActive()) QTimer::singleShot(0, this, &Keeper::giveHeld);
      return Fate::Hold;
    }
    if (underAQuestion(window)) return Fate::Refuse;
    if (const std::size_t work = busyWith(*window, own)) {
      releaseAt_ = std::max(releaseAt_, work);
      return Fate::Hold;
    }
    if (opening()) return window == opening_ ? Fate::Pass : Fate::Hold;
    if (!held_.empty() || !keyboardOn(*window)) return Fate::Hold;
    if (closing() && closingWindows_.contains(window)) return Fate::Hold;
    return Fate::Pass;
  }

  // A key that answers a modal window by a button's letter (its shortcut) presses the button
  // down and clicks it a moment later, as the click is shown: the keys typed meanwhile come
  // after the answer, never to the window it answers; they wait until the click's work is
  // done, and then go to what has the keyboard.
  static bool clickShown(const QWidget* window) {
    if (!window || window != QApplication::activeModalWidget() || QGuiApplication::mouseButtons() != Qt::NoButton)
      return false;
    const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
    return std::any_of(buttons.begin(), buttons.end(), [](const QAbstractButton* button) { return button->isDown(); });
  }

  // The window system asks for a key's shortcut before it delivers the key: the override
  // decides the key's fate, and the press that follows is the one taken already. An override
  // asked for on the way of a key sent within the program (a test's, a window's own copy)
  // waits for the press, which decides; no shortcut runs meanwhile. The held key given, and
  // its own override, pass.
  bool keyGiven(QWidget& target, QKeyEvent& key) {
    const QEvent::Type type = key.type();
    if (givenKey_ && (type == QEvent::ShortcutOverride ? KeyId(key) == KeyId(*givenKey_) : &key == givenKey_)) {
      if (type == QEvent::KeyPress) givenKey_ = nullptr;
      return false;  // a held key given, and the shortcut asked for on its way
    }
    if (type == QEvent::KeyPress && announced_ && *announced_ == KeyId(key)) {
      announced_.reset();
      return true;
    }
    if (type == QEvent::ShortcutOverride) announced_.reset();
    if (type == QEvent::ShortcutOverride && !key.spontaneous()) {
      if (fateOf(target, true, &key) == Fate::Pass) return false;
      key.accept();
      return true;
    }
    Fate fate = fateOf(target, key.spontaneous(), &key);
    if (key.spontaneous()) fate = asTheScanGoes(fate, target.window(), type, key.key(), key.timestamp());
    if (fate == Fate::Pass || aloneReleased(type, fate)) return false;
    if (type == QEvent::ShortcutOverride) {
      key.accept();  // no shortcut runs now: the key is held, or refused, as a press
      announced_ = KeyId(key);
    }
    if (fate == Fate::Refuse) {
      if (type != QEvent::KeyRelease) ScanRefusal::Refuse();
      return true;
    }
    if (type == QEvent::ShortcutOverride)
      held_.push_back({pressOf(key), nullptr, afterALetter()});
    else
      held_.push_back({std::unique_ptr<QInputEvent>(key.clone()), nullptr, afterALetter()});
    if (!holding() && !look_.isActive()) QTimer::singleShot(0, this, &Keeper::giveHeld);
    return true;
  }

  // A key the window system sends to a window of the till other than the one the till has on
  // top (the X server's focus behind the till's, a window manager slower than the keys) is for
  // the window on top: it goes there as if typed to it, the keys held before it first. One
  // typed to a window under a question is not: it was typed before the question came up. A
  // menu that is up has the keyboard: the key goes to it, whatever window the window system
  // named (one typed while the menu opened over a modal window names the window that the
  // modal window blocks, and Qt would drop it without a sound).
  void toTheWindowOnTop(QWindowSystemInterfacePrivate::KeyEvent& sent) {
    if (typedBeforeTheTopCameUp_.removeOne(sent.timestamp) && holding()) return;
    if (earlierKeys_ || QWidget::keyboardGrabber()) return;
    if (const QWidget* menu = QApplication::activePopupWidget()) {
      if (menu->windowHandle() && menu->windowHandle()->handle()) sent.window = menu->windowHandle();
      return;
    }
    QWidget* to = top();
    QWindow* handle = to ? to->windowHandle() : nullptr;
    if (!handle || !handle->handle()) return;
    const QWidget* window = widgetOf(sent.nullWindow() ? QGuiApplication::focusWindow() : sent.window.data());
    if (!window || window == to || !window->isVisible() || underAQuestion(window)) return;
    sent.window = handle;
  }

  // The X server sent a key to a window of the till before it had put the window on top on
  // the screen (its events come in the order they happened): the key was typed before that
  // window came up, and during a hold it goes the way of the window it was typed to. One the
  // till shows by itself at the start (the printer's connection) takes none typed before it.
  void noteTypedBeforeTheTopCameUp(const xcb_key_press_event_t& key) {
    const QWidget* now = top();
    if (!holding() || !now || !now->windowHandle() || !now->windowHandle()->handle()) return;
    if (key.event == xcb_window_t(now->winId()) || onTheScreen_.contains(xcb_window_t(now->winId()))) return;
    if (typedBeforeTheTopCameUp_.size() > 64) typedBeforeTheTopCameUp_.removeFirst();
    typedBeforeTheTopCameUp_.append(key.time);
  }

  // A key the window system sends to a window a modal window blocks: held for the window
  // that is opening, or refused while a question comes up, as if the filter had seen it. A
  // menu up changes nothing: Qt drops such a key all the same, and a key held goes to the menu
  // in its turn. (The keys taken first as a window comes up reach here with a menu up: they
  // are not sent on to the menu as they come.)
  bool typedToABlockedWindow(const QWindowSystemInterfacePrivate::KeyEvent& sent) {
    if (sent.keyType != QEvent::KeyPress && sent.keyType != QEvent::KeyRelease) return false;
    const QWidget* window = widgetOf(sent.nullWindow() ? QGuiApplication::focusWindow() : sent.window.data());
    if (!window || !blocked(*window)) return false;
    const Fate fate = asTheScanGoes(fateOf(*window, true), window, sent.keyType, sent.key, sent.timestamp);
    if (fate == Fate::Pass || aloneReleased(sent.keyType, fate)) return false;  // Qt drops it
    if (fate == Fate::Refuse) {
      if (sent.keyType == QEvent::KeyPress) ScanRefusal::Refuse();
      return true;
    }
    holdSent(sent);
    return true;
  }

  // A key the window system sends to a window that has closed (a busy window that had the
  // keyboard included, a menu whose window on the screen went with it), or to none: Qt would
  // drop it, or give it to a window no one sees. It is for the window that has the keyboard
  // next.
  bool typedToAWindowGone(const QWindowSystemInterfacePrivate::KeyEvent& sent) {
    if (sent.keyType != QEvent::KeyPress && sent.keyType != QEvent::KeyRelease) return false;
    const QWindow* to = sent.nullWindow() ? QGuiApplication::focusWindow() : sent.window.data();
    const QWidget* window = widgetOf(to);
    if (window && window->isVisible()) return false;
    if (aloneReleased(sent.keyType, Fate::Hold)) return false;
    const Fate fate = asTheScanGoes(Fate::Hold, nullptr, sent.keyType, sent.key, sent.timestamp);
    if (underAQuestion(window) || fate == Fate::Refuse) {
      if (sent.keyType == QEvent::KeyPress) ScanRefusal::Refuse();
      return true;
    }
    holdSent(sent);
    return true;
  }

  // A key the window system sent, held as Qt would have delivered it; given in its turn.
  void holdSent(const QWindowSystemInterfacePrivate::KeyEvent& sent) {
    held_.push_back({std::make_unique<QKeyEvent>(sent.keyType, sent.key, sent.modifiers, sent.nativeScanCode,
                                                 sent.nativeVirtualKey, sent.nativeModifiers, sent.unicode,
                                                 sent.repeat, sent.repeatCount),
                     nullptr, afterALetter()});
    if (!holding() && !look_.isActive()) QTimer::singleShot(0, this, &Keeper::giveHeld);
  }

  // A click is aimed at what the user sees: it waits only for a hold, or behind the keys
  // given before it.
  bool clickGiven(QWidget& target, QMouseEvent& click) {
    const bool working = click.spontaneous() && busyWith(*target.window(), &click) > 0;
    const Fate fate = fateOf(target, click.spontaneous(), &click);
    if (fate == Fate::Pass || aloneReleased(click.type(), fate)) return false;
    if (!holding() && !working && held_.empty()) return false;
    held_.push_back({std::unique_ptr<QInputEvent>(click.clone()), &target});
    return true;
  }

  // The release of a key or button whose press went its way (the key that opens a window)
  // goes after it: held alone, it would keep the keys after it from the window.
  bool aloneReleased(QEvent::Type type, Fate fate) const {
    const bool release = type == QEvent::KeyRelease || type == QEvent::MouseButtonRelease;
    return release && fate == Fate::Hold && held_.empty() && !holding();
  }

  // A scan begun during a hold (the start) goes all of it the way its first key went, its
  // keys typed once the hold has ended included: held for the window that takes the keyboard
  // at the hold's end, refused, or given to the window that came up during the hold (the
  // printer's connection, which refuses a scan). Once that window has gone, the rest is
  // refused: no window takes it, and the sale would take it for a code of its own. `fate` is
  // the key's own, `window` the window it was typed to.
  Fate asTheScanGoes(Fate fate, const QWidget* window, QEvent::Type type, int key, ulong at) {
    if (type == QEvent::KeyRelease || (scan_.ended && !holding())) return fate;
    const bool goesOn = !scan_.ended && at >= scan_.at && at - scan_.at <= kScanGap;
    scan_.at = at;
    scan_.ended = key == Qt::Key_Return || key == Qt::Key_Enter || (!goesOn && !holding());
    if (!goesOn) {
      scan_.fate = fate;
      scan_.window = window;
      return fate;
    }
    if (scan_.fate == Fate::Hold) return holding() ? Fate::Hold : fate;  // after those held, in its turn
    if (scan_.fate == Fate::Refuse) return Fate::Refuse;
    return window && window == scan_.window && window->isVisible() ? fate : Fate::Refuse;
  }

  // Whether a window the user asked for is about to show (announced, not yet shown): the
  // keys typed meanwhile are for it.
  bool opening() const { return opening_ && !opening_->isVisible(); }

  // The window that has the keyboard, as the till decides it: a modal window over all, else
  // the window last shown (or brought forward, or clicked) that is still up. The window
  // system's focus does not decide it: a window manager slower than the keys, or none at
  // all, or the pointer elsewhere, would each answer otherwise.
  QWidget* top(const QWidget* going = nullptr) const {
    const auto up = [going](const QWidget* window) {
      return window && window != going && window->isVisible() && !window->isMinimized();
    };
    for (auto it = stack_.crbegin(); it != stack_.crend(); ++it)
      if (up(*it) && (*it)->isModal()) return *it;
    for (auto it = stack_.crbegin(); it != stack_.crend(); ++it)
      if (up(*it)) return *it;
    return nullptr;
  }

  void onTop(QWidget& window) {
    stack_.removeAll(nullptr);
    stack_.removeAll(&window);
    stack_.append(&window);
    topIs(top());
  }

  // The window on top changes: its stay there begins, activated already if the window
  // system was ahead of the till.
  void topIs(QWidget* now) {
    if (now != topNow_) stay_ = {now && promptOwner(topNow_) == now, now && now == QApplication::activeWindow()};
    topNow_ = now;
  }

  // Keys typed to `window` can be given to it as they come: it is the window on top, or a
  // menu, or the control that grabs the keyboard is in it, or a window never shown (the
  // program's own keys, sent to a window no one sees).
  bool keyboardOn(const QWidget& window) const {
    if (!window.isVisible() && !stack_.contains(const_cast<QWidget*>(&window))) return true;
    if (window.windowType() == Qt::Popup) return window.isVisible();
    if (const QWidget* grabber = QWidget::keyboardGrabber()) return grabber->window() == &window;
    return &window == top();
  }

  // A question is up on top, and the key was typed to another window (or none): typed
  // before the question came up, it was not meant for it.
  bool underAQuestion(const QWidget* window) const {
    return question_ && question_->isVisible() && top() == question_ && window != question_;
  }

  // The window on top gets the keyboard of the window system and of Qt too, when the till
  // has it: the keys then reach it directly, and its shortcuts and menus work. As `going`
  // goes off the screen, the window system's alone: Qt hears of it once the window is gone.
  void keyboardToTheTop(const QWidget* going = nullptr) {
    QWidget* to = top(going);
    if (!to || !theTillHasTheKeyboard()) return;
    if (going) {
      xKeyboardTo(*to);
      return;
    }
    WindowBehaviour::BringForward(*to);
    const bool xDone = xKeyboardTo(*to);
    if (QApplication::activeWindow() == to) return;
    QApplication::setActiveWindow(to);
    if (!xDone) to->activateWindow();
  }

  void noteWindow(QWidget& widget, QEvent::Type type) {
    if (!widget.isWindow()) return;
    const bool typing = WindowBehaviour::TakesTyping(widget);
    if (type == QEvent::WindowActivate && &widget == topNow_) ++stay_.activations;
    if (type == QEvent::Show) {
      widget.setProperty(kShownAt, ++windowsShown_);
      // The application's set-up installed its filters after the owner's: the owner comes
      // ahead of them as the first window comes up, so that its show done, the owner sees it
      // first (below). No filter has gone yet, so moving now skips none of them for this show.
      if (windowsShown_ == 1) toFront();
      if (QWindow* handle = widget.windowHandle())
        connect(handle, &QWindow::visibleChanged, this, &Keeper::windowVisible, Qt::UniqueConnection);
      showsWithoutAskingForTheKeyboard(widget);
      if (!typing) return;
      if (questionComing_) question_ = &widget;
      questionComing_ = false;
      stranded_ = false;
      if (opening_ == &widget) opening_ = nullptr;
      onTop(widget);
      // Once its own show is done (its focus set): the keyboard moves to it. Ahead of the
      // filters the window's opening installed too, once this event has passed them all:
      // moved now, the application would skip one of them for it.
      QTimer::singleShot(0, this, [this] {
        toFront();
        takeEarlierKeys();
        if (topNow_ != top()) return;  // hidden again, or another came over it
        keyboardToTheTop();
        if (!held_.empty() && !holding()) giveHeld();
      });
    } else if (type == QEvent::Hide && typing) {
      if (&widget == topNow_) {
        closes(widget);
        topIs(top());
        keyboardToTheTop();
      }
      if (question_ == &widget) question_ = nullptr;
    } else if (type == QEvent::WindowActivate && typing && &widget != top()) {
      // The window system named another window of the till (a window manager's own choice
      // after a window closed): the till's stands, once this activation has passed.
      QTimer::singleShot(0, this, [this, activated = QPointer<QWidget>(&widget)] {
        if (activated && activated == QApplication::activeWindow() && activated != top()) keyboardToTheTop();
      });
      return;
    } else {
      return;
    }
    if (!held_.empty() && !holding()) QTimer::singleShot(0, this, &Keeper::giveHeld);
  }

  // The window on top has been asked of the X server: without a window manager nobody else
  // gives it the X server's keyboard, and until the till's events run again (the start's work
  // runs none) the keys would go to the window under the pointer, or to none, and be lost. The
  // X server's keyboard moves to it now; Qt's follows once its show is done, as for any window.
  void shownOnTop(const QWidget& window) {
    if (!window.isWindow() || &window != top() || !theTillHasTheKeyboard() || WindowFrame::Managed()) return;
    xKeyboardTo(window);
  }

  // Qt asks the X server for the keyboard for a modal window as it maps it (for no other
  // window), and the server obeys while no window manager weighs the request, even while
  // the person works in another program. There the window goes on the screen without its
  // modality, which Qt then asks nothing for, and is modal once on its way there (below),
  // blocking the till's other windows as it would have.
  void showsWithoutAskingForTheKeyboard(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (!handle || !window.isModal() || !anotherProgramHasTheKeyboard()) return;
    handle->setModality(Qt::NonModal);
    modalOnceShown_ = handle;
  }
  void shownModal(const QWidget& window) {
    if (!modalOnceShown_ || window.windowHandle() != modalOnceShown_) return;
    modalOnceShown_->setModality(window.windowModality());
    QGuiApplicationPrivate::showModalWindow(modalOnceShown_);
    modalOnceShown_ = nullptr;
  }

  // The keys the window system has brought since a window was shown were typed before it
  // came up: their fates are decided as they were typed, before it takes the keyboard. Only
  // when keys wait: the window system's other events (the window's exposure, which paints it)
  // come in their turn, once the work that showed the window lets the events run, and not
  // ahead of the keyboard's move, which would paint the window once more as it became active.
  void takeEarlierKeys() {
    if (!QWindowSystemInterfacePrivate::peekWindowSystemEvent(QWindowSystemInterfacePrivate::Key)) return;
    earlierKeys_ = true;
    QWindowSystemInterface::flushWindowSystemEvents();
    earlierKeys_ = false;
  }

  // The control that takes the next key, as the keyboard would give it: a menu's, or that of
  // the window on top, made Qt's active window first (a window just shown has its control
  // with the keyboard once it is); null while no window can take it.
  QWidget* receiver() {
    if (QWidget* grabber = QWidget::keyboardGrabber()) return grabber;
    if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget* to = top();
    if (!to) return nullptr;
    if (QApplication::activeWindow() != to) keyboardToTheTop();
    return to->focusWidget() ? to->focusWidget() : to;
  }

  // The window on top is about to go, the window system not yet told: the keyboard goes
  // first to the window under it, so that the keys typed as it goes reach a window of the
  // till (held as above), never a window the system gives them to in between, or none,
  // where they would be lost without a sound.
  void windowVisible(bool visible) {
    QWidget* going = visible ? nullptr : widgetOf(qobject_cast<QWindow*>(sender()));
    if (going && going == topNow_) keyboardToTheTop(going);
  }

  // The window that has the keyboard closes while the till handles what the user gave (the
  // key that closes it, within the key or the wait that ran it): until the work that ran
  // the window has ended, the keys typed to the windows up now are held, as those typed while
  // a window opens are, and held keys wait to go to them; a window that comes up meanwhile (a
  // question the work asks) takes its own, and those held whose turn comes while it is up.
  void closes(const QWidget& closed) {
    if (busy() == 0) return;
    const int until = usersUntilTheWorkThatRan(closed);
    closingUntil_ = closingUntil_ > 0 ? std::min(closingUntil_, until) : until;
    for (QWidget* window : windowsUp())
      if (!closingWindows_.contains(window)) closingWindows_.append(window);
  }
  bool closing() const { return closingUntil_ > 0; }

  // The keys and clicks of the user being handled, counted from the outermost, up to the one
  // whose work ran `window`: the keys typed after it closed wait until fewer are handled.
  // A window that came up during work the user did not give (a message shown by a button's
  // animated click or by a window's activation) was run by that work, which the owner sees
  // busy by itself: those keys wait only for the key that closed it.
  int usersUntilTheWorkThatRan(const QWidget& window) const {
    const int shownAt = window.property(kShownAt).toInt();
    int users = 0;
    bool byTheUser = false;
    for (const Action& action : handling_) {
      if (action.windowsShown >= shownAt) break;  // began once the window was up
      users += action.byTheUser;
      byTheUser = action.byTheUser;
    }
    return byTheUser ? users : users + 1;
  }
  int busy() const { return usersActions_; }

  // The work that ran a window that closed has ended: the keys held since go on.
  void settle() {
    if (!closing() || busy() >= closingUntil_) return;
    closingUntil_ = 0;
    closingWindows_.clear();
    if (!held_.empty() && !holding()) QTimer::singleShot(0, this, &Keeper::giveHeld);
  }

  // In the order given, each key to what has the keyboard as it goes, each click to what it
  // was given to. A key that opens a window may run that window here, in the sending of the
  // key: the next keys then go to it from within, as soon as it has the keyboard, and those
  // after it closes to whatever has the keyboard then.
  //
  // A key no window can take (none of the till's is up) waits for one as long as a window
  // may take to come up; then it is refused with the error sound, and so is every key after
  // it, at once, until a window takes the keyboard again: none waits behind a key that
  // cannot be given.
  void giveHeld() {
    if (holding()) return;  // the hold that ends gives them
    if (!look_.isActive()) {
      look_.start();
      waiting_.start();
    }
    while (!held_.empty()) {
      if (opening() || clickShown(QApplication::activeModalWidget())) return;  // looked at again shortly
      if (held_.front().click && !clicked(held_.front())) {
        refuseNext();  // what it was given to has gone, or a modal window came over it
        continue;
      }
      QWidget* to = held_.front().click ? clicked(held_.front()) : receiver();
      if (awaitsTheClose(to) || (to && awaitsTheWork(*to))) return;
      if (!to) {
        if (!stranded_ && !waiting_.hasExpired(kWindowComesUp)) return;
        stranded_ = true;
        refuseNext();
        continue;
      }
      stranded_ = false;
      const Held next = std::move(held_.front());
      held_.pop_front();
      waiting_.start();
      givenKey_ = next.click ? nullptr : static_cast<QKeyEvent*>(next.event.get());
      ++giving_;
      actionBegins(*next.event, true);  // its work keeps the windows up now busy, as the user's own
      if (next.event->type() == QEvent::MouseButtonPress) clickedOn(*to->window());
      QCoreApplication::sendEvent(to, next.event.get());
      if (afterALetter())  // a button's letter, given: the keys held behind it were typed after it
        for (Held& held : held_) held.afterALetter = true;
      actionEnds();
      --giving_;
      givenKey_ = nullptr;
      settle();
      if (holding() || closing()) return;  // the key began a wait, or closed a window: the rest come after it
    }
    look_.stop();
  }

  // An event is handled (`byTheUser`: a key or click the user gave, or a held one given
  // back): the windows up now are kept busy by its work until it ends.
  void actionBegins(const QEvent& event, bool byTheUser) {
    handling_.push_back({&event, windowsShown_, byTheUser, false, {}});
    if (!byTheUser) return;
    ++usersActions_;
    handling_.back().since.start();
  }
  void actionEnds() {
    if (handling_.back().byTheUser) --usersActions_;
    handling_.pop_back();
    if (hourglassAt_ > handling_.size()) {
      hourglassAt_ = 0;
      QApplication::restoreOverrideCursor();
    }
    if (!held_.empty() && releaseAt_ > handling_.size()) {
      releaseAt_ = 0;
      QTimer::singleShot(0, this, &Keeper::giveHeld);
    }
    settle();
  }

  // The till runs its events within the work of a key or click: it waits (a device, a
  // window's loop). While no window has come up for it, the pointer shows the hourglass.
  void eventsRun() {
    for (Action& work : handling_) work.ranEvents = true;
    const Action* work = usersAction();
    if (!work || hourglassAt_ > 0 || holding() || windowUpSince(work->windowsShown)) return;
    hourglassAt_ = std::size_t(work - handling_.data()) + 1;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }

  // A window the user can type into is up that came up after the first `shown` windows.
  static bool windowUpSince(int shown) {
    const QList<QWidget*> up = windowsUp();
    return std::any_of(up.begin(), up.end(), [shown](const QWidget* window) {
      return window->property(kShownAt).toInt() > shown &&
             (window->windowType() == Qt::Popup || WindowBehaviour::TakesTyping(*window));
    });
  }

  // The innermost key or click of the user's being handled, if any.
  Action* usersAction() {
    for (auto it = handling_.rbegin(); it != handling_.rend(); ++it)
      if (it->byTheUser) return &*it;
    return nullptr;
  }

  // The work of the user's key or click being handled waited, running the till's events, or
  // has kept them from running for longer than a key takes: keys were typed meanwhile.
  bool keptWaiting() {
    const Action* work = usersAction();
    if (!work || giving_ > 0) return false;
    return work->ranEvents || work->since.hasExpired(kBlockingWork);
  }

  // The work a key or click for `window` comes during, the event being judged (`own`) aside:
  // the innermost event being handled whose work has run the till's events (the keyboard's
  // keys come only from them), counted from the outermost (1 for it), when the window was up
  // as it began; 0 when the window came up during the work (a question, a report, the work's
  // own window) or no work waits. A window that takes no typing (a busy window, the start-up
  // form) is the work's own, whenever it came up: what is typed to it is for what comes after.
  std::size_t busyWith(const QWidget& window, const QEvent* own) const {
    if (!window.isVisible()) return 0;  // the program's own, sent to a window no one sees
    std::size_t i = handling_.size() - ownDelivery(own);
    while (i > 0 && !handling_[i - 1].ranEvents) --i;
    if (i == 0) return 0;
    const bool typing = window.windowType() == Qt::Popup || WindowBehaviour::TakesTyping(window);
    return !typing || window.property(kShownAt).toInt() <= handling_[i - 1].windowsShown ? i : 0;
  }

  // How many of the keys and clicks being handled, the innermost first, are `own`: the
  // event itself, and the key whose delivery asks for its shortcut (the same key, typed once).
  std::size_t ownDelivery(const QEvent* own) const {
    std::size_t count = 0;
    if (!own || handling_.empty()) return count;
    if (handling_.back().event == own) ++count;
    if (!isKey(own->type())) return count;
    const auto& key = static_cast<const QKeyEvent&>(*own);
    while (count < handling_.size()) {
      const QEvent& outer = *handling_[handling_.size() - 1 - count].event;
      if (!isKey(outer.type())) break;
      const auto& step = static_cast<const QKeyEvent&>(outer);
      if (KeyId(step) != KeyId(key) || step.timestamp() != key.timestamp()) break;
      ++count;
    }
    return count;
  }

  // What `to` would take next belongs to a window the work keeps busy: it is given once that
  // work has ended, which looks again (no need to look meanwhile).
  bool awaitsTheWork(const QWidget& to) {
    const std::size_t work = busyWith(*to.window(), nullptr);
    if (work == 0) return false;
    releaseAt_ = std::max(releaseAt_, work);
    waiting_.start();
    look_.stop();
    return true;
  }

  // What `to` would take next belongs to a window that was up as a window closed during the
  // work being handled, or no window is up: it is given once that work has ended, which looks
  // again. A window the work brought up since (its question) is not kept waiting: the work
  // waits for it.
  bool awaitsTheClose(const QWidget* to) {
    if (!closing() || (to && !closingWindows_.contains(to->window()))) return false;
    look_.stop();
    return true;
  }

  struct Held {
    std::unique_ptr<QInputEvent> event;
    QPointer<QWidget> click;  // what a click was given to; null for a key
    bool afterALetter = false;  // typed after a letter whose button shows its click
  };

  // Whether a button of the modal window up, pressed by its letter, shows its click: the keys
  // typed meanwhile come after that letter.
  static bool afterALetter() { return clickShown(QApplication::activeModalWidget()); }

  // A click goes to what it was given to, unless that has gone or a modal window has come
  // over it since: it is then refused.
  static QWidget* clicked(const Held& held) {
    QWidget* target = held.click;
    return target && !blocked(*target->window()) ? target : nullptr;
  }

  void refuseNext() {
    if (isPress(held_.front().event->type())) ScanRefusal::Refuse();
    held_.pop_front();
    waiting_.start();
  }

  void toFront() { qApp->installEventFilter(this); }

  // A key as its press and its shortcut override both tell it.
  struct KeyId {
    explicit KeyId(const QKeyEvent& key) : key(key.key()), modifiers(key.modifiers()), text(key.text()) {}
    bool operator==(const KeyId&) const = default;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
  };

  std::vector<Action> handling_;  // the events being handled, one within another
  int usersActions_ = 0;          // those of them the user gave
  int windowsShown_ = 0;          // windows shown so far, each numbered by its show
  std::size_t releaseAt_ = 0;     // keys held for a busy window wait until fewer are handled
  std::size_t hourglassAt_ = 0;   // the work that shows the hourglass, counted as above
  QList<QPointer<QWidget>> stack_;        // the windows shown, the last on top
  QPointer<QWidget> topNow_;              // the one on top, as last decided
  struct Stay {
    bool backFromItsPrompt = false;  // it came back on top as its own message or input box closed
    int activations = 0;             // by the window system, since it came on top
  } stay_;
  bool stranded_ = false;                 // keys no window could take are being refused
  int closingUntil_ = 0;                  // a window closed: keys wait until fewer events are handled
  QList<QPointer<QWidget>> closingWindows_;  // up as it closed
  int holds_ = 0;
  QList<QPointer<QWidget>> windows_;  // up when the hold began
  struct Aside {
    int holds;
    QList<QPointer<QWidget>> windows;
  };
  std::vector<Aside> aside_;  // holds put aside while a window that came up is shown
  std::deque<Held> held_;
  std::optional<KeyId> announced_;      // the press a shortcut override held or refused
  QKeyEvent* givenKey_ = nullptr;       // the held key being given, until it has passed
  int giving_ = 0;                      // held keys and clicks being given, one within another
  QTimer look_;                         // while held keys wait for their window
  QElapsedTimer waiting_;               // since the first held key could last be given
  QPointer<QWidget> opening_;           // shown or about to be, still to take the keyboard
  struct Scan {
    ulong at = 0;       // the window system's time of its last key
    bool ended = true;  // by its Enter
    Fate fate = Fate::Pass;
    QPointer<const QWidget> window;  // the window its first key was typed to
  } scan_;  // the scan being typed during a hold
  QPointer<QWidget> question_;    // a question shown
  bool earlierKeys_ = false;      // the keys typed before a window came up are being taken
  QSet<xcb_window_t> onTheScreen_;             // the X windows mapped, as the X server told it
  QPointer<QWindow> modalOnceShown_;           // shown without its modality, to be modal once on its way
  QList<ulong> typedBeforeTheTopCameUp_;       // the times of keys sent before the top was mapped
  bool questionComing_ = false;   // the next window shown is
  bool keysBehindALetter_ = false;  // the last key came while a button pressed by its letter showed its click
};

QPointer<Keeper> g_keeper;

Keeper& keeper() {
  if (!g_keeper) g_keeper = new Keeper(qApp);
  return *g_keeper;
}

}  // namespace

// The owner takes the keyboard as the application starts: the first key may open a window.
static void takeTheKeyboard() { keeper(); }
Q_COREAPP_STARTUP_FUNCTION(takeTheKeyboard)

KeyHold::KeyHold() { keeper().begin(); }
KeyHold::~KeyHold() { keeper().end(); }

void KeyHold::BroughtForward(QWidget& window) { keeper().broughtForward(window); }
QWidget* KeyHold::WindowUnder(const QWidget& window) { return keeper().under(window); }
bool KeyHold::ActivatedFromAnotherWindow(const QWidget& window) {
  return keeper().activatedFromAnotherWindow(window);
}

KeyHold::Question::Question() {
  Keeper& keys = keeper();
  if (!keys.questionComes()) return;  // opened by a key given back, or with nothing typed
  asked_ = true;
  keys.question();
  if (!keys.hourglass()) return;
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  arrow_ = true;
  keys.putAside();
}

KeyHold::Question::~Question() {
  if (asked_) keeper().questionGone();
  if (!arrow_) return;
  keeper().takeUp();
  QApplication::restoreOverrideCursor();
}

KeyHold::Window::Window(QWidget& window) : window_(window) {
  Keeper& keys = keeper();
  keys.announce(window);
  if (keys.hourglass()) {
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    arrow_ = true;
  }
  keys.putAside();
}

KeyHold::Window::~Window() {
  Keeper& keys = keeper();
  keys.takeUp();
  if (arrow_) QApplication::restoreOverrideCursor();
  keys.announcedGone(window_);
}

KeyHold::Handling::Handling(const QObject& receiver, const QEvent& event)
    : counted_(g_keeper && g_keeper->handlingBegins(receiver, event)) {}

KeyHold::Handling::~Handling() {
  if (counted_ && g_keeper) g_keeper->handlingEnds();
}

void RefuseKeysNotGiven() {
  const KeyHold lastKeys;  // those still on their way are held too, whatever window they were typed to
  keeper().refuseHeld();
}
