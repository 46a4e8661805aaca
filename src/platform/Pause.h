#pragma once
#include <functional>

// A pause of elapsed time during which timers and sockets keep being served (the other
// stations' answers still arrive) but the user's input waits.
namespace Pause {

void Seconds(int seconds);

// Tests: the requested pauses go to `recorder` and return at once; nullptr goes back to waiting.
void SetRecorder(std::function<void(int seconds)> recorder);

}  // namespace Pause
