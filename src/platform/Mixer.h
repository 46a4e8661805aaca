#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

// The sound card's mixer, as the volume controls of the till use it: the master volume
// control of the speakers, with its own upper bound. On this machine: the desktop's sound
// server when one runs (PipeWire through wpctl, PulseAudio through pactl; its default
// output, 0 to 100 per cent), otherwise the ALSA mixer's "Master" control (amixer).
namespace Mixer {

class Device {
 public:
  virtual ~Device() = default;
  virtual bool Open() = 0;
  // The upper bound of the speakers' volume control; nothing when there is no such control.
  virtual std::optional<uint32_t> SpeakersVolumeBound() = 0;
  // A value from 0 to the bound.
  virtual bool SetSpeakersVolume(uint32_t value) = 0;
  virtual void Close() = 0;
};

// The machine's mixer, or the device a test put in its place.
Device& Current();
// Tests: replaces the machine's mixer; nullptr goes back to it.
void SetDevice(Device* device);
// Tests: the machine's mixer runs its tools (by name: "wpctl", "pactl", "amixer") through
// `runner`, which gives a tool's output, or nothing when it is missing or fails; nullptr
// goes back to running them.
void SetToolRunner(std::function<std::optional<QString>(const QString& tool, const QStringList& arguments)> runner);

}  // namespace Mixer
