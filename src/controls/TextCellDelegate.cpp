#include "controls/TextCellDelegate.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <iterator>
#include <memory>

namespace Vendal {
namespace {

// The colour group the style paints a cell's panel and text with.
QPalette::ColorGroup groupOf(const QStyleOptionViewItem& cell, bool enabled) {
  if (!enabled) return QPalette::Disabled;
  return cell.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
}

bool plainCell(const QStyleOptionViewItem& cell) {
  const auto others = QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator |
                      QStyleOptionViewItem::Alternate;
  if (cell.features & others) return false;
  if (cell.state & QStyle::State_Editing) return false;
  if (cell.backgroundBrush.style() != Qt::NoBrush) return false;
  if (cell.direction != Qt::LeftToRight) return false;
  // A text with variants for several lengths is shortened by its own rules.
  return !cell.text.contains(QChar(0x9c));
}

}  // namespace

TextCellDelegate::TextCellDelegate(QObject* parent) : QStyledItemDelegate(parent) { laid_.reserve(kKept); }

void TextCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  if (!plainCell(cell) || !paintPlain(painter, cell)) QStyledItemDelegate::paint(painter, option, index);
}

bool TextCellDelegate::paintPlain(QPainter* painter, const QStyleOptionViewItem& cell) const {
  const QWidget* view = cell.widget;
  const QStyle* style = view ? view->style() : nullptr;
  if (!style) return false;
  const bool selected = cell.state & QStyle::State_Selected;
  // The style fills the panel twice (the cell, then its text's part): the same as once
  // only with an opaque colour in both groups.
  const QBrush panel = cell.palette.brush(groupOf(cell, view->isEnabled()), QPalette::Highlight);
  if (selected && (panel.style() != Qt::SolidPattern || !panel.isOpaque() ||
                   panel != cell.palette.brush(groupOf(cell, cell.state & QStyle::State_Enabled), QPalette::Highlight)))
    return false;

  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  const QRect textRect = cell.rect.adjusted(margin, 0, -margin, 0);
  Laid* laid = cell.text.isEmpty() ? nullptr : &laidOut(cell, textRect);
  const bool focused = cell.state & QStyle::State_HasFocus;
  // An empty cell neither selected nor current shows the view's background, already
  // there: a table paints such cells below its last line, or in a strip a scroll uncovers.
  if (!laid && !selected && !focused) return true;

  // Only the clip and the pen change: put back by hand, which costs less than saving and
  // restoring the whole painter, unless the painter came with a clip of its own.
  const bool clippedBefore = painter->hasClipping();
  if (clippedBefore) painter->save();
  const QPen pen = painter->pen();
  painter->setClipRect(cell.rect, Qt::IntersectClip);
  if (selected && style->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, &cell, view))
    painter->fillRect(cell.rect, panel);
  else if (selected)
    painter->fillRect(style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view), panel);
  if (laid) {
    const QPalette::ColorGroup group = groupOf(cell, cell.state & QStyle::State_Enabled);
    painter->setPen(cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    const QPointF at = textRect.topLeft() + laid->offset;
    // Taking the glyphs out costs more than a drawing of the lines saves: done for texts
    // drawn again and again (a price, a quantity), not for one drawn twice (a code).
    if (++laid->draws == 3 && drawnByRuns(*laid->layout)) laid->runs = laid->layout->glyphRuns();
    if (laid->runs.isEmpty())
      laid->layout->draw(painter, at);
    else
      for (const QGlyphRun& run : laid->runs) painter->drawGlyphRun(at, run);
  }
  if (focused) paintFocus(painter, cell, *style);
  if (clippedBefore) {
    painter->restore();
  } else {
    painter->setClipping(false);
    painter->setPen(pen);
  }
  return true;
}

TextCellDelegate::Laid& TextCellDelegate::laidOut(const QStyleOptionViewItem& cell, const QRect& textRect) const {
  const bool wrap = cell.features & QStyleOptionViewItem::WrapText;
  for (Laid& known : laid_)
    if (known.text == cell.text && known.size == textRect.size() && known.alignment == cell.displayAlignment &&
        known.wrap == wrap && known.elide == cell.textElideMode && known.font == cell.font)
      return known;

  QTextOption how;
  how.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
  how.setTextDirection(cell.direction);
  how.setAlignment(QStyle::visualAlignment(cell.direction, cell.displayAlignment));
  auto first = std::make_shared<QTextLayout>(cell.text, cell.font);
  // Kept with its shaped glyphs: drawing it again shapes nothing.
  first->setCacheEnabled(true);
  first->setTextOption(how);
  const Shown shown = shownText(*first, cell, textRect);
  std::shared_ptr<QTextLayout> drawn = first;
  // The style lays out what it shows again; the first layout serves when it is whole.
  if (shown.text != cell.text || !shown.whole) {
    drawn = std::make_shared<QTextLayout>(shown.text, cell.font);
    drawn->setCacheEnabled(true);
    drawn->setTextOption(how);
    layOut(*drawn, textRect.width(), -1);
  }
  Laid made{cell.text, cell.font, textRect.size(), cell.displayAlignment, wrap, cell.textElideMode, std::move(drawn),
            shown.at - QPointF(textRect.topLeft()), 0, {}};
  if (laid_.size() < kKept) return laid_.emplace_back(std::move(made));
  Laid& replaced = laid_[next_];
  next_ = (next_ + 1) % kKept;
  return replaced = std::move(made);
}

