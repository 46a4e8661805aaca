#pragma once
#include <QHeaderView>
#include <optional>
#include <vector>

namespace Vendal {

// A table's title row that paints a section again on a change of selection only when
// the section's highlight changes. Qt's header repaints every section a changed
// selection touches: moving the selected line of a grid one row down repainted all the
// titles above the selected columns, though none of them changed.
class SelectionHeader : public QHeaderView {
  Q_OBJECT

 public:
  explicit SelectionHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

 private:
  // How a section is highlighted: a cell of it selected, all of it selected, and whether
  // all of the sections beside it are selected (the style draws the edge between them).
  struct Highlight {
    bool touched = false;
    bool whole = false;
    bool wholeBefore = false;
    bool wholeAfter = false;
    bool operator==(const Highlight&) const = default;
  };
  Highlight highlightOf(int logicalIndex) const;
  // Every section's highlight, by logical index.
  std::vector<Highlight> highlightsOfAll() const;
  bool touched(int logicalIndex) const;      // a cell of the section is selected
  bool allSelected(int logicalIndex) const;  // every cell of it (asked of a touched section)
  bool wholeSelected(int logicalIndex) const;
  bool highlights() const;

  // The highlight each section was last painted with.
  mutable std::vector<std::optional<Highlight>> painted_;
};

}  // namespace Vendal
