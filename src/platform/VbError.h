#pragma once
#include <QString>
#include <stdexcept>

// A trapped run-time failure: the error number and description that handlers show
// and log, as the till has always reported them (53 file not found, 62 past the end...).
class VbError : public std::runtime_error {
 public:
  explicit VbError(int number, const QString& description = {});

  int number() const { return number_; }
  const QString& description() const { return description_; }
  // The message a handler shows: the description and the place ("en frmmain.form_load"),
  // one blank between them whether or not the place begins with one.
  QString message(const QString& place) const;

 private:
  int number_;
  QString description_;
};

// The standard description of a run-time error number; empty for 0.
QString StandardErrorText(int number);

// Raises the error with its standard description.
[[noreturn]] void RaiseError(int number);

// Error 61 of a write the disk had no room for, naming the file (by the Linux path
// `localPath`) that could not be written: "Disco lleno: no se pudo escribir Diario.dbe".
VbError DiskFull(const QString& localPath);
