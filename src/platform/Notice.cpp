#include "platform/Notice.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>
#include <cstdio>
#include <memory>

#include "platform/Prompt.h"

namespace Notice {
namespace {

std::function<void(const QString&)> g_recorder;

// The window the user works in, or the window that one belongs to, up to a window of its own
// (the sales window for its dialogs): the notice stands above it and lasts as long as it,
// so a dialog that closes right after a print does not take the notice with it.
QWidget* lastingWindow() {
  QWidget* window = QApplication::activeWindow();
  while (window && window->parentWidget()) window = window->parentWidget()->window();
  return window;
}

// Keys typed while a notice holds the keyboard are a cashier or a scanner going on with the
// sale: the characters typed, and the Enter that ends them, go to the control that had the
// keyboard under the notice, as if the notice were not there, so that a scan sells once.
// An Enter with nothing typed before it is the notice's own: it closes it, read.
class KeysToTheWindowUnder : public QObject {
 public:
  KeysToTheWindowUnder(QMessageBox* notice, QWidget* under) : QObject(notice), notice_(notice), under_(under) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != notice_) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!(typed(*key) || (enter && typing_))) return false;
    QWidget* under = receiver();
    if (!under) return false;
    typing_ = !enter;
    const std::unique_ptr<QKeyEvent> copy(key->clone());
    QCoreApplication::sendEvent(under, copy.get());
    return true;
  }

 private:
  static bool typed(const QKeyEvent& key) {
    const QString text = key.text();
    return !text.isEmpty() && text[0].isPrint() && !text[0].isSpace() &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  }

  // The control that had the keyboard, or, once its window has closed (a dialog closed
  // after its print), the one the window below the notice gives it to.
  QWidget* receiver() const {
    if (under_ && under_->isVisible()) return under_;
    QWidget* window = windowUnder();
    if (!window || !window->isVisible()) return nullptr;
    return window->focusWidget() ? window->focusWidget() : window;
  }

  // Its parent's window; or, for a notice shown while no window had the keyboard (a dialog
  // had just closed, and the window system had not yet given it back), the window the
  // notice was put above.
  QWidget* windowUnder() const {
    if (notice_->parentWidget()) return notice_->parentWidget()->window();
    const QWindow* above = notice_->windowHandle() ? notice_->windowHandle()->transientParent() : nullptr;
    if (!above) return nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->windowHandle() == above) return window;
    return nullptr;
  }

  QMessageBox* notice_;
  QPointer<QWidget> under_;
  bool typing_ = false;
};

}  // namespace

void Show(const QString& text, Cause cause) {
  if (g_recorder) return g_recorder(text);
  // Nobody at the till (VENDAL_UNATTENDED): the error output, as Prompt's boxes.
  if (qEnvironmentVariableIsSet("VENDAL_UNATTENDED")) {
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(Prompt::kDefaultTitle), qUtf8Printable(text));
    return;
  }
  auto* box = new QMessageBox(QMessageBox::Information, Prompt::kDefaultTitle, text, QMessageBox::Ok, lastingWindow());
  box->setAttribute(Qt::WA_DeleteOnClose);
  new KeysToTheWindowUnder(box, QApplication::focusWidget());
  if (cause == Cause::Unasked) {
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
  } else {
    // Above a dialog still open as well, which would otherwise keep the keyboard from it.
    box->setWindowModality(Qt::ApplicationModal);
  }
  box->show();
}

void SetRecorder(std::function<void(const QString&)> recorder) { g_recorder = std::move(recorder); }

}  // namespace Notice
