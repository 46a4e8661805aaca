#include "platform/Notice.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "platform/Prompt.h"

namespace Notice {
namespace {
std::function<void(const QString&)> g_recorder;
}  // namespace

void Show(const QString& text) {
  if (g_recorder) return g_recorder(text);
  // Nobody at the till (VENDAL_UNATTENDED): the error output, as Prompt's boxes.
  if (qEnvironmentVariableIsSet("VENDAL_UNATTENDED")) {
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(Prompt::kDefaultTitle), qUtf8Printable(text));
    return;
  }
  auto* box = new QMessageBox(QMessageBox::Information, Prompt::kDefaultTitle, text, QMessageBox::Ok,
                              QApplication::activeWindow());
  box->setWindowModality(Qt::NonModal);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // Above the window it is told over, a full-screen sales window too, and with the keyboard,
  // so that it is seen and closed with Enter; the keyboard then goes back to that window.
  box->show();
}

void SetRecorder(std::function<void(const QString&)> recorder) { g_recorder = std::move(recorder); }

}  // namespace Notice
