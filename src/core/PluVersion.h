#pragma once

// The format version check of the article file at start-up.
namespace Module2 {

// Runs when the version in the header (M1.PluRec, read from the open file number 1)
// differs from M1.ProgramVersion. Ends the program when the executable is older than the
// file, when a slave shares a master file of another version, when the user refuses the
// upgrade, and when the version cannot be converted (decided before anything is moved).
// A version 3.3 file is copied into BackupPath & "Plu Versión 3.3\", the copy checked,
// and a 3.4 file written whole takes the old one's place, open again as file number 1.
// A start that finds the last upgrade cut short (the old file and its copy alike) says
// so before it asks again.
void Check_PluVersion();

}  // namespace Module2
