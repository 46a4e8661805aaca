/*
 * Supplies the colours of a scheme, converts them to and from the bytes of a scheme file, and puts
 * a chosen set in force. The position in the array is the sole link between a number and its role,
 * so the functions here and their callers must keep to the same order.
 */
#include "options/ColourSchemes.h"

#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/TextFile.h"

namespace ColourSchemes {

Swatches OfOption(int option) {
  switch (option) {
    case Standard:
      return {16777215, 192, 0, 65535, 14737632};
    case Inverted:
      return {0, 16777166, 16777215, 16711680, 3092271};
    default:
      // Read from the globals at the time of the call, so the answer changes after Accept.
      return {M1.GridBackColor, M1.GridBackColorSel, M1.GridForeColor, M1.GridForeColorSel, M1.GridBackColorDisabled};
  }
}

QByteArray FileBytes(const Swatches& swatches) {
  QByteArray bytes;
  for (const int32_t colour : swatches) bytes += ' ' + QByteArray::number(colour) + " \r\n";
  return bytes;
}

std::optional<Swatches> Parse(const QByteArray& bytes) {
  const QStringList lines = TextFile::LinesOf(bytes);
  // Lines after the fifth are ignored.
  if (lines.size() < 5) return std::nullopt;
  Swatches swatches{};
  for (int i = 0; i < 5; ++i) {
    QString digits = lines[i];
    digits.remove(QLatin1Char(' '));
    bool ok = false;
    const int colour = digits.toInt(&ok);
    // The upper bound is 255 in all three parts: 255 + 256 x 255 + 65536 x 255 = 16777215.
    if (!ok || colour < 0 || colour > 0xFFFFFF) return std::nullopt;
    swatches[i] = colour;
  }
  return swatches;
}

void Accept(const Swatches& swatches, int option) {
  // The globals are set text first while the array begins with the background, hence the indexes
  // 2, 0, 3, 1, 4.
  M1.GridForeColor = swatches[2];
  M1.GridBackColor = swatches[0];
  M1.GridForeColorSel = swatches[3];
  M1.GridBackColorSel = swatches[1];
  M1.GridBackColorDisabled = swatches[4];
  MODULE1::SaveSett(QStringLiteral("FacturaForeColor"), swatches[2]);
  MODULE1::SaveSett(QStringLiteral("FacturaBackColor"), swatches[0]);
  MODULE1::SaveSett(QStringLiteral("FacturaForeColorSel"), swatches[3]);
  MODULE1::SaveSett(QStringLiteral("FacturaBackColorSel"), swatches[1]);
  MODULE1::SaveSett(QStringLiteral("FacturaBackColorDisabled"), swatches[4]);
  MODULE1::SaveSett(QStringLiteral("FrmSelColorOption"), option);
}

}  // namespace ColourSchemes
