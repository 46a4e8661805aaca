#pragma once
#include <QString>

// The department file Dpt.dbe: 30 records of 52 bytes, record n department n.
namespace MODULE1 {

// A new installation: a missing or empty Dpt.dbe gets its 30 departments: 1 the free
// description, 2 to 24 named by number, 25 and 26 the two discount departments
// (negative), 27 to 30 blank; VAT class 0, no preset, no limit.
void CreateDptFileIfMissing(const QString& platformPath);

// Reads the 30 departments of DataFile(12) into M1.Dptos (a new installation's file is
// written first). A damaged file is never read: the user restores a backup copy of it
// or the departments of a new installation take its place. Failures reach the caller.
void Load_Dpts();

}  // namespace MODULE1
