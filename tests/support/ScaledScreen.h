#pragma once
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// A look that must hold on the till's screen too, the program scaled to fill it as the
// setting ChangeResEnabled asks: the test program runs those tests again in a process of
// its own, on an offscreen screen of the till's size, where they scale the program for real;
// or on an X display of that size, where the X server places the windows as it is asked.
namespace ScaledScreen {

// Whether this process is such a run, on a screen RunOn or RunOnXDisplay gave it.
bool Active();
// In such a run: the load that follows scales the program to the screen for real (the
// setting ChangeResEnabled "Si"); in an ordinary run nothing changes.
void ScaleAtLoad();
// Runs the tests of this program that `filter` names on a `size` screen; the calling test
// fails, with their output, unless they all pass.
void RunOn(const QSize& size, const QString& filter);
enum class WindowManager { None, Openbox };
// The same on an X display of its own (Xvfb) of `size`, with no window manager or under
// openbox, which frames the windows as a desktop does.
void RunOnXDisplay(const QSize& size, const QString& filter, WindowManager manager = WindowManager::None);
// On an X display: `window`'s frame as the display shows it, in the display's pixels: its
// client area where the X server has it, within the frame the window manager states it
// gave it. Empty while it is not framed (never, without a window manager).
QRect FrameOnDisplay(const QWidget& window);
// Whether the window manager has `window` down on the task bar (the window's state on the
// display is the iconic one).
bool IconicOnDisplay(const QWidget& window);
// The display's size in its pixels; empty off an X display.
QSize DisplaySize();
// Waits until `window`, shown, is on the X display; at once off an X display.
// False when the window went away by itself meanwhile (a window that closes itself as it
// takes the keyboard).
bool WaitUntilPlaced(QWidget& window);

}  // namespace ScaledScreen
