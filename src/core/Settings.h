#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// Every option of the till is a named text value in the settings store, section "Main".
// The same calls reach another station's settings through its Settings.dbp.
namespace MODULE1 {

// The value stored under `key`, or `defaultValue` as text when the key was never written.
// With a `station` other than this one: the value of `key` in the line last loaded
// from that station's settings.
QString GetSett(const QString& key, const QVariant& defaultValue, const QString& station = {});
// Loads the first line of "\\station\Vendal\Settings.dbp" (the mode is not examined).
// False when the file cannot be opened; the loaded line is then kept. For this station
// nothing is loaded and the answer is true: its reads reach the local store.
bool GetSett(const QString& key, const QVariant& defaultValue, const QString& station, const QString& mode);

// Stores `value` as text under `key`. With another station: appends "key=value|" to the
// line collected for it; mode "Open" empties that line and any other mode writes it to
// "\\station\Vendal\Settings.dbp" followed by a line end. An empty key is ignored.
void SaveSett(const QString& key, const QVariant& value, const QString& station = {}, const QString& mode = {});
// Stores several values of this station at once, with one write of the store; pairs with
// an empty key are ignored.
void SaveSettings(const QList<QPair<QString, QString>>& pairs);

}  // namespace MODULE1

namespace Module2 {

// Writes every key and value of section "Main" to the data folder's Settings.dbp.
void Export_Settings();
// Reads the data folder's Settings.dbp into the store, programs the fiscal header and
// trailer lines it carries, and restarts the program.
void Import_Settings();

}  // namespace Module2
