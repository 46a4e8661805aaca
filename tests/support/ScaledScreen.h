#pragma once
#include <QSize>
#include <QString>

class QWidget;

// A look that must hold on the till's screen too, the program scaled to fill it as the
// setting ChangeResEnabled asks: the test program runs those tests again in a process of
// its own, on an offscreen screen of the till's size, where they scale the program for real;
// or on an X display of that size, where a window manager frames and places the windows as
// on a till's desktop.
namespace ScaledScreen {

// Whether this process is such a run, on a screen RunOn or RunOnXDisplay gave it.
bool Active();
// Whether it runs on an X display under a window manager: the frames are the ones it draws.
bool Framed();
// In such a run: the load that follows scales the program to the screen for real (the
// setting ChangeResEnabled "Si"); in an ordinary run nothing changes.
void ScaleAtLoad();
// Runs the tests of this program that `filter` names on a `size` screen; the calling test
// fails, with their output, unless they all pass.
void RunOn(const QSize& size, const QString& filter);
// The same on an X display of its own (Xvfb) of `size`, under a window manager (openbox)
// when `windowManager`.
void RunOnXDisplay(const QSize& size, const QString& filter, bool windowManager = true);
// Waits until `window`, shown, shows where the window manager put it, its frame drawn
// (a window without a title bar, or full screen, has none); at once off an X display.
// False when the window went away by itself meanwhile (a window that closes itself as it
// takes the keyboard).
bool WaitUntilPlaced(QWidget& window);

}  // namespace ScaledScreen
