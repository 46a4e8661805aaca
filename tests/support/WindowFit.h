#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// What a user would see cut off or covered in a window at its design size, in the fonts
// the program ships: a caption or value wider or taller than its control, a grid text
// wider than its column, a control outside its container, two controls covering each
// other. Empty when everything shows whole.
QStringList LookFaults(QWidget* window);

// Saves the window as `name`.png in the folder VENDAL_SCREENSHOTS names, when it is set.
void SaveScreenshot(QWidget* window, const QString& name);
