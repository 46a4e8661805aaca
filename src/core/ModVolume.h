#pragma once
#include <cstdint>

namespace ModVolume {

// Sets the speakers' master volume to `volume` percent (0 to 100) of the mixer control's
// range, halves rounded to the even value. False for a volume outside 0 to 100 (the mixer
// is then not opened) and for any failure of the mixer, which is always left closed.
bool SetMasterVolume(int32_t volume);

// The volume of a position of the sales window's up-down (0 to 50): it grows slowly at the
// bottom and fast at the top, (e^(0.03 * position) - 1) * 29 with halves to even, and the
// top position gives the full volume.
int16_t LevelForPosition(int position);

}  // namespace ModVolume
