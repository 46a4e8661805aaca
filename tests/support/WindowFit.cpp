/*
 * Measures the widgets of a window by their fonts and style and describes in words each one whose
 * caption, value or place does not fit. LookFaults() first checks placement in the window and its
 * group boxes, then walks the visible widgets and hands each to the fit function for its type.
 * Those functions return nothing and append to one shared list, so a widget can add several
 * faults. CutBoxTexts() does the same for line edits on their own, and SaveScreenshot() keeps a
 * picture to look at.
 */
#include "support/WindowFit.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableWidget>

#include "controls/ReceiptView.h"
#include "controls/TextGrid.h"

namespace {

// Room a cell or a heading keeps beside its text, left and right together.
constexpr int kCellMargin = 6;

// The text as drawn: "&&" shows one ampersand, a single one marks the access key.
QString shown(QString text) {
  // Each "&&" is parked in a control character first, because removing the single marks would
  // otherwise take both its halves: "A && &B" becomes "A & B".
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// Gives "parent/name" when the parent is a named widget inside the window; a direct child of the
// window goes by its own name.
QString where(const QWidget* w) {
  QString name = w->objectName();
  if (const QWidget* parent = w->parentWidget(); parent && !parent->isWindow() && !parent->objectName().isEmpty())
    name = parent->objectName() + QLatin1Char('/') + name;
  return name;
}

// A wrapped label is judged by height alone, from the lines its text takes at the room's width;
// one without wrapping must fit in width and height as a single line.
void fitLabel(const QLabel* label, QStringList& faults) {
  if (label->text().isEmpty()) return;
  const QRect room = label->contentsRect().marginsRemoved(label->contentsMargins());
  const QFontMetrics metrics(label->font());
  if (label->wordWrap()) {
    if (label->heightForWidth(room.width()) > room.height())
      faults << where(label) + QStringLiteral(": \"") + label->text() + QStringLiteral("\" takes more lines than it has");
    return;
  }
  if (metrics.horizontalAdvance(shown(label->text())) > room.width() || metrics.height() > room.height())
    faults << where(label) + QStringLiteral(": \"") + label->text() + QStringLiteral("\" is cut");
}

// A text drawn in `width` x `height` pixels beside `taken` pixels of frame or box.
void fitText(const QWidget* w, const QString& text, int taken, int height, QStringList& faults) {
  if (text.isEmpty()) return;
  const QFontMetrics metrics(w->font());
  if (metrics.horizontalAdvance(shown(text)) + taken > w->width() || metrics.height() > height)
    faults << where(w) + QStringLiteral(": \"") + text + QStringLiteral("\" is cut");
}

// The width loses the style's margin and both frame edges, the height only the frame: with a
// margin of 6 and a frame of 2, a button of 80 x 24 leaves 70 x 20 for its caption.
void fitButton(const QPushButton* b, QStringList& faults) {
  const int frame = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
  fitText(b, b->text(), b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) + 2 * frame,
          b->height() - 2 * frame, faults);
}

void fitCheckBox(const QCheckBox* box, QStringList& faults) {
  const QStyle* style = box->style();
  fitText(box, box->text(),
          style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
              style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box),
          box->height(), faults);
  // Checked apart from the caption, since fitText() returns at once on an empty text and a box
  // without one can still be too low for its indicator.
  if (style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, box) > box->height())
    faults << where(box) + QStringLiteral(": its box is cut");
}

// Four cell margins, 24 pixels, are set aside beside the title, so one 80 pixels wide needs a
// group at least 104 wide.
void fitGroupTitle(const QGroupBox* group, QStringList& faults) {
  fitText(group, group->title(), 4 * kCellMargin, group->height(), faults);
}

// The date is drawn in the inner line edit, which shares the control with its buttons, so that
// narrower width is the one that counts.
void fitDateEdit(const QDateEdit* edit, QStringList& faults) {
  const QLineEdit* line = edit->findChild<QLineEdit*>();
  if (QFontMetrics(edit->font()).horizontalAdvance(edit->text()) + kCellMargin > line->width())
    faults << where(edit) + QStringLiteral(": \"") + edit->text() + QStringLiteral("\" is cut");
}

