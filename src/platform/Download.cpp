/*
 * Fetches one URL with a GET, writing each piece to the local file as it arrives, while a local
 * event loop keeps the caller waiting. The file is opened, and emptied, before the request is
 * made. A stored recorder, when set, replaces all of this and gets the path unmapped.
 */
#include "platform/Download.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "platform/PathMapper.h"

namespace Download {
namespace {

std::function<bool(const QUrl&, const QString&, const Progress&)> g_recorder;

enum State { kResolving = 1, kConnecting = 3, kRequesting = 5, kResponding = 7, kReceived = 8, kError = 11, kDone = 12 };

}  // namespace

bool File(const QUrl& url, const QString& localPath, const Progress& progress) {
  if (g_recorder) return g_recorder(url, localPath, progress);
  QFile file(PathMapper::ToLocal(localPath));
  if (!file.open(QIODevice::WriteOnly)) {
    progress(kError);
    return false;
  }
  QNetworkAccessManager network;
  progress(kResolving);
  progress(kConnecting);
  QNetworkReply* reply = network.get(QNetworkRequest(url));
  progress(kRequesting);
  // These handlers use locals by reference; wait.exec() keeps them alive until the reply has
  // finished.
  QObject::connect(reply, &QNetworkReply::metaDataChanged, [&] { progress(kResponding); });
  QObject::connect(reply, &QNetworkReply::readyRead, [&] { file.write(reply->readAll()); });
  QEventLoop wait;
  QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
  wait.exec();
  file.write(reply->readAll());
  const bool whole = reply->error() == QNetworkReply::NoError && file.error() == QFileDevice::NoError;
  reply->deleteLater();
  file.close();
  // A whole transfer ends with 8 and then 12, a failed one with 11 alone.
  if (whole) progress(kReceived);
  progress(whole ? kDone : kError);
  return whole;
}

void SetRecorder(std::function<bool(const QUrl&, const QString&, const Progress&)> recorder) {
  g_recorder = std::move(recorder);
}

}  // namespace Download
