#pragma once
#include <QString>
#include <QStringList>

// Keyboard profiles: named sets of the first 17 key assignments of the sales screen
// (KeyAsign0 to KeyAsign16), one a line in "KeybProf.dbe", shared by every station of a
// network through the master's folder. A line is the name padded to 22 characters, ":"
// and the 17 assignments joined by ";".
namespace KeyboardProfiles {

constexpr int kAssignments = 17;
constexpr int kNameWidth = 22;

// DataFile2(10): the data folder, or the master's on a slave.
QString FilePath();

// The line for `name` (blanks trimmed, cut to 20) and the assignments now in memory.
QString LineOf(const QString& name);
// The profile's name as the menu shows it: the first 20 characters, blanks trimmed.
QString NameOf(const QString& line);
// The assignments of a line, from its 24th character: at most 17 (later pieces ignored).
QStringList AssignmentsOf(const QString& line);

// The non-empty lines of the file; a missing file is created empty first.
QStringList Read();
// Replaces the file with the lines, CR LF each.
void Write(const QStringList& lines);

// Makes a profile the keys in force: each assignment of the line goes to memory and to its
// setting. A line with fewer than 17 keeps the assignments it does not name.
void Apply(const QString& line);

}  // namespace KeyboardProfiles
