/*
 * Paints a QTableWidget's cells into an image from the grid's own widths, heights, spans and
 * items, without regard to its scroll position. Render walks the cells row by row and hands those
 * not yet covered to paintCell, which lays down background, text and frame in that order. Cell
 * positions are sums of the sizes before them, so the headers take no room in the picture.
 */
#include "controls/GridPicture.h"

#include <QPainter>
#include <QTableWidget>

namespace GridPicture {

namespace {

int columnX(const QTableWidget& grid, int col) {
  int x = 0;
  for (int c = 0; c < col; ++c) x += grid.columnWidth(c);
  return x;
}

int rowY(const QTableWidget& grid, int row) {
  int y = 0;
  for (int r = 0; r < row; ++r) y += grid.rowHeight(r);
  return y;
}

// The rectangle of the cell and the cells merged with it.
QRect cellRect(const QTableWidget& grid, int row, int col) {
  const int x = columnX(grid, col);
  const int y = rowY(grid, row);
  // The far edges are where the cell after the span begins: with columns 50, 60 and 70 wide, a
  // cell at column 1 spanning two runs from 50 to 180.
  return QRect(x, y, columnX(grid, col + grid.columnSpan(row, col)) - x, rowY(grid, row + grid.rowSpan(row, col)) - y);
}

void paintCell(QPainter& painter, const QTableWidget& grid, int row, int col, int lineWidth) {
  const QRect rect = cellRect(grid, row, col);
  const QTableWidgetItem* item = grid.item(row, col);
  const QBrush background = item ? item->background() : QBrush();
  painter.fillRect(rect, background.style() == Qt::NoBrush ? QBrush(Qt::white) : background);
  if (item && !item->text().isEmpty()) {
    const QBrush foreground = item->foreground();
    painter.setPen(foreground.style() == Qt::NoBrush ? QColor(Qt::black) : foreground.color());
    painter.setFont(item->font());
    const int margin = TextMargin(lineWidth);
    const auto alignment = Qt::Alignment(item->textAlignment());
    painter.drawText(rect.adjusted(margin, 0, -margin, 0),
                     int(alignment ? alignment : Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine, item->text());
  }
  painter.setPen(QPen(Qt::darkGray, lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  // A pen is centred on its path, so the frame moves in by half its width: a 4 pixel line inset by
  // 2 covers the cell's outer 4 pixels and stays out of its neighbours.
  const qreal half = lineWidth / 2.0;
  painter.drawRect(QRectF(rect).adjusted(half, half, -half, -half));
}

}  // namespace

int TextMargin(int lineWidth) { return lineWidth / 2 + 2; }

QImage Render(const QTableWidget& grid, int lineWidth) {
  const int width = columnX(grid, grid.columnCount());
  const int height = rowY(grid, grid.rowCount());
  // At least one pixel each way, since an empty grid would give a null image that cannot be
  // painted on.
  QImage picture(qMax(width, 1), qMax(height, 1), QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The cells a merged cell above or to the left already painted.
  QList<bool> covered(qsizetype(grid.rowCount()) * grid.columnCount(), false);
  for (int row = 0; row < grid.rowCount(); ++row) {
    for (int col = 0; col < grid.columnCount(); ++col) {
      // Row order reaches a merged cell's top left corner before the other cells it spans.
      if (covered[row * grid.columnCount() + col]) continue;
      paintCell(painter, grid, row, col, lineWidth);
      for (int r = row; r < row + grid.rowSpan(row, col); ++r)
        for (int c = col; c < col + grid.columnSpan(row, col); ++c) covered[r * grid.columnCount() + c] = true;
    }
  }
  return picture;
}

}  // namespace GridPicture
