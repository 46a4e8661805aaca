#include "platform/WindowBehaviour.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include "platform/KeyHold.h"
#include "platform/ScreenFit.h"
#include "platform/WindowFrame.h"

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

bool grew(const QResizeEvent& resize) {
  return resize.oldSize().isValid() && (resize.size().width() > resize.oldSize().width() ||
                                        resize.size().height() > resize.oldSize().height());
}

class Watch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::Polish:
        // Tab leaves a grid or a list for the next control, as on the platform the windows
        // were designed for; the arrow keys move within it.
        if (auto* view = qobject_cast<QAbstractItemView*>(widget)) view->setTabKeyNavigation(false);
        if (auto* push = qobject_cast<QPushButton*>(widget)) pressedOnlyWhenMeant(*push);
        break;
      case QEvent::Show:
        if (!widget->isWindow() || !onScreen(*widget)) break;
        ScreenFit::KeepWhole(*widget);
        if (takesTyping(*widget)) shown(widget);
        break;
      case QEvent::Resize:
        // A window that grows as it shows more (a panel that opens) stays whole.
        if (widget->isWindow() && widget->isVisible() && onScreen(*widget) && grew(*static_cast<QResizeEvent*>(event)))
          ScreenFit::KeepWhole(*widget);
        break;
      case QEvent::WindowStateChange:
        return widget->isWindow() && keptUp(*widget);
      case QEvent::ContextMenu:
        // The platform's own menu for its menu key: the key press below asks for the same.
        return event->spontaneous() && static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
      case QEvent::KeyPress: {
        auto& key = *static_cast<QKeyEvent*>(event);
        if (IsMenuKey(key)) return askForMenu(*widget, key);
        return pressFocusedButton(*widget, key);
      }
      case QEvent::KeyRelease:
        enterKey_ = nullptr;  // the press went its whole way
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static void shown(QWidget* window) {
    belongToFront(*window);
    BringForward(*window);
  }

  // A dialog opened without a window of its own under it stood for itself: a window manager
  // may put it behind a full-screen window that keeps the keyboard. It belongs to the window
  // on top of the till's own record of its windows, and so stands above it.
  static void belongToFront(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (window.windowType() != Qt::Dialog || window.parentWidget() || !handle || handle->transientParent()) return;
    if (const QWidget* front = KeyHold::WindowUnder(window); front && front->windowHandle())
      handle->setTransientParent(front->windowHandle());
  }

  // A window minimised where nothing can give it back (an X display without a window
  // manager: no task bar) would stay on the screen, deaf, for the rest of the run: it stays
  // up as it was, and usable. The minimise is undone before anyone hears of it.
  static bool keptUp(QWidget& window) {
    if (!window.isMinimized() || WindowFrame::MinimisedComesBack()) return false;
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    return true;
  }

  // The menu key and Shift+F10 ask the control that has the keyboard for the menu a right
  // click opens, at its current line or its cursor, on every platform alike.
  static bool askForMenu(QWidget& receiver, const QKeyEvent& key) {
    if (&receiver != QApplication::focusWidget()) return false;
    QPoint at = receiver.rect().center();
    if (auto* view = qobject_cast<QAbstractItemView*>(&receiver); view && view->currentIndex().isValid())
      at = view->viewport()->mapTo(view, view->visualRect(view->currentIndex()).center());
    else if (const QRect cursor = receiver.inputMethodQuery(Qt::ImCursorRectangle).toRect(); cursor.isValid())
      at = cursor.center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, receiver.mapToGlobal(at), key.modifiers());
    QCoreApplication::sendEvent(&receiver, &menu);
    return true;
  }

  // A dialog makes a default of the button that follows the focused control in the Tab
  // order when none was declared, and of every button the focus passes, so that Enter in a
  // box would press a button nobody meant (a label fed blank, a window closed). Enter
  // presses a dialog's button only when it has the keyboard (below) or when the window
  // declares it its default. The button boxes of Qt's own dialogs keep their ways.
  static void pressedOnlyWhenMeant(QPushButton& button) {
    if (qobject_cast<QDialog*>(button.window()) && !qobject_cast<QDialogButtonBox*>(button.parentWidget()))
      button.setAutoDefault(false);
  }

  // A button that does not press itself on Enter hands the key on to its parents; when none
  // of them took it, the button is pressed. Only a key that reached the button itself: one
  // that moved the focus to a button on its way is not that button's.
  bool pressFocusedButton(QWidget& receiver, QKeyEvent& key) {
    if (!IsEnter(key)) return false;
    if (auto* button = CommandButton(receiver)) {
      enterOn_ = button;
      enterKey_ = &key;
      return false;
    }
    QAbstractButton* button = enterOn_;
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

  QPointer<QAbstractButton> enterOn_;  // the button the last Enter reached
  const QKeyEvent* enterKey_ = nullptr;
};

}  // namespace

bool TakesTyping(const QWidget& window) { return takesTyping(window); }

// Without a window manager nothing else would keep them in that order. Its own windows that
// take typing (the catalogue, as it hands its digits to the sales window) go under it, as they
// do without a window manager: one would keep them above it, over the window that has the
// keyboard. Each is kept above it again as it comes to the front itself.
void BringForward(QWidget& window) {
  QList<QWidget*> own;
  for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->isWindow() && child->isVisible()) own.append(child);
  WindowFrame::KeepAboveItsWindow(window, true);
  for (QWidget* typed : own)
    if (takesTyping(*typed)) WindowFrame::KeepAboveItsWindow(*typed, false);
  window.raise();
  for (QWidget* shown : own)
    if (!takesTyping(*shown)) shown->raise();
}

void Install() {
  qApp->installEventFilter(new Watch(qApp));
  ScreenFit::Install([](QWidget& window) {
    if (window.isVisible() && onScreen(window)) ScreenFit::KeepWhole(window);
  });
}

bool ActivatedFromAnotherWindow(const QWidget& window) {
  return KeyHold::ActivatedFromAnotherWindow(window);
}

QAbstractButton* CommandButton(QWidget& widget) {
  if (auto* push = qobject_cast<QPushButton*>(&widget)) return push;
  auto* tool = qobject_cast<QToolButton*>(&widget);
  return tool && !tool->isCheckable() ? tool : nullptr;
}

bool IsEnter(const QKeyEvent& key) {
  return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
         (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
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

std::optional<QPoint> MenuAsked(const QAbstractScrollArea& view, const QObject* watched, const QEvent& event) {
  if (watched == view.viewport() && event.type() == QEvent::MouseButtonPress) {
    const auto& mouse = static_cast<const QMouseEvent&>(event);
    if (mouse.button() == Qt::RightButton) return mouse.globalPosition().toPoint();
  }
  if (watched == &view && event.type() == QEvent::ContextMenu) {
    // The right press opened the menu already; its context-menu event is not asked for.
    const auto& asked = static_cast<const QContextMenuEvent&>(event);
    if (asked.reason() == QContextMenuEvent::Keyboard) return asked.globalPos();
  }
  return std::nullopt;
}

}  // namespace WindowBehaviour
