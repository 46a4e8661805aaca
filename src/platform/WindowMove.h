#pragma once
#include <functional>

class QWidget;

// The window manager's move of a window by the mouse, as a drag of its caption starts it:
// the window follows the pointer until the button goes up, and the window manager holds
// the mouse and the keyboard meanwhile. Only while the button that started it is still down.
namespace WindowMove {

void Start(QWidget& window);

// Tests: every move asked goes to `mover` instead of the window manager; nullptr goes back
// to it.
void SetMover(std::function<void(QWidget& window)> mover);

}  // namespace WindowMove
