/*
 * Keeps, by logical index, the highlight each title was last painted with, and on a change of
 * selection asks for a repaint of just those sections whose highlight now differs. paintSection
 * writes that record; selectionChanged only reads it, so several changes before the next paint are
 * all compared with what is on screen. When the header shows no highlights, Qt's own handling
 * takes over and painted sections are recorded as unknown.
 */
#include "controls/SelectionHeader.h"

#include <QItemSelectionModel>

namespace Vendal {

SelectionHeader::SelectionHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

// Tested before a highlight is worked out: touched and allSelected use the selection model without
// a null check of their own.
bool SelectionHeader::highlights() const { return highlightSections() && sectionsClickable() && selectionModel(); }

bool SelectionHeader::touched(int logicalIndex) const {
  const QItemSelectionModel* selection = selectionModel();
  return orientation() == Qt::Horizontal ? selection->columnIntersectsSelection(logicalIndex, rootIndex())
                                         : selection->rowIntersectsSelection(logicalIndex, rootIndex());
}

bool SelectionHeader::allSelected(int logicalIndex) const {
  const QItemSelectionModel* selection = selectionModel();
  return orientation() == Qt::Horizontal ? selection->isColumnSelected(logicalIndex, rootIndex())
                                         : selection->isRowSelected(logicalIndex, rootIndex());
}

// Only a section with a selected cell can be selected whole; the first test is the cheap one.
bool SelectionHeader::wholeSelected(int logicalIndex) const {
  return logicalIndex >= 0 && touched(logicalIndex) && allSelected(logicalIndex);
}

std::vector<SelectionHeader::Highlight> SelectionHeader::highlightsOfAll() const {
  const int sections = count();
  std::vector<Highlight> all(static_cast<size_t>(sections));
  for (int logical = 0; logical < sections; ++logical) {
    Highlight& h = all[size_t(logical)];
    h.touched = touched(logical);
    h.whole = h.touched && allSelected(logical);
  }
  // A second pass, since a section's neighbours may have any logical index and their `whole` must
  // be set first. Neighbours go by position on screen: with the sections shown in the order 2, 0,
  // 1, section 0 is at visual 1, so its neighbours are 2 before and 1 after.
  for (int logical = 0; logical < sections; ++logical) {
    const int visual = visualIndex(logical);
    Highlight& h = all[size_t(logical)];
    h.wholeBefore = visual > 0 && all[size_t(logicalIndex(visual - 1))].whole;
    h.wholeAfter = visual + 1 < sections && all[size_t(logicalIndex(visual + 1))].whole;
  }
  return all;
}

SelectionHeader::Highlight SelectionHeader::highlightOf(int logicalIndex) const {
  const int visual = visualIndex(logicalIndex);
  Highlight h;
  h.touched = touched(logicalIndex);
  h.whole = h.touched && allSelected(logicalIndex);
  // At either end there is no neighbour, and the flag stays false.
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
  // Each section's highlight asks the selection about the sections beside it too: asked
  // once for all of them.
  const std::vector<Highlight> now = highlightsOfAll();
  for (int logical = 0; logical < count(); ++logical) {
    if (isSectionHidden(logical)) continue;
    // A section with no record, never painted or last painted without highlights, counts as
    // changed and is asked for again.
    const bool known = size_t(logical) < painted_.size() && painted_[size_t(logical)].has_value();
    if (known && *painted_[size_t(logical)] == now[size_t(logical)]) continue;
    const int at = sectionViewportPosition(logical);
    viewport()->update(orientation() == Qt::Horizontal ? QRect(at, 0, sectionSize(logical), viewport()->height())
                                                       : QRect(0, at, viewport()->width(), sectionSize(logical)));
  }
}

}  // namespace Vendal
