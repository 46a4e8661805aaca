#include "support/FullDisk.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "support/FileCalls.h"
#include "support/TestEnvironment.h"

namespace FullDisk {

// The printer's memory is written through a temporary file of the data folder named after
// it; the nameless temporary files of the folder are taken for the printer's too, as they
// always were here.
bool OnTheShopsDisk(const QString& path) {
  if (!path.startsWith(TestEnvironment::root() + QLatin1Char('/'))) return false;
  const QFileInfo file(path);
  const bool printers = file.fileName().startsWith(QLatin1String("EmuladorFiscal")) ||
                        file.fileName().startsWith(QLatin1Char('#'));
  return !(printers && file.absolutePath() == QFileInfo(TestEnvironment::localDataDir()).absoluteFilePath());
}

QString KnownName(const QString& path) {
  QString name = QFileInfo(path).fileName();
  // The settings store writes its file through a nameless temporary file of its folder.
  if (name.startsWith(QLatin1Char('#')) && path.startsWith(TestEnvironment::root() + QStringLiteral("/config/")))
    return QStringLiteral("Vendal.ini");
  for (const char* suffix : {"-journal", ".nueva"})
    if (name.endsWith(QLatin1String(suffix))) name.chop(int(qstrlen(suffix)));
  static const QRegularExpression temporary(QStringLiteral("^(.+\\.[A-Za-z]+)\\.~[A-Za-z0-9]{6}$"));
  const QRegularExpressionMatch match = temporary.match(name);
  return match.hasMatch() ? match.captured(1) : name;
}

QStringList RefusedNames() {
  QStringList names;
  for (const QString& path : FileCalls::Refused())
    if (!names.contains(KnownName(path))) names << KnownName(path);
  return names;
}

int Told::msgBox(const QString& text, int style, const QString&) {
  texts << text;
  const int buttons = style & 0xF;
  if (buttons == vbYesNo || buttons == vbYesNoCancel) return vbNo;
  if (buttons == vbOKCancel || buttons == vbRetryCancel) return vbCancel;
  return vbOK;
}

QString Told::inputBox(const QString& prompt, const QString&, const QString&) {
  texts << prompt;
  return {};
}

QStringList Told::fullDisk() const { return texts.filter(QStringLiteral("Disco lleno: no se pudo escribir ")); }

bool Told::namesOneOf(const QStringList& files) const {
  const QString told = fullDisk().join(QLatin1Char(' '));
  for (const QString& file : files)
    if (told.contains(file)) return true;
  return false;
}

}  // namespace FullDisk
