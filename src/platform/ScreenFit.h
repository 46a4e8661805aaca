#pragma once

class QWidget;

// Every window shows whole on the screen, frame and all, whatever the screen and the scale
// of the program's windows. A window larger than the screen's free area is made as small as
// it allows; one that cannot be made small enough (a dialog laid out at a fixed size) keeps
// its controls at their size and scrolls them, the control with the keyboard always in view.
// A window is never narrower than its title, so that the title bar shows the title whole.
namespace ScreenFit {

// Fits `window` to its screen's free area and moves it where the whole of it shows (its
// top left first, where it cannot).
void KeepWhole(QWidget& window);
// From now on a control that takes the keyboard in a scrolling window is scrolled into view.
void Install();

}  // namespace ScreenFit
