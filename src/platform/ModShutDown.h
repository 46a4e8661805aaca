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
// that do not answer are closed). Here the request goes to the system's login manager
// (logind), which ends the session, or stops or restarts the machine, unless a program
// holds an inhibitor against it: the flags never override other programs. Whether the
// user may do so is the system's decision; a refusal is silent, as a missing privilege is.
void ShutDownWindows(int16_t mode, bool forced, bool forceIfHung);

// Tests: the request (its flags and the login manager's method with its arguments) goes
// to `recorder` instead; nullptr goes back to the machine.
void SetRecorder(std::function<void(uint32_t flags, const QStringList& call)> recorder);

}  // namespace ModShutDown
