#pragma once
#include <QString>
#include <functional>

// Playing a sound file. The call returns at once; a sound still playing stops when the
// next one starts. Where the machine has no audio output nothing is heard, and the
// request is made all the same.
namespace Sound {

// `platformPath` is a path text of the till ("c:\vendal\beep.wav"). A file that cannot
// be read plays the system's default sound instead.
void PlayFile(const QString& platformPath);

// Tests: every request goes to `player` instead of the speakers; nullptr goes back to them.
void SetPlayer(std::function<void(const QString& platformPath)> player);

}  // namespace Sound
