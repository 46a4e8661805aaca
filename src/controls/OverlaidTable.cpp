#include "controls/OverlaidTable.h"

#include "controls/SelectionHeader.h"
#include "controls/SliderScrollBar.h"
#include "controls/TextCellDelegate.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <cstdlib>

namespace Vendal {

OverlaidTable::OverlaidTable(QWidget* parent) : QTableView(parent) {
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
    QTableView::scrollContentsBy(dx, dy);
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
  QTableView::scrollContentsBy(0, 0);
  view->scroll(0, moved, QRect(0, 0, width, uncovered));
  view->update(QRect(0, uncovered, width, height - uncovered));
  // The grid line drawn along the top row when there are no headings moves with it.
  if (showGrid() && moved > 0 && horizontalHeader()->isHidden()) view->update(0, moved, width, moved);
}

void OverlaidTable::paintEvent(QPaintEvent* event) {
  const GridSpan span = gridSpan(event->region());
  if (!drawsOwnGridLines(span)) {
    QTableView::paintEvent(event);
    return;
  }
  // The cells are laid out as with the grid shown (a pixel less each way); only the pen
  // that would draw the lines one pixel at a time is left out.
  setGridStyleQuietly(Qt::NoPen);
  QTableView::paintEvent(event);
  setGridStyleQuietly(Qt::SolidLine);
  paintGridLines(event->region());
}

QColor OverlaidTable::gridColor() const {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  return QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
}

OverlaidTable::GridSpan OverlaidTable::gridSpan(const QRegion& region) const {
  const QHeaderView* columns = horizontalHeader();
  const QHeaderView* rows = verticalHeader();
  // The last pixel of the last column and row in view: Qt draws no line beyond them.
  const int lastX = columns->length() - columns->offset() - 1;
  const int lastY = rows->length() - rows->offset() - 1;
  GridSpan span;
  span.area = region.boundingRect() & QRect(0, 0, lastX + 1, lastY + 1);
  if (span.area.isEmpty()) return span;
  span.top = std::max(rows->visualIndexAt(span.area.top()), 0);
  span.bottom = rows->visualIndexAt(span.area.bottom());
  if (span.bottom == -1) span.bottom = rows->count() - 1;
  span.left = std::max(columns->visualIndexAt(span.area.left()), 0);
  span.right = columns->visualIndexAt(span.area.right());
  if (span.right == -1) span.right = columns->count() - 1;
  return span;
}

bool OverlaidTable::drawsOwnGridLines(const GridSpan& span) const {
  if (!showGrid() || gridStyle() != Qt::SolidLine || isRightToLeft() || !model() || model()->rowCount(rootIndex()) == 0 ||
      model()->columnCount(rootIndex()) == 0)
    return false;
  // A translucent colour blends twice where Qt's lines cross or meet; the lines along the
  // top and left edges some styles add are Qt's own.
  if (gridColor().alpha() != 255) return false;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  if ((horizontalHeader()->isHidden() || verticalHeader()->isHidden()) &&
      style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this))
    return false;
  // Joined cells hide the lines inside them.
  for (int visualRow = span.top; visualRow <= span.bottom; ++visualRow)
    for (int visualCol = span.left; visualCol <= span.right; ++visualCol) {
      const int row = verticalHeader()->logicalIndex(visualRow);
      const int col = horizontalHeader()->logicalIndex(visualCol);
      if (rowSpan(row, col) != 1 || columnSpan(row, col) != 1) return false;
    }
  return true;
}

void OverlaidTable::paintGridLines(const QRegion& region) {
  const QHeaderView* columns = horizontalHeader();
  const QHeaderView* rows = verticalHeader();
  const int lastX = columns->length() - columns->offset() - 1;
  const int lastY = rows->length() - rows->offset() - 1;
  const QColor color = gridColor();
  QPainter painter(viewport());
  // Part by part of the region as Qt draws them: a row's line is its last pixel row, a
  // column's its last pixel column, each across the part; a part one pixel wide (high)
  // gets no row (column) line, as Qt's line of no length draws nothing there.
  for (QRect part : region) {
    part &= QRect(0, 0, lastX + 1, lastY + 1);
    if (part.isEmpty()) continue;
    const int top = rows->visualIndexAt(part.top());
    int bottom = rows->visualIndexAt(part.bottom());
    if (bottom == -1) bottom = rows->count() - 1;
    if (top == -1 || top > bottom) continue;
    int left = columns->visualIndexAt(part.left());
    int right = columns->visualIndexAt(part.right());
    if (left == -1) left = 0;
    if (right == -1) right = columns->count() - 1;
    for (int visual = top; visual <= bottom && part.width() > 1; ++visual) {
      const int row = rows->logicalIndex(visual);
      if (rows->isSectionHidden(row)) continue;
      const int y = rowViewportPosition(row) + rowHeight(row) - 1;
      painter.fillRect(QRect(part.left(), y, part.width(), 1), color);
    }
    for (int visual = left; visual <= right && part.height() > 1; ++visual) {
      const int col = columns->logicalIndex(visual);
      if (columns->isSectionHidden(col)) continue;
      const int x = columnViewportPosition(col) + columnWidth(col) - 1;
      painter.fillRect(QRect(x, part.top(), 1, part.height()), color);
    }
  }
}

void OverlaidTable::setGridStyleQuietly(Qt::PenStyle style) {
  // The table asks its viewport for a repaint on a change of style; a viewport whose
  // updates are off ignores it.
  QWidget* view = viewport();
  const bool off = view->testAttribute(Qt::WA_UpdatesDisabled);
  view->setAttribute(Qt::WA_UpdatesDisabled, true);
  setGridStyle(style);
  view->setAttribute(Qt::WA_UpdatesDisabled, off);
}

}  // namespace Vendal
