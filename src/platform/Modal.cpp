#include "platform/Modal.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QHash>
#include <QPointer>

#include "platform/KeyHold.h"

namespace Modal {
namespace {

QHash<QString, Handler> g_handlers;
bool g_testMode = false;
std::function<void(const QString&)> g_unexpected;

// Ends the local event loop when the watched window is hidden or closed.
class HideWatcher : public QObject {
 public:
  HideWatcher(QWidget* form, QEventLoop* loop) : loop_(loop) { form->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide || event->type() == QEvent::Close) loop_->quit();
    return false;
  }

 private:
  QEventLoop* loop_;
};

}  // namespace

void SetHandler(const QString& className, Handler handler) { g_handlers.insert(className, std::move(handler)); }
void ClearHandlers() { g_handlers.clear(); }
void SetTestMode(bool on) { g_testMode = on; }
void SetUnexpectedFormCallback(std::function<void(const QString&)> callback) { g_unexpected = std::move(callback); }

void ShowModal(QWidget* form) {
  // The keys typed since the user asked for the window, while the till worked out what it
  // shows and while it opens, are for it.
  const KeyHold::Window opening(*form);
  ShowByItself(form);
}

void ShowByItself(QWidget* form) {
  const QString className = QString::fromLatin1(form->metaObject()->className());
  if (g_testMode) {
    if (auto it = g_handlers.constFind(className); it != g_handlers.constEnd()) {
      (*it)(*form);
    } else if (g_unexpected) {
      g_unexpected(className);
    }
    if (form->isVisible()) form->hide();
    return;
  }
  if (auto* dialog = qobject_cast<QDialog*>(form)) {
    dialog->exec();
    return;
  }
  QPointer<QWidget> guard(form);
  form->setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  HideWatcher watcher(form, &loop);
  form->show();
  if (form->isVisible()) loop.exec();
  if (guard) guard->setWindowModality(Qt::NonModal);
}

}  // namespace Modal
