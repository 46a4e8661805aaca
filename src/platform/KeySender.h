#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Key strokes sent to another program's window, in the notation the till has always
// used: "{F4}", "{DEL}", "{DOWN}", "~" Enter, "^a" Ctrl+A, "%" Alt alone, "%a" Alt+A,
// any other character typed as it is (Literal braces the special ones). On the desktop
// the strokes go through xdotool where it is installed; elsewhere they are not sent.
namespace KeySender {

// Brings the window whose title is `title` to the front; false when none was found.
bool AppActivate(const QString& title);
// Sends `keys` to the window in front; with `wait`, returns after the target took them.
void SendKeys(const QString& keys, bool wait);
// The xdotool commands that send `keys`: each run of typed characters in one "type", each
// run of named keys in one "key", so that a text costs one program start, not one a character.
QList<QStringList> ToolCommands(const QString& keys);
// `text` in the notation, each special character typed as itself.
QString Literal(const QString& text);

// Tests: every request goes to `recorder` ("activate:title" or the keys sent, with
// " (wait)" after the waiting ones) instead; nullptr goes back to the desktop.
void SetRecorder(std::function<void(const QString& request)> recorder);

}  // namespace KeySender
