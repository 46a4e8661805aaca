#pragma once
#include <QString>
#include <functional>

class QWidget;

// The platform's folder picker: file-system folders only, starting at the desktop.
namespace FolderBrowser {

// The chosen folder's full path as the platform gives it (a root ends in its separator,
// other folders do not), or the empty text when the user cancels.
QString Browse(QWidget* owner, const QString& title);

// Tests: `responder` answers instead of the dialog; nullptr goes back to the dialog.
void SetResponder(std::function<QString(QWidget* owner, const QString& title)> responder);

}  // namespace FolderBrowser
