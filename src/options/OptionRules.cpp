/*
 * Converts settings between their stored form and the text the grid shows. PercentText, YesNoText,
 * ListItem and the key texts lead towards the grid; StoredValue leads back, choosing by the row's
 * edit kind and value type. A text without a number reads as 0 through NumberOf, which is why
 * PercentText and YesNoText look for a leading number first and hand other text back unchanged.
 */
#include "options/OptionRules.h"

#include <QRegularExpression>
#include <cmath>

#include "core/TypedNumber.h"
#include "core/VbFormat.h"

namespace OptionRules {

namespace {

// Bits of the mask, which sits above the low 8 bits of a stored key value.
constexpr int32_t kShift = 1;
constexpr int32_t kControl = 2;

QString keyPrefix(int32_t mask, bool bothNamed) {
  switch (mask) {
    case kShift: return QStringLiteral("Shift + ");
    case kControl: return QStringLiteral("Control + ");
    case kShift | kControl: return bothNamed ? QStringLiteral("Shift + Control + ") : QString();
    default: return {};
  }
}

// Whether a text has a number at its start, as opposed to reading 0 for want of one.
bool startsWithNumber(const QString& text) {
  // Blanks may stand before and after the sign, and the point may come first, so " - .5" counts as
  // a number and "Si" does not.
  static const QRegularExpression number(QStringLiteral("^ *[-+]? *\\.?[0-9]"));
  return number.match(text).hasMatch();
}

}  // namespace

double NumberOf(const QString& text) { return TypedNumber::Leading(text); }

QString NotANumberText(const OptionRow& row, const QString& shown) {
  return QStringLiteral("La opción \"") + Vb::Trim(row.OptionName) + QStringLiteral("\" sólo admite números: \"") +
         shown + QStringLiteral("\" no es un número válido.");
}

QString NumberText(double value) { return Vb::CStr(value); }

QString ProperCase(const QString& text) {
  QString result = text.toLower();
  bool wordStart = true;
  for (QChar& c : result) {
    if (wordStart) c = c.toUpper();
    // White space alone starts a new word: "caja-uno NORTE" becomes "Caja-uno Norte".
    wordStart = c.isSpace();
  }
  return result;
}

QString KeyText(int32_t keyValue) {
  // Rounding down keeps the key code between 0 and 255 even for a negative value: -1 gives mask -1
  // and code 255.
  const int32_t mask = int32_t(std::floor(keyValue / 256.0));
  return keyPrefix(mask, false) + QStringLiteral("Tecla ") + QString::number(keyValue - 256 * mask);
}

QString CapturedKeyText(int32_t keyValue) {
  const int32_t mask = int32_t(std::floor(keyValue / 256.0));
  return keyPrefix(mask, true) + QStringLiteral("Tecla ") + QString::number(keyValue - 256 * mask);
}

bool KeyValueFromText(const QString& text, int32_t& keyValue) {
  static const QRegularExpression form(QStringLiteral("^ *(Shift \\+ )?(Control \\+ )?Tecla ([0-9]{1,3}) *$"),
                                       QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = form.match(text);
  if (!match.hasMatch()) return false;
  const int32_t mask = (match.hasCaptured(1) ? kShift : 0) | (match.hasCaptured(2) ? kControl : 0);
  // "Control + Tecla 65" gives 2 * 256 + 65 = 577. A text that does not match leaves keyValue as
  // it was.
  keyValue = mask * 256 + match.captured(3).toInt();
  return true;
}

QString ListItem(const QStringList& list, const QString& stored, int offset) {
  const double item = NumberOf(stored) + offset;
  // Tested while still a double, so a fraction or a number too large for an index does not reach
  // the conversion below.
  if (item != std::floor(item) || item < 1 || item > list.size()) return stored;
  return list.at(qsizetype(item) - 1);
}

QString PercentText(const QString& stored) {
  // Without this test a text such as "Si" would show as (0 - 1) * 100 = -100.
  if (!startsWithNumber(stored)) return stored;
  return NumberText((NumberOf(stored) - 1) * 100);
}

QString YesNoText(const QString& stored) {
  if (!startsWithNumber(stored)) return stored;
  return NumberOf(stored) == 0 ? QStringLiteral("No") : QStringLiteral("Si");
}

QString RoleText(const QString& stored) {
  const QString shown = ProperCase(stored);
  if (shown == QLatin1String("Si") || shown == QLatin1String("No")) return QStringLiteral("Libre");
  return shown;
}

QString StoredValue(const OptionRow& row, const QString& shown, int32_t keyValue) {
  if (row.EditKind == OptionEditKind::kKey) return QString::number(keyValue);
  switch (row.ValueType) {
    case OptionValueType::kNumber: return NumberText(NumberOf(shown));
    case OptionValueType::kNumberLess1: return NumberText(NumberOf(shown) - 1);
    // Reverses PercentText: "21" is stored as 21 / 100 + 1 = 1.21.
    case OptionValueType::kPercent: return NumberText(NumberOf(shown) / 100 + 1);
    case OptionValueType::kYesNoNumber:
      return Vb::Trim(shown).compare(QLatin1String("Si"), Qt::CaseInsensitive) == 0 ? QStringLiteral("-1")
                                                                                    : QStringLiteral("0");
    // Printer lines end here too, so their "#" and "@" marks are stored as typed.
    default: return Vb::Trim(shown);
  }
}

PrinterLine PrinterLineOf(const QString& shown) {
  PrinterLine line{Vb::Trim(shown), 0};
  // The order matters: "#@GRACIAS" gives centred 1 and character 244 before GRACIAS, whereas in
  // "@#GRACIAS" the "#" stays in the text.
  if (line.text.startsWith(QLatin1Char('#'))) {
    line.text.remove(0, 1);
    line.centred = 1;
  }
  if (line.text.startsWith(QLatin1Char('@'))) line.text[0] = QChar(244);
  return line;
}

}  // namespace OptionRules
