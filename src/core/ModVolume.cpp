#include "core/ModVolume.h"

#include <cmath>

#include "platform/Mixer.h"

namespace ModVolume {

bool SetMasterVolume(int32_t volume) {
  if (volume < 0 || volume > 100) return false;
  Mixer::Device& mixer = Mixer::Current();
  if (!mixer.Open()) return false;
  const std::optional<uint32_t> bound = mixer.SpeakersVolumeBound();
  bool accepted = false;
  if (bound) {
    // nearbyint rounds halves to even in the default rounding mode.
    const auto value = static_cast<uint32_t>(std::nearbyint(volume * static_cast<double>(*bound) / 100.0));
    accepted = mixer.SetSpeakersVolume(value);
  }
  mixer.Close();
  return accepted;
}

}  // namespace ModVolume
