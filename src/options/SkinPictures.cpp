#include "options/SkinPictures.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "options/SkinSet.h"
#include "platform/PathMapper.h"
#include "windows/WindowLook.h"

namespace SkinPictures {
namespace {

constexpr int kPatterns = 6;  // marble, bricks, weave, wood, clouds, granite

// A number in [0, 1) fixed by the skin, a layer of the picture and a lattice point.
float lattice(int skin, int layer, int i, int j) {
  uint32_t h = uint32_t(skin) * 374761393u + uint32_t(layer) * 668265263u + uint32_t(i) * 2246822519u +
               uint32_t(j) * 3266489917u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return float(h & 0xFFFFFF) / float(0x1000000);
}

float smooth(float t) { return t * t * (3 - 2 * t); }

// Smooth noise over `cells` x `cells` lattice cells that wrap at the picture's edges, so
// that the tiles meet without a seam; u and v run from 0 to 1 across the picture.
float noise(int skin, int layer, int cells, float u, float v) {
  const float x = u * float(cells);
  const float y = v * float(cells);
  const int i = int(std::floor(x));
  const int j = int(std::floor(y));
  const float fx = smooth(x - float(i));
  const float fy = smooth(y - float(j));
  auto at = [&](int a, int b) { return lattice(skin, layer, a % cells, b % cells); };
  const float top = at(i, j) + (at(i + 1, j) - at(i, j)) * fx;
  const float bottom = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * fx;
  return top + (bottom - top) * fy;
}

// Four octaves of noise, 0 to 1.
float turbulence(int skin, float u, float v) {
  float sum = 0;
  float weight = 1;
  float weights = 0;
  for (int octave = 0; octave < 4; ++octave) {
    sum += weight * noise(skin, octave, 4 << octave, u, v);
    weights += weight;
    weight /= 2;
  }
  return sum / weights;
}

float fraction(float x) { return x - std::floor(x); }

// The shade of the pattern at (u, v), 0 (dark) to 1 (light).
float shade(int skin, float u, float v) {
  const float t = turbulence(skin, u, v);
  constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
  // The pattern changes from skin to skin along a row of the skin window as well as down
  // a column.
  switch ((skin + skin / SkinSet::kRows) % kPatterns) {
    case 0:  // marble veins along a direction that repeats across the tile
      return 0.5f + 0.5f * std::sin(kTwoPi * (float(1 + skin % 3) * u + float(skin % 2) * v) + 5 * t);
    case 1: {  // bricks, every other row shifted by half a brick
      const int row = int(v * 8);
      const float x = u * 4 + float(row % 2) / 2;
      if (fraction(x) < 0.05f || fraction(v * 8) < 0.1f) return 0.9f;
      return 0.25f + 0.35f * lattice(skin, 9, int(x) % 4, row) + 0.3f * (t - 0.5f);
    }
    case 2: {  // woven threads, crossing square by square
      const int cx = int(u * 8);
      const int cy = int(v * 8);
      const float across = (cx + cy) % 2 == 0 ? fraction(v * 8) : fraction(u * 8);
      return 0.2f + 0.6f * std::sin(std::numbers::pi_v<float> * across) + 0.2f * (t - 0.5f);
    }
    case 3:  // wood grain
      return 0.5f + 0.5f * std::sin(kTwoPi * 6 * t);
    case 4:  // clouds
      return t;
    default:  // granite: clouds with a fine grain
      return 0.5f * t + 0.5f * noise(skin, 5, kTextureSize / 2, u, v);
  }
}

QImage thumbnailOf(const QImage& texture) {
  return texture.scaled(kThumbnailSize, kThumbnailSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void writeWhereMissing(const QString& platformPath, const QImage& picture) {
  const QString path = PathMapper::ToLocal(platformPath);
  if (QFile::exists(path)) return;
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG")) file.commit();
}

}  // namespace

QImage Texture(int skin) {
  const bool light = MODULE1::IsLightSkin(skin);
  const float hue = fraction(float(skin) * 0.618034f);
  const float saturation = 0.2f + 0.4f * lattice(skin, 11, 0, 0);
  const float base = light ? 0.8f : 0.3f;
  QImage picture(kTextureSize, kTextureSize, QImage::Format_RGB32);
  for (int y = 0; y < kTextureSize; ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < kTextureSize; ++x) {
      const float s = shade(skin, float(x) / kTextureSize, float(y) / kTextureSize);
      const float lightness = std::clamp(base + (s - 0.5f) * 0.3f, 0.0f, 1.0f);
      line[x] = QColor::fromHslF(hue, saturation, lightness).rgb();
    }
  }
  return picture;
}

QImage Thumbnail(int skin) { return thumbnailOf(Texture(skin)); }

bool Provided(int skin) {
  return QFile::exists(PathMapper::ToLocal(SkinSet::ThumbnailPath(skin))) &&
         QFile::exists(PathMapper::ToLocal(SkinSet::TexturePath(skin)));
}

void Provide(int skin) {
  if (skin < 0 || skin >= SkinSet::kCount || Provided(skin)) return;
  const QImage texture = Texture(skin);
  writeWhereMissing(SkinSet::TexturePath(skin), texture);
  writeWhereMissing(SkinSet::ThumbnailPath(skin), thumbnailOf(texture));
}

}  // namespace SkinPictures
