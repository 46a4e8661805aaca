#pragma once
#include <QIcon>

// The program's own icon, the one installed with it: every window of the till shows it.
namespace ProgramIcon {

QIcon Icon();
// Gives every window the program's icon; once, when the application starts.
void Install();

}  // namespace ProgramIcon
