/*
 * Supplies the slide show with its random choices and file names: a colour scheme whose digits
 * ColoursOf turns into panel colours, and a shuffled list of slide numbers that SlidePath turns
 * into paths.
 */
#include "printing/SlideShow.h"

#include <algorithm>
#include <array>

#include "core/Module1State.h"

namespace SlideShow {

QString SchemeFor(double r) {
  static const std::array<const char*, 24> kSchemes = {"012", "013", "021", "023", "031", "032", "102", "103",
                                                       "120", "123", "130", "132", "201", "203", "210", "213",
                                                       "230", "231", "301", "302", "310", "312", "320", "321"};
  // Truncation gives each scheme an equal share: 0.5 gives index 12, "201". The clamp keeps an r
  // of 1 or more inside the table.
  const int index = std::clamp(int(r * 24), 0, 23);
  return QString::fromLatin1(kSchemes[size_t(index)]);
}

PanelColours ColoursOf(QChar digit) {
  switch (digit.unicode()) {
    case '1':
      return {0xFF00FF, 0};
    case '2':
      return {0xFFFF00, 0x400000};
    case '3':
      return {0xFFFF, 0xFF};
    default:
      return {0xFF00, 0x4000};
  }
}

QStringList SlideOrder(int count, const std::function<double()>& random) {
  QStringList order;
  // As r stays below 1, each later number lands before an existing one, so slide 1 ends last. From
  // "2, 1", an r of 0.6 gives position 1 and the order "2, 3, 1".
  for (int i = 1; i <= count; ++i) order.insert(qsizetype(random() * double(order.size())), QString::number(i));
  return order;
}

QString SlidePath(int slide) { return M1.DataPath + QStringLiteral("Img\\") + QString::number(slide) + QStringLiteral(".vdl"); }

}  // namespace SlideShow
