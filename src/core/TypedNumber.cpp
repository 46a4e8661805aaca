#include "core/TypedNumber.h"

#include <QLineEdit>
#include <cmath>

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

QString RefusalText(const QString& typed, const QString& field) {
  return field.isEmpty() ? RefusalText(typed) : field + QStringLiteral(": ") + RefusalText(typed);
}

namespace {

QString figure(double value) { return Vb::CStr(value).replace(QLatin1Char('.'), QLatin1Char(',')); }

QString boundsText(const Field& field) {
  const bool low = field.lowest > -std::numeric_limits<double>::infinity();
  const bool high = field.highest < std::numeric_limits<double>::infinity();
  if (low && high) return QStringLiteral("de ") + figure(field.lowest) + QStringLiteral(" a ") + figure(field.highest);
  if (low) return QStringLiteral("desde ") + figure(field.lowest);
  return QStringLiteral("hasta ") + figure(field.highest);
}

void refuse(const QString& message) { Prompt::MsgBox(message, vbExclamation); }

}  // namespace

std::optional<QString> Refusal(const QString& typed, const Field& field) {
  const std::optional<double> number = Read(typed);
  if (!number) return RefusalText(typed, field.name);
  const QString lead = field.name.isEmpty() ? QString() : field.name + QStringLiteral(": ");
  if (field.whole && *number != std::floor(*number))
    return lead + QStringLiteral("\"") + Vb::Trim(typed) +
           QStringLiteral("\" no es válido: escriba un número entero, sin decimales.");
  if (*number < field.lowest || *number > field.highest)
    return lead + QStringLiteral("\"") + Vb::Trim(typed) +
           QStringLiteral("\" está fuera de lo permitido: escriba un número ") + boundsText(field) + QLatin1Char('.');
  return std::nullopt;
}

std::optional<double> Take(const QString& typed, const Field& field) {
  if (const std::optional<QString> refusal = Refusal(typed, field)) {
    refuse(*refusal);
    return std::nullopt;
  }
  return Read(typed);
}

std::optional<double> Take(QLineEdit* box, const Field& field) {
  const std::optional<double> number = Take(box->text(), field);
  if (!number) {
    box->setFocus();
    box->selectAll();
  }
  return number;
}

std::optional<double> Ask(const QString& prompt, const QString& title, const QString& defaultText,
                          const Field& field) {
  QString shown = defaultText;
  for (;;) {
    const QString answer = Prompt::InputBox(prompt, title, shown);
    if (Vb::Trim(answer).isEmpty()) return std::nullopt;
    if (const std::optional<double> number = Take(answer, field)) return number;
    shown = answer;
  }
}

std::optional<double> AskAmount(const QString& prompt, const QString& title) {
  for (;;) {
    const QString answer = Prompt::InputBox(prompt, title);
    if (Vb::Trim(answer).isEmpty()) return std::nullopt;
    if (const std::optional<double> amount = Read(answer)) return amount;
    Prompt::MsgBox(RefusalText(answer), vbExclamation);
  }
}

bool AllTaken(std::initializer_list<Box> boxes) {
  for (const Box& box : boxes)
    if (!Take(box.box, box.field)) return false;
  return true;
}

bool AllNumbers(std::initializer_list<QLineEdit*> boxes) {
  for (QLineEdit* box : boxes) {
    if (!Take(box, {box->accessibleName()})) return false;
  }
  return true;
}

}  // namespace TypedNumber
