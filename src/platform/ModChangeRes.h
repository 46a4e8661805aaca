#pragma once
#include <QList>
#include <QSize>
#include <cstdint>
#include <functional>

// Switching the screen to a given size, as the sales window does for 640 x 480 when the
// setting ChangeResEnabled asks for it.
namespace ModChangeRes {

// True when the display offers a mode of exactly that width and height (pixels), after
// asking for the switch; false, with nothing changed, when it offers none. Here the
// display's modes are what QScreen knows of the primary screen, its present size, and
// Qt cannot switch a mode: a size other than the present one is never offered.
bool ChangeResolution(int16_t width, int16_t height);

// Tests: the modes come from `modes` and the switches go to `switcher`; nullptr for
// both goes back to the screen.
void SetDisplay(std::function<QList<QSize>()> modes, std::function<void(const QSize&)> switcher);

}  // namespace ModChangeRes
