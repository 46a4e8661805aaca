#pragma once

namespace MODULE1 {

// Rewrites F1List.dbp in the data folder, one entry a line: the names of departments 1 to
// 24 (M1.Dptos) in upper case and trimmed, then the words of the category names
// (M1.RubroNames 1 to RubroCount) split at "," and at "Y ", each trimmed and cut to
// M1.ShortDescLen. Reads memory only. Failures reach the caller.
void Save_F1List();

}  // namespace MODULE1
