#pragma once
#include <QString>
#include <functional>

// The desktop's own tools that the about window opens: the system information viewer
// and the file manager. Each returns false when the tool could not be started.
namespace SystemTools {

bool ShowSystemInformation();
// `platformPath` is a folder as the till names it ("c:\vendal\").
bool ExploreFolder(const QString& platformPath);

// Tests: the requests go here instead ("sysinfo", or "explore" with the folder).
using Recorder = std::function<bool(const QString& request, const QString& argument)>;
void SetRecorder(Recorder recorder);

}  // namespace SystemTools
