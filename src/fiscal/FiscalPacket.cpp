/*
 * Writes figures and texts in the form the fiscal printer's fields take and reads numbers back.
 * Number rounds a double and hands the count of last-place units to Scaled, which writes it;
 * ParseScaled goes the other way, from text to such a count. No state is kept between calls.
 */
#include "fiscal/FiscalPacket.h"

#include <algorithm>

#include "core/Amounts.h"
#include "core/VbFormat.h"

namespace FiscalPacket {

QString Build(QChar command, const QStringList& fields, const QString& separator) {
  QString packet(command);
  for (const QString& field : fields) packet += separator + field;
  return packet;
}

QStringList SplitAnswer(const QString& answer) { return answer.split(kFieldSep); }

// The figure's decimal value (the shortest text that reads back as it, to the
// ten-thousandth, which takes up the binary noise of 0.145 * 3), rounded by the till's
// own rule: a total, a payment and a price reach the paper as the till shows them.
QString Number(double value, int decimals, int intDigits) {
  const int places = std::clamp(decimals, 0, 4);
  qint64 step = 1;
  for (int k = places; k < 4; ++k) step *= 10;
  const Vb::Currency rounded = Amounts::ToPlaces(Vb::Currency::fromDouble(value), places);
  // raw counts ten-thousandths: 0.145 * 3 with 2 places is 4350, rounded to 4400, and 4400 / 100
  // gives Scaled 44, written "0.44".
  return Scaled(rounded.raw / step, places, intDigits);
}

QString Scaled(qint64 scaled, int decimals, int intDigits) {
  qint64 scale = 1;
  for (int k = 0; k < decimals; ++k) scale *= 10;
  // The sign comes off first and goes back last: -5 with 2 decimals has integer part 0, which
  // could not carry it, and gives "-0.05".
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
      // isDigit also accepts digits of other scripts, for which subtracting '0' would not give 0
      // to 9.
      point = true;
    } else if (c.isDigit() && c.unicode() < 128) {
      digits = true;
      const int d = c.unicode() - '0';
      if (!point) whole = whole * 10 + d;
      else if (fractionDigits < decimals) {
        // Decimals past the wanted ones are dropped, not rounded: "1.239" with 2 gives 123.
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
  // 35 free columns (17.5) give 18 blanks, 33 (16.5) give 16.
  const int blanks = (free % 2 != 0 && half % 2 != 0) ? half + 1 : half;
  return Vb::Space(blanks) + cut;
}

}  // namespace FiscalPacket
