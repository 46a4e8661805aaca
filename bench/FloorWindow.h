#pragma once
// The floors' own window: the cheapest way to put what an operation must show on a screen.
// Lines of plain text, one below the other, painted where they change and nowhere else,
// texts kept in places of their own (a typed entry, a total) painted when they differ from
// what was painted there last, and bars of a graph as filled rectangles.
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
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
    lines_.push_back({place, line});
    showChanged(place);
  }

  // The lines shown at once, at most: a grid's rows in view.
  void showRows(int rows) { rows_ = rows; }

  // The text of a place of its own, set as often as it changes; shown by showChanged.
  void setText(const QRect& place, const QString& text) {
    auto kept = std::find_if(texts_.begin(), texts_.end(), [&](const Kept& k) { return k.shown.place == place; });
    if (kept == texts_.end()) kept = texts_.insert(texts_.end(), Kept{{place, {}}, {}});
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
      lines_.push_back({QRect(int(i / rows) * columnWidth, int(i % rows) * height, columnWidth, height), lines[i]});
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
    for (const Shown& shown : lines_)
      if (event->region().intersects(shown.place))
        painter.drawText(shown.place, Qt::AlignLeft | Qt::AlignVCenter, shown.text);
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
  };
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
  int rows_ = std::numeric_limits<int>::max();
};
