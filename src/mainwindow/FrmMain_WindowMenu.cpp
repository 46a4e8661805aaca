// "Venta&na": the places of the windows, the customer display, the price look-up mode,
// the banner and the pictures of the desk.
#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>

#include "controls/ReceiptView.h"
#include "controls/VtBanner.h"
#include "core/ErrorLog.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Twips.h"
#include "core/VbColor.h"
#include "core/VbFormat.h"
#include "mainwindow/BannerFile.h"
#include "mainwindow/FrmMain.h"
#include "options/FrmColorSel.h"
#include "options/FrmSkins.h"
#include "platform/KeyHold.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"
#include "printing/FrmPriceLU.h"
#include "printing/FrmPriceLU2.h"
#include "sale/FrmScreen.h"

using namespace Qt::StringLiterals;

namespace {

// These captions also serve as the banner's on/off state: MnuWindow_Click compares the item's text
// with them, so a caption that matches neither makes item 10 do nothing.
const QString kShowBanner = u"Mostrar Banner"_s;
const QString kHideBanner = u"Ocultar Banner"_s;

QString yesNo(bool yes) { return yes ? u"Si"_s : u"No"_s; }

// Takes twips and converts them with px; the control keeps its horizontal place.
void setTop(QWidget* control, int top) { control->move(control->x(), px(top)); }

void setHeight(QWidget* control, int height) { control->resize(control->width(), px(height)); }

// The tops of the controls that make room for the banner, with it and without it.
struct BannerLayout {
  // All are tops in twips except grid, which is the height of the receipt grid, and rows, the
  // number of rows it shows.
  int chatMailDebit, memoOrder, volumeButton, volumePanel, grid, rows;
  int parked, parkedFrame, timeOut, timeOutFrame;
};
// The initialisers go by position, so a new field must be added at the same place in both layouts.
// Without the banner the grid grows from 4305 to 4880 twips and from 14 rows to 16.
constexpr BannerLayout kWithBanner{4980, 5085, 5580, 5190, 4305, 14, 3810, 3830, 2640, 2670};
constexpr BannerLayout kWithoutBanner{5505, 5325, 6150, 5760, 4880, 16, 4350, 4380, 3180, 3205};

// Moves everything in one go, so that the grid's height and GridVisibleRows always change
// together.
void applyLayout(FrmMain& m, const BannerLayout& at) {
  for (QWidget* icon : {m.IconChat, m.IconMail, m.IconDebito}) setTop(icon, at.chatMailDebit);
  for (QWidget* icon : {m.IconMemo, m.IconPedido}) setTop(icon, at.memoOrder);
  setTop(m.CmdVolume, at.volumeButton);
  setTop(m.PctVolume, at.volumePanel);
  setHeight(m.Factura, at.grid);
  m.GridVisibleRows = int16_t(at.rows);
  for (QWidget* parked : {m.PctTh, m.PctThB}) setTop(parked, at.parked);
  for (QWidget* frame : {m.PctTh2, m.PctThB2}) setTop(frame, at.parkedFrame);
  setTop(m.PctThC, at.timeOut);
  setTop(m.PctThC2, at.timeOutFrame);
  // The top is also kept as text in the Tag, "2640" with the banner and "3180" without it, and has
  // to follow the move above.
  m.PctThC->setProperty("Tag", QString::number(at.timeOut));
  m.PctShadeImg1->hide();
}

// The skin chooser is one window: asked again, the one open comes to the front.
void showSkinChooser(FrmMain* owner) {
  auto* skins = qobject_cast<FrmSkins*>(WindowRegistry::Find("FrmSkins"));
  if (!skins) skins = new FrmSkins(owner);
  skins->show();
  skins->raise();
  KeyHold::BroughtForward(*skins);
}

}  // namespace

