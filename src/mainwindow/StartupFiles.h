#pragma once
#include <QString>

// What the sales window's load needs to know of the files it starts from.
namespace StartupFiles {

// The program file of this run, as a Linux path: the one kept in the data folder when
// there is one, else the running executable.
QString ProgramFile();

// This build as the version backup compares it: minor "." revision ("4.0").
QString RunningVersion();

}  // namespace StartupFiles
