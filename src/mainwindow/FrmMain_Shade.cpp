// The dimming cover laid over the receipt grid of a sale left alone, and its settings
// panel, opened by the right button on the cover.
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QPainter>
#include <QTime>
#include <algorithm>

#include "controls/ReceiptView.h"
#include "core/Guard.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"

namespace {

constexpr int kGridHeadingRows = 18;  // pixels of the grid's heading row, left uncovered
constexpr QSize kBlock(470, 297);
constexpr int kPlainLevel = 0;
constexpr int kBlueLevel = 256;
constexpr int kDefaultLevel = 180;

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

// The level as the panel shows it: the two washes have no number.
QString levelText(int level) {
  return level == kPlainLevel || level == kBlueLevel ? QStringLiteral("---") : QString::number(level);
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

void FrmMain::PctShadeImg1_MouseDown(int Button, const QPoint& at) {
  if (Button != 2) {
    SSPanel3->hide();
    MODULE1::SaveSett(QStringLiteral("Transparency"), Slider2->value());
    return;
  }
  Slider2->setValue(ShadeLevel);
  Label2->setText(levelText(ShadeLevel));
  // The panel opens at the pointer, kept whole inside the cover.
  const QPoint room(PctShadeImg1->width() - SSPanel3->width(), PctShadeImg1->height() - SSPanel3->height());
  SSPanel3->move(std::clamp(at.x(), 0, std::max(room.x(), 0)), std::clamp(at.y(), 0, std::max(room.y(), 0)));
  SSPanel3->show();
  SSPanel3->raise();
  ResumeNext([this] { Slider2->setFocus(); });
}

void FrmMain::Slider2_Change() {
  ShadeLevel = int16_t(Slider2->value());
  Label2->setText(levelText(ShadeLevel));
  CreateShade(false);
}

void FrmMain::Label3_Click() {
  {
    const QSignalBlocker quiet(Slider2);
    Slider2->setValue(kDefaultLevel);
  }
  Slider2_Change();
}

void FrmMain::SSCheck1_Click(int Value) {
  ClockShadeOn = Value != 0;
  MODULE1::SaveSett(QStringLiteral("ShowClockShade"), ClockShadeOn ? QStringLiteral("Si") : QStringLiteral("No"));
  CreateShade(false);
}
