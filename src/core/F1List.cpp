/*
 * Builds the list of department and category words from M1 and replaces the file in one write.
 */
#include "core/F1List.h"

#include <QStringList>

#include "core/Module1State.h"
#include "core/TextFile.h"
#include "core/VbFormat.h"

namespace MODULE1 {
namespace {

QStringList wordsOfCategory(const QString& name) {
  QStringList words;
  // Upper case comes first so that a small "y" also splits: "Frutas y Verduras" gives "FRUTAS" and
  // "VERDURAS", each then cut to the length limit.
  for (const QString& piece : name.toUpper().split(QLatin1Char(',')))
    for (const QString& word : Vb::Trim(piece).split(QStringLiteral("Y ")))
      words << Vb::Left(Vb::Trim(word), M1.ShortDescLen);
  return words;
}

}  // namespace

void Save_F1List() {
  QStringList lines;
  for (int n = 1; n <= 24; ++n) lines << Vb::Trim(M1.Dptos[n].Descripcion.str().toUpper());
  for (int i = 1; i <= M1.RubroCount; ++i) lines << wordsOfCategory(M1.RubroNames.value(i));
  TextFile::WriteTextAtomically(M1.DataPath + QStringLiteral("F1List.dbp"), lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

}  // namespace MODULE1
