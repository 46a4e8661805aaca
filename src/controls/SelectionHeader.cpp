#include "controls/SelectionHeader.h"

#include <QItemSelectionModel>

namespace Vendal {

SelectionHeader::SelectionHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

bool SelectionHeader::highlights() const { return highlightSections() && sectionsClickable() && selectionModel(); }

bool SelectionHeader::wholeSelected(int logicalIndex) const {
  if (logicalIndex < 0) return false;
  const QItemSelectionModel* selection = selectionModel();
  const QModelIndex root = rootIndex();
  // Only a section with a selected cell can be selected whole; the first test is the cheap one.
  if (orientation() == Qt::Horizontal)
    return selection->columnIntersectsSelection(logicalIndex, root) && selection->isColumnSelected(logicalIndex, root);
  return selection->rowIntersectsSelection(logicalIndex, root) && selection->isRowSelected(logicalIndex, root);
}

SelectionHeader::Highlight SelectionHeader::highlightOf(int logicalIndex) const {
  const QItemSelectionModel* selection = selectionModel();
  const QModelIndex root = rootIndex();
  const int visual = visualIndex(logicalIndex);
  Highlight h;
  h.touched = orientation() == Qt::Horizontal ? selection->columnIntersectsSelection(logicalIndex, root)
                                              : selection->rowIntersectsSelection(logicalIndex, root);
  h.whole = h.touched && wholeSelected(logicalIndex);
  h.wholeBefore = visual > 0 && wholeSelected(this->logicalIndex(visual - 1));
  h.wholeAfter = visual + 1 < count() && wholeSelected(this->logicalIndex(visual + 1));
  return h;
}

void SelectionHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  QHeaderView::paintSection(painter, rect, logicalIndex);
  if (logicalIndex < 0) return;
  if (painted_.size() <= size_t(logicalIndex)) painted_.resize(size_t(logicalIndex) + 1);
  // Painted without a highlight, the section's look is not known for the next change.
  painted_[size_t(logicalIndex)] = highlights() ? std::optional(highlightOf(logicalIndex)) : std::nullopt;
}

void SelectionHeader::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  if (!highlights()) {
    QHeaderView::selectionChanged(selected, deselected);
    return;
  }
  if (!isVisible() || !updatesEnabled()) return;
  for (int logical = 0; logical < count(); ++logical) {
    if (isSectionHidden(logical)) continue;
    const bool known = size_t(logical) < painted_.size() && painted_[size_t(logical)].has_value();
    if (known && *painted_[size_t(logical)] == highlightOf(logical)) continue;
    const int at = sectionViewportPosition(logical);
    viewport()->update(orientation() == Qt::Horizontal ? QRect(at, 0, sectionSize(logical), viewport()->height())
                                                       : QRect(0, at, viewport()->width(), sectionSize(logical)));
  }
}

}  // namespace Vendal
