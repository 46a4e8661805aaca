#include "platform/WindowMove.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace WindowMove {
namespace {

std::function<void(QWidget&)> g_mover;

// Whether a mouse button is down now. On X the server is asked: the release of a quick click
// may already be on its way, and a move started then would hold the mouse and the keyboard
// waiting for a release that has come and gone, the keys typed next lost to it.
bool aButtonIsDown() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return QGuiApplication::mouseButtons() != Qt::NoButton;
  xcb_connection_t* x = x11->connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> pointer(
      xcb_query_pointer_reply(x, xcb_query_pointer(x, root), nullptr), &std::free);
  constexpr uint16_t kButtons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 | XCB_KEY_BUT_MASK_BUTTON_3 |
                                XCB_KEY_BUT_MASK_BUTTON_4 | XCB_KEY_BUT_MASK_BUTTON_5;
  return pointer && (pointer->mask & kButtons) != 0;
}

}  // namespace

void Start(QWidget& window) {
  if (g_mover) {
    g_mover(window);
    return;
  }
  if (QWindow* handle = window.windowHandle(); handle && aButtonIsDown()) handle->startSystemMove();
}

void SetMover(std::function<void(QWidget&)> mover) { g_mover = std::move(mover); }

}  // namespace WindowMove
