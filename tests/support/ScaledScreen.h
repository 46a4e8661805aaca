#pragma once
#include <QSize>
#include <QString>

// A look that must hold on the till's screen too, the program scaled to fill it as the
// setting ChangeResEnabled asks: the test program runs those tests again in a process of
// its own, on an offscreen screen of the till's size, where they scale the program for real.
namespace ScaledScreen {

// Whether this process is such a run, on a screen RunOn gave it.
bool Active();
// In such a run: the load that follows scales the program to the screen for real (the
// setting ChangeResEnabled "Si"); in an ordinary run nothing changes.
void ScaleAtLoad();
// Runs the tests of this program that `filter` names on a `size` screen; the calling test
// fails, with their output, unless they all pass.
void RunOn(const QSize& size, const QString& filter);

}  // namespace ScaledScreen
