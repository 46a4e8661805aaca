#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// The station's own settings store: a small INI file that a shop can prepare or read
// with a text editor ($XDG_CONFIG_HOME/Vendal/Vendal.ini, or ~/.config/Vendal/Vendal.ini).
// Sections "Main" and "CodeBrev"; one key=value a line, the value taken as it stands
// up to the end of the line. Keys match without regard to case; a key keeps the
// spelling it was first written with. The file is read anew on every call, so a value
// written by another program is seen at once.
namespace SettingsStore {

using Pairs = QList<QPair<QString, QString>>;

std::optional<QString> Get(const QString& section, const QString& key);
void Set(const QString& section, const QString& key, const QString& value);
void Remove(const QString& section, const QString& key);
// Every key and value of the section, in the order of the file.
Pairs All(const QString& section);

// The file in use.
QString FilePath();

}  // namespace SettingsStore
