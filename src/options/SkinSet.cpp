/*
 * Builds the paths of a skin's thumbnail and texture, which differ in one letter.
 */
#include "options/SkinSet.h"

#include "core/Module1State.h"

namespace SkinSet {

namespace {
// DataPath must end in a separator, as none is added; T and 7 give "Skin\T007.vdl".
QString pictureIn(QChar kind, int skin) {
  return M1.DataPath + QStringLiteral("Skin\\") + kind + QStringLiteral("%1.vdl").arg(skin, 3, 10, QLatin1Char('0'));
}
}  // namespace

QString ThumbnailPath(int skin) { return pictureIn(QLatin1Char('T'), skin); }
QString TexturePath(int skin) { return pictureIn(QLatin1Char('B'), skin); }

}  // namespace SkinSet
