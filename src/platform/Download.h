#pragma once
#include <QString>
#include <QUrl>
#include <functional>

// Fetching a file from the Internet into a local file, waiting while the window's events
// run. The transfer reports its progress as the numbered states of the transfer control
// the till has always shown (1 looking up the host ... 11 an error, 12 completed).
namespace Download {

using Progress = std::function<void(int state)>;

// True when the whole file arrived in `localPath` (a platform path).
bool File(const QUrl& url, const QString& localPath, const Progress& progress);

// Tests: the transfers go to `recorder`, which plays the part of the server.
void SetRecorder(std::function<bool(const QUrl& url, const QString& localPath, const Progress& progress)> recorder);

}  // namespace Download
