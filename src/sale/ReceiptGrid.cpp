#include "sale/ReceiptGrid.h"

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QScrollBar>
#include <QTableWidget>
#include <QVariant>
#include <algorithm>
#include <limits>

namespace ReceiptGrid {
namespace {

// Data rows 1 to 99 are the table's rows 0 to 98.
constexpr int kTableRows = kRows - 1;
const char* const kAlignments = "ColumnAlignments";
const char* const kCharacters = "ColumnCharacters";
// Room a cell keeps beside its text, left and right together (the style's focus margin and
// a pixel, on each side).
constexpr int kCellMargin = 6;

Qt::Alignment alignmentOf(QChar mark) {
  if (mark == QLatin1Char('>')) return Qt::AlignRight | Qt::AlignVCenter;
  if (mark == QLatin1Char('^')) return Qt::AlignHCenter | Qt::AlignVCenter;
  return Qt::AlignLeft | Qt::AlignVCenter;
}

void ensureSize(QTableWidget& grid, int rows, int cols) {
  if (grid.rowCount() < rows) grid.setRowCount(rows);
  if (grid.columnCount() < cols) grid.setColumnCount(cols);
}

// The alignments of the grid laid out last, beside its property: a line sold makes a
// dozen cells, and a property read by name first searches every declared property of the
// table's classes. Never destroyed, as the heading widths below.
struct LaidOutAlignments {
  QPointer<const QTableWidget> grid;
  QVariantList alignments;
  QVariantList characters;
};
LaidOutAlignments& laidOutLast() {
  static LaidOutAlignments& laidOut = *new LaidOutAlignments;
  return laidOut;
}

void setAlignments(QTableWidget& grid, const QVariantList& alignments, const QVariantList& characters) {
  grid.setProperty(kAlignments, alignments);
  grid.setProperty(kCharacters, characters);
  laidOutLast() = {&grid, alignments, characters};
}

// The number of characters a column's heading gives it: a text no longer always fits.
int columnCharacters(const QTableWidget& grid, int col) {
  const LaidOutAlignments& laidOut = laidOutLast();
  const QVariantList characters = laidOut.grid == &grid ? laidOut.characters : grid.property(kCharacters).toList();
  return col < characters.size() ? characters[col].toInt() : 0;
}

Qt::Alignment columnAlignment(const QTableWidget& grid, int col) {
  const LaidOutAlignments& laidOut = laidOutLast();
  const QVariantList alignments = laidOut.grid == &grid ? laidOut.alignments : grid.property(kAlignments).toList();
  return col < alignments.size() ? Qt::Alignment(alignments[col].toInt()) : Qt::AlignLeft | Qt::AlignVCenter;
}

QTableWidgetItem* headerItem(QTableWidget& grid, int col) {
  QTableWidgetItem* item = grid.horizontalHeaderItem(col);
  if (!item) {
    item = new QTableWidgetItem;
    grid.setHorizontalHeaderItem(col, item);
  }
  return item;
}

// Whether a column aligned so holds figures: amounts, quantities, codes and times stand
// right-aligned or centred, texts left-aligned.
bool holdsFigures(Qt::Alignment alignment) { return !(alignment & Qt::AlignLeft); }

// The width of a heading's column in the grid's font. A heading's blanks stood for the
// figures below it in the font the layouts were made for, whose blank was as wide as a
// digit; here a blank is narrower. So a column of figures is at least as wide as as many
// digits as its heading has characters: the amounts, codes and times it was sized for show
// whole. The headings are laid out again at every receipt cleared, in a font that seldom
// changes: each width is measured once per font. The widths are never destroyed: a font
// kept past the application's end would go after it.
int headingWidth(const QTableWidget& grid, const QString& heading, bool figures) {
  struct Widths {
    QFont font;
    QHash<QString, int> ofHeading;
  };
  static Widths& measured = *new Widths{grid.font(), {}};
  if (grid.font() != measured.font) {
    measured.font = grid.font();
    measured.ofHeading.clear();
  }
  const QString key = heading + (figures ? QLatin1Char('0') : QLatin1Char('a'));
  auto found = measured.ofHeading.constFind(key);
  if (found == measured.ofHeading.constEnd()) {
    const QFontMetrics metrics = grid.fontMetrics();
    const int asDigits = figures ? metrics.horizontalAdvance(QString(heading.size(), QLatin1Char('0'))) : 0;
    found = measured.ofHeading.insert(key, std::max(metrics.horizontalAdvance(heading), asDigits) + kCellMargin);
  }
  return *found;
}

// A figure that may need more room than its column's heading gave widens the column, so
// that no figure is ever cut: a text longer than the heading. A column of text keeps its
// width (its blanks at the end show nothing).
void widenTo(QTableWidget& grid, int col, const QString& text) {
  if (text.size() <= columnCharacters(grid, col)) return;
  const bool figures = holdsFigures(columnAlignment(grid, col));
  qsizetype shown = text.size();
  if (!figures)
    while (shown > 0 && text[shown - 1] == QLatin1Char(' ')) --shown;
  const int needed = grid.fontMetrics().horizontalAdvance(text.left(shown)) + kCellMargin;
  if (needed > grid.columnWidth(col)) grid.setColumnWidth(col, needed);
}

// The headings, their alignments and the columns' widths and visibility of a layout; the
// cells as they are.
void layOutHeadings(QTableWidget& grid, const QString& format) {
  ensureSize(grid, kTableRows, kColumns);
  const QStringList fields = format.split(QLatin1Char('|'));
  QVariantList alignments;
  QVariantList characters;
  for (int col = 0; col < grid.columnCount(); ++col) {
    const bool laidOut = col < fields.size();
    QString heading = laidOut ? fields[col] : QString();
    const QChar mark = heading.isEmpty() ? QChar() : heading[0];
    const bool marked = mark == QLatin1Char('<') || mark == QLatin1Char('^') || mark == QLatin1Char('>');
    if (marked) heading.remove(0, 1);
    const Qt::Alignment alignment = alignmentOf(marked ? mark : QChar());
    const bool figures = holdsFigures(alignment);
    alignments << int(alignment);
    characters << (figures ? int(heading.size()) : std::numeric_limits<int>::max());
    headerItem(grid, col)->setText(heading);
    grid.setColumnHidden(col, !laidOut);
    if (laidOut) grid.setColumnWidth(col, headingWidth(grid, heading, figures));
  }
  setAlignments(grid, alignments, characters);
}

// Whether putting the table row at the top would move nothing: the table, asked to, paints
// the row's first cell again all the same, though nothing of it changed. Known for a plain
// grid (no hidden rows, no joined cells) with its first column in view.
bool alreadyAtTop(const QTableWidget& grid, int tableRow) {
  const QHeaderView& rows = *grid.verticalHeader();
  const QHeaderView& columns = *grid.horizontalHeader();
  if (rows.sectionsHidden() || grid.isColumnHidden(0) || grid.rowSpan(tableRow, 0) != 1 ||
      grid.columnSpan(tableRow, 0) != 1)
    return false;
  const QScrollBar& bar = *grid.verticalScrollBar();
  const int wanted = grid.verticalScrollMode() == QAbstractItemView::ScrollPerItem ? rows.visualIndex(tableRow)
                                                                                   : rows.sectionPosition(tableRow);
  const int left = columns.sectionPosition(0) - columns.offset();
  return std::clamp(wanted, bar.minimum(), bar.maximum()) == bar.value() && left >= 0 &&
         left + columns.sectionSize(0) <= grid.viewport()->width();
}

}  // namespace

void SetFormatString(QTableWidget& grid, const QString& format) {
  layOutHeadings(grid, format);
  for (int row = 0; row < grid.rowCount(); ++row)
    for (int col = 0; col < grid.columnCount(); ++col)
      if (QTableWidgetItem* item = grid.item(row, col)) {
        item->setTextAlignment(columnAlignment(grid, col));
        widenTo(grid, col, item->text());
      }
}

QString TextMatrix(const QTableWidget& grid, int row, int col) {
  const QTableWidgetItem* item = row == 0 ? grid.horizontalHeaderItem(col) : grid.item(row - 1, col);
  return item ? item->text() : QString();
}

void SetTextMatrix(QTableWidget& grid, int row, int col, const QString& text) {
  if (row == 0) {
    ensureSize(grid, 0, col + 1);
    headerItem(grid, col)->setText(text);
    return;
  }
  ensureSize(grid, row, col + 1);
  widenTo(grid, col, text);
  if (QTableWidgetItem* item = grid.item(row - 1, col)) {
    item->setText(text);
    return;
  }
  // A new cell gets its text and alignment before it joins the grid, which then tells its
  // views of the cell once instead of twice.
  auto* item = new QTableWidgetItem;
  item->setTextAlignment(columnAlignment(grid, col));
  item->setText(text);
  grid.setItem(row - 1, col, item);
}

void ClearAll(QTableWidget& grid) {
  grid.clearContents();
  for (int col = 0; col < grid.columnCount(); ++col)
    if (QTableWidgetItem* item = grid.horizontalHeaderItem(col)) item->setText(QString());
}

// No cell is left to align after ClearAll: only the headings are laid out.
void ClearAndFormat(QTableWidget& grid, const QString& format) {
  ClearAll(grid);
  layOutHeadings(grid, format);
}

void Select(QTableWidget& grid, int row, int col, int colSel) {
  if (row < 1 || row > grid.rowCount()) {
    grid.clearSelection();
    return;
  }
  grid.setCurrentCell(row - 1, col, QItemSelectionModel::NoUpdate);
  // One change from the old selection to the new, so that the grid and its titles paint
  // again only what differs (clearing first made every title repaint twice a line).
  const QAbstractItemModel& cells = *grid.model();
  const QItemSelection range(cells.index(row - 1, std::min(col, colSel)), cells.index(row - 1, std::max(col, colSel)));
  grid.selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
}

int Row(const QTableWidget& grid) { return grid.currentRow() + 1; }

void SetTopRow(QTableWidget& grid, int row) {
  if (row <= 1) {
    grid.scrollToTop();
    return;
  }
  ensureSize(grid, row, 1);
  if (alreadyAtTop(grid, row - 1)) return;
  grid.scrollTo(grid.model()->index(row - 1, 0), QAbstractItemView::PositionAtTop);
}

int TopRow(const QTableWidget& grid) { return std::max(grid.rowAt(0), 0) + 1; }

}  // namespace ReceiptGrid
