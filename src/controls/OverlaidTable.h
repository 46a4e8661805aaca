#pragma once
#include <QTableWidget>

namespace Vendal {

// A table over whose lower edge later siblings may lie (a button standing on the grid's
// corner). Qt cannot move the pixels of a covered view when it scrolls, and paints the
// whole view again instead; this table moves the part above the covering widgets and
// paints again only the strip below, so a scroll by one row paints about one row. Its
// title row repaints a title on a change of selection only when the title's look changes,
// and its scroll bar repaints only its slider's old and new place when the grid scrolls.
class OverlaidTable : public QTableWidget {
  Q_OBJECT

 public:
  explicit OverlaidTable(QWidget* parent = nullptr);

 protected:
  void scrollContentsBy(int dx, int dy) override;

 private:
  // The height of the viewport, from its top, that no later visible sibling of the view
  // or of a widget holding it covers.
  int uncoveredHeight() const;
};

}  // namespace Vendal
