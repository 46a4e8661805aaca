/*
 * Keeps the enabled categories as one line of text: LineOf builds it, WriteEnabled stores it,
 * ReadEnabled fetches it and IsEnabled searches it.
 */
#include "printing/AbbrevCategories.h"

#include <QFileInfo>

#include "core/Module1State.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "platform/PathMapper.h"

namespace AbbrevCategories {

QString FilePath() { return M1.MasterPath + QStringLiteral("Rubros Habilitados en PriceLookUp.dbe"); }

QString ReadEnabled() {
  try {
    if (!QFileInfo::exists(PathMapper::ToLocal(FilePath()))) TextFile::WriteFileAtomically(FilePath(), {});
    return TextFile::ReadFirstLine(FilePath());
  } catch (const VbError&) {
    return {};
  }
}

void WriteEnabled(const QString& line) { TextFile::WriteTextAtomically(FilePath(), line + QStringLiteral("\r\n")); }

QString LineOf(const QStringList& guideLetters) {
  QString line;
  for (const QString& letters : guideLetters) line += Vb::Left(letters, 2) + QLatin1Char(',');
  return line;
}

bool IsEnabled(const QString& line, const QString& guide) {
  // Guide "CD12" is searched as "CD,", which "AB,CD," contains. The match is case-sensitive, so
  // "cd12" is not found there; an empty line passes before any search.
  return line.isEmpty() || line.contains(Vb::Left(guide, 2) + QLatin1Char(','));
}

}  // namespace AbbrevCategories
