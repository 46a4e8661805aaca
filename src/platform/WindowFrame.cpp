#include "platform/WindowFrame.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtMath>
#include <array>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace WindowFrame {
namespace {

xcb_connection_t* connection() {
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* x, const char* name) {
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, uint16_t(std::strlen(name)), name), nullptr), &free);
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The atom of the frame's property, asked of the X server once.
xcb_atom_t frameAtom(xcb_connection_t* x) {
  static const xcb_atom_t frame = atom(x, "_NET_FRAME_EXTENTS");
  return frame;
}

// The 32-bit values of `property` on `window`; empty when it has none of that type.
QList<uint32_t> values(xcb_connection_t* x, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
  if (property == XCB_ATOM_NONE) return {};
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
      xcb_get_property_reply(x, xcb_get_property(x, 0, window, property, type, 0, 16), nullptr), &free);
  if (!reply || reply->type != type || reply->format != 32) return {};
  const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  return QList<uint32_t>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

// The window the program's windows name as their leader (ICCCM's WM_CLIENT_LEADER), asked of
// the X server once: Qt names it as the window a dialog or tool window shown for none stands
// for, a window the window manager does not manage, and openbox keeps such a window above
// none of the program's.
xcb_window_t leader(xcb_connection_t* x, xcb_window_t window) {
  static const QList<uint32_t> named = values(x, window, atom(x, "WM_CLIENT_LEADER"), XCB_ATOM_WINDOW);
  return named.isEmpty() ? xcb_window_t(XCB_WINDOW_NONE) : xcb_window_t(named.first());
}

// The windows Qt names on the X display as shown for another window (WM_TRANSIENT_FOR).
bool shownForAnother(const QWidget& window) {
  const Qt::WindowType type = window.windowType();
  return type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool || type == Qt::Drawer;
}

// A window let stand by itself: it is tied to its window again as it comes to the front.
constexpr char kStandsAlone[] = "vendalStandsAlone";

// In the X server's pixels: left, top, right, bottom.
std::optional<QMargins> g_lastGiven;

// Whole pixels of the program that cover the frame: a border thinner than one of them still
// takes one.
QMargins inProgramPixels(const QMargins& device, const QWidget& window) {
  const double ratio = window.devicePixelRatioF();
  return {qCeil(device.left() / ratio), qCeil(device.top() / ratio), qCeil(device.right() / ratio),
          qCeil(device.bottom() / ratio)};
}

std::optional<QMargins> givenInDevicePixels(const QWidget& window) {
  xcb_connection_t* x = connection();
  if (!x || !window.testAttribute(Qt::WA_WState_Created)) return std::nullopt;
  // Left, right, top, bottom, as the window manager states them.
  const QList<uint32_t> frame = values(x, xcb_window_t(window.winId()), frameAtom(x), XCB_ATOM_CARDINAL);
  if (frame.size() != 4) return std::nullopt;
  return QMargins(int(frame[0]), int(frame[2]), int(frame[1]), int(frame[3]));
}

class FrameWatch : public QAbstractNativeEventFilter {
 public:
  explicit FrameWatch(std::function<void(QWidget&)> framed) : framed_(std::move(framed)) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    xcb_connection_t* x = connection();
    if (!x || change->atom != frameAtom(x)) return false;
    // After Qt has taken in the events that came with the frame (the window's new place).
    QPointer<QWidget> window = QWidget::find(WId(change->window));
    if (!window || !window->isWindow()) return false;
    QTimer::singleShot(0, window, [this, window] {
      if (!window) return;
      if (const auto given = givenInDevicePixels(*window); given && given->top() > 0) g_lastGiven = given;
      framed_(*window);
    });
    return false;
  }

 private:
  std::function<void(QWidget&)> framed_;
};

}  // namespace

bool Managed() {
  xcb_connection_t* x = connection();
  if (!x) return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  static const xcb_atom_t check = atom(x, "_NET_SUPPORTING_WM_CHECK");
  return !values(x, root, check, XCB_ATOM_WINDOW).isEmpty();
}

bool MinimisedComesBack() { return !connection() || Managed(); }

std::optional<QMargins> Given(const QWidget& window) {
  const auto given = givenInDevicePixels(window);
  return given ? std::optional(inProgramPixels(*given, window)) : std::nullopt;
}

std::optional<QMargins> LastGiven(const QWidget& window) {
  return g_lastGiven ? std::optional(inProgramPixels(*g_lastGiven, window)) : std::nullopt;
}

void Minimise(QWidget& window) {
  xcb_connection_t* x = connection();
  if (!x || !Managed() || !window.testAttribute(Qt::WA_WState_Created)) {
    window.showMinimized();
    return;
  }
  // The request of the window manager's conventions (ICCCM) for the iconic state, alone:
  // Qt's own minimising sends the window manager the window's other states after it, and
  // openbox then brings a full-screen window back up at once.
  xcb_client_message_event_t iconify{};
  iconify.response_type = XCB_CLIENT_MESSAGE;
  iconify.format = 32;
  iconify.window = xcb_window_t(window.winId());
  iconify.type = atom(x, "WM_CHANGE_STATE");
  constexpr uint32_t kIconic = 3;
  iconify.data.data32[0] = kIconic;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  xcb_send_event(x, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&iconify));
  xcb_flush(x);
}

void KeepAboveItsWindow(QWidget& window, bool kept) {
  xcb_connection_t* x = connection();
  const QWindow* handle = window.windowHandle();
  const QWindow* under = handle ? handle->transientParent() : nullptr;
  if (!x || !under || !handle->handle() || !under->handle() || !shownForAnother(window)) return;
  if (kept && !window.property(kStandsAlone).toBool()) return;  // tied already: Qt ties it as it shows it
  const xcb_window_t self = xcb_window_t(handle->winId());
  const xcb_window_t over = kept ? xcb_window_t(under->winId()) : leader(x, self);
  if (over == XCB_WINDOW_NONE) return;
  window.setProperty(kStandsAlone, !kept);
  xcb_change_property(x, XCB_PROP_MODE_REPLACE, self, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &over);
  xcb_flush(x);
}

void Watch(std::function<void(QWidget&)> framed) {
  if (!connection()) return;
  static std::unique_ptr<FrameWatch> watch;
  watch = std::make_unique<FrameWatch>(std::move(framed));
  qApp->installNativeEventFilter(watch.get());
}

}  // namespace WindowFrame
