/*
 * Reads the decimal separator from the C library, can pin the C library and Qt to the "C"
 * conventions, and launches a desktop's settings tool. Functions given to SetDouble answer in
 * place of the locale and the desktop. UseProgramConventions acts on the whole process, so
 * afterwards the real DecimalSeparator() reads ".".
 */
#include "platform/RegionalSettings.h"

#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <clocale>

namespace RegionalSettings {
namespace {

std::function<QString()> g_separator;
std::function<bool()> g_opener;

// The regional settings of the usual Linux desktops, the first one installed wins.
const QList<QStringList> kTools = {{QStringLiteral("gnome-control-center"), QStringLiteral("region")},
                                   {QStringLiteral("systemsettings"), QStringLiteral("kcm_regionandlang")},
                                   {QStringLiteral("systemsettings5"), QStringLiteral("formats")}};

}  // namespace

QString DecimalSeparator() {
  if (g_separator) return g_separator();
  return QString::fromLocal8Bit(std::localeconv()->decimal_point);
}

bool UseProgramConventions() {
  QLocale::setDefault(QLocale::c());
  // Qt's default locale has already changed even when this call fails.
  return std::setlocale(LC_NUMERIC, "C") != nullptr;
}

bool Open() {
  if (g_opener) return g_opener();
  for (const QStringList& tool : kTools) {
    const QString program = QStandardPaths::findExecutable(tool.first());
    // The first tool found decides: if it fails to start, the later ones are not tried.
    if (!program.isEmpty()) return QProcess::startDetached(program, tool.mid(1));
  }
  return false;
}

void SetDouble(std::function<QString()> separator, std::function<bool()> opener) {
  g_separator = std::move(separator);
  g_opener = std::move(opener);
}

}  // namespace RegionalSettings
