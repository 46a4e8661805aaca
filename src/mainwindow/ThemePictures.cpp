/*
 * Finds and reads the desk's landscape pictures: it counts a theme's pictures, steps through their
 * numbers, builds the path and loads the file. Paths stay in platform form until the disk is
 * touched, when PathMapper turns them into local ones.
 */
#include "mainwindow/ThemePictures.h"

#include <QDir>
#include <QImageReader>

#include "platform/PathMapper.h"

namespace ThemePictures {

int SeriesCount(const QString& imgSeries) {
  return int(imgSeries.split(QLatin1Char(','), Qt::SkipEmptyParts).size());
}

int16_t NextNumber(int16_t current, int count, const std::function<int(int bound)>& random) {
  if (count < 1) return 1;
  // With 5 pictures, a start of 0 and a draw of 3, the result is 4; from 5 the step to 6 wraps to
  // 1.
  if (current == 0) current = int16_t(random(count));
  ++current;
  return current > count ? 1 : current;
}

QString Folder(const QString& dataPath, const QString& theme) {
  return theme == kStandardTheme ? dataPath + QStringLiteral("Img") : dataPath + QStringLiteral("Img\\Temas\\") + theme;
}

QString PictureFile(const QString& dataPath, const QString& theme, int number) {
  return Folder(dataPath, theme) + QLatin1Char('\\') + QString::number(number) + QStringLiteral(".vdl");
}

QStringList Themes(const QString& dataPath) {
  const QDir themes(PathMapper::ToLocal(dataPath + QStringLiteral("Img\\Temas\\")));
  return themes.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

QImage Load(const QString& platformPath) {
  QImageReader reader(PathMapper::ToLocal(platformPath));
  reader.setDecideFormatFromContent(true);
  return reader.read();
}

}  // namespace ThemePictures
