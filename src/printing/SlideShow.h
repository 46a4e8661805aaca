#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// Rules of the slide-show price checker that need no window: the order of the slides and
// the colours of the three result panels.
namespace SlideShow {

// Colours of one panel, platform colour numbers.
struct PanelColours {
  uint32_t text;
  uint32_t back;
};

// The scheme for a random number r in [0, 1): one of the 24 orderings of three of the four
// colour pairs ("012" ... "321"), so the three panels never share colours.
QString SchemeFor(double r);
// The colour pair of a digit "0" to "3" of a scheme.
PanelColours ColoursOf(QChar digit);

// A new slide order of 1 to n: each number is inserted at position Int(r x count so far),
// r drawn from `random`, so the first goes first and none goes after the last.
QStringList SlideOrder(int count, const std::function<double()>& random);

// DataPath & "Img\" & n & ".vdl".
QString SlidePath(int slide);

}  // namespace SlideShow