// A calendar is judged as a whole by the minimum size it asks for, not day by day.
void fitCalendar(const QCalendarWidget* calendar, QStringList& faults) {
  const QSize needed = calendar->minimumSizeHint();
  if (needed.width() > calendar->width() || needed.height() > calendar->height())
    faults << where(calendar) + QStringLiteral(": the month needs ") + QString::number(needed.width()) +
                  QLatin1Char('x') + QString::number(needed.height());
}

// The viewport leaves out the frame and a visible vertical scroll bar, so its width is what an
// item can really use.
void fitList(const QListWidget* list, QStringList& faults) {
  const QFontMetrics metrics(list->font());
  const int room = list->viewport()->width();
  for (int i = 0; i < list->count(); ++i)
    if (metrics.horizontalAdvance(list->item(i)->text()) + kCellMargin > room)
      faults << where(list) + QStringLiteral(": \"") + list->item(i)->text() + QStringLiteral("\" is cut");
}

// Takes the base class and reads texts through the model, so table widgets, receipts and text
// grids can share it. In its faults row 0 is the heading and data rows count from 1.
void fitGrid(const QTableView* grid, QStringList& faults) {
  const QAbstractItemModel& model = *grid->model();
  const QFontMetrics cells(grid->font());
  const auto cut = [&](const QString& text, int row) {
    faults << where(grid) + QStringLiteral(" row ") + QString::number(row) + QStringLiteral(": \"") + text +
                  QStringLiteral("\" is cut");
  };
  // A merged cell has the width of the columns it spans; the cells it covers show nothing.
  const auto mergedWidth = [grid](int r, int c) {
    // A cell spanning columns of 40 and 60 pixels has 100; a cell without a span reports a
    // columnSpan() of 1 and keeps its own column's width.
    int width = 0;
    for (int k = c; k < c + grid->columnSpan(r, c); ++k) width += grid->columnWidth(k);
    return width;
  };
  const auto coveredCell = [grid](int r, int c) {
    for (int k = 0; k < c; ++k)
      if (k + grid->columnSpan(r, k) > c) return true;
    return false;
  };
  for (int c = 0; c < model.columnCount(); ++c) {
    if (grid->isColumnHidden(c)) continue;  // nothing of it is in view
    const int width = grid->columnWidth(c);
    // The header's size hint already includes its font and margins, so kCellMargin is not added
    // here.
    if (grid->horizontalHeader()->sectionSizeHint(c) > width) cut(model.headerData(c, Qt::Horizontal).toString(), 0);
    for (int r = 0; r < model.rowCount(); ++r) {
      const QModelIndex cell = model.index(r, c);
      const QString text = cell.data().toString();
      if (text.isEmpty() || coveredCell(r, c)) continue;
      // A bold cell needs more width than a plain one, so the font comes from the cell and not
      // from the grid.
      const QFontMetrics metrics(qvariant_cast<QFont>(cell.data(Qt::FontRole)));
      if (metrics.horizontalAdvance(text) + kCellMargin > mergedWidth(r, c)) cut(text, r + 1);
    }
  }
  if (!grid->verticalHeader()->isVisible()) return;
  const QFontMetrics labels(grid->verticalHeader()->font());
  for (int r = 0; r < model.rowCount(); ++r)
    if (const QString label = model.headerData(r, Qt::Vertical).toString();
        labels.horizontalAdvance(label) + kCellMargin > grid->verticalHeader()->width())
      cut(label, r + 1);
  // The first row stands for the others: its height is compared with a line in the grid's own
  // font.
  if (model.rowCount() > 0 && cells.height() > grid->rowHeight(0)) faults << where(grid) + QStringLiteral(": rows lower than their text");
}

// The controls a window or frame places itself: named, shown, not parts of another control.
QList<QWidget*> placedIn(QWidget* container) {
  QList<QWidget*> placed;
  for (QWidget* w : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!w->objectName().isEmpty() && !w->isHidden()) placed << w;
  return placed;
}

