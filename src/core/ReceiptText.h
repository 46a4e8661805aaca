#pragma once
#include <QString>
#include <cstdint>

// Lines for the receipt printer, the audit tape, reports and grids, and the tidying of
// typed texts. Receipt lines are `M1.ReceiptWidth` characters wide, read at each call.
namespace MODULE1 {

// The trimmed left text, blanks, the trimmed right text: one line of the receipt width.
// When both do not fit, the left text is cut so that the right one (an amount) stays
// whole, with one blank before it; a right text wider than the line is the whole line.
QString PadBetween(const QString& left, const QString& right);

// The trimmed text cut to the receipt width, after the blanks that centre it (halves
// to the even count); no blanks after it.
QString CenterText(const QString& text);

// Alignment modes of AlignText.
constexpr int16_t kAlignLeft = 0;
constexpr int16_t kAlignRight = 1;
constexpr int16_t kAlignCenter = 2;

// A field of exactly `width` characters holding the trimmed text cut to that width:
// left-aligned, right-aligned or centred (halves to the even count of blanks in
// front). Any other mode, or a width below 1, gives the empty text.
QString AlignText(const QString& text, int16_t width, int16_t mode);
// The same, and `text` becomes the trimmed, cut text, for callers that go on with it.
QString AlignText(QString* text, int16_t width, int16_t mode);

// An article description the fiscal printer accepts: its first "TOTAL" in any case
// becomes "T*TAL" (the printer would take the line for a total) and its first
// spacing acute accent an apostrophe.
QString FiscalSafeText(const QString& text);

// The first character in upper case, the rest as it stands.
QString UcFirst(const QString& value);

// A phone number with dashes by its length (8: xxxx-xxxx, 10: xx-xxxx-xxxx,
// 11: x-xxx-xxx-xxxx, 12 to 14: xx-xxx-x-xxx...); unchanged for other lengths or when
// it already holds a dash.
QString FormatPhone(const QString& number);

}  // namespace MODULE1
