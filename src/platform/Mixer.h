#pragma once
#include <cstdint>
#include <optional>

// The sound card's mixer, as the volume controls of the till use it: the master volume
// control of the speakers, with its own upper bound.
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

}  // namespace Mixer
