#pragma once
#include <QByteArray>
#include <QImage>
#include <QScrollBar>
#include <optional>
#include <vector>

namespace Vendal {

// A scroll bar that, when only its value moves, paints again where its slider was and
// where it is now, not the whole bar. Qt paints the whole bar on every move; a bar taller
// than a few dozen pixels then has its groove filled by several threads at once (the
// raster engine splits large fills), which costs more than the fill itself. A change of
// range, steps, size, look or state, a move to or from either end, and a move under the
// pointer or by the slider's drag paint the whole bar as before.
//
// A bar away from the pointer also keeps the pictures of the looks it painted (one per
// slider position, range, size, state and palette) and copies the part asked for from
// them: a receipt moves its bar through the same positions every time. A look is kept
// only when the style paints every pixel of it alike over any background, so that the
// copy is what painting gives.
class SliderScrollBar : public QScrollBar {
  Q_OBJECT

 public:
  explicit SliderScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

 protected:
  void sliderChange(SliderChange change) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect sliderRect() const;
  bool atEnd(int value) const { return value <= minimum() || value >= maximum(); }

  // Where the slider stands in what was last asked to be painted; unknown after a change
  // that paints the whole bar for other reasons.
  std::optional<QRect> shownSlider_;
  int shownValue_ = 0;

  // What the look of the bar depends on while the pointer leaves it alone; empty when the
  // look cannot be kept.
  QByteArray lookKey() const;
  // The bar painted whole over a background of one colour, away from the pointer.
  QImage paintedOver(Qt::GlobalColor background) const;
  const QImage* keptLook(const QByteArray& key);
  struct Look {
    QByteArray key;
    QImage picture;  // null: the style's picture shows what lies under the bar
  };
  static constexpr size_t kKeptLooks = 100;  // a receipt moves the bar through fewer
  std::vector<Look> looks_;
  size_t nextLook_ = 0;  // the one replaced next once all are in use
};

}  // namespace Vendal
