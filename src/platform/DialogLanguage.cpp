#include "platform/DialogLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace DialogLanguage {

bool InstallSpanish() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  // Argentine Spanish where Qt has it, else Spanish ("qtbase_es_AR", then "qtbase_es").
  if (translator->load(QLocale(QLocale::Spanish, QLocale::Argentina), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
      QCoreApplication::installTranslator(translator))
    return true;
  delete translator;
  return false;
}

}  // namespace DialogLanguage
