#pragma once
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// The landscape pictures of the sales window's desk: numbered ".vdl" picture files of the
// chosen theme, shown in number order from a random start.
namespace ThemePictures {

inline const QString kStandardTheme = QStringLiteral("Paisajes");
constexpr int kFadeStart = 255;  // the fade counter while no fade runs
constexpr int kFadeEnd = 210;    // the fade ends once the counter falls below this

// How many pictures the theme has: the numbers of ImgSeries, joined by "," (a final ","
// as older series have it counts for nothing).
int SeriesCount(const QString& imgSeries);
// The picture after `current` (0 before the first: a start drawn by `random`, which gives
// a whole number from 0 below its bound); 1 follows the last.
int16_t NextNumber(int16_t current, int count, const std::function<int(int bound)>& random);
// The theme's folder: "Img" of the data folder for "Paisajes", else the theme's folder
// under "Img\\Temas\\"; platform path texts ending without a separator.
QString Folder(const QString& dataPath, const QString& theme);
QString PictureFile(const QString& dataPath, const QString& theme, int number);
// The entries of "Img\\Temas\\" of the data folder, folders and files alike, by name.
QStringList Themes(const QString& dataPath);
// A picture file read by its content, whatever its extension; null when it cannot be read.
QImage Load(const QString& platformPath);

}  // namespace ThemePictures
