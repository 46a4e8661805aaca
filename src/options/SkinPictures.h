#pragma once
#include <QImage>

// The pictures of the 150 skins, drawn by the program: a data folder that lacks one gets
// it when it is first needed, as a new installation would have it. Each texture tiles
// without a seam; the skins that the windows treat as light are light, the others dark.
// Pictures already in the folder are the shop's and are never replaced.
namespace SkinPictures {

constexpr int kTextureSize = 160;   // pixels, square
constexpr int kThumbnailSize = 100;  // one 1500-twip cell of the skin window's grid

QImage Texture(int skin);
QImage Thumbnail(int skin);

// True when the data folder holds both pictures of the skin.
bool Provided(int skin);
// Writes the skin's thumbnail and texture ("Skin\Tnnn.vdl", "Skin\Bnnn.vdl") where they
// are missing. A folder that cannot be written leaves them missing.
void Provide(int skin);

}  // namespace SkinPictures
