#pragma once
#include "controls/LayeredLabel.h"

namespace Vendal {

// A label of fixed size that shows a figure. Its text stays the figure as the window set
// it, which the window's own code reads back as the amount; what it paints is that figure
// as its width holds it: whole, else without the zero decimals that carry no value, else
// rounded to whole units, else the mark (Amounts' rule for a shown figure). Never the
// last digits of a wider figure, which would read as a smaller one. A text that is no
// figure (the clock) is shown as it is.
class AmountLabel : public LayeredLabel {
  Q_OBJECT

 public:
  using LayeredLabel::LayeredLabel;

  // What the label paints.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect textRect() const;
};

}  // namespace Vendal
