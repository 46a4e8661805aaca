#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// The station's own settings store: a small INI file that a shop can prepare or read
// with a text editor ($XDG_CONFIG_HOME/Vendal/Vendal.ini, or ~/.config/Vendal/Vendal.ini).
// Sections "Main" and "CodeBrev"; one key=value a line, the value taken as it stands
// up to the end of the line. Keys match without regard to case; a key keeps the
// spelling it was first written with. The file is parsed again whenever it changed on
// disk, so a value written by another program is seen at once. Set and Remove raise
// error 75 when the file exists but cannot be read.
namespace SettingsStore {

using Pairs = QList<QPair<QString, QString>>;

std::optional<QString> Get(const QString& section, const QString& key);
void Set(const QString& section, const QString& key, const QString& value);
// Several keys at once, with one write of the file.
void SetMany(const QString& section, const Pairs& pairs);
void Remove(const QString& section, const QString& key);
// Every key and value of the section, in the order of the file.
Pairs All(const QString& section);

// The file in use.
QString FilePath();

// The copy of the file the till keeps beside it ("Vendal.ini.bak"), from its last
// successful start.
QString CopyPath();

enum class FileState { Missing, Sound, Damaged };
// What the settings file at `path` is: damaged when it cannot be read, is empty, is no
// text (bytes that are not UTF-8, control characters), has no section "Main", or is cut
// (its last line has no line end, which every line this store writes has).
FileState Inspect(const QString& path);

// The file's bytes written over the copy, through a temporary file renamed over it.
// False when the file is not sound or the copy cannot be written.
bool KeepCopy();
// The copy's bytes written over the file the same way; false when that fails.
bool RestoreCopy();
// The value of `key` in section "Main" of the copy.
std::optional<QString> CopyValue(const QString& key);

}  // namespace SettingsStore
