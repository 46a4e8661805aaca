/*
 * Gives one fixed path text, the same on every platform.
 */
#include "platform/WindowsFolder.h"

namespace WindowsFolder {

QString Path() { return QStringLiteral("c:\\windows"); }

}  // namespace WindowsFolder
