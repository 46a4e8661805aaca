#pragma once
#include <QFrame>
#include <cstdint>

class QLabel;

namespace Vendal {

// A flat key with a caption and a small legend in a colour of its own, as the soft key
// pads draw their keys. It only shows; the pad that holds it takes the keys.
class SimpleButton : public QFrame {
  Q_OBJECT

 public:
  explicit SimpleButton(QWidget* parent = nullptr);

  QString Caption() const;
  void setCaption(const QString& caption);
  QString Legend() const;
  void setLegend(const QString& legend);
  // The legend's colour as the platform numbers colours (0x00BBGGRR).
  uint32_t LegendColor() const { return legendColor_; }
  void setLegendColor(uint32_t color);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* caption_;
  QLabel* legend_;
  uint32_t legendColor_ = 0;
};

}  // namespace Vendal
