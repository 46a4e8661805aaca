#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Ending the program and starting it again. Under test the request is recorded and
// ProcessEnded is thrown instead, so that the code after the call never runs, as in
// a real end of the process.
namespace Process {

struct ProcessEnded {
  int exitCode = 0;
  bool restarted = false;
  QString executable;
};

// Starts `executable` with this run's arguments, then ends this process at once:
// no window's close handling runs.
[[noreturn]] void RestartWith(const QString& executable);
// Ends the program at once with the exit code; the keys typed that no window has taken yet
// are refused with the error sound first.
[[noreturn]] void End(int exitCode = 0);

// Tests: when set, the request goes here (and ProcessEnded is thrown) instead.
void SetRecorder(std::function<void(const ProcessEnded&)> recorder);

}  // namespace Process
