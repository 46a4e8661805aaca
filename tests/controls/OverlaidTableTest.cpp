// The receipt table draws its grid lines itself: the cells and lines it paints, whole or
// in parts, are those Qt's own table paints, pixel for pixel.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <array>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include "controls/OverlaidTable.h"
#include "controls/TextCellDelegate.h"

namespace {

class OverlaidTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int col = 0; col < cells.columnCount(); ++col)
      for (int row = 0; row < cells.rowCount(); ++row)
        cells.setItem(row, col, new QStandardItem(QStringLiteral("%1 / %2").arg(row).arg(col)));
    for (QTableView* table : tables()) {
      table->setModel(&cells);
      table->verticalHeader()->setDefaultSectionSize(19);
      for (int col = 0; col < cells.columnCount(); ++col) table->setColumnWidth(col, 23 + 17 * col);
      table->resize(330, 260);
    }
    // The same cell painter on both: only the lines are drawn differently.
    qt.setItemDelegate(new Vendal::TextCellDelegate(&qt));
  }
  std::array<QTableView*, 2> tables() { return {&own, &qt}; }

  // What the table's cells area shows after painting the region over a picture that is
  // not the table's.
  static QImage painted(QTableView& table, const QRegion& region) {
    QImage image(table.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    table.viewport()->render(&image, QPoint(), region, QWidget::RenderFlags());
    return image;
  }
  // The first pixel where two pictures of one size differ, for the failure's message.
  static QString firstDifference(const QImage& a, const QImage& b) {
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y))
          return QStringLiteral("(%1, %2): %3 not %4").arg(x).arg(y).arg(a.pixel(x, y), 0, 16).arg(b.pixel(x, y), 0, 16);
    return {};
  }
  void expectSamePictures(const char* what) {
    const QRect all = own.viewport()->rect();
    const QRegion parts[] = {
        QRegion(all),
        // Split mid-row and mid-column, past the last column, and along line pixels.
        QRegion(0, 0, 60, 27) + QRegion(100, 30, 200, 9) + QRegion(210, 50, 120, 100),
        QRegion(22, 18, 1, 1) + QRegion(0, 37, 400, 1) + QRegion(62, 0, 1, 300),
        QRegion(5, 5, 3, 240) + QRegion(300, 100, 40, 40),
    };
    for (const QRegion& region : parts) {
      const QImage a = painted(own, region);
      const QImage b = painted(qt, region);
      EXPECT_TRUE(a == b) << what << ", " << region.rectCount() << " parts, first at "
                          << firstDifference(a, b).toStdString();
    }
  }

  QStandardItemModel cells{30, 7};
  Vendal::OverlaidTable own;
  QTableView qt;
};

TEST_F(OverlaidTableTest, PaintsTheGridLinesQtPaints) {
  expectSamePictures("as made");
  for (QTableView* table : tables()) {
    table->setCurrentIndex(cells.index(3, 2));
    table->verticalScrollBar()->setValue(4);
    table->horizontalScrollBar()->setValue(1);
  }
  expectSamePictures("scrolled, a cell selected");
  for (QTableView* table : tables()) {
    table->setRowHidden(6, true);
    table->setColumnHidden(2, true);
    table->horizontalHeader()->moveSection(0, 4);
  }
  expectSamePictures("a row and a column hidden, a column moved");
  for (QTableView* table : tables()) {
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
  }
  cells.setRowCount(3);
  expectSamePictures("no headings, fewer rows than fit");
}

// Where Qt draws no line, or a line of another kind, the table leaves the drawing to Qt.
TEST_F(OverlaidTableTest, LeavesOtherLinesToQt) {
  for (QTableView* table : tables()) table->setGridStyle(Qt::DashLine);
  expectSamePictures("dashed");
  for (QTableView* table : tables()) {
    table->setGridStyle(Qt::SolidLine);
    table->setSpan(1, 1, 2, 3);
  }
  expectSamePictures("joined cells");
  for (QTableView* table : tables()) table->setStyleSheet(QStringLiteral("gridline-color: rgba(0, 0, 255, 100)"));
  expectSamePictures("translucent lines");
  for (QTableView* table : tables()) table->setShowGrid(false);
  expectSamePictures("no grid");
  EXPECT_EQ(own.gridStyle(), Qt::SolidLine);
}

}  // namespace
