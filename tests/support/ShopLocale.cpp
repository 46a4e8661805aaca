/*
 * Compiles C library locales into a temporary folder that LOCPATH names, and switches the process
 * to one of them for the life of a Scope.
 */
#include "support/ShopLocale.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <clocale>

namespace ShopLocale {
namespace {

QTemporaryDir& folder() {
  static QTemporaryDir dir;
  return dir;
}

}  // namespace

QString Folder() { return folder().path(); }

QString Generate(const QString& name) {
  const QString locale = name + QStringLiteral(".UTF-8");
  const QString target = Folder() + QLatin1Char('/') + locale;
  qputenv("LOCPATH", Folder().toLocal8Bit());
  // An earlier call in this run has built it already.
  if (QFileInfo::exists(target + QStringLiteral("/LC_NUMERIC"))) return locale;
  QProcess localedef;
  // localedef ends with 1 on mere warnings; the built numeric category is what counts.
  localedef.start(QStringLiteral("localedef"), {QStringLiteral("-i"), name, QStringLiteral("-f"), QStringLiteral("UTF-8"), target});
  if (!localedef.waitForFinished(120000)) return {};
  return QFileInfo::exists(target + QStringLiteral("/LC_NUMERIC")) ? locale : QString();
}

// The text setlocale returns may be overwritten by its next call, so a copy is kept for the
// destructor.
Scope::Scope(const QString& locale) : previous_(std::setlocale(LC_ALL, nullptr)) {
  entered_ = std::setlocale(LC_ALL, locale.toLatin1().constData()) != nullptr;
}

Scope::~Scope() { std::setlocale(LC_ALL, previous_.constData()); }

}  // namespace ShopLocale
