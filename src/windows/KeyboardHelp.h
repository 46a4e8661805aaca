#pragma once
#include <QList>
#include <QString>
#include <cstdint>

class QKeyEvent;

// Keyboard help: Ctrl+A in a window worked from the keyboard lists that window's key
// commands in the help window `frmhelp`, one row per command (modifier cap "+" key cap,
// and the description), from one fixed table keyed by the window's context name.
namespace MODULE1 {

struct HelpLine {
  QString modifier;  // empty or "Ctrl"
  QString key;
  QString description;
};

// The rows of a context, in order; none for a name the table does not hold.
QList<HelpLine> KeyHelpRows(const QString& context);

// Plays the key beep, fills the help window with the context's rows and shows it
// modally, as high as its rows, centred on the screen. Returns when it is hidden.
void ShowKeyHelp(const QString& context);

// Fills the help window's next free row and moves on to the next.
void AddHelpLine(const QString& modifier, const QString& key, const QString& description);

// What a window's key handler calls with each key: Ctrl+A shows the help of `context`
// and returns true; any other key returns false.
bool KeyHelp(const QKeyEvent& event, const QString& context);

}  // namespace MODULE1
