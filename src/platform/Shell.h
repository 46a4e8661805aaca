#pragma once
#include <QString>
#include <functional>

// The desktop's default action on a file, a document or a folder: a folder opens in the
// file manager, a document in its program, a program runs.
namespace Shell {

// Opens `platformPath` ("c:\vendal\", "\\CAJA2\vendal\"...) and returns at once; false
// when the desktop could not open it.
bool Open(const QString& platformPath);

// Tests: the requests go to `recorder` instead; nullptr goes back to the desktop.
void SetRecorder(std::function<bool(const QString& platformPath)> recorder);

}  // namespace Shell
