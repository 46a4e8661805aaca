#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// What a user would see cut off or covered in a window at its design size, in the fonts
// the program ships: a caption or value wider or taller than its control, a grid text
// wider than its column, a control outside its container, two controls covering each
// other. Empty when everything shows whole.
QStringList LookFaults(QWidget* window);

// The boxes of a window whose text is wider than the room they show it in, as
// "name: \"text\" is cut": what was typed, or written in, does not show whole.
QStringList CutBoxTexts(QWidget* window);

// Saves the window as `name`.png in the folder VENDAL_SCREENSHOTS names, when it is set.
void SaveScreenshot(QWidget* window, const QString& name);
