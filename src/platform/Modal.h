#pragma once
#include <QString>
#include <QWidget>
#include <functional>

// Showing a window modally. Interactively the call returns when the window is hidden
// or closed. Under test a handler registered for the window's class fills its controls
// and closes it, so that the caller's code after the call runs as it would for a user.
// Results travel through shared state and the form's public variables. Keys typed while
// the till worked out the window, and while it opens, go into it once it has the keyboard.
namespace Modal {

void ShowModal(QWidget* form);
// The same for a window the till shows by itself, not for a key of the user's (the start's
// printer connection): the keys typed before it came up are not for it, and wait where the
// till holds them; only those typed to it once it is up are its own.
void ShowByItself(QWidget* form);

using Handler = std::function<void(QWidget& form)>;
// Registers the handler for forms of class `className` (tests).
void SetHandler(const QString& className, Handler handler);
void ClearHandlers();
// In test mode a form shown without a handler fails the test (through the
// unexpected-form callback) instead of waiting for a user.
void SetTestMode(bool on);
void SetUnexpectedFormCallback(std::function<void(const QString& className)> callback);

}  // namespace Modal
