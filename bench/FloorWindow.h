#pragma once
// The floors' own window: the cheapest way to put what an operation must show on a screen.
// Lines of plain text, one below the other, painted where they change and nowhere else
// (laid out in columns when the window has them, the last one selected when it keeps a
// selection), texts kept in places of their own (a typed entry, a total) painted when they
// differ from what was painted there last, and bars of a graph as filled rectangles.
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QStaticText>
#include <QStringTokenizer>
#include <QWidget>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

class FloorWindow : public QWidget {
 public:
  // One line below the last one shown. Once the lines' rows are full (the window above its
  // texts' places, or the rows set by showRows), the lines move up a row and the new one
  // takes the last, as a grid scrolls: the shown pixels moved, not painted again, and only
  // the new row and the texts that changed painted, in one go.
  void addLine(const QString& line) {
    const int height = fontMetrics().height();
    const int rows = std::max(std::min(pageHeight() / height, rows_), 1);
    if (int(lines_.size()) >= rows) {
      lines_.erase(lines_.begin());
      for (Shown& shown : lines_) shown.place.translate(0, -height);
      scroll(0, -height, QRect(0, 0, width(), rows * height));
    }
    const QRect place(0, int(lines_.size()) * height, width(), height);
    QRegion changed = place;
    // The line the selection leaves is painted again, plain.
    if (selectLast_ && !lines_.empty()) changed += lines_.back().place;
    lines_.push_back({place, line, cellsOf(line)});
    showChanged(changed);
  }

  // The lines shown at once, at most: a grid's rows in view.
  void showRows(int rows) { rows_ = rows; }

  // A line's cells, separated by tabs, each painted in its column, left to right: a grid's
  // columns in view, their widths and alignments.
  struct Column {
    int width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
  };
  void setColumns(std::vector<Column> columns) { columns_ = std::move(columns); }

  // The last line added is shown selected (filled with the highlight), as a grid's current
  // row: each new line takes the selection from the line before it.
  void selectLast() { selectLast_ = true; }

  // The text of a place of its own, set as often as it changes; shown by showChanged.
  void setText(const QRect& place, const QString& text) {
    auto kept = std::find_if(texts_.begin(), texts_.end(), [&](const Kept& k) { return k.shown.place == place; });
    if (kept == texts_.end()) kept = texts_.insert(texts_.end(), Kept{{place, {}, {}}, {}});
    kept->shown.text = text;
  }

  // The places whose text is not the one painted there last, and `also`, painted at once. A
  // text changed and changed back before it is shown (a code typed and taken by its sale key
  // before the window paints) paints nothing.
  void showChanged(const QRegion& also = {}) {
    QRegion changed = also;
    for (Kept& kept : texts_) {
      if (kept.shown.text == kept.painted) continue;
      kept.painted = kept.shown.text;
      changed += kept.shown.place;
    }
    if (!changed.isEmpty()) repaint(changed);
  }

  bool hasLines() const { return !lines_.empty(); }

  // The lines wiped, the window painted where they were.
  void clearLines() {
    QRect wiped;
    for (const Shown& shown : lines_) wiped |= shown.place;
    lines_.clear();
    repaint(wiped);
  }

  // A page of lines, column after column as they fit, and a graph of `bars` (each its share
  // of the highest) along the bottom of the window: the whole window painted once.
  void showPage(const QStringList& lines, const QList<double>& bars = {}) {
    lines_.clear();
    const int height = fontMetrics().height();
    const int graph = bars.isEmpty() ? 0 : this->height() / 4;
    const int rows = std::max((this->height() - graph) / height, 1);
    const int columnWidth = width() / std::max<int>((int(lines.size()) + rows - 1) / rows, 1);
    for (qsizetype i = 0; i < lines.size(); ++i)
      lines_.push_back({QRect(int(i / rows) * columnWidth, int(i % rows) * height, columnWidth, height), lines[i], {}});
    bars_.clear();
    const double highest = bars.isEmpty() ? 0 : *std::max_element(bars.begin(), bars.end());
    const int barWidth = bars.isEmpty() ? 0 : width() / int(bars.size());
    for (qsizetype i = 0; i < bars.size(); ++i) {
      const int barHeight = highest > 0 ? int(bars[i] / highest * graph) : 0;
      bars_.push_back(QRect(int(i) * barWidth, this->height() - barHeight, barWidth - 1, barHeight));
    }
    repaint();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    for (const QRect& part : event->region()) painter.fillRect(part, palette().base());
    const QPen plain = painter.pen();
    for (size_t i = 0; i < lines_.size(); ++i) {
      const Shown& shown = lines_[i];
      if (!event->region().intersects(shown.place)) continue;
      const bool selected = selectLast_ && i + 1 == lines_.size();
      if (selected) {
        painter.fillRect(shown.place, palette().highlight());
        painter.setPen(palette().highlightedText().color());
      }
      drawLine(painter, shown);
      if (selected) painter.setPen(plain);
    }
    for (const Kept& kept : texts_)
      if (event->region().intersects(kept.shown.place))
        painter.drawText(kept.shown.place, Qt::AlignRight | Qt::AlignVCenter, kept.shown.text);
    for (const QRect& bar : bars_)
      if (event->rect().intersects(bar)) painter.fillRect(bar, palette().text());
  }

 private:
  struct Shown {
    QRect place;
    QString text;
    std::vector<QStaticText> cells;  // in columns: each cell laid out once, when added
  };
  // A line's cells as texts laid out once in the window's font: the line painted again
  // when the selection leaves it draws them as laid out.
  std::vector<QStaticText> cellsOf(const QString& line) const {
    std::vector<QStaticText> cells;
    if (columns_.empty()) return cells;
    for (const QStringView cell : QStringView(line).tokenize(u'\t')) {
      QStaticText text(cell.toString());
      text.setTextFormat(Qt::PlainText);
      text.prepare(QTransform(), font());
      cells.push_back(std::move(text));
    }
    return cells;
  }
  // The line's text, or its cells in the columns, each at its place in its column.
  void drawLine(QPainter& painter, const Shown& shown) const {
    if (columns_.empty()) {
      painter.drawText(shown.place, Qt::AlignLeft | Qt::AlignVCenter, shown.text);
      return;
    }
    int left = shown.place.left();
    for (size_t i = 0; i < shown.cells.size() && i < columns_.size(); ++i) {
      const Column& column = columns_[i];
      const QStaticText& cell = shown.cells[i];
      if (!cell.text().isEmpty()) {
        const QSizeF size = cell.size();
        double x = left;
        if (column.alignment & Qt::AlignRight) x += column.width - size.width();
        if (column.alignment & Qt::AlignHCenter) x += (column.width - size.width()) / 2;
        painter.drawStaticText(QPointF(x, shown.place.top() + (shown.place.height() - size.height()) / 2), cell);
      }
      left += column.width;
    }
  }
  struct Kept {
    Shown shown;
    QString painted;  // the text last painted in its place
  };
  // The lines' page: the window above the highest place of a text of its own.
  int pageHeight() const {
    int bottom = height();
    for (const Kept& kept : texts_) bottom = std::min(bottom, kept.shown.place.top());
    return bottom;
  }

  std::vector<Shown> lines_;
  std::vector<Kept> texts_;
  std::vector<QRect> bars_;
  std::vector<Column> columns_;
  bool selectLast_ = false;
  int rows_ = std::numeric_limits<int>::max();
};
