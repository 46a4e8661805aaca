#include "fiscal/FiscalPacket.h"

#include <cmath>
#include <limits>

#include "core/VbFormat.h"

namespace FiscalPacket {
namespace {

// The binary places of noise a figure the till worked out may carry: a quantity times a
// price, or a decimal scaled to whole cents, lands this close to the value it stands for.
constexpr double kNoisePlaces = 4;

// Whole number nearest to x, a half going to the even neighbour. A value within binary
// noise of a half counts as the half it stands for (0.295 * 100 is 29.499999999999996).
// The noise is counted in the last binary places of x itself, never as a share of its
// size: a share that is nothing at 12.50 is more than half a cent at 5000000.01.
double roundHalfEven(double x) {
  const double below = std::floor(x);
  const double magnitude = std::abs(x);
  const double place = std::nextafter(magnitude, std::numeric_limits<double>::infinity()) - magnitude;
  if (std::abs(x - below - 0.5) <= kNoisePlaces * place)
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
  return std::round(x);
}

}  // namespace

QString Build(QChar command, const QStringList& fields, const QString& separator) {
  QString packet(command);
  for (const QString& field : fields) packet += separator + field;
  return packet;
}

QStringList SplitAnswer(const QString& answer) { return answer.split(kFieldSep); }

QString Number(double value, int decimals, int intDigits) {
  const double scale = std::pow(10.0, decimals);
  return Scaled(static_cast<qint64>(roundHalfEven(value * scale)), decimals, intDigits);
}

QString Scaled(qint64 scaled, int decimals, int intDigits) {
  qint64 scale = 1;
  for (int k = 0; k < decimals; ++k) scale *= 10;
  const qint64 magnitude = scaled < 0 ? -scaled : scaled;
  QString text = QString::number(magnitude / scale).rightJustified(intDigits, QLatin1Char('0'));
  if (decimals > 0)
    text += QLatin1Char('.') + QString::number(magnitude % scale).rightJustified(decimals, QLatin1Char('0'));
  return scaled < 0 ? QLatin1Char('-') + text : text;
}

std::optional<qint64> ParseScaled(const QString& text, int decimals) {
  const QString t = Vb::Trim(text);
  qsizetype i = 0;
  const bool negative = i < t.size() && t[i] == QLatin1Char('-');
  if (negative || (i < t.size() && t[i] == QLatin1Char('+'))) ++i;
  qint64 whole = 0;
  qint64 fraction = 0;
  int fractionDigits = 0;
  bool digits = false;
  bool point = false;
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c == QLatin1Char('.') && !point) {
      point = true;
    } else if (c.isDigit() && c.unicode() < 128) {
      digits = true;
      const int d = c.unicode() - '0';
      if (!point) whole = whole * 10 + d;
      else if (fractionDigits < decimals) {
        fraction = fraction * 10 + d;
        ++fractionDigits;
      }
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  for (; fractionDigits < decimals; ++fractionDigits) fraction *= 10;
  qint64 scale = 1;
  for (int k = 0; k < decimals; ++k) scale *= 10;
  const qint64 value = whole * scale + fraction;
  return negative ? -value : value;
}

QString Centre(const QString& text, int width) {
  const QString cut = Vb::Trim(text.left(width));
  const int free = width - static_cast<int>(cut.size());
  const int half = free / 2;
  const int blanks = (free % 2 != 0 && half % 2 != 0) ? half + 1 : half;
  return Vb::Space(blanks) + cut;
}

}  // namespace FiscalPacket
