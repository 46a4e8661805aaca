#include "core/Passwords.h"

#include <QRandomGenerator>

#include "core/Ansi.h"
#include "core/VbFormat.h"

namespace {

constexpr int kOffsetFactor = 29;

QString hexByte(int value) { return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); }

}  // namespace

namespace MODULE1 {

// A character whose code, offset and position pass 255 wraps within the byte, so that
// every password keeps its two digits a character and decodes back.
QString EncodePwd(const QString& password) {
  const int offset = static_cast<int>(QRandomGenerator::global()->bounded(8));
  const QByteArray codes = Ansi::encode(password);
  QString scrambled;
  for (int i = 0; i < codes.size(); ++i)
    scrambled += hexByte(static_cast<uchar>(codes[i]) + offset + 2 * (i + 1));
  return scrambled + hexByte(kOffsetFactor * offset);
}

QString DecodePwd(const QString& scrambled) {
  if (scrambled.size() < 2) return {};
  const int offset = scrambled.right(2).toInt(nullptr, 16) / kOffsetFactor;
  const QString digits = scrambled.left(scrambled.size() - 2);
  QByteArray codes;
  for (int p = 1; p <= digits.size(); p += 2) {
    const int value = Vb::Mid(digits, p, 2).toInt(nullptr, 16);
    codes.append(static_cast<char>((value - offset - p - 1) & 0xFF));
  }
  return Vb::Trim(Ansi::decode(codes)).toLower();
}

}  // namespace MODULE1
