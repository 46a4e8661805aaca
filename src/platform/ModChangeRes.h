#pragma once
#include <QSize>
#include <cstdint>
#include <functional>

// What a switch of the screen to a given size (640 x 480 for the sales window, when the
// setting ChangeResEnabled asks for it) was for: the till's windows fill the screen. Here
// the screen's mode is never touched; the program's windows are scaled instead (whole or
// fractional factors), so that an area of that size fills the screen as far as its
// proportions allow.
namespace ModChangeRes {

// Scales every window of the program by the largest factor at which a `width` x `height`
// area fits the primary screen; true when done, false (nothing changed) without a screen
// or with an empty area.
bool ChangeResolution(int16_t width, int16_t height);
// The factor in force: 1 until a size is asked for.
double ScaleFactor();

// Tests: the screen's size in device pixels comes from `screen` and the scaling goes to
// `scaler` (the area asked for and its factor); nullptr for both goes back to the screen.
void SetDisplay(std::function<QSize()> screen, std::function<void(const QSize& area, double factor)> scaler);

}  // namespace ModChangeRes
