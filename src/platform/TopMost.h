#pragma once
#include <QWidget>

// Keeps a window above every other window of the desktop, where it stands and at its size.
void SetTopMost(QWidget* window);
