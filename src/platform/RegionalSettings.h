#pragma once
#include <QString>
#include <functional>

// The platform's regional number format: the decimal separator that the process locale
// (LC_NUMERIC, taken from the environment when the program starts) writes numbers
// with, and the desktop's tool that changes it.
namespace RegionalSettings {

QString DecimalSeparator();

// Fixes the program's own numeric conventions, whatever the user's locale: numbers are
// read and written with "." (C library and Qt alike). The application object takes the
// user's locale when it is created, so this comes after it. False when the C library
// refused, in which case the user's separator stays in force.
bool UseProgramConventions();
// Opens the desktop's regional settings; false when no such tool could be started.
bool Open();

// Tests: the separator comes from `separator` and the open requests go to `opener`;
// nullptr goes back to the process locale and the desktop.
void SetDouble(std::function<QString()> separator, std::function<bool()> opener);

}  // namespace RegionalSettings
