#include "core/TypedNumber.h"

#include <QLineEdit>
#include <algorithm>
#include <cmath>

#include "core/Amounts.h"
#include "core/Module1State.h"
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

namespace {

// A sign, then digits with at most one point among or before them: no exponent, no
// blank, no thousands mark. Checked by hand, since an import reads thousands of figures.
bool plainNumber(QStringView text) {
  qsizetype i = !text.isEmpty() && (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
  bool digit = false, point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= u'0' && text[i] <= u'9')
      digit = true;
    else if (text[i] == u'.' && !point)
      point = true;
    else
      return false;
  }
  return digit;
}

}  // namespace

std::optional<double> Read(const QString& typed) {
  const QString text = WithDecimalPoint(Vb::Trim(typed));
  if (text.isEmpty()) return 0.0;
  if (!plainNumber(text)) return std::nullopt;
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

struct Range {
  double lowest;
  double highest;
};

Range storeRange(Store store) {
  switch (store) {
    case Store::Integer: return {std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()};
    case Store::Long: return {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    case Store::Currency:
    case Store::Single: break;  // a Single's own range is far wider than the Currency it is read back as
  }
  return {-kCurrencyHighest, kCurrencyHighest};
}

// The decimals the money format writes ("0.00" two).
int moneyDecimals() {
  const QString pattern = M1.MoneyFormat.section(QLatin1Char(';'), 0, 0);
  const qsizetype point = pattern.indexOf(QLatin1Char('.'));
  if (point < 0) return 0;
  int decimals = 0;
  for (qsizetype i = point + 1; i < pattern.size() && (pattern[i] == u'0' || pattern[i] == u'#'); ++i) ++decimals;
  return decimals;
}

bool fitsWidth(double value, int width) {
  return Vb::Format(Vb::Currency::fromDouble(value), M1.MoneyFormat).size() <= width;
}

// The widest figures of nines whose money text fits `width` characters.
Range widthRange(int width) {
  const double step = std::pow(10.0, -moneyDecimals());
  Range range{0, 0};
  for (int digits = 1; digits <= 14; ++digits) {
    const double nines = std::pow(10.0, digits) - step;
    if (fitsWidth(nines, width)) range.highest = nines;
    if (fitsWidth(-nines, width)) range.lowest = -nines;
  }
  return range;
}

Range rangeOf(const Field& field) {
  Range range = storeRange(field.store);
  range.lowest = std::max(range.lowest, field.lowest);
  range.highest = std::min(range.highest, field.highest);
  if (field.width > 0) {
    const Range text = widthRange(field.width);
    range.lowest = std::max(range.lowest, text.lowest);
    range.highest = std::min(range.highest, text.highest);
  }
  return range;
}

QString figure(double value) { return Vb::CStr(value).replace(QLatin1Char('.'), QLatin1Char(',')); }

QString boundsText(const Range& range) {
  return QStringLiteral("de ") + figure(range.lowest) + QStringLiteral(" a ") + figure(range.highest);
}

// The figure as its store will keep it: a whole-number store rounds it, half to even as
// the record's writers do, so 32767,4 units are kept as 32767 and fit.
double storedFigure(double value, Store store) {
  return store == Store::Integer || store == Store::Long ? std::nearbyint(value) : value;
}

bool inRange(double value, const Field& field) {
  const Range range = rangeOf(field);
  const double stored = storedFigure(value, field.store);
  if (stored < range.lowest || stored > range.highest) return false;
  return field.width <= 0 || fitsWidth(value, field.width);
}

int64_t cents(Vb::Currency amount) {
  constexpr int64_t kCent = 100;  // ten-thousandths
  return (amount.raw + (amount.raw < 0 ? -kCent / 2 : kCent / 2)) / kCent;
}

// A refusal's lead: the field's name, when it has one.
QString leadOf(const QString& name) { return name.isEmpty() ? QString() : name + QStringLiteral(": "); }

// A Single keeps some seven digits: from 131072 on some cents read back as others, and
// 999999,99 as 1000000,00. The refusal of a figure it cannot keep to the cent, naming the
// figure it would keep.
template <typename Quoted>
std::optional<QString> singleRefusal(double value, const QString& name, const Quoted& typed) {
  std::optional<Vb::Currency> kept;
  try {
    kept = Amounts::FromSingle(float(value));
    if (cents(*kept) == cents(Vb::Currency::fromDouble(value))) return std::nullopt;
  } catch (const VbError&) {
    kept.reset();  // rounded past a Currency's bound
  }
  const QString keptText =
      kept ? QStringLiteral(": se guardaría como ") + Vb::Format(*kept, QStringLiteral("0.00")).replace(u'.', u',')
           : QString();
  return leadOf(name) + QStringLiteral("\"") + Vb::Trim(typed()) + QStringLiteral("\" no se puede guardar exacto") +
         keptText + QStringLiteral(". Escriba una cifra menor o sin centavos.");
}

void refuse(const QString& message) { Prompt::MsgBox(message, vbExclamation); }

// The refusal of `figure` for `field`, or none; `typed()` gives the text the message
// quotes, made only for a figure refused (an import judges thousands that are not).
template <typename Quoted>
std::optional<QString> refusalOf(double figure, const Quoted& typed, const Field& field) {
  if (field.whole && figure != std::floor(figure))
    return leadOf(field.name) + QStringLiteral("\"") + Vb::Trim(typed()) +
           QStringLiteral("\" no es válido: escriba un número entero, sin decimales.");
  if (!inRange(figure, field))
    return leadOf(field.name) + QStringLiteral("\"") + Vb::Trim(typed()) +
           QStringLiteral("\" está fuera de lo permitido: escriba un número ") + boundsText(rangeOf(field)) +
           QLatin1Char('.');
  if (field.store == Store::Single) return singleRefusal(figure, field.name, typed);
  return std::nullopt;
}

}  // namespace

std::optional<QString> Refusal(const QString& typed, const Field& field) {
  const std::optional<double> number = Read(typed);
  if (!number) return RefusalText(typed, field.name);
  return Refusal(*number, typed, field);
}

std::optional<QString> Refusal(double figure, const QString& typed, const Field& field) {
  return refusalOf(figure, [&] { return typed; }, field);
}

std::optional<QString> WorkedOutRefusal(double value, const Field& field) {
  return refusalOf(value, [value] { return figure(value); }, field);
}

std::optional<double> Figure(const QString& typed, const Field& field) {
  if (Refusal(typed, field)) return std::nullopt;
  return Read(typed);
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
    const QString answer = Prompt::InputBox(prompt, title, shown, Prompt::Entry::Figure);
    if (Vb::Trim(answer).isEmpty()) return std::nullopt;
    if (const std::optional<double> number = Take(answer, field)) return number;
    shown = answer;
  }
}

std::optional<QList<double>> AllTaken(std::initializer_list<Box> boxes) {
  QList<double> figures;
  for (const Box& box : boxes) {
    const std::optional<double> figure = Take(box.box, box.field);
    if (!figure) return std::nullopt;
    figures.append(*figure);
  }
  return figures;
}

}  // namespace TypedNumber
