#pragma once
#include <QString>

// The settings file decides where the till's data lives, so the start-up never reads a
// damaged one and never moves to another data folder without saying so. At every
// successful start the till keeps a copy of the file beside it (SettingsStore::CopyPath).
namespace SettingsRecovery {

// Before the first setting is read: a settings file that cannot be read (empty, cut,
// not text, unreadable) is kept aside and the copy of the last successful start takes
// its place; a missing one is brought back from that copy. The user is told which file
// and what was done. Then the data folder (setting `path`, default "c:\vendal\"): when
// it differs from the one of the last successful start, the user chooses between them.
QString DataFolderAtStart();

// The start succeeded: the settings file as it is now becomes the copy.
void KeepCopy();

}  // namespace SettingsRecovery
