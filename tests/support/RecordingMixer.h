#pragma once
#include <QStringList>
#include <optional>

#include "platform/Mixer.h"

// A mixer that records what is asked of it while it lives: "open", "bound",
// "set <value>", "close". Each step can be made to fail.
class RecordingMixer : public Mixer::Device {
 public:
  RecordingMixer() { Mixer::SetDevice(this); }
  ~RecordingMixer() override { Mixer::SetDevice(nullptr); }
  RecordingMixer(const RecordingMixer&) = delete;
  RecordingMixer& operator=(const RecordingMixer&) = delete;

  bool opens = true;
  std::optional<uint32_t> bound = 65535;
  bool sets = true;

  bool Open() override {
    calls.append(QStringLiteral("open"));
    return opens;
  }
  std::optional<uint32_t> SpeakersVolumeBound() override {
    calls.append(QStringLiteral("bound"));
    return bound;
  }
  bool SetSpeakersVolume(uint32_t value) override {
    calls.append(QStringLiteral("set %1").arg(value));
    return sets;
  }
  void Close() override { calls.append(QStringLiteral("close")); }

  QStringList calls;
};
