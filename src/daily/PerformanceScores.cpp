/*
 * Reads and rewrites a text file of scores, two lines to a pair. Both readers go through linesOf,
 * which turns a VbError while reading into an empty list, so they need no error handling of their
 * own. Writing replaces the whole file with the list given, so a caller must pass every score it
 * wants kept.
 */
#include "daily/PerformanceScores.h"

#include <QSaveFile>

#include "core/Ansi.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "platform/PathMapper.h"

namespace PerformanceScores {
namespace {

QStringList linesOf(const QString& platformPath) {
  try {
    return TextFile::ReadLines(platformPath);
  } catch (const VbError&) {
    return {};
  }
}

}  // namespace

QList<Score> Read(const QString& platformPath) {
  const QStringList lines = linesOf(platformPath);
  QList<Score> scores;
  // A last line without a partner is dropped: five lines give two pairs.
  for (int i = 0; i + 1 < lines.size() && scores.size() < kMaxPairs; i += 2)
    scores.append({lines[i], static_cast<float>(Vb::Val(lines[i + 1]))});
  return scores;
}

bool FirstScore(const QString& platformPath, float& score) {
  const QStringList lines = linesOf(platformPath);
  if (lines.size() < 2) return false;
  score = static_cast<float>(Vb::Val(lines[1]));
  return true;
}

// A Single prints with its 7 significant digits, not the digits of its double.
QString PrintForm(float score) { return Vb::Str(QString::number(score, 'g', 7).toDouble()) + QLatin1Char(' '); }

QByteArray Encode(const QList<Score>& scores) {
  QString text;
  for (const Score& s : scores) text += s.station + QStringLiteral("\r\n") + PrintForm(s.score) + QStringLiteral("\r\n");
  return Ansi::encode(text);
}

bool Write(const QString& platformPath, const QList<Score>& scores) {
  QSaveFile file(PathMapper::ToLocal(platformPath));
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(Encode(scores));
  // The file in place is replaced only here; after a failed write commit returns false and the old
  // scores stay.
  return file.commit();
}

}  // namespace PerformanceScores
