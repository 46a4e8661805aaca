#pragma once

class QKeyEvent;

// What every window of the till does when it shows and with the keyboard, whatever window
// it is:
// - it shows whole on the screen (ScreenFit);
// - a window shown for the user to type into becomes the active window, with or without a
//   window manager, and when it goes the window shown before it takes the keyboard back;
// - Enter on a focused command button presses it, unless the window took the key itself.
namespace WindowBehaviour {

// From now on for every window of the program.
void Install();

// Whether the key is a window's access key (Alt and a letter or digit, as "&Facturar"
// marks one): a control that keeps the shortcuts of other windows away lets these through.
bool IsAccessKey(const QKeyEvent& key);
// Whether the key asks for the menu a right click opens: the menu key or Shift+F10.
bool IsMenuKey(const QKeyEvent& key);

}  // namespace WindowBehaviour
