#pragma once
#include <cstdint>

namespace ModVolume {

// Sets the speakers' master volume to `volume` percent (0 to 100) of the mixer control's
// range, halves rounded to the even value. False for a volume outside 0 to 100 (the mixer
// is then not opened) and for any failure of the mixer, which is always left closed.
bool SetMasterVolume(int32_t volume);

}  // namespace ModVolume
