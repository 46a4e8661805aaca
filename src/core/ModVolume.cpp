/*
 * Sets the speakers' volume as a percentage of the mixer's range, and maps up-down positions to
 * such percentages.
 */
#include "core/ModVolume.h"

#include <algorithm>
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
  // Reached with or without a bound, so each successful Open is paired with a Close.
  mixer.Close();
  return accepted;
}

int16_t LevelForPosition(int position) {
  // Position 0 gives 0, 25 gives 32, and 50 gives 101, which the cap brings to 100.
  constexpr double kFull = 100;
  return int16_t(std::min(kFull, std::nearbyint((std::exp(0.03 * position) - 1) * 29)));
}

}  // namespace ModVolume
