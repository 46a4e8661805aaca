#pragma once
#include <QString>

// The folder the till knows as the Windows folder (where it looks for the system's own
// files, such as the network neighbourhood), as a path text without the final "\".
// Here it is "c:\windows", which the path mapper places under the root of drive C:.
namespace WindowsFolder {

QString Path();

}  // namespace WindowsFolder
