/*
 * Builds text lines of a fixed width and tidies typed texts. The line builders trim and cut a text
 * first and count the blanks from what remains, so the order of those steps matters. Receipt lines
 * take their width from the shared M1 state, AlignText from its caller, and both centre by one
 * rounding rule.
 */
#include "core/ReceiptText.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>

#include "core/Module1State.h"
#include "core/VbFormat.h"

namespace {

// Blanks in front of a text of `length` centred in `width`: halves to the even count.
int centringBlanks(int width, int length) { return Vb::CInt((width - length) / 2.0); }

}  // namespace

namespace MODULE1 {

QString PadBetween(const QString& left, const QString& right) {
  const QString r = Vb::Trim(right);
  const QString whole = Vb::Trim(left);
  // A blank always parts the two: a description run into its amount reads as another figure.
  const int parting = whole.isEmpty() || r.isEmpty() ? 0 : 1;
  // With a width of 20, a left text of 18 characters and a right one of 5, room is 20 - 5 - 1 = 14
  // and one blank parts them. A right text of 20 or more brings room to 0.
  const int room = std::max(M1.ReceiptWidth - static_cast<int>(r.size()) - parting, 0);
  const QString l = Vb::Left(whole, room);
  const int blanks = M1.ReceiptWidth - static_cast<int>(l.size() + r.size());
  return l + Vb::Space(std::max(blanks, l.isEmpty() ? 0 : parting)) + r;
}

QString CenterText(const QString& text) {
  const QString t = Vb::Left(Vb::Trim(text), M1.ReceiptWidth);
  return Vb::Space(centringBlanks(M1.ReceiptWidth, t.size())) + t;
}

QString AlignText(QString* text, int16_t width, int16_t mode) {
  *text = Vb::Left(Vb::Trim(*text), width);
  const int blanks = width - text->size();
  switch (mode) {
    case kAlignLeft:
      return *text + Vb::Space(blanks);
    case kAlignRight:
      return Vb::Space(blanks) + *text;
    case kAlignCenter: {
      // Only the blanks in front are rounded; those behind take the remainder, which keeps the
      // width exact: 5 blanks split into 2 and 3, 7 into 4 and 3.
      const int before = centringBlanks(width, text->size());
      return Vb::Space(before) + *text + Vb::Space(blanks - before);
    }
    default:
      return {};
  }
}

QString AlignText(const QString& text, int16_t width, int16_t mode) {
  QString copy = text;
  return AlignText(&copy, width, mode);
}

QString FiscalSafeText(const QString& text) {
  QString safe = text;
  // Both replacements keep the text's length, so one already cut to a width still fits it.
  const int total = safe.indexOf(QStringLiteral("TOTAL"), 0, Qt::CaseInsensitive);
  if (total >= 0) safe.replace(total, 5, QStringLiteral("T*TAL"));
  const int accent = safe.indexOf(QChar(0x00B4));
  if (accent >= 0) safe[accent] = QLatin1Char('\'');
  return safe;
}

QString UcFirst(const QString& value) { return value.left(1).toUpper() + value.mid(1); }

QString FormatPhone(const QString& number) {
  if (number.contains(QLatin1Char('-'))) return number;
  const auto parts = [&number](std::initializer_list<int> lengths) {
    QStringList groups;
    int from = 0;
    for (int length : lengths) {
      groups << number.mid(from, length);
      from += length;
    }
    // The remainder forms the last group: 13 characters give groups of 2, 3, 1 and 7.
    groups << number.mid(from);
    return groups.join(QLatin1Char('-'));
  };
  switch (number.size()) {
    case 8: return parts({4});
    case 10: return parts({2, 4});
    case 11: return parts({1, 3, 3});
    case 12:
    case 13:
    case 14: return parts({2, 3, 1});
    default: return number;
  }
}

}  // namespace MODULE1
