/*
 * Carries a page's values to another page as caption and value pairs, in memory or as the bytes of
 * a file. PairsOf gathers them, Encode and Decode turn them into text lines and back, and Place
 * decides which row of the receiving page each pair lands on. Place changes no row: it returns the
 * placements for its caller to apply.
 */
#include "options/OptionFile.h"

#include <QHash>

#include "core/Ansi.h"
#include "core/DateText.h"
#include "core/TextFile.h"
#include "options/OptionRules.h"

namespace OptionFile {

namespace {

// The combination a key row takes for `text`: the one it holds when the text is how the
// row shows it, else the one the text names; false for a text that names none.
bool keyValueFor(const QString& text, int32_t current, int32_t& keyValue) {
  // The current combination is tried first because reading the text back can lose part of it: 851
  // is 3 * 256 + 83 and KeyText shows it as "Tecla 83", which KeyValueFromText would read as plain
  // 83.
  if (text.compare(OptionRules::KeyText(current), Qt::CaseInsensitive) == 0 ||
      text.compare(OptionRules::CapturedKeyText(current), Qt::CaseInsensitive) == 0) {
    keyValue = current;
    return true;
  }
  return OptionRules::KeyValueFromText(text, keyValue);
}

}  // namespace

QList<CaptionValue> PairsOf(const std::vector<OptionRow>& rows, const QStringList& shown, int first, int last) {
  // A negative last means up to the final row; without rows it stays -1 and a loop from 0 does not
  // run.
  if (last < 0) last = int(rows.size()) - 1;
  QList<CaptionValue> pairs;
  for (int i = first; i <= last; ++i) pairs.append({rows[size_t(i)].OptionName, shown.at(i)});
  return pairs;
}

std::vector<PlacedValue> Place(const std::vector<OptionRow>& rows, const QList<CaptionValue>& pairs,
                               const std::vector<int32_t>& keyValues, const QString& group) {
  // The rows bearing each caption, in table order; captions match without regard to case.
  QHash<QString, std::vector<int>> rowsByCaption;
  for (int i = 0; i < int(rows.size()); ++i)
    if (group.isEmpty() || rows[size_t(i)].GroupName.compare(group, Qt::CaseInsensitive) == 0)
      rowsByCaption[rows[size_t(i)].OptionName.toLower()].push_back(i);
  QHash<QString, size_t> seen;
  std::vector<PlacedValue> placed;
  for (const CaptionValue& pair : pairs) {
    const QString caption = pair.caption.toLower();
    // Counted before any skip, so a key row whose text is refused still uses up its turn and the
    // next pair with that caption goes to the next row.
    const size_t occurrence = seen[caption]++;
    const auto found = rowsByCaption.constFind(caption);
    if (found == rowsByCaption.constEnd() || occurrence >= found->size()) continue;
    const int row = (*found)[occurrence];
    PlacedValue value{row, pair.value, keyValues[size_t(row)]};
    if (rows[size_t(row)].EditKind == OptionEditKind::kKey &&
        !keyValueFor(pair.value, keyValues[size_t(row)], value.keyValue))
      continue;
    placed.push_back(value);
  }
  return placed;
}

QByteArray Encode(const QList<CaptionValue>& pairs) {
  const QString lineEnd = QStringLiteral("\r\n");
  QString text;
  for (const CaptionValue& pair : pairs) text += pair.caption + lineEnd + pair.value + lineEnd;
  return Ansi::encode(text);
}

QList<CaptionValue> Decode(const QByteArray& bytes) {
  const QStringList lines = TextFile::LinesOf(bytes);
  QList<CaptionValue> pairs;
  // Steps by two and needs both lines: three lines give one pair.
  for (qsizetype i = 0; i + 1 < lines.size(); i += 2) pairs.append({lines.at(i), lines.at(i + 1)});
  return pairs;
}

QString ProposedName(const QString& station, const QDate& today) {
  return QStringLiteral("Configuración en ") + station + QStringLiteral(" al ") + MODULE1::DateText(today) +
         QStringLiteral(".cfg");
}

}  // namespace OptionFile
