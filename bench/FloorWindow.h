#pragma once
// The floors' own window: the cheapest way to put what an operation must show on a screen.
// Lines of plain text, one below the other, painted where they change and nowhere else,
// and bars of a graph as filled rectangles.
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

class FloorWindow : public QWidget {
 public:
  // One line below the last one shown, painted alone; a full window starts again at the
  // top, as a full page turned.
  void addLine(const QString& line) {
    const int height = fontMetrics().height();
    if (next_ >= std::max(this->height() / height, 1)) next_ = 0;
    const QRect place(0, next_++ * height, width(), height);
    lines_.erase(std::remove_if(lines_.begin(), lines_.end(), [&](const Shown& s) { return s.place == place; }),
                 lines_.end());
    lines_.push_back({place, line});
    repaint(place);
  }

  bool hasLines() const { return !lines_.empty(); }

  // The lines wiped, the window painted where they were.
  void clearLines() {
    QRect wiped;
    for (const Shown& shown : lines_) wiped |= shown.place;
    lines_.clear();
    next_ = 0;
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
    next_ = 0;
    repaint();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().base());
    for (const Shown& shown : lines_)
      if (event->rect().intersects(shown.place))
        painter.drawText(shown.place, Qt::AlignLeft | Qt::AlignVCenter, shown.text);
    for (const QRect& bar : bars_)
      if (event->rect().intersects(bar)) painter.fillRect(bar, palette().text());
  }

 private:
  struct Shown {
    QRect place;
    QString text;
  };
  std::vector<Shown> lines_;
  std::vector<QRect> bars_;
  int next_ = 0;
};
