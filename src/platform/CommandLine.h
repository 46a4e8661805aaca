#pragma once
#include <QString>
#include <functional>

// Programs the shop configures by their command line (the start programs of the sales
// window): started in the background, the till keeping the focus.
namespace CommandLine {

// Starts the program of `commandLine` (its first word a platform path or a program on
// the search path, then its arguments) minimised and returns at once; false when it did
// not start.
bool StartMinimized(const QString& commandLine);

// Tests: the requests go to `recorder` instead; nullptr goes back to starting programs.
void SetRecorder(std::function<bool(const QString& commandLine)> recorder);

}  // namespace CommandLine
