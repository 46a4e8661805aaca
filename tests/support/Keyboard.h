#pragma once
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

// Waits, bounded, until `window` has the keyboard, as a cashier waits to see a window before
// typing into it. The platform answers an activation later; and a window owned by the active
// one counts as active to QTest::qWaitForWindowActive before it gets the keyboard itself.
inline bool WaitForKeyboard(const QWidget* window) {
  return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// What a key goes down to: a menu that is up has the keyboard (Qt gives it the keys typed
// to its window), else the control that has the keyboard.
inline QWidget* KeyboardFocus() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
  return QApplication::focusWidget();
}

// A key pressed as a keyboard presses it: to the control that has the keyboard.
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

inline void TypeAsSpanishKeyboard(QWidget* box, const QString& text);

// Types `text` as a keyboard types it: each key to the control that has the keyboard when
// it goes down, so that a key that moves the focus sends the next ones on to the next control.
inline void TypeKeys(const QString& text) {
  for (const QChar c : text) TypeAsSpanishKeyboard(QApplication::focusWidget(), QString(c));
}

// Types `text` into `box` as a Spanish keyboard sends it: an accented letter is its dead key
// (a key without text) and then the letter it composes, which comes with no key of its own;
// "ñ", "¡" and "¿" have keys of their own; capitals come with Shift.
inline void TypeAsSpanishKeyboard(QWidget* box, const QString& text) {
  for (const QChar c : text) {
    const Qt::KeyboardModifiers shift = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
    const QString decomposed = QString(c).toLower().normalized(QString::NormalizationForm_D);
    if (decomposed.size() == 2 && (decomposed[1] == QChar(0x301) || decomposed[1] == QChar(0x308))) {
      const bool diaeresis = decomposed[1] == QChar(0x308);
      QTest::sendKeyEvent(QTest::Click, box, diaeresis ? Qt::Key_Dead_Diaeresis : Qt::Key_Dead_Acute, QString(),
                          diaeresis ? Qt::ShiftModifier : Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), shift);
    } else if (c.toLower() == QChar(0xF1)) {
      QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Ntilde, QString(c), shift);
    } else if (c == QChar(0xA1) || c == QChar(0xBF)) {
      const bool question = c == QChar(0xBF);
      QTest::sendKeyEvent(QTest::Click, box, question ? Qt::Key_questiondown : Qt::Key_exclamdown, QString(c),
                          question ? Qt::ShiftModifier : Qt::NoModifier);
    } else {
      QTest::keyClick(box, c.toLatin1());
    }
  }
}

// Keys the keyboard sent to `window` while the till could not run its events: waiting in the
// window system's queue, all of them, for the till's next turn ("\r" is Enter).
inline void QueueKeysThroughTheWindowSystem(QWindow* window, const QString& keys) {
  for (const QChar c : keys) {
    const int key = c == QLatin1Char('\r') ? int(Qt::Key_Return) : c.unicode();
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
      QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(window, type, key,
                                                                                          Qt::NoModifier, QString(c));
  }
}

// One key the keyboard sent to `window` (its press and its release) while the till could
// not run its events, for the till's next turn: Alt+O is (Qt::Key_O, Qt::AltModifier, "o").
inline void QueueKeyThroughTheWindowSystem(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {},
                                           const QString& text = {}) {
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(window, type, key, modifiers,
                                                                                        text);
}

// Keys the keyboard sent to `window` as a scanner types them, stamped `apart` ms one after
// the other from `at` (the window system's time, in ms), for the till's next turn.
inline void QueueKeysThroughTheWindowSystemAt(QWindow* window, const QString& keys, ulong at, ulong apart = 8) {
  for (const QChar c : keys) {
    const int key = c == QLatin1Char('\r') ? int(Qt::Key_Return) : c.unicode();
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
      QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(window, at, type, key,
                                                                                          Qt::NoModifier, QString(c));
    at += apart;
  }
}
