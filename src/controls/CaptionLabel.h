#pragma once
#include "controls/LayeredLabel.h"

class QEvent;

namespace Vendal {

// A caption that may change many times between two paints and end where it began: the
// entry as a scanner types a code and the sell key clears it. It asks for its repaint once,
// when the events of the moment have run (before the window paints), and not at all when
// its text is back to the one last asked for.
class CaptionLabel : public LayeredLabel {
  Q_OBJECT

 public:
  using LayeredLabel::LayeredLabel;

  // Hides QLabel::setText, which is not virtual: a caller holding a QLabel repaints at once.
  void setText(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void customEvent(QEvent* event) override;

 private:
  QString asked_;         // the text the last repaint asked for
  bool pending_ = false;  // a check of the text is posted
  bool mixed_ = false;    // a paint since drew another text, in part of the label perhaps
};

}  // namespace Vendal
