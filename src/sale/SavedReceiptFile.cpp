/*
 * Builds and takes apart the file names of saved receipts. Name joins number, moment and total
 * into one string, with the total padded to a fixed width by totalField; Read matches a name
 * against that same shape and gets the month's number back through Month. The two must change
 * together, since a name that misses Read's pattern yields nothing.
 */
#include "sale/SavedReceiptFile.h"

#include <QRegularExpression>

#include "core/Amounts.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"

namespace SavedReceiptFile {
namespace {

// The total in its ten characters, of which the list of saved receipts shows the last nine:
// the figure fits those nine as a shown figure does, keeping its value.
QString totalField(const QString& total) {
  constexpr int kShown = 9;
  const QString trimmed = Vb::Trim(total);
  const QString figure =
      trimmed.size() <= kShown ? trimmed : Amounts::ShownInWidth(Vb::Currency::fromDouble(Vb::Val(trimmed)), kShown);
  return figure.rightJustified(kShown + 1);
}

}  // namespace

QString Name(int32_t number, const QDateTime& moment, const QString& total) {
  return QStringLiteral("Tkt ") + Vb::Format(number, QStringLiteral("0000000")) +
         Vb::Format(moment, QStringLiteral(" dd-mmm-yy hh.mm.ss")) + totalField(total) +
         QStringLiteral(" .comp");
}

int Month(const QString& abbreviation) {
  // "feb" is found at index 3, so position 4 gives 6 / 3 = 2; an unknown text gives position 0,
  // and 2 / 3 rounds to 1.
  static const QString kMonths = QStringLiteral("EneFebMarAbrMayJunJulAgoSepOctNovDic");
  const int position = static_cast<int>(kMonths.indexOf(abbreviation, 0, Qt::CaseInsensitive)) + 1;
  return Vb::CInt((position + 2) / 3.0);
}

std::optional<Entry> Read(const QString& fileName) {
  // The lone dot before the last group takes the first of the total's ten characters; the seconds
  // are matched but dropped.
  static const QRegularExpression kShape(
      QStringLiteral(R"(^Tkt (\d{7,8}) (\d\d)-(.{3})-(\d\d) (\d\d)\.(\d\d)\.\d\d.(.{9}) \.comp$)"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = kShape.match(fileName);
  if (!m.hasMatch()) return std::nullopt;
  const int year = m.captured(4).toInt();
  const QDate date = Vb::DateSerial(year, Month(m.captured(3)), m.captured(2).toInt());
  const int seconds = (m.captured(5).toInt() * 60 + m.captured(6).toInt()) * 60;
  return Entry{m.captured(1), QDateTime(date, QTime(0, 0)).addSecs(seconds), m.captured(7)};
}

}  // namespace SavedReceiptFile
