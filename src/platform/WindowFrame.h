#pragma once
#include <QMargins>
#include <functional>
#include <optional>

class QWidget;

// The frame the desktop's window manager draws round the program's windows, as it states it
// on the X display (_NET_FRAME_EXTENTS): the title bar and borders it actually gives each
// window, rather than a size reckoned or one Qt may or may not have learnt yet; and the
// window manager's own way of taking a window down.
namespace WindowFrame {

// Whether a window manager frames the program's windows: one runs on the X display.
bool Managed();
// Whether a window minimised can be given back: on an X display only a window manager (its
// task bar, its list of windows) can; off X the platform's own desktop does.
bool MinimisedComesBack();
// The frame the window manager gives `window`, in the program's pixels (left, top, right,
// bottom); none while it has given it none (not framed yet, or no window manager).
std::optional<QMargins> Given(const QWidget& window);
// The frame the window manager gave the last window of the program it framed with a title
// bar, in the program's pixels for `window`; none before any.
std::optional<QMargins> LastGiven(const QWidget& window);
// Takes `window` down to the task bar as the window manager's own button does: the window
// manager minimises it and tells the program, which follows; without a window manager, at once.
void Minimise(QWidget& window);
// `window`, a dialog or a tool window shown for another window of the program (the catalogue
// for the sales window), kept above that window by the window manager, as window managers keep
// a window's dialogs; or, not `kept`, standing by itself, as Qt names such a window shown for
// none, so that the window it was shown for can come above it. Off X, and for any other
// window, nothing to do.
void KeepAboveItsWindow(QWidget& window, bool kept);
// From now on `framed` runs for a window of the program each time the window manager gives
// it a frame (or another one), once the program has taken in what came with it.
void Watch(std::function<void(QWidget& window)> framed);

}  // namespace WindowFrame
