#pragma once
#include <QString>
#include <functional>

// A message that does not stop the work under way (a sale): the work goes on while it shows,
// above the windows and with the keyboard, until the user closes it (Enter); the keyboard
// then goes back to the window under it. The boxes that wait for an answer are Prompt's.
namespace Notice {

// Returns at once.
void Show(const QString& text);

// Tests: the notices go to `recorder` instead of the screen; nullptr goes back to it.
void SetRecorder(std::function<void(const QString& text)> recorder);

}  // namespace Notice
