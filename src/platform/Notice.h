#pragma once
#include <QString>
#include <functional>

// A message that does not stop the work under way (a sale): shown beside the windows
// without taking the focus, closed by the user when it suits. The boxes that wait for an
// answer are Prompt's.
namespace Notice {

// Returns at once.
void Show(const QString& text);

// Tests: the notices go to `recorder` instead of the screen; nullptr goes back to it.
void SetRecorder(std::function<void(const QString& text)> recorder);

}  // namespace Notice
