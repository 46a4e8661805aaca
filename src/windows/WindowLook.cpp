/*
 * Gives the program's windows their common look and a few shared window services: placing,
 * dragging, finding by title and copying a grid. PaintTexture takes the texture from the sales
 * window, tiles it into a picture of the window's size and hands that to a TextureLayer, which
 * draws it on each repaint. M1.SkinNo steers the painting and the label colours; at -1 the labels
 * keep their colours and a window is painted only when forced. CenterForm works from the sales
 * area, whose position is known even while the sales window is not visible.
 */
#include "windows/WindowLook.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QTableView>
#include <algorithm>
#include <set>

#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbColor.h"
#include "core/VbFormat.h"
#include "platform/Prompt.h"
#include "platform/ScreenFit.h"
#include "platform/WindowList.h"
#include "platform/WindowMove.h"
#include "platform/WindowRegistry.h"

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kPaleCyan = 0xFFFFC0;  // red 192, green 255, blue 255
constexpr int kTwipsPerGridChar = 120;

void setTextColor(QWidget* label, uint32_t color) {
  QPalette palette = label->palette();
  palette.setColor(label->foregroundRole(), Vb::ColorFromVb(color));
  label->setPalette(palette);
}

// The picture drawn on a window, painted behind its controls on every repaint; `made`
// tells what it was made of (the texture, the background colour), to be made again only
// when that changes or the window's size does.
class TextureLayer : public QObject {
 public:
  // The window is both parent and watched object: the layer is deleted along with it, so window_
  // does not outlive the window.
  TextureLayer(QWidget* window, QPixmap picture, QString made)
      : QObject(window), window_(window), picture_(std::move(picture)), made_(std::move(made)) {
    setObjectName(QStringLiteral("TextureLayer"));
    window->installEventFilter(this);
    window->update();
  }

  bool shows(const QSize& size, const QString& made) const { return picture_.size() == size && made_ == made; }

  // The filter runs before the window's own paint event; returning false lets that event go on, so
  // whatever the window draws itself lands over the picture.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Paint) {
      QPainter painter(window_);
      painter.drawPixmap(0, 0, picture_);
    }
    return false;
  }

 private:
  QWidget* window_;
  QPixmap picture_;
  QString made_;
};

// The texture is held by a label in the sales window. Without that window or label a null picture
// comes back, and PaintTexture then draws only the background and the bevel.
QPixmap skinTexture() {
  QWidget* salesWindow = WindowRegistry::Find("FrmMain");
  const auto* texture = salesWindow ? salesWindow->findChild<QLabel*>(QStringLiteral("PctTexture")) : nullptr;
  return texture ? texture->pixmap() : QPixmap();
}

// A line as the platform draws it: from the first point up to, not including, the last.
void drawLine(QPainter& painter, uint32_t color, int x1, int y1, int x2, int y2) {
  painter.setPen(Vb::ColorFromVb(color));
  // Qt draws both end points, so the end is pulled back one pixel in the line's direction: from 0
  // to 100 the last pixel drawn is 99.
  const int dx = (x2 > x1) - (x2 < x1);
  const int dy = (y2 > y1) - (y2 < y1);
  painter.drawLine(x1, y1, x2 - dx, y2 - dy);
}

// Two nested frames, light at the top and left and dark at the bottom and right, make a raised
// edge two pixels wide.
void drawBevel(QPainter& painter, int w, int h) {
  drawLine(painter, 0xF0F0F0, 0, 0, w, 0);
  drawLine(painter, 0xF0F0F0, 0, 0, 0, h);
  drawLine(painter, 0x101010, w - 1, 0, w - 1, h - 1);
  drawLine(painter, 0x101010, 0, h - 1, w - 1, h - 1);
  drawLine(painter, 0xB0B0B0, 1, 1, w - 1, 1);
  drawLine(painter, 0xB0B0B0, 1, 1, 1, h - 1);
  drawLine(painter, 0x808080, w - 2, 1, w - 2, h - 1);
  drawLine(painter, 0x808080, 1, h - 2, w - 2, h - 2);
}

