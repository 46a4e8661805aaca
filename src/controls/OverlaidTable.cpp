#include "controls/OverlaidTable.h"

#include "controls/SelectionHeader.h"
#include "controls/SliderScrollBar.h"
#include "controls/TextCellDelegate.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>

namespace Vendal {

OverlaidTable::OverlaidTable(QWidget* parent) : QTableWidget(parent) {
  // The title row as the table makes its own, painting again only what a change of
  // selection changes.
  auto* titles = new SelectionHeader(Qt::Horizontal, this);
  titles->setSectionsClickable(horizontalHeader()->sectionsClickable());
  titles->setHighlightSections(horizontalHeader()->highlightSections());
  setHorizontalHeader(titles);
  // A line sold past the last row in view moves the scroll bar by a row: it paints its
  // slider's old and new place only.
  setVerticalScrollBar(new SliderScrollBar(Qt::Vertical, this));
  // Each line sold paints a row or two of text cells: laid out once each.
  setItemDelegate(new TextCellDelegate(this));
}

int OverlaidTable::uncoveredHeight() const {
  const QWidget* view = viewport();
  QRect area = view->rect();
  int uncovered = area.height();
  for (const QWidget* w = view; w && !w->isWindow(); w = w->parentWidget()) {
    const QWidget* parent = w->parentWidget();
    if (!parent) break;
    area.translate(w->pos());  // now in the parent's coordinates
    bool later = false;
    for (const QObject* child : parent->children()) {
      if (child == w) {
        later = true;
        continue;
      }
      const auto* sibling = qobject_cast<const QWidget*>(child);
      if (!later || !sibling || !sibling->isVisible() || sibling->isWindow()) continue;
      const QRect covered = sibling->geometry() & area;
      if (!covered.isEmpty()) uncovered = std::min(uncovered, covered.top() - area.top());
    }
  }
  return uncovered;
}

void OverlaidTable::scrollContentsBy(int dx, int dy) {
  QWidget* view = viewport();
  const int width = view->width();
  const int height = view->height();
  const int uncovered = dx == 0 && dy != 0 ? uncoveredHeight() : height;
  // Widgets inside the view (editors) move with a whole-view scroll only.
  const bool holdsWidgets = !view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
  if (uncovered >= height || uncovered <= std::abs(dy) || holdsWidgets) {
    QTableWidget::scrollContentsBy(dx, dy);
    return;
  }
  // The rows' offset as the table sets it for the scroll bar's new value.
  QHeaderView* rows = verticalHeader();
  const int before = rows->offset();
  const QScrollBar* bar = verticalScrollBar();
  if (verticalScrollMode() == ScrollPerPixel)
    rows->setOffset(bar->value());
  else if (bar->maximum() > 0 && bar->value() == bar->maximum())
    rows->setOffsetToLastSection();
  else
    rows->setOffsetToSectionPosition(bar->value());
  const int moved = verticalScrollMode() == ScrollPerPixel ? dy : before - rows->offset();
  scrollDirtyRegion(0, moved);
  // Moves nothing; stops an automatic scroll to a clicked cell that was still pending.
  QTableWidget::scrollContentsBy(0, 0);
  view->scroll(0, moved, QRect(0, 0, width, uncovered));
  view->update(QRect(0, uncovered, width, height - uncovered));
  // The grid line drawn along the top row when there are no headings moves with it.
  if (showGrid() && moved > 0 && horizontalHeader()->isHidden()) view->update(0, moved, width, moved);
}

}  // namespace Vendal
