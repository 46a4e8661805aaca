#include "core/TypedNumber.h"

#include <QLineEdit>

#include "core/VbError.h"
#include "core/VbFormat.h"
#include "platform/Prompt.h"

namespace TypedNumber {

// A text that also holds a point keeps its comma, which then is no part of a number.
QString WithDecimalPoint(const QString& typed) {
  if (typed.contains(QLatin1Char('.'))) return typed;
  QString pointed = typed;
  const qsizetype comma = pointed.indexOf(QLatin1Char(','));
  if (comma >= 0) pointed[comma] = QLatin1Char('.');
  return pointed;
}

std::optional<double> Read(const QString& typed) {
  const QString text = WithDecimalPoint(Vb::Trim(typed));
  if (text.isEmpty()) return 0.0;
  if (!Vb::IsNumeric(text)) return std::nullopt;
  try {
    return Vb::Val(text);
  } catch (const VbError&) {
    return std::nullopt;  // beyond a Double
  }
}

double Leading(const QString& text) {
  try {
    return Vb::Val(WithDecimalPoint(text));
  } catch (const VbError&) {
    return 0;
  }
}

QString RefusalText(const QString& typed) {
  return QStringLiteral("\"") + Vb::Trim(typed) +
         QStringLiteral("\" no es un número válido. Escriba sólo cifras, con coma o punto para los decimales "
                        "(por ejemplo 12,50).");
}

std::optional<double> AskAmount(const QString& prompt, const QString& title) {
  for (;;) {
    const QString answer = Prompt::InputBox(prompt, title);
    if (Vb::Trim(answer).isEmpty()) return std::nullopt;
    if (const std::optional<double> amount = Read(answer)) return amount;
    Prompt::MsgBox(RefusalText(answer), vbExclamation);
  }
}

bool AllNumbers(std::initializer_list<QLineEdit*> boxes) {
  for (QLineEdit* box : boxes) {
    if (Read(box->text())) continue;
    Prompt::MsgBox(RefusalText(box->text()), vbExclamation);
    box->setFocus();
    box->selectAll();
    return false;
  }
  return true;
}

}  // namespace TypedNumber