void FrmMain::MnuWindow_Click(int Index) {
  switch (Index) {
    case 1: {
      setHeight(Factura, 4965);
      // The saved places are twips held as text; with nothing saved both are 0, the corner of the
      // screen.
      move(px(Vb::CLng(Vb::Val(MODULE1::GetSett(u"LeftForm"_s, 0)))), px(Vb::CLng(Vb::Val(MODULE1::GetSett(u"TopForm"_s, 0)))));
      // Comes after the move because it uses the new place: a window at 100, 50 measuring 800 by
      // 600 puts the catalogue's corner at 500, 350.
      if (QWidget* catalogue = WindowRegistry::Find("FrmBusq")) catalogue->move(x() + width() / 2, y() + height() / 2);
      break;
    }
    case 2:
      FrmScreen::Instance().show();
      break;
    case 4:
      showSkinChooser(this);
      break;
    case 5: {
      QPointer<FrmColorSel> colours = new FrmColorSel(this);
      Modal::ShowModal(colours);
      if (colours) WindowRegistry::Unload(colours);
      break;
    }
    case 7:
      // The mode goes both to the settings and to M1, which holds it for the running program. The
      // style is "0" for this window and "1" for the one in case 8.
      MODULE1::SaveSett(u"ModePriceLookUp"_s, u"Si"_s);
      MODULE1::SaveSett(u"ModePriceLookUpStyle"_s, u"0"_s);
      M1.PriceLookUpMode = u"Si"_s;
      FrmPriceLU::Instance().Show();
      break;
    case 8:
      MODULE1::SaveSett(u"ModePriceLookUp"_s, u"Si"_s);
      MODULE1::SaveSett(u"ModePriceLookUpStyle"_s, u"1"_s);
      M1.PriceLookUpMode = u"Si"_s;
      FrmPriceLU2::Instance().Show();
      break;
    case 10:
      if (MnuWindow[10]->text() == kShowBanner) showBanner();
      else if (MnuWindow[10]->text() == kHideBanner) hideBanner();
      break;
    case 12: {
      // The new state is the opposite of the check mark; the mark, the setting and the picture are
      // then all set from this one value.
      const bool on = !MnuWindow[12]->isChecked();
      MnuWindow[12]->setChecked(on);
      MODULE1::SaveSett(u"ShowLandscapeInMain"_s, yesNo(on));
      PctFrontCalendar->setVisible(on);
      break;
    }
    case 13: {
      const bool on = !MnuWindow[13]->isChecked();
      MnuWindow[13]->setChecked(on);
      MODULE1::SaveSett(u"ShowLogoInMain"_s, yesNo(on));
      PctFrontLogo->setVisible(on);
      // Logo and calendar take turns: showing one hides the other.
      Calendar1[2]->setVisible(!on);
      break;
    }
    case 14: {
      const bool on = !MnuWindow[14]->isChecked();
      MnuWindow[14]->setChecked(on);
      MODULE1::SaveSett(u"ShowGradientInMain"_s, yesNo(on));
      if (on) MODULE1::Restart_App();  // the gradients are drawn by the load
      // An empty pixmap removes the gradient at once, so switching it off needs no restart.
      for (QLabel* back : {PctBackLblTotal, PctBackLblTimeOut, PctBackLblMult, PctBackLblItems, PctBackLblIntro,
                           PctBackLblClock, PctBackLblLastPrint, ShapeBlink})
        back->setPixmap(QPixmap());
      break;
    }
    default:
      break;
  }
}

void FrmMain::showBanner() {
  MODULE1::SaveSett(u"BannerVisible"_s, u"Si"_s);
  const BannerRecord banner = BannerFile::Read();
  // Only a saved "2" makes the banner monochrome; a missing setting counts as "1".
  VtBanner1->setMonochrome(MODULE1::GetSett(u"MonoCromo"_s, u"1"_s) == "2"_L1);
  VtBanner1->setText(banner.Text);
  VtBanner1->setSpeed(banner.Speed);
  // The editing controls get the same text and speed as the banner itself, so they start from what
  // is being shown.
  TxtBanner->setText(banner.Text);
  Slider1->setValue(banner.Speed);
  VtBanner1->setBackColor(Vb::ColorFromVb(uint32_t(banner.BackColor)));
  // The property keeps the colour as the number read from the record, while the banner above gets
  // the converted colour.
  pctBanner->setProperty("BackColor", banner.BackColor);
  pctBanner->show();
  PanelBanner->show();
  applyLayout(*this, kWithBanner);
  // Logo and calendar both give way while the banner is up; hideBanner brings one of them back.
  Calendar1[2]->hide();
  PctFrontLogo->hide();
  MnuWindow[10]->setText(kHideBanner);
}

void FrmMain::hideBanner() {
  MODULE1::SaveSett(u"BannerVisible"_s, u"No"_s);
  pctBanner->hide();
  PanelBanner->hide();
  VtBanner1->setText(QString());
  applyLayout(*this, kWithoutBanner);
  MnuWindow[10]->setText(kShowBanner);
  // The logo returns only when BannerOn is false and its setting is "Si", which is also the
  // default. In all other cases the calendar takes the place.
  const bool logo = !BannerOn && MODULE1::GetSett(u"ShowLogoInMain"_s, u"Si"_s) == "Si"_L1;
  PctFrontLogo->setVisible(logo);
  Calendar1[2]->setVisible(!logo);
}
