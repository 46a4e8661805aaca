/*
 * Price tables are kept as a text file of alternating name and key lines. Read parses it through
 * PairsOf and Write builds it through BytesOf, so a format change must touch both. Pairs without a
 * key are dropped on writing and do not come back on the next Read.
 */
#include "printing/PriceTableFile.h"

#include <QFileInfo>
#include <algorithm>
#include <QHash>

#include "core/Ansi.h"
#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/TextFile.h"
#include "core/VbFormat.h"
#include "platform/PathMapper.h"

namespace PriceTableFile {

QString FilePath() { return MODULE1::DataFile2(kFileNumber); }
QString Folder() {
  const QString file = FilePath();
  // Cuts only the file name, so the folder keeps its trailing separator.
  return file.left(file.size() - kFileName.size());
}

QList<Pair> PairsOf(const QStringList& lines) {
  QList<Pair> pairs;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (lines[i].isEmpty()) continue;
    // A name on the last line has no key line after it and gets an empty key.
    pairs.append({lines[i], i + 1 < lines.size() ? lines[i + 1] : QString()});
    // Steps over the key line, so that it is not taken as the next name.
    ++i;
  }
  return pairs;
}

QList<Pair> Read() {
  if (!QFileInfo::exists(PathMapper::ToLocal(FilePath()))) TextFile::WriteFileAtomically(FilePath(), {});
  return PairsOf(TextFile::ReadLines(FilePath()));
}

QByteArray BytesOf(const QList<Pair>& pairs) {
  QString text;
  for (const Pair& pair : pairs)
    if (!pair.key.isEmpty()) text += pair.name + QStringLiteral("\r\n") + pair.key + QStringLiteral("\r\n");
  return Ansi::encode(text);
}

void Write(const QList<Pair>& pairs) { TextFile::WriteFileAtomically(FilePath(), BytesOf(pairs)); }

QString FunctionKeyText(int keyCode) {
  if (keyCode < 112 || keyCode > 123) return {};
  return QStringLiteral("[F%1]").arg(keyCode - 111);
}

std::optional<std::pair<QString, QString>> RepeatedKey(const QList<Pair>& pairs) {
  QHash<QString, QString> owners;
  for (const Pair& pair : pairs) {
    if (pair.key.isEmpty()) continue;
    // "[f5]" and "[F5]" therefore count as the same key.
    const QString key = pair.key.toUpper();
    const auto owner = owners.constFind(key);
    if (owner != owners.cend()) return std::make_pair(*owner, pair.name);
    owners.insert(key, pair.name);
  }
  return std::nullopt;
}

bool IsPrintedKey(const QString& key) { return Vb::IsNumeric(key); }

// The floor of 0 matters for names under three characters, because left() with a negative length
// returns the whole string.
QString PrintedName(const QString& fileName) { return fileName.left(std::max<qsizetype>(0, fileName.size() - 3)); }

}  // namespace PriceTableFile
