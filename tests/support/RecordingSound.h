#pragma once
#include <QStringList>

#include "platform/Sound.h"

// Keeps, in order, every sound file the till asks to play while it lives, instead of
// playing it.
class RecordingSound {
 public:
  RecordingSound() {
    Sound::SetPlayer([this](const QString& path) { played_.append(path); });
  }
  ~RecordingSound() { Sound::SetPlayer(nullptr); }
  RecordingSound(const RecordingSound&) = delete;
  RecordingSound& operator=(const RecordingSound&) = delete;

  const QStringList& played() const { return played_; }
  void clear() { played_.clear(); }

 private:
  QStringList played_;
};
