#pragma once
#include <cstdint>

namespace MODULE1 {

// Plays sound `n` (0 to 16): the file `M1.SoundFiles[n]` of the data folder, and returns
// at once. Nothing sounds while `M1.SoundsOff` is on, nor sound 2 while `M1.MuteSound2`
// is. Sound 0 is the key beep: it sounds only while `M1.BeepPending` is on and clears it,
// and every request restarts the sales window's key timer `TmrKey` at 40 ms, whose tick
// sets the flag again, so a burst of keys (a barcode reader typing a code) beeps once.
// A data folder that lacks one of the till's own sound files gets it on first use.
void Play_Sound(int16_t n);

}  // namespace MODULE1
