#pragma once
#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

// The text rules shared by the command layer and the printer it talks to: the special
// characters of a fiscal packet, the number patterns of its fields and the line rules
// of the printer's 40 columns.
namespace FiscalPacket {

inline constexpr QChar kFieldSep{28};       // between the fields of a packet and of an answer
inline constexpr QChar kDoubleWidth{244};   // first character of a double-width line
inline constexpr QChar kEraseLine{127};     // a programmable line made of it is erased
inline constexpr QChar kDisplayCommand{178};

inline constexpr int kLineWidth = 40;
inline constexpr int kDoubleLineWidth = 20;

// The command character followed by each field preceded by `separator`.
QString Build(QChar command, const QStringList& fields, const QString& separator);

// An answer split at every field separator; field 0 is the printer status.
QStringList SplitAnswer(const QString& answer);

// A number with a point, exactly `decimals` decimals (0 to 4) and at least `intDigits`
// integer digits, a half away from zero on the decimal value, as the till rounds every
// figure it shows ("0.00" is Number(v, 2), "00.00" Number(v, 2, 2)).
QString Number(double value, int decimals, int intDigits = 1);
// The same for a figure already counted in units of its last decimal (1250 with 2 is
// "12.50"), written as it is.
QString Scaled(qint64 scaled, int decimals, int intDigits = 1);

// A field number read back exactly, scaled to `decimals` decimals (12.5 with 2 is 1250);
// nothing for a text that is not a plain number.
std::optional<qint64> ParseScaled(const QString& text, int decimals);

// The text cut to `width`, blanks trimmed, and half the free columns (halves to the
// even count) put in front as blanks.
QString Centre(const QString& text, int width);

}  // namespace FiscalPacket
