#pragma once
#include <QString>
#include <algorithm>

// The 150 window skins: skin n is shown in the skin window's grid in column n / 30, row
// n mod 30; its thumbnail is "Skin\Tnnn.vdl" and its texture "Skin\Bnnn.vdl" in the data
// folder. The setting SkinImg holds a skin number, or one of the two choices below.
namespace SkinSet {

constexpr int kCount = 150;
constexpr int kRows = 30;
constexpr int kColumns = 5;
constexpr int kTraditional = -1;  // no texture
constexpr int kRandom = -2;       // one drawn at each start
constexpr int kTrialFallback = 69;  // the texture kept loaded in the traditional look

inline int SkinAt(int column, int row) { return column * kRows + row; }
inline int ColumnOf(int skin) { return skin / kRows; }
inline int RowOf(int skin) { return skin % kRows; }

// The skin drawn at a start for a random number from 0 up to 1 (not included): 0 to 149.
inline int DrawnSkin(double random) { return std::clamp(int(random * kCount), 0, kCount - 1); }

QString ThumbnailPath(int skin);
QString TexturePath(int skin);

}  // namespace SkinSet
