#pragma once
#include <QApplication>
#include <QTest>
#include <QWidget>

// Waits, bounded, until `window` has the keyboard, as a cashier waits to see a window before
// typing into it. The platform answers an activation later; and a window owned by the active
// one counts as active to QTest::qWaitForWindowActive before it gets the keyboard itself.
inline bool WaitForKeyboard(const QWidget* window) {
  return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// A key pressed as a keyboard presses it: to the control that has the keyboard.
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}
