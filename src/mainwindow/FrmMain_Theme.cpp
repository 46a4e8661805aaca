// The desk's landscape pictures: the theme menu, the next picture with its cross-fade,
// and the clicks that put the pictures aside.
#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>

#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/ThemePictures.h"

using namespace Qt::StringLiterals;
using ThemePictures::kStandardTheme;

namespace {

constexpr int kFirstColumn = 36;  // the columns of a picture file the desk shows
constexpr int kColumns = 566;

bool settingIsSi(const QString& key) { return MODULE1::GetSett(key, u"Si"_s) == "Si"_L1; }

}  // namespace

void FrmMain::Fill_ThemeMenu() {
  ResumeNext([this] {
    // The start-up form has named the theme; before it, the one chosen last.
    if (M1.ThemeDir.isEmpty()) M1.ThemeDir = MODULE1::GetSett(u"ThemeSelectedDir"_s, kStandardTheme);
    mnuTheme[0]->setCheckable(true);
    QMenu* menu = MnuWindow[11]->menu();
    for (const QString& theme : ThemePictures::Themes(M1.DataPath)) {
      QAction* item = menu->addAction(theme);
      item->setObjectName(u"mnuTheme_"_s + QString::number(mnuTheme.size()));
      item->setCheckable(true);
      item->setChecked(theme == M1.ThemeDir);
      const int index = int(mnuTheme.size());
      connect(item, &QAction::triggered, this, [this, index] { mnuTheme_Click(index); });
      mnuTheme.append(item);
    }
    if (M1.ThemeDir == kStandardTheme) mnuTheme[0]->setChecked(true);
  });
}

void FrmMain::mnuTheme_Click(int Index) {
  MODULE1::Play_Sound(13);
  MODULE1::SaveSett(u"ThemeSelectedDir"_s, mnuTheme.at(Index)->text());
  MODULE1::SaveSett(u"ImgSeriesIndex"_s, u"0"_s);
  MODULE1::SaveSett(u"ImgSeries"_s, QString());
  MODULE1::Restart_App();
}

// A picture file that cannot be read leaves the picture shown; the fade then runs over
// the same picture.
void FrmMain::DisplayImage() {
  ResumeNext([this] {
    const int count = ThemePictures::SeriesCount(MODULE1::GetSett(u"ImgSeries"_s, QString()));
    ImageNumber = ThemePictures::NextNumber(ImageNumber, count,
                                            [](int bound) { return int(QRandomGenerator::global()->bounded(bound)); });
    M1.ThemeDir = MODULE1::GetSett(u"ThemeSelectedDir"_s, kStandardTheme);
    const QImage source = ThemePictures::Load(ThemePictures::PictureFile(M1.DataPath, M1.ThemeDir, ImageNumber));
    if (source.isNull()) return;
    PctBackCalendarSource->setPixmap(QPixmap::fromImage(source));
    const QImage shown = source.copy(kFirstColumn, 0, kColumns, source.height());
    PctBackCalendar->setPixmap(QPixmap::fromImage(
        shown.scaled(PctBackCalendar->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
  });
  ResumeNext([this] {
    if (settingIsSi(u"ShowLandscapeInMain"_s)) PctFrontCalendar->show();
    if (!BannerOn && settingIsSi(u"ShowLogoInMain"_s)) {
      PctFrontLogo->show();
      Calendar1[2]->hide();
    }
    BlendCounter = ThemePictures::kFadeStart;
    TmrBlend->start();
  });
}

void FrmMain::BlendStep(int16_t Counter) {
  QPixmap front = PctFrontCalendar->pixmap();
  if (front.size() != PctFrontCalendar->size()) {
    front = QPixmap(PctFrontCalendar->size());
    front.fill(palette().color(QPalette::Window));
  }
  {
    QPainter painter(&front);
    painter.setOpacity((255 - Counter) / 255.0);
    painter.drawPixmap(front.rect(), PctBackCalendar->pixmap());
  }
  PctFrontCalendar->setPixmap(front);
}

void FrmMain::TmrBlend_Timer() {
  BlendStep(BlendCounter);
  --BlendCounter;
  if (BlendCounter >= ThemePictures::kFadeEnd) return;
  PctFrontCalendar->setPixmap(PctBackCalendar->pixmap());
  TmrBlend->stop();
  BlendCounter = ThemePictures::kFadeStart;
}

// The previous month's calendar shows until the next picture.
void FrmMain::PctFrontCalendar_MouseDown(int) { PctFrontCalendar->hide(); }

// The next month's calendar shows until the next picture.
void FrmMain::PctFrontLogo_MouseDown(int) {
  PctFrontLogo->hide();
  Calendar1[2]->show();
}
