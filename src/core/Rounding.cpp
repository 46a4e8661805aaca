#include "core/Rounding.h"

#include <QList>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "core/Module1State.h"
#include "core/TypedNumber.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "platform/Prompt.h"

namespace {

using Vb::Currency;

// Corrections by the last digit of the formatted amount, in ten-thousandths.
constexpr std::array<int64_t, 10> kToFiveCents = {0, 0, 0, 500, 500, 500, 500, 500, 1000, 1000};
constexpr std::array<int64_t, 10> kToFiveAndNine = {-100, 500, 500, 500, 500, 500, 900, 900, 900, 900};

QString money(Currency amount) { return Vb::Format(amount, M1.MoneyFormat); }

// Down to a whole number of tenths.
Currency floorToTenths(Currency amount) {
  constexpr int64_t tenth = 1000;
  const int64_t tenths = amount.raw / tenth - (amount.raw % tenth < 0 ? 1 : 0);
  return Currency::fromRaw(tenths * tenth);
}

// The amount shown without its last digit, corrected by that digit. The sign is the
// shown amount's, so an amount that shows as zero stays zero.
QString correctByLastDigit(const QString& shown, const std::array<int64_t, 10>& table) {
  const QString last = Vb::Right(shown, 1);
  const int digit = last.isEmpty() || !last[0].isDigit() ? 0 : last[0].digitValue();
  const double shownValue = Vb::Val(shown);
  const int sign = (shownValue > 0) - (shownValue < 0);
  const Currency base = Currency::fromDouble(Vb::Val(Vb::Left(shown, shown.size() - 1)));
  return money(base + Currency::fromRaw(table[digit] * sign));
}

QString roundAmount(int mode, double amount) {
  switch (mode) {
    case 0: return Vb::Format(amount, M1.MoneyFormat);
    case 1: return correctByLastDigit(Vb::Format(amount, M1.MoneyFormat), kToFiveCents);
    case 2: return money(floorToTenths(Currency::fromDouble(amount) + Currency::fromRaw(500)));
    case 3: return correctByLastDigit(Vb::Format(amount, M1.MoneyFormat), kToFiveAndNine);
    default: return {};
  }
}

bool isOperator(QChar c) { return QStringLiteral("+-*/@").contains(c); }

// Operands and the operator after each; the end mark "@" closes the list.
struct Expression {
  QStringList operands;
  QList<QChar> operators;
};

Expression split(const QString& text) {
  Expression e;
  QString operand;
  for (QChar c : text + QLatin1Char('@')) {
    const bool sign = (c == u'-' || c == u'+') && Vb::Trim(operand).isEmpty();
    if (isOperator(c) && !sign) {
      e.operands << operand;
      e.operators << c;
      operand.clear();
    } else {
      operand += c;
    }
  }
  return e;
}

// The numbers of the operands up to the end mark; none when one is not a typed number.
std::optional<std::vector<double>> operandNumbers(const Expression& e) {
  std::vector<double> numbers;
  for (qsizetype i = 0; i < e.operands.size(); ++i) {
    const std::optional<double> number = TypedNumber::Read(e.operands[i]);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
    if (e.operators[i] == u'@') break;
  }
  return numbers;
}

}  // namespace

namespace MODULE1 {

QString RoundBilling(double amount) { return roundAmount(M1.RoundModeBill, amount); }

QString RoundPrice(double amount) { return roundAmount(M1.RoundModePrice, amount); }

double RoundPriceValue(double amount) {
  if (M1.RoundModePrice == 0)
    if (const std::optional<double> value = Vb::FormattedValue(amount, M1.MoneyFormat)) return *value;
  return Vb::Val(RoundPrice(amount));
}

bool IsTypedSum(const QString& text) { return bool(operandNumbers(split(text))); }

QString EvalExpr(const QString& text) {
  const Expression e = split(text);
  // An operand that is not a number leaves the text as typed, for its box to refuse.
  const std::optional<std::vector<double>> operands = operandNumbers(e);
  if (!operands) return text;
  const std::vector<double>& numbers = *operands;
  if (e.operators.size() == 1) return Vb::Trim(text).isEmpty() ? text : Vb::Format(numbers[0], M1.MoneyFormat);
  try {
    double value = numbers[0];
    for (size_t i = 0; e.operators[qsizetype(i)] != u'@'; ++i) {
      const double next = numbers[i + 1];
      switch (e.operators[qsizetype(i)].unicode()) {
        case u'+': value += next; break;
        case u'-': value -= next; break;
        case u'*': value *= next; break;
        case u'/':
          if (next == 0) {
            Prompt::MsgBox(QStringLiteral("Error: División por cero. El resultado no es válido."), vbCritical);
            return text;
          }
          value /= next;
          break;
      }
    }
    return Vb::Format(value, M1.MoneyFormat);
  } catch (const VbError&) {
    return text;  // a number too large for the till: the field keeps what was typed
  }
}

}  // namespace MODULE1