bool TextCellDelegate::drawnByRuns(const QTextLayout& text) {
  // The lines' own drawing adds what glyphs alone do not carry: lines under, over and
  // through the text, and what tabs and embedded objects stand for. A cell's text, laid
  // out in one font with no formats of its own, has none of them when its font is plain
  // and it holds no tab or object.
  const QFont& font = text.font();
  if (font.underline() || font.overline() || font.strikeOut()) return false;
  const QString& chars = text.text();
  return !chars.contains(QLatin1Char('\t')) && !chars.contains(QChar::ObjectReplacementCharacter);
}

int TextCellDelegate::layOut(QTextLayout& text, int width, int maxHeight) {
  int lastInView = -1;
  qreal height = 0;
  text.beginLayout();
  for (int i = 0;; ++i) {
    QTextLine line = text.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    line.setPosition(QPointF(0, height));
    height += line.height();
    // The next line is taken as high as this one.
    if (maxHeight > 0 && height + line.height() > maxHeight) {
      lastInView = text.createLine().isValid() ? i : -1;
      break;
    }
  }
  text.endLayout();
  return lastInView;
}

TextCellDelegate::Shown TextCellDelegate::shownText(QTextLayout& text, const QStyleOptionViewItem& cell,
                                                   const QRect& textRect) {
  const bool centred = cell.displayAlignment & Qt::AlignVCenter;
  const int lastInView = layOut(text, textRect.width(), centred ? textRect.height() : -1);
  const QSize size = text.boundingRect().size().toSize();
  const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, cell.displayAlignment, size, textRect);
  Shown result{{}, QPointF(textRect.x(), placed.top()), lastInView < 0};
  QString& shown = result.text;
  qreal height = 0;
  const int lines = text.lineCount();
  for (int i = 0; i < lines; ++i) {
    const QTextLine line = text.lineAt(i);
    height += line.height();
    if (height + placed.top() <= textRect.top()) {  // above the cell
      result.at.ry() += line.height();
      continue;
    }
    const bool tooWide = line.naturalTextWidth() > textRect.width();
    // The last line in view when less than half the next one would show.
    bool lastOfMore = false;
    if (!tooWide && i + 1 < lines) {
      const int nextHalfway = int(height + text.lineAt(i + 1).height() / 2);
      lastOfMore = nextHalfway + placed.top() > textRect.height() + textRect.top();
    }
    QString part = cell.text.mid(line.textStart(), line.textLength());
    if (tooWide || lastOfMore) {
      if (lastOfMore) {
        if (part.endsWith(QChar::LineSeparator)) part.chop(1);
        part += QChar(0x2026);
      }
      shown += QFontMetrics(cell.font).elidedText(part, cell.textElideMode, textRect.width());
      if (i < lines - 1 && !shown.endsWith(QChar::LineSeparator)) shown += QChar::LineSeparator;
    } else {
      shown += part;
    }
    if (height + placed.top() >= textRect.bottom() || (lastInView >= 0 && lastInView == i)) break;
  }
  return result;
}

TextCellDelegate::FocusPlace TextCellDelegate::shapeOf(const QStyleOptionViewItem& cell, const QStyle& style) {
  return {&style,
          cell.widget,
          cell.rect.size(),
          cell.state,
          cell.direction,
          cell.displayAlignment,
          cell.decorationAlignment,
          cell.decorationPosition,
          cell.decorationSize,
          cell.features,
          cell.font,
          cell.viewItemPosition,
          cell.showDecorationSelected,
          cell.textElideMode};
}

QRect TextCellDelegate::focusRect(const QStyleOptionViewItem& cell, const QStyle& style) const {
  const auto ask = [&](const QStyleOptionViewItem& option) {
    return style.subElementRect(QStyle::SE_ItemViewItemFocusRect, &option, option.widget);
  };
  const FocusPlace shape = shapeOf(cell, style);
  auto known = std::find_if(focusPlaces_.begin(), focusPlaces_.end(), [&](const auto& k) { return k.first == shape; });
  if (known == focusPlaces_.end()) {
    // Asked with no text and with a long text of two lines: a place that moves with
    // neither is not the text's.
    QStyleOptionViewItem probe = cell;
    probe.text.clear();
    const QRect forNone = ask(probe);
    probe.text = QString(40, QLatin1Char('W')) + QChar::LineSeparator + QString(40, QLatin1Char('W'));
    const QRect forLong = ask(probe);
    std::optional<QRect> place;
    if (forNone == forLong) place = forNone.translated(-cell.rect.topLeft());
    // Kept for a handful of shapes: a table's cells come in few.
    if (focusPlaces_.size() >= 16) focusPlaces_.erase(focusPlaces_.begin());
    focusPlaces_.emplace_back(shape, place);
    known = std::prev(focusPlaces_.end());
  }
  return known->second ? known->second->translated(cell.rect.topLeft()) : ask(cell);
}

void TextCellDelegate::paintFocus(QPainter* painter, const QStyleOptionViewItem& cell, const QStyle& style) const {
  QStyleOptionFocusRect frame;
  frame.QStyleOption::operator=(cell);
  frame.rect = focusRect(cell, style);
  frame.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
  const QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
  frame.backgroundColor =
      cell.palette.color(group, cell.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
  style.drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, cell.widget);
}

}  // namespace Vendal
