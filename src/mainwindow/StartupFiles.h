#pragma once
#include <QString>

// What the sales window's load needs to know of the files it starts from.
namespace StartupFiles {

// The program file of this run, as a Linux path: the one kept in the data folder when
// there is one, else the running executable.
QString ProgramFile();

// The databases a sale, the activity log and the debt book write, each checked before the
// till first writes it: a damaged one of this station is kept aside, the user told which
// and offered its backup copy. The master's databases are left to the master's start.
void CheckTillDatabases();

// This build as the version backup compares it: minor "." revision ("4.0").
QString RunningVersion();

}  // namespace StartupFiles
