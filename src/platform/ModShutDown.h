#pragma once
#include <QStringList>
#include <cstdint>
#include <functional>

// Ending the user's session or stopping the machine, as the exit housekeeping and the
// price look-up screen ask for it.
namespace ModShutDown {

// Mode 1 logs off, 2 shuts down, 3 restarts, 4 powers off; any other mode does nothing.
// The request carries the platform's exit flags: 0, 1, 2 or 8 by mode, plus 4 when
// `forced` (programs are closed without being asked) and 16 when `forceIfHung` (programs
// that do not answer are closed). Here the session ends through loginctl and the machine
// stops or restarts through systemctl, which ignores the programs that would delay it
// when forced. Whether the user may do so is the system's decision; a refusal is silent.
void ShutDownWindows(int16_t mode, bool forced, bool forceIfHung);

// Tests: the request (its flags and the command that would carry it out) goes to
// `recorder` instead; nullptr goes back to the machine.
void SetRecorder(std::function<void(uint32_t flags, const QStringList& command)> recorder);

}  // namespace ModShutDown
