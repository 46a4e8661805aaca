// The window backgrounds the sales window hands out, and the curtain's picture.
#include <QLabel>

#include "mainwindow/FrmMain.h"
#include "mainwindow/WindowPictures.h"

namespace {

// The picture tiles the window's background, behind its controls and under any skin
// texture painted over it.
void tileBackground(QWidget* widget, const QPixmap& picture) {
  QPalette palette = widget->palette();
  palette.setBrush(QPalette::Window, QBrush(picture));
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

}  // namespace

void FrmMain::Skin(QWidget* frm) {
  if (!frm) return;
  if (const int frame = WindowPictures::FrameOf(frm->objectName())) SkinsFrame = static_cast<int16_t>(frame);
  const QPixmap picture = WindowPictures::Frame(SkinsFrame);
  if (!picture.isNull()) tileBackground(frm, picture);
}

void FrmMain::showCurtainPicture() { tileBackground(PctCortina, WindowPictures::Curtain()); }
