#pragma once
#include <QPoint>
#include <QSize>
#include <functional>

class QWidget;

// Every window shows whole on the screen, frame and all, whatever the screen and the scale
// of the program's windows. A window larger than the screen's free area is made as small as
// it allows; one that cannot be made small enough (a dialog laid out at a fixed size) keeps
// its controls at their size and scrolls them, the control with the keyboard always in view.
// A window is never narrower than its title, so that the title bar shows the title whole.
namespace ScreenFit {

// Fits `window` to its screen's free area and moves it where the whole of it shows (its
// top left first, where it cannot): where its placement puts it, while it has one. The
// frame is the one the window manager gave the window; a window not framed yet is placed by
// the frame expected, and one of its own place is left where it is until its frame comes.
void KeepWhole(QWidget& window);
// Gives `window` a placement: `place` tells where the top left of its frame goes for the
// size of the whole window, frame and all. The window goes there now, and again each time
// it shows, at the size it shows at (a window laid out or sized after it was placed would
// otherwise keep the place of its first size), as long as it stays where it was put: a
// window moved since, by the user or by itself, keeps its own place.
void Place(QWidget& window, std::function<QPoint(const QSize& outer)> place);
// From now on a control that takes the keyboard in a scrolling window is scrolled into view,
// and `framed` runs for a window each time a window manager gives it its frame (for the
// window to be kept whole by the frame it got).
void Install(std::function<void(QWidget& window)> framed);

}  // namespace ScreenFit
