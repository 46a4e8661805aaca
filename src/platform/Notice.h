#pragma once
#include <QString>
#include <functional>

// A message that does not stop the work under way (a sale): the work goes on while it shows
// above the window the user works in, until the user closes it. The boxes that wait for an
// answer are Prompt's.
namespace Notice {

// What brought the notice, which decides whether it takes the keyboard.
enum class Cause {
  // The user's own action (a print): the notice comes with the keyboard, is closed with
  // Enter, and the keyboard goes back to the window under it. What is typed while it shows
  // (a scan: digits, then Enter) goes on to the window under it. It outlives a dialog that
  // closes after the action.
  UsersAction,
  // Something the user did not do (the network, the clock): the keyboard stays where it is,
  // so that a cashier's or a scanner's keys go on reaching the sale.
  Unasked,
};

// Returns at once.
void Show(const QString& text, Cause cause);

// Tests: the notices go to `recorder` instead of the screen; nullptr goes back to it.
void SetRecorder(std::function<void(const QString& text)> recorder);

}  // namespace Notice
