#include "platform/Notice.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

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
