// The dimming cover laid over the receipt grid of a sale left alone.
#include <QLabel>
#include <QPainter>
#include <QTableWidget>
#include <QTime>

#include "core/Sounds.h"
#include "core/Twips.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"

namespace {

constexpr int kGridHeadingRows = 18;  // pixels of the grid's heading row, left uncovered
constexpr QSize kBlock(470, 297);
constexpr int kPlainLevel = 0;
constexpr int kBlueLevel = 256;

// The tint over the grid's picture: the theme picture, more of the grid showing the
// higher the level; at the two ends of the scale a plain or a blue wash at half strength.
void tint(QPainter& painter, int level, const QPixmap& theme) {
  const QRect block(QPoint(0, 0), kBlock);
  if (level == kPlainLevel || level == kBlueLevel || theme.isNull()) {
    painter.setOpacity(0.5);
    painter.fillRect(block, level == kBlueLevel ? QColor(Qt::darkBlue) : QColor(Qt::black));
  } else {
    painter.setOpacity((255 - level) / 255.0);
    painter.drawPixmap(block, theme);
  }
}

void clockOver(QPainter& painter, const QFont& font) {
  painter.setOpacity(0.5);
  painter.setFont(font);
  painter.setPen(QColor(0xC0, 0xC0, 0xC0));
  painter.drawText(QRect(QPoint(0, 0), kBlock), Qt::AlignCenter, Clock::Now().time().toString(QStringLiteral("hh:mm")));
}

}  // namespace

void FrmMain::CreateShade(bool FirstShow) {
  if (FirstShow && !PctShadeImg1->isHidden()) return;
  if (FirstShow) SSPanel3->hide();
  const QPixmap grid = Factura->grab();
  QPixmap cover(kBlock);
  cover.fill(Qt::black);
  {
    QPainter painter(&cover);
    painter.drawPixmap(QPoint(0, 0), grid, QRect(QPoint(0, kGridHeadingRows), kBlock));
    tint(painter, ShadeLevel, PctShadeImg0->pixmap());
    if (ClockShadeOn) clockOver(painter, PctShadeImg5->font());
  }
  PctShadeImg1->setPixmap(cover);
  PctShadeImg1->resize(PctShadeImg1->width(), px(pctBanner->isVisible() ? 3770 : 4345));
  PctShadeImg1->show();
  PctShadeImg1->raise();
  MODULE1::Play_Sound(13);
}
