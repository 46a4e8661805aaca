#include "platform/WindowBehaviour.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "platform/ScreenFit.h"

namespace WindowBehaviour {
namespace {

// Windows that only show something, or that Qt itself activates, stay out of the order.
bool takesTyping(const QWidget& window) {
  const Qt::WindowType type = window.windowType();
  if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen ||
      type == Qt::Desktop)
    return false;
  return !window.testAttribute(Qt::WA_ShowWithoutActivating) &&
         !window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

// Windows placed by the program, as against menus and tips placed by Qt.
bool onScreen(const QWidget& window) {
  const Qt::WindowType type = window.windowType();
  return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop &&
         !(window.windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized));
}

bool isEnter(const QKeyEvent& key) {
  return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
         (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

class Watch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::Show:
        if (!widget->isWindow() || !onScreen(*widget)) break;
        ScreenFit::KeepWhole(*widget);
        if (takesTyping(*widget)) shown(widget);
        break;
      case QEvent::Hide:
        if (widget->isWindow() && takesTyping(*widget)) hidden(widget);
        break;
      case QEvent::WindowActivate:
        if (widget->isWindow() && takesTyping(*widget)) toFront(widget);
        break;
      case QEvent::KeyPress:
        return pressFocusedButton(*widget, *static_cast<QKeyEvent*>(event));
      case QEvent::KeyRelease:
        enterKey_ = nullptr;  // the press went its whole way
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // The window that took the keyboard last first, as a window manager's focus order goes:
  // a window on show that is brought forward again counts from then.
  void toFront(QWidget* window) {
    order_.removeAll(window);
    order_.removeAll(nullptr);
    order_.prepend(window);
  }

  void shown(QWidget* window) {
    toFront(window);
    window->raise();
    window->activateWindow();
  }

  // The window shown before the one that goes gets the keyboard back, when the one that
  // goes had it.
  void hidden(QWidget* window) {
    const bool hadKeyboard = QApplication::activeWindow() == window || QApplication::activeWindow() == nullptr;
    order_.removeAll(window);
    order_.removeAll(nullptr);
    if (!hadKeyboard) return;
    for (QWidget* earlier : std::as_const(order_)) {
      if (!earlier->isVisible() || earlier->isMinimized()) continue;
      earlier->raise();
      earlier->activateWindow();
      return;
    }
  }

  // A button that does not press itself on Enter hands the key on to its parents; when none
  // of them took it, the button is pressed. Only a key that reached the button itself: one
  // that moved the focus to a button on its way is not that button's.
  bool pressFocusedButton(QWidget& receiver, QKeyEvent& key) {
    if (!isEnter(key)) return false;
    if (auto* button = qobject_cast<QPushButton*>(&receiver)) {
      enterOn_ = button;
      enterKey_ = &key;
      return false;
    }
    QPushButton* button = enterOn_;
    if (&key != enterKey_ || !button || !receiver.isAncestorOf(button)) {
      enterKey_ = nullptr;  // a key that started elsewhere
      return false;
    }
    enterKey_ = nullptr;
    if (!button->hasFocus() || !button->isEnabled() || !button->isVisible()) return false;
    button->click();
    key.accept();
    return true;
  }

  QList<QPointer<QWidget>> order_;
  QPointer<QPushButton> enterOn_;     // the button the last Enter reached
  const QKeyEvent* enterKey_ = nullptr;
};

}  // namespace

void Install() {
  qApp->installEventFilter(new Watch(qApp));
  ScreenFit::Install();
}

bool IsAccessKey(const QKeyEvent& key) {
  const Qt::KeyboardModifiers held = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  const int k = key.key();
  return held == Qt::AltModifier && ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9));
}

bool IsMenuKey(const QKeyEvent& key) {
  const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
  return (key.key() == Qt::Key_Menu && held == Qt::NoModifier) || (key.key() == Qt::Key_F10 && held == Qt::ShiftModifier);
}

}  // namespace WindowBehaviour
