/*
 * Asks for an existing directory with Qt's dialog, opened at the user's desktop folder, unless a
 * stored responder answers in its place; the responder's text is returned untouched.
 */
#include "platform/FolderBrowser.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace FolderBrowser {
namespace {
std::function<QString(QWidget*, const QString&)> g_responder;
}  // namespace

QString Browse(QWidget* owner, const QString& title) {
  if (g_responder) return g_responder(owner, title);
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  const QString chosen = QFileDialog::getExistingDirectory(owner, title, desktop, QFileDialog::ShowDirsOnly);
  // Cancelling gives an empty path, returned without converting separators.
  return chosen.isEmpty() ? QString() : QDir::toNativeSeparators(chosen);
}

void SetResponder(std::function<QString(QWidget*, const QString&)> responder) { g_responder = std::move(responder); }

}  // namespace FolderBrowser
