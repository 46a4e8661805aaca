#pragma once
#include <QScrollBar>
#include <optional>

namespace Vendal {

// A scroll bar that, when only its value moves, paints again where its slider was and
// where it is now, not the whole bar. Qt paints the whole bar on every move; a bar taller
// than a few dozen pixels then has its groove filled by several threads at once (the
// raster engine splits large fills), which costs more than the fill itself. A change of
// range, steps, size, look or state, a move to or from either end, and a move under the
// pointer or by the slider's drag paint the whole bar as before.
class SliderScrollBar : public QScrollBar {
  Q_OBJECT

 public:
  explicit SliderScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

 protected:
  void sliderChange(SliderChange change) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QRect sliderRect() const;
  bool atEnd(int value) const { return value <= minimum() || value >= maximum(); }

  // Where the slider stands in what was last asked to be painted; unknown after a change
  // that paints the whole bar for other reasons.
  std::optional<QRect> shownSlider_;
  int shownValue_ = 0;
};

}  // namespace Vendal
