#pragma once
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QTextLayout;

namespace Vendal {

// Paints a table's text cells pixel for pixel as the styled delegate and the style paint
// them, laying the text out once (twice when it must be shortened) instead of the five
// times the style does (three to size the cell's parts, one to find what shows, one to
// draw), and keeping the texts laid out last. A cell of text alone is painted here: the
// selection panel, the lines in view (the last shortened with "…" as the style shortens
// it) in the style's text colour where the style puts them, the focus frame. Any other
// cell (a picture, a check box, a brush of its own, a translucent selection, an editor,
// right-to-left text) is painted by the styled delegate itself. The glyphs of a text are
// kept with its layout and drawn as they are placed, when the text's lines would draw
// nothing else; an empty cell neither selected nor current is left to the background.
class TextCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit TextCellDelegate(QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  bool paintPlain(QPainter* painter, const QStyleOptionViewItem& cell) const;
  // The text's lines at the width, one under the other from the top left. With a height,
  // stops after the last line that fits it when more follow, and gives that line's number
  // (-1: all lines laid out).
  static int layOut(QTextLayout& text, int width, int maxHeight);
  // Whether drawing the laid-out text's glyph runs paints what drawing its lines does.
  static bool drawnByRuns(const QTextLayout& text);
  // What the style shows of the cell's text (the lines in view, the last shortened with
  // "…" when it is too wide or more lines follow) and where; `whole` when `text`, where
  // it is laid out first, holds all of its lines as the style draws them.
  struct Shown {
    QString text;
    QPointF at;
    bool whole = false;
  };
  static Shown shownText(QTextLayout& text, const QStyleOptionViewItem& cell, const QRect& textRect);
  void paintFocus(QPainter* painter, const QStyleOptionViewItem& cell, const QStyle& style) const;
  // Where the style puts the focus frame in the cell. The style lays the cell's text out
  // to answer; for cells whose frame it places without regard to the text (a text alone
  // in a cell its selection fills), the place is kept by the cell's shape.
  QRect focusRect(const QStyleOptionViewItem& cell, const QStyle& style) const;
  struct FocusPlace {
    // Watched: another style or view made where a gone one was is another shape.
    QPointer<const QStyle> style;
    QPointer<const QWidget> widget;
    QSize size;
    QStyle::State state;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    Qt::Alignment displayAlignment;
    Qt::Alignment decorationAlignment;
    QStyleOptionViewItem::Position decorationPosition = QStyleOptionViewItem::Left;
    QSize decorationSize;
    QStyleOptionViewItem::ViewItemFeatures features;
    QFont font;
    QStyleOptionViewItem::ViewItemPosition viewItemPosition = QStyleOptionViewItem::Invalid;
    bool showDecorationSelected = false;
    Qt::TextElideMode elide = Qt::ElideRight;
    bool operator==(const FocusPlace&) const = default;
  };
  static FocusPlace shapeOf(const QStyleOptionViewItem& cell, const QStyle& style);
  // The shapes asked about, with the frame's place from the cell's top left corner, or
  // none when the style places it by the text.
  mutable std::vector<std::pair<FocusPlace, std::optional<QRect>>> focusPlaces_;

  // A text laid out as the cell shows it, drawn at `offset` from the text's rectangle.
  struct Laid {
    QString text;
    QFont font;
    QSize size;
    Qt::Alignment alignment;
    bool wrap = false;
    Qt::TextElideMode elide = Qt::ElideRight;
    std::shared_ptr<QTextLayout> layout;
    QPointF offset;
    int draws = 0;
    // Its glyphs as placed, drawn without the lines' bookkeeping once the text is drawn
    // often and they are all the layout draws (see drawnByRuns); empty otherwise.
    QList<QGlyphRun> runs;
  };
  // The cell's text laid out: kept for the texts painted last, since a line sold paints
  // again the line before it (its highlight goes) with the same texts.
  Laid& laidOut(const QStyleOptionViewItem& cell, const QRect& textRect) const;
  static constexpr size_t kKept = 48;
  mutable std::vector<Laid> laid_;
  mutable size_t next_ = 0;  // the one replaced next once all are in use
};

}  // namespace Vendal
