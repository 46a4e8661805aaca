#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include "platform/Ping.h"

// Answers every ICMP echo the till sends while it lives, instead of the network, and
// keeps the requests in order. Every echo is answered with `answer`, or goes unsent.
class RecordingPing {
 public:
  struct Request {
    QString address;
    QByteArray payload;
    int timeoutMs;
  };

  RecordingPing() {
    Ping::SetResponder([this](const QString& address, const QByteArray& payload, int timeoutMs) {
      requests.append({address, payload, timeoutMs});
      // Unsent, as the platform answers: a general failure that went nowhere.
      if (!sent) return Ping::EchoReply{Ping::kGeneralFailure, 0, false};
      return Ping::EchoReply{answer, roundTripTime};
    });
  }
  ~RecordingPing() { Ping::SetResponder(nullptr); }
  RecordingPing(const RecordingPing&) = delete;
  RecordingPing& operator=(const RecordingPing&) = delete;

  QList<Request> requests;
  int32_t answer = Ping::kSuccess;
  int32_t roundTripTime = 1;
  bool sent = true;  // false: this computer cannot ping at all
};