// The pattern of the platform's Like operator as a regular expression; an unclosed
// bracket matches nothing.
QRegularExpression likePattern(const QString& pattern) {
  // Translated one character at a time: A*[!0-9]# becomes A.*[^0-9][0-9].
  QString expression;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (c == QLatin1Char('*')) {
      expression += QStringLiteral(".*");
    } else if (c == QLatin1Char('?')) {
      expression += QLatin1Char('.');
    } else if (c == QLatin1Char('#')) {
      expression += QStringLiteral("[0-9]");
    } else if (c == QLatin1Char('[')) {
      const qsizetype close = pattern.indexOf(QLatin1Char(']'), i + 1);
      if (close < 0) return QRegularExpression(QStringLiteral("(?!)"));
      QString list = pattern.mid(i + 1, close - i - 1);
      const bool negated = list.startsWith(QLatin1Char('!'));
      if (negated) list.remove(0, 1);
      expression += negated ? QStringLiteral("[^") : QStringLiteral("[");
      // The hyphen stays unescaped so that ranges such as 0-9 keep working; other members are
      // escaped and stand for themselves.
      for (const QChar member : std::as_const(list))
        expression += member == QLatin1Char('-') ? QString(member) : QRegularExpression::escape(QString(member));
      expression += QLatin1Char(']');
      i = close;
    } else {
      expression += QRegularExpression::escape(QString(c));
    }
  }
  // Anchored, so the pattern has to cover the whole text; finding a part of it takes a star on
  // either side.
  return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                            QRegularExpression::DotMatchesEverythingOption);
}

// The alignment mode of a cell for AlignText: right, centred, or left (also the general one).
int16_t cellAlignment(const QModelIndex& cell) {
  // A cell that gives no alignment reads as 0 and so counts as left.
  const auto alignment = Qt::Alignment(cell.data(Qt::TextAlignmentRole).toInt());
  if (alignment & Qt::AlignRight) return MODULE1::kAlignRight;
  if (alignment & Qt::AlignHCenter) return MODULE1::kAlignCenter;
  return MODULE1::kAlignLeft;
}

QString gridRowText(const QTableView* grid, int row) {
  const QAbstractItemModel* model = grid->model();
  QString line;
  for (int column = 0; column < model->columnCount(); ++column) {
    const int width = grid->isColumnHidden(column) ? 0 : grid->columnWidth(column);
    // A skipped column leaves no separator either, so the bars match the visible columns.
    if (width <= 0) continue;
    const QModelIndex cell = model->index(row, column);
    // A column 1200 twips wide gets 1200 / 120 = 10 characters.
    const int16_t chars = Vb::CInt(twips(width) / static_cast<double>(kTwipsPerGridChar));
    line += MODULE1::AlignText(cell.data().toString(), chars, cellAlignment(cell)) + QLatin1Char('|');
  }
  return line;
}

}  // namespace

