/*
 * Picks a fixed set of measures from the article count, then maps each article's index to cells of
 * that layout. Row 0 is given to no article.
 */
#include "printing/PriceTableLayout.h"
#include <algorithm>

#include "platform/PathMapper.h"

namespace PriceTableLayout {

Layout ForCount(double count) {
  if (count >= 1 && count <= 8) return {33, {0, 8000, 1530, 0, 0}, 775, 8, false};
  if (count >= 9 && count <= 10) return {28, {580, 7000, 1350, 580, 0}, 645, 10, false};
  if (count >= 11 && count <= 12) return {26, {655, 7000, 1200, 655, 0}, 540, 12, false};
  // Also taken by counts outside the ranges above, such as 0, 8.5 or 30.
  return {16, {3900, 780, 150, 3900, 780}, 540, 24, true};
}

Slot SlotOf(const Layout& layout, int index) {
  if (!layout.twoPerRow) return {index + 1, 1, 2};
  const bool right = index % 2 == 1;
  // Index 5 is odd, so it goes to row 3, columns 3 and 4.
  return {index / 2 + 1, right ? 3 : 0, right ? 4 : 1};
}

QString Title(const QString& listPath) {
  const QString name = PathMapper::Split(listPath).name;
  return name.left(std::max<qsizetype>(0, name.size() - 4)).toUpper();
}

QString HandBack(int keyCode) { return keyCode == 27 ? QString() : QString::number(keyCode); }

}  // namespace PriceTableLayout
