#pragma once
#include <QTableView>

namespace Vendal {

// A table over whose lower edge later siblings may lie (a button standing on the grid's
// corner). Qt cannot move the pixels of a covered view when it scrolls, and paints the
// whole view again instead; this table moves the part above the covering widgets and
// paints again only the strip below, so a scroll by one row paints about one row. Its
// title row repaints a title on a change of selection only when the title's look changes,
// its scroll bar repaints only its slider's old and new place when the grid scrolls, and
// it draws its solid grid lines as one-pixel fills instead of Qt's pixel-by-pixel lines.
class OverlaidTable : public QTableView {
  Q_OBJECT

 public:
  explicit OverlaidTable(QWidget* parent = nullptr);

 protected:
  void scrollContentsBy(int dx, int dy) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The part of the viewport a paint covers that holds cells, with its first and last
  // rows and columns (visual indexes).
  struct GridSpan {
    QRect area;
    int top = 0, bottom = -1, left = 0, right = -1;
  };
  GridSpan gridSpan(const QRegion& region) const;
  QColor gridColor() const;
  // Whether the grid lines Qt would draw there are opaque, solid, left to right and only
  // between single cells, so that this table may draw them itself with the same pixels.
  bool drawsOwnGridLines(const GridSpan& span) const;
  // The grid lines Qt draws in the region, as one-pixel fills.
  void paintGridLines(const QRegion& region);
  // Sets the grid's pen style without asking for a repaint (from within a paint).
  void setGridStyleQuietly(Qt::PenStyle style);

  // The height of the viewport, from its top, that no later visible sibling of the view
  // or of a widget holding it covers.
  int uncoveredHeight() const;
};

}  // namespace Vendal
