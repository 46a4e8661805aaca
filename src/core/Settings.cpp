#include "core/Settings.h"

#include <QCoreApplication>
#include <QFile>

#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/LayerHooks.h"
#include "core/Module1State.h"
#include "core/TextFile.h"
#include "platform/PathMapper.h"
#include "platform/SettingsStore.h"

namespace {

const QString kMain = QStringLiteral("Main");

bool isThisStation(const QString& station) { return station.isEmpty() || station == M1.StationName; }

QString remoteSettingsFile(const QString& station) {
  return QStringLiteral("\\\\") + station + QStringLiteral("\\Vendal\\Settings.dbp");
}

QString localSettingsFile() { return M1.DataPath + QStringLiteral("Settings.dbp"); }

// The pairs of a settings line: every piece before a "|" that holds a key and "=".
// A piece without "=" or with an empty key (a value that held "|" splits its pair)
// is skipped, so it can never store anything.
QList<QPair<QString, QString>> pairsOf(const QString& line) {
  QList<QPair<QString, QString>> pairs;
  QStringList pieces = line.split(QLatin1Char('|'));
  pieces.removeLast();  // the text after the final "|"
  for (const QString& piece : pieces) {
    const qsizetype eq = piece.indexOf(QLatin1Char('='));
    if (eq <= 0) continue;
    pairs.append({piece.left(eq), piece.mid(eq + 1)});
  }
  return pairs;
}

}  // namespace

namespace MODULE1 {

QString GetSett(const QString& key, const QVariant& defaultValue, const QString& station) {
  if (isThisStation(station)) {
    try {
      if (const auto value = SettingsStore::Get(kMain, key)) return *value;
    } catch (...) {
      // A local read never fails towards its caller.
    }
    return defaultValue.toString();
  }
  for (const auto& [k, v] : pairsOf(M1.RemoteSettings.loaded))
    if (k.compare(key, Qt::CaseInsensitive) == 0) return v;
  return defaultValue.toString();
}

bool GetSett(const QString&, const QVariant&, const QString& station, const QString&) {
  // This station's settings need no loading: its calls reach the local store.
  if (isThisStation(station)) return true;
  QFile file(PathMapper::ToLocal(remoteSettingsFile(station)));
  if (!file.open(QIODevice::ReadOnly)) return false;
  M1.RemoteSettings.loaded = TextFile::FirstLineOf(file.readAll());
  return true;
}

void SaveSett(const QString& key, const QVariant& value, const QString& station, const QString& mode) {
  if (isThisStation(station)) {
    if (!key.isEmpty()) SettingsStore::Set(kMain, key, value.toString());
    return;
  }
  if (mode.isEmpty()) {
    // A pair without a key would reach the other station as a setting of no name.
    if (!key.isEmpty()) M1.RemoteSettings.output += key + QLatin1Char('=') + value.toString() + QLatin1Char('|');
  } else if (mode == QLatin1String("Open")) {
    M1.RemoteSettings.output.clear();
  } else {
    TextFile::WriteTextAtomically(remoteSettingsFile(station), M1.RemoteSettings.output + QStringLiteral("\r\n"));
  }
}

void SaveSettings(const QList<QPair<QString, QString>>& pairs) {
  QList<QPair<QString, QString>> named;
  for (const auto& pair : pairs)
    if (!pair.first.isEmpty()) named.append(pair);
  SettingsStore::SetMany(kMain, named);
}

}  // namespace MODULE1

namespace Module2 {

void Export_Settings() {
  QString line;
  for (const auto& [key, value] : SettingsStore::All(kMain)) line += key + QLatin1Char('=') + value + QLatin1Char('|');
  TextFile::WriteTextAtomically(localSettingsFile(), line);
}

namespace {

// Header, trailer and fantasy-name lines travel on to the fiscal layer, which programs
// them into the station's own fiscal printer.
bool isPrinterLine(const QString& key) {
  return key.startsWith(QLatin1String("NombreDeFantasia")) || key.startsWith(QLatin1String("HeaderCaption")) ||
         key.startsWith(QLatin1String("TrailerCaption"));
}

}  // namespace

void Import_Settings() {
  QByteArray bytes;
  bool read = false;
  for (int attempt = 0; attempt < 10 && !read; ++attempt) {
    QFile file(PathMapper::ToLocal(localSettingsFile()));
    read = file.open(QIODevice::ReadOnly);
    if (read) bytes = file.readAll();
    else QCoreApplication::processEvents();
  }
  if (!read) return;

  for (const auto& [key, value] : pairsOf(TextFile::FirstLineOf(bytes))) {
    ResumeNext([&] { MODULE1::SaveSett(key, value); });
    if (isPrinterLine(key)) ResumeNext([&] { LayerHooks::PrinterLine(key, value); });
  }
  MODULE1::Restart_App();
}

}  // namespace Module2
