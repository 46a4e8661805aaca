// The station's look and keyboard at load: skin pictures, the key table through which
// every key of the sales window is dispatched, the sound files and the colours of the
// receipt grid and of the window's labels.

#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <array>

#include "controls/ReceiptView.h"
#include "windows/FrmBusy.h"
#include "core/Module1State.h"
#include "core/SettingDefaults.h"
#include "core/Settings.h"
#include "core/Twips.h"
#include "core/VbColor.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/StartupSettings.h"
#include "office/FrmClock.h"
#include "options/SkinPictures.h"
#include "options/SkinSet.h"
#include "platform/PathMapper.h"
#include "sale/FrmConf.h"
#include "sale/KeyTableCodes.h"

using namespace Qt::StringLiterals;
using namespace StartupSettings;

namespace {

constexpr uint32_t kGreen = 65280;
constexpr uint32_t kRed = 255;
constexpr uint32_t kYellow = 65535;
constexpr uint32_t kCyan = 16776960;
constexpr uint32_t kBlack = 0;
constexpr uint32_t kWhite = 16777215;

void setForeColor(QWidget* widget, uint32_t color) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, Vb::ColorFromVb(color));
  widget->setPalette(palette);
}

// A picture file of the data folder into the picture box; one that cannot be read leaves
// the box as it was.
void loadPicture(QLabel* box, const QString& platformPath) {
  QPixmap picture;
  if (picture.load(PathMapper::ToLocal(platformPath))) box->setPixmap(picture);
}

}  // namespace

void FrmMain::loadSkinPictures() {
  M1.SkinNo = Vb::CInt(Numeric(u"SkinImg"_s, u"-1"_s));
  if (M1.SkinNo == SkinSet::kRandom)
    M1.SkinNo = int16_t(SkinSet::DrawnSkin(QRandomGenerator::global()->generateDouble()));
  if (M1.SkinNo < 0) return;  // the traditional look
  SkinPictures::Provide(108);
  SkinPictures::Provide(M1.SkinNo);
  PctShadeImg4->setGeometry(0, 0, px(7050), px(4725));
  loadPicture(PctTexture, M1.DataPath + u"Skin\\B108.vdl"_s);
  // The shade's backdrop: twelve tiles of the corner of that texture.
  const QPixmap texture = PctTexture->pixmap();
  QPixmap backdrop(PctShadeImg4->size());
  backdrop.fill(PctShadeImg4->palette().color(QPalette::Window));
  QPainter painter(&backdrop);
  for (int column = 0; column <= 3; ++column)
    for (int row = 0; row <= 2; ++row) painter.drawPixmap(150 * column, 150 * row, texture, 0, 0, 150, 150);
  painter.end();
  PctShadeImg4->setPixmap(backdrop);
  loadPicture(PctTexture, M1.DataPath + u"Skin\\B"_s + Vb::Format(M1.SkinNo, u"000"_s) + u".vdl"_s);
}

void FrmMain::readKeyTable() {
  const auto& defaults = SettingDefaults::kKeyAsign;
  for (int n = 0; n < int(defaults.size()); ++n) M1.KeyAsign[n] = Text(Numbered("KeyAsign", n), defaults[n]);
  M1.KeyResto = Text(u"KeyAsignResto"_s, 187);
  M1.KeyStock = Text(u"Key_Stock"_s, 587);
  // The new-memo key once had the stock key's code; both cannot share it.
  if (Vb::Val(M1.KeyAsign[15]) == 587) {
    M1.KeyAsign[15] = u"704"_s;
    MODULE1::SaveSett(u"KeyAsign15"_s, u"704"_s);
  }
  KeyTableCodes::Refresh();
}

void FrmMain::readSounds() {
  const auto& files = SettingDefaults::kSoundFiles;
  for (int n = 0; n < int(files.size()); ++n) M1.SoundFiles[n] = Text(Numbered("sonido", n), QString::fromUtf8(files[n]));
  M1.SoundsOff = Si(u"DisableSounds"_s, u"No"_s);
  ConfirmClose = Si(u"ConfirmarCierreDeComp"_s, u"No"_s);
  ShowStockOnSale = Si(u"ShowStockFact"_s, u"No"_s);
}

void FrmMain::applyColours() {
  M1.GridBackColor = Vb::CLng(Numeric(u"FacturaBackColor"_s, 16777215));
  M1.GridBackColorSel = Vb::CLng(Numeric(u"FacturaBackColorSel"_s, 192));
  M1.GridForeColor = Vb::CLng(Numeric(u"FacturaForeColor"_s, 0));
  M1.GridForeColorSel = Vb::CLng(Numeric(u"FacturaForeColorSel"_s, 65535));
  M1.GridBackColorDisabled = Vb::CLng(Numeric(u"FacturaBackColorDisabled"_s, 14737632));
  if (Text(u"MonoCromo"_s, u"1"_s) == "1"_L1) {  // a colour monitor
    for (QLabel* label : {Lbl[0], LblTotal, LblMult, LblIntro, LblItems, LblQ, LblStock, LblLastPrint, LblTimeOut})
      setForeColor(label, kGreen);
    setForeColor(FrmConf::Instance().LblIntro, kGreen);  // the total typed again shows like the entry
    setForeColor(FrmClock::Instance().Label1, kGreen);
    setForeColor(Lbl[3], kRed);
    setForeColor(Lbl[4], kYellow);
    FrmBusy::Instance().Bar->setRandom(true);
    setForeColor(IconReminder, kCyan);
  } else {
    M1.GridForeColorSel = kWhite;
    setForeColor(IconReminder, kBlack);
  }
  QPalette grid = Factura->palette();
  grid.setColor(QPalette::Text, Vb::ColorFromVb(uint32_t(M1.GridForeColor)));
  grid.setColor(QPalette::HighlightedText, Vb::ColorFromVb(uint32_t(M1.GridForeColorSel)));
  grid.setColor(QPalette::Base, Vb::ColorFromVb(uint32_t(M1.GridBackColor)));
  grid.setColor(QPalette::Highlight, Vb::ColorFromVb(uint32_t(M1.GridBackColorSel)));
  Factura->setPalette(grid);
}
