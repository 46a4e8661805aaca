/*
 * Turns a typed number into a four-character key and scans the code index text for the entries
 * that end in it.
 */
#include "catalogue/ShortCode.h"

#include "core/CodeIndex.h"
#include "core/VbFormat.h"

namespace ShortCode {

std::optional<QString> KeyOf(const QString& entry) {
  if (!Vb::IsNumeric(entry)) return std::nullopt;
  // "12" gives "0012" and "51234" gives "1234".
  return Vb::Right(QStringLiteral("0000") + entry, 4);
}

// A hit of the key and "," always ends an entry, since "," only ends entries.
QStringList CodesEndingIn(const QString& codeIndex, const QString& key) {
  QStringList codes;
  const QString wanted = key + QLatin1Char(',');
  constexpr int kCodeWidth = MODULE1::kCodeEntryWidth - 1;
  for (qsizetype at = codeIndex.indexOf(wanted, 0, Qt::CaseInsensitive); at >= 0;
       at = codeIndex.indexOf(wanted, at + 1, Qt::CaseInsensitive)) {
    // The hit is the code's tail, so the code starts one width before the comma: at 23, 23 + 4 -
    // 13 = 14.
    const qsizetype start = at + key.size() - kCodeWidth;
    if (start < 0) continue;
    const QString code = codeIndex.mid(start, kCodeWidth);
    if (!code.contains(QLatin1Char('-'))) codes << code;
  }
  return codes;
}

QString SettingKey(int16_t code) { return Vb::Right(QStringLiteral("0000") + QString::number(code), 4); }

}  // namespace ShortCode
