#include "platform/WindowMove.h"

#include <QWidget>
#include <QWindow>

namespace WindowMove {
namespace {

std::function<void(QWidget&)> g_mover;

}  // namespace

void Start(QWidget& window) {
  if (g_mover) {
    g_mover(window);
    return;
  }
  if (QWindow* handle = window.windowHandle()) handle->startSystemMove();
}

void SetMover(std::function<void(QWidget&)> mover) { g_mover = std::move(mover); }

}  // namespace WindowMove