namespace MODULE1 {

QPointF SalesAreaTopLeft() {
  if (const QWidget* sales = WindowRegistry::Find("FrmMain"); sales && sales->isVisible()) {
    const QMargins margins = sales->contentsMargins();
    return sales->pos() + QPointF(margins.left(), margins.top());
  }
  // The saved position is in twips and is divided down to pixels, the unit of the branch above;
  // with nothing saved it is 0, 0.
  return QPointF(Vb::Val(GetSett(QStringLiteral("LeftForm"), 0)), Vb::Val(GetSett(QStringLiteral("TopForm"), 0))) /
         kTwipsPerPixel;
}

void CenterForm(QWidget* frm) {
  ScreenFit::Place(*frm, [](const QSize& outer) {
    const QPointF area = SalesAreaTopLeft();
    // With the area at x = 100 and 800 pixels wide, a window of 301 gets 100 + 249.5, rounded to
    // 350.
    return QPoint(qRound(area.x() + (px(kSalesAreaWidth) - outer.width()) / 2.0),
                  qRound(area.y() + (px(kSalesAreaHeight) - outer.height()) / 2.0));
  });
}

void DragForm(QWidget* frm, const QMouseEvent& press, const QWidget* surface) {
  if (press.type() != QEvent::MouseButtonPress) return;
  if (!surface) surface = frm;
  const QWidget* at = surface->childAt(press.position().toPoint());
  const auto* main = qobject_cast<const QMainWindow*>(surface);
  // childAt gives null on the bare surface. A main window's central widget counts as bare too; a
  // press on another child starts no drag, so controls keep their clicks.
  if (at && !(main && at == main->centralWidget())) return;
  WindowMove::Start(*frm->window());
}

void PaintTexture(QWidget* frm, bool force) {
  if (!force && M1.SkinNo == -1) return;
  const QColor background = frm->palette().color(frm->backgroundRole());
  const QPixmap texture = skinTexture();
  // The cache key differs from one texture to another, so a change of skin or of background colour
  // gives a new text and makes shows() fail.
  const QString made = QString::number(texture.cacheKey()) + QLatin1Char(' ') + background.name(QColor::HexArgb);
  auto* shown = frm->findChild<TextureLayer*>(QStringLiteral("TextureLayer"), Qt::FindDirectChildrenOnly);
  // A window shown again, or at the size it was prepared for, keeps the picture it has.
  if (shown && shown->shows(frm->size(), made)) return;
  QPixmap picture(frm->size());
  picture.fill(background);
  QPainter painter(&picture);
  if (!texture.isNull()) {
    const int w = texture.width();
    const int h = texture.height();
    // The <= adds the tile cut off at the far edge: a width of 250 with tiles of 100 gives i = 0,
    // 1 and 2.
    for (int i = 0; i <= frm->width() / w; ++i)
      for (int j = 0; j <= frm->height() / h; ++j) painter.drawPixmap(w * i, h * j, texture, 0, 0, w, h);
  }
  drawBevel(painter, frm->width(), frm->height());
  painter.end();
  // The old layer has to go, or both would paint on each repaint; deleting a null pointer on the
  // first call does nothing.
  delete shown;
  new TextureLayer(frm, picture, made);
}

// A number outside the set, -1 included, counts as dark.
bool IsLightSkin(int skin) {
  static const std::set<int> light = {11, 15, 20, 25, 33,  35,  40,  45,  52,  58,  61,  69,  75,  81,
                                      84, 93, 96, 98, 102, 105, 108, 110, 113, 118, 120, 121, 125, 149};
  return light.count(skin) > 0;
}

void SkinLabelColor(QWidget* label) {
  if (M1.SkinNo == -1) return;
  setTextColor(label, IsLightSkin(M1.SkinNo) ? kBlack : kPaleCyan);
}

// The reverse of SkinLabelColor: skin 11 gives pale cyan here and black there.
void SkinLabelColor2(QWidget* label) {
  if (M1.SkinNo == -1) return;
  setTextColor(label, IsLightSkin(M1.SkinNo) ? kPaleCyan : kBlack);
}

bool FindWindowLike(const QString& pattern) {
  // An empty pattern would match a window with an empty title, so it is ruled out first.
  if (pattern.isEmpty()) return false;
  const QRegularExpression like = likePattern(pattern);
  const QStringList titles = WindowList::TopLevelTitles();
  return std::any_of(titles.cbegin(), titles.cend(), [&like](const QString& title) { return like.match(title).hasMatch(); });
}

// Copies from the current row down to the lowest selected one, including unselected rows in
// between; with no selection, just the current row. Without a current row, first is -1 and the
// loop does not run.
void CopyGridToClipboard(QTableView* grid) {
  const int first = grid->currentIndex().row();
  const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
  int last = selected.isEmpty() ? first : -1;
  for (const QModelIndex& cell : selected) last = std::max(last, cell.row());
  // Each row adds its line break and the opening bar of the next line, so the text ends with a
  // single bar after the last break.
  QString text = QStringLiteral("|");
  for (int row = first; first >= 0 && row <= last; ++row)
    text += gridRowText(grid, row) + QStringLiteral("\r\n|");
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(text);
  Play_Sound(0);
  Prompt::MsgBox(QStringLiteral("Se ha copiado la selección al portapapeles."), vbInformation);
}

}  // namespace MODULE1
