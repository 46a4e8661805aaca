// The banner's editor: it opens in the place of the next month's calendar, previews the
// text and speed on the banner while they change, and "Ok" stores them in Banner.dbe.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include "controls/ReceiptView.h"
#include "controls/VtBanner.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/VbColor.h"
#include "core/VbFormat.h"
#include "mainwindow/BannerFile.h"
#include "mainwindow/FrmMain.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kDefaultSpeed = 5;

void setGridBack(QWidget* grid, const QColor& colour) {
  QPalette palette = grid->palette();
  palette.setColor(QPalette::Base, colour);
  grid->setPalette(palette);
}

}  // namespace

// While the banner is edited the grid is greyed and the keys of the sale go to the text.
void FrmMain::PanelBanner_Click() {
  PanelBanner->hide();
  PanelBanner2->show();
  PanelBanner2->raise();
  BannerEditing = true;
  setGridBack(Factura, QApplication::palette().color(QPalette::Dark));
  MnuWindow[10]->setEnabled(false);
  TxtBanner->setFocus();
}

void FrmMain::TxtBanner_Change() { VtBanner1->setText(TxtBanner->text()); }

void FrmMain::Slider1_Change() {
  VtBanner1->setSpeed(int16_t(Slider1->value()));
  MODULE1::Play_Sound(0);
  Slider1->setToolTip(u"Velocidad ("_s + QString::number(Slider1->value() - kDefaultSpeed) + u')');
}

void FrmMain::CmdBanner_Click() {
  BannerRecord banner;
  banner.Text = Vb::Trim(TxtBanner->text());
  banner.BackColor = pctBanner->property("BackColor").toInt();
  banner.Speed = int16_t(Slider1->value());
  BannerFile::Write(banner);
  BannerEditing = false;
  setGridBack(Factura, Vb::ColorFromVb(uint32_t(M1.GridBackColor)));
  PanelBanner->show();
  PanelBanner2->hide();
  MnuWindow[10]->setEnabled(true);
}