// The report's icon is drawn over its plate by design, and an embossed heading is its
// text drawn twice, the second copy a pixel or two lower and to the right.
bool drawnOver(const QWidget* a, const QWidget* b) {
  const QStringList pair = {a->objectName(), b->objectName()};
  if (pair.contains(QStringLiteral("Shape1")) && pair.contains(QStringLiteral("Image1"))) return true;
  const auto* first = qobject_cast<const QLabel*>(a);
  const auto* second = qobject_cast<const QLabel*>(b);
  // Copies 2 pixels right and 2 down give a length of 4 and pass; 3 and 2 give 5 and count as
  // covering.
  return first && second && first->text() == second->text() &&
         (first->pos() - second->pos()).manhattanLength() <= 4;
}

// geometry() is relative to the parent, so it can be compared with the container's rect() only for
// direct children. The inner loop starts after i, so a pair is reported once and a control is not
// compared with itself.
void placeControls(QWidget* container, QStringList& faults) {
  const QList<QWidget*> placed = placedIn(container);
  for (int i = 0; i < placed.size(); ++i) {
    if (!container->rect().contains(placed[i]->geometry()))
      faults << where(placed[i]) + QStringLiteral(": outside ") + container->objectName();
    for (int j = i + 1; j < placed.size(); ++j)
      if (placed[i]->geometry().intersects(placed[j]->geometry()) && !drawnOver(placed[i], placed[j]))
        faults << where(placed[i]) + QStringLiteral(" covers ") + where(placed[j]);
  }
}

}  // namespace

QStringList LookFaults(QWidget* window) {
  QStringList faults;
  placeControls(window, faults);
  // The contents of a group are held against the group's own rectangle, since the pass over the
  // window sees only the group itself.
  for (QGroupBox* group : window->findChildren<QGroupBox*>()) placeControls(group, faults);
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // Judges the widget as if the window were shown, so one inside a hidden parent is skipped.
    if (!w->isVisibleTo(window)) continue;
    if (auto* label = qobject_cast<QLabel*>(w)) fitLabel(label, faults);
    if (auto* button = qobject_cast<QPushButton*>(w)) fitButton(button, faults);
    if (auto* box = qobject_cast<QCheckBox*>(w)) fitCheckBox(box, faults);
    if (auto* group = qobject_cast<QGroupBox*>(w)) fitGroupTitle(group, faults);
    if (auto* edit = qobject_cast<QDateEdit*>(w)) fitDateEdit(edit, faults);
    if (auto* calendar = qobject_cast<QCalendarWidget*>(w)) fitCalendar(calendar, faults);
    if (auto* list = qobject_cast<QListWidget*>(w)) fitList(list, faults);
    if (auto* grid = qobject_cast<QTableWidget*>(w); grid && !grid->parentWidget()->inherits("QCalendarWidget"))
      fitGrid(grid, faults);
    if (auto* receipt = qobject_cast<Vendal::ReceiptView*>(w)) fitGrid(receipt, faults);
    if (auto* list = qobject_cast<TextGrid*>(w)) fitGrid(list, faults);
  }
  return faults;
}

QStringList CutBoxTexts(QWidget* window) {
  // The room a box draws its text in, as the box itself works it out: its contents within
  // the frame, less its text margins and the two pixels it keeps at either side.
  constexpr int kBoxSideMargin = 2;
  QStringList faults;
  for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
    if (!box->isVisibleTo(window) || box->text().isEmpty()) continue;
    QStyleOptionFrame frame;
    // initFrom() fills in only what all widgets share; the frame width and sunken state are set by
    // hand because the style uses them to place the contents. A box without a frame gets 0, so no
    // edge is taken off.
    frame.initFrom(box);
    frame.rect = box->rect();
    frame.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    frame.state |= QStyle::State_Sunken;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box);
    // Contents 100 pixels wide with no text margins leave 96 for the text.
    const int room = contents.width() - box->textMargins().left() - box->textMargins().right() - 2 * kBoxSideMargin;
    // displayText() is what gets painted, so a password box is measured by its mask characters.
    if (QFontMetrics(box->font()).horizontalAdvance(box->displayText()) > room)
      faults << where(box) + QStringLiteral(": \"") + box->text() + QStringLiteral("\" is cut");
  }
  return faults;
}

void SaveScreenshot(QWidget* window, const QString& name) {
  const QString folder = qEnvironmentVariable("VENDAL_SCREENSHOTS");
  // Without the variable nothing is written, so a test can call this on every run.
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}
