#pragma once
#include <QString>

// The C library's locales of the shops (es_AR, es_ES, en_US in UTF-8), built with
// localedef into a folder of this test run, so that no system locale package is needed.
namespace ShopLocale {

// Builds the locale `name` ("es_AR") once per run and points LOCPATH at the folder;
// returns the name to give setlocale ("es_AR.UTF-8"), or the empty text when it could
// not be built.
QString Generate(const QString& name);
// The folder that holds the built locales (for LOCPATH of a started program).
QString Folder();

// Puts the process under `locale` for every category, as the environment LC_ALL would at
// the start of a program, and back to the previous locale when it goes.
class Scope {
 public:
  explicit Scope(const QString& locale);
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
  bool entered() const { return entered_; }

 private:
  QByteArray previous_;
  bool entered_ = false;
};

}  // namespace ShopLocale
