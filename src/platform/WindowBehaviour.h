#pragma once

#include <QPoint>
#include <optional>

class QAbstractButton;
class QAbstractScrollArea;
class QEvent;
class QKeyEvent;
class QObject;
class QWidget;

// What every window of the till does when it shows and with the keyboard, whatever window
// it is:
// - it shows whole on the screen (ScreenFit);
// - it is never minimised where nothing could give it back (no window manager);
// - a window shown for the user to type into comes to the front, with its own windows that
//   show something above it (which window has the keyboard is the keyboard owner's,
//   platform/KeyHold);
// - a dialog shown without a parent window belongs to the window that had the keyboard, so
//   that it stands above it, a full-screen window too;
// - Enter on a focused command button presses it, unless the window took the key itself;
//   Enter elsewhere presses only the button a dialog declares its default, never one the
//   dialog picks itself;
// - Tab moves on from a grid or a list to the next control;
// - the menu key and Shift+F10 ask the focused control for the menu of a right click;
// - a window's own step on becoming active runs when it comes from another window, not when
//   its own message or input box closes (ActivatedFromAnotherWindow).
namespace WindowBehaviour {

// From now on for every window of the program.
void Install();

// Whether the window is one shown for the user to type into, and so gets the keyboard when
// it shows: not a menu, a tip, or a window that only shows something.
bool TakesTyping(const QWidget& window);

// The window comes to the front, with its own windows shown without the keyboard (a notice
// nobody asked for) kept above it, as a window manager keeps a window's dialogs above it, and
// those it takes the keys from (the catalogue) under it, with a window manager too.
void BringForward(QWidget& window);

// The widget as a command button: a push button, or a tool button that acts rather than
// latches; null for any other widget.
QAbstractButton* CommandButton(QWidget& widget);
// Enter or the keypad's Enter, alone.
bool IsEnter(const QKeyEvent& key);

// Asked by a window on its WindowActivate: whether the keyboard came to it from another
// window of the program, or to a window shown anew. Not when the window gets the keyboard
// back from its own message or input box, nor back from another program's window: a step
// that shows a message on activation would otherwise show it again at every answer.
bool ActivatedFromAnotherWindow(const QWidget& window);

// Whether the key is a window's access key (Alt and a letter or digit, as "&Facturar"
// marks one): a control that keeps the shortcuts of other windows away lets these through.
bool IsAccessKey(const QKeyEvent& key);
// Whether the key asks for the menu a right click opens: the menu key or Shift+F10.
bool IsMenuKey(const QKeyEvent& key);
// For a window that filters `view` and its viewport: where the view's right-click menu
// opens when `event` asks for it, by a right press on its lines or, while the view has the
// keyboard, by the menu key or Shift+F10; nothing for any other event.
std::optional<QPoint> MenuAsked(const QAbstractScrollArea& view, const QObject* watched, const QEvent& event);

}  // namespace WindowBehaviour
