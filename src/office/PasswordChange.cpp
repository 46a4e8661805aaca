/*
 * Asks twice for an employee's new password, lets Check judge the pair and stores it through
 * Personnel only when the outcome is Changed.
 */
#include "office/PasswordChange.h"

#include "office/Personnel.h"
#include "platform/Prompt.h"

namespace PasswordChange {

// The order of the tests decides the outcome: "abc" and "" are Abandoned, not a Mismatch, and two
// different long answers are a Mismatch, not TooLong.
Outcome Check(const QString& first, const QString& second) {
  if (first.isEmpty() || second.isEmpty()) return Outcome::Abandoned;
  if (first != second) return Outcome::Mismatch;
  // Personnel::Scrambled would cut a longer password to 9 characters without a word, so it is
  // refused here.
  if (first.size() > Personnel::kPasswordLength) return Outcome::TooLong;
  return Outcome::Changed;
}

Outcome Ask(qint64 employeeId) {
  const QString first = Prompt::InputBox(QStringLiteral("Introduzca la nueva contraseña (Máx. 9 caracteres.)"));
  if (first.isEmpty()) return Outcome::Abandoned;
  const QString second = Prompt::InputBox(QStringLiteral("Repita la nueva contraseña"));
  const Outcome outcome = Check(first, second);
  switch (outcome) {
    case Outcome::Abandoned: break;
    case Outcome::Mismatch:
      Prompt::MsgBox(
          QStringLiteral("La nueva contraseña no coincide. La contraseña anterior seguirá en vigencia."), vbCritical);
      break;
    case Outcome::TooLong:
      Prompt::MsgBox(QStringLiteral("La contraseña no debe superar los 9 caracteres de longitud. La contraseña "
                                    "anterior seguirá en vigencia."));
      break;
    case Outcome::Changed:
      Personnel::SetPassword(employeeId, first);
      Prompt::MsgBox(QStringLiteral("La contraseña ha sido cambiada"), vbInformation);
      break;
  }
  return outcome;
}

}  // namespace PasswordChange
