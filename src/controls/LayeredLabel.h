#pragma once
#include <QLabel>

class QPaintEvent;
class QRegion;

namespace Vendal {

// A label in a stack of see-through ones: a panel whose frame surrounds a picture box that
// holds a caption. Every caption that changes makes Qt paint each label under it; this
// one skips its paint when it draws nothing where the paint is asked (no text, picture or
// movie, and its frame, if any, outside the region). What it shows is QLabel's.
class LayeredLabel : public QLabel {
  Q_OBJECT

 public:
  explicit LayeredLabel(const QString& text = {}, QWidget* parent = nullptr) : QLabel(text, parent) {}

  // Whether QLabel's paint would leave every pixel of `region` as it was.
  bool DrawsNothingIn(const QRegion& region) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace Vendal
