/*
 * Reduces a written tax or document number to its digits and judges it. Digits is the single test:
 * Refusal and Number both ask it, so the message shown and the value passed on cannot disagree
 * about a text.
 */
#include "customers/TaxNumber.h"

using namespace Qt::StringLiterals;

namespace TaxNumber {

namespace {

bool separator(QChar c) { return c == u'-' || c == u' ' || c == u'.'; }

}  // namespace

std::optional<QString> Digits(const QString& written, int kind) {
  QString digits;
  for (const QChar c : written.trimmed()) {
    if (c >= u'0' && c <= u'9')
      digits += c;
    else if (!separator(c))
      return std::nullopt;
  }
  // "12.345.678" leaves 8 digits: accepted for a DNI, refused for a CUIT, which needs exactly 11.
  const bool fits = kind == kCuit ? digits.size() == kMostDigits
                                  : !digits.isEmpty() && digits.size() <= kMostDigits;
  if (!fits) return std::nullopt;
  return digits;
}

std::optional<QString> Refusal(const QString& written, int kind, const QString& name) {
  if (Digits(written, kind)) return std::nullopt;
  const QString lead = name + u": \""_s + written.trimmed() + u"\" no es válido: "_s;
  if (kind == kCuit) return lead + u"escriba los 11 dígitos del CUIT, con o sin guiones (20-12345678-9)."_s;
  return lead + u"escriba los números del documento, hasta 11 dígitos."_s;
}

double Number(const QString& stored, int kind) {
  const std::optional<QString> digits = Digits(stored, kind);
  // Eleven digits can exceed a 32-bit integer, but a double holds them exactly.
  return digits ? digits->toDouble() : 0;
}

}  // namespace TaxNumber
