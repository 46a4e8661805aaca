// The last steps of the load: the sales databases bound to the window's data controls,
// the status icons and the date, the pictures the shade draws over an idle sale, and the
// shop's logo.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmap>

#include "controls/ReceiptView.h"
#include "core/DataControl.h"
#include "core/DataFiles.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Twips.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/StartupSettings.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"
#include "sale/ArticleSales.h"

using namespace Qt::StringLiterals;
using namespace StartupSettings;

namespace {

const QRect kShadeArea(0, 0, 7050, 4725);  // twips: 470 x 315 pixels
const QRect kThemeRegion(0, 26, 640, 428);  // of the day's picture, below the start-up form's title

QDir dataFolder() { return QDir(PathMapper::ToLocal(M1.DataPath)); }

// A database that cannot be opened leaves its control unbound; the load goes on.
void bind(DataControl& control, const QString& database, const QStringList& schema = {}) {
  if (!schema.isEmpty()) ResumeNext([&] { Database{database, schema}; });  // a new installation's tables
  ResumeNext([&] { control.DatabaseName = database; });
  ResumeNext([&] { control.RecordSource = u"Main"_s; });
  ResumeNext([&] { control.Refresh(); });
}

}  // namespace

void FrmMain::bindSalesDatabases() {
  bind(*DataPluSales, MODULE1::DataFile2(8), ArticleSales::kHistorySchema);
  bind(*DataPluSales2, MODULE1::DataFile2(9), ArticleSales::kSalesByArticleSchema);
  bind(*DataSalesByDate, SaleRecords::DiarioMdbPath(), SaleRecords::kDiarioSchema);
  bind(*DataCompAB, SaleRecords::ComprobantesABPath(), SaleRecords::kComprobantesABSchema);
  // The catalogue's searches of the last run are not kept.
  const QDir folder = dataFolder();
  for (const QString& search : folder.entryList({u"*.search"_s}, QDir::Files))
    ResumeNext([&] { QFile::remove(folder.filePath(search)); });
}

void FrmMain::showDeliveriesAndDate() {
  if (!dataFolder().entryList({u"*.env"_s}, QDir::Files).isEmpty()) Image4->setVisible(true);
  Lbl[2]->setText(MODULE1::DateText(Clock::Now()));
}

void FrmMain::prepareShade() {
  ResumeNext([this] {
    const QString theme = Text(u"ThemeSelectedFile"_s, QString());
    PctShadeImg1->setPixmap(theme.isEmpty() ? QPixmap() : QPixmap(PathMapper::ToLocal(theme)));
  });
  const QRect area(px(kShadeArea.x()), px(kShadeArea.y()), px(kShadeArea.width()), px(kShadeArea.height()));
  for (QLabel* picture : {PctShadeImg0, PctShadeImg2, PctShadeImg3, PctShadeImg5}) picture->setGeometry(area);
  QFont clock(u"Arial Black"_s);
  clock.setPointSize(115);
  PctShadeImg5->setFont(clock);
  QPalette grey = PctShadeImg5->palette();
  grey.setColor(QPalette::WindowText, QColor(0xC0, 0xC0, 0xC0));
  PctShadeImg5->setPalette(grey);
  const QPixmap theme = PctShadeImg1->pixmap();
  PctShadeImg0->setPixmap(theme.isNull() ? QPixmap()
                                         : theme.copy(kThemeRegion)
                                               .scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  PctShadeImg1->clear();
  PctShadeImg1->setGeometry(Factura->x(), Factura->y() + px(270), Factura->width() - px(240),
                            Factura->height() - px(510));
  ClockShadeOn = Si(u"ShowClockShade"_s, u"No"_s);
  SSCheck1->setChecked(ClockShadeOn);
}

// The logo fills its frame along one side and is centred along the other.
void FrmMain::drawLogo() {
  const QString logo = PathMapper::ToLocal(M1.DataPath + u"Logo.bmp"_s);
  if (!QFile::exists(logo)) return;
  QPixmap picture;
  ResumeNext([&] { picture = QPixmap(logo); });
  if (picture.isNull() || picture.height() == 0) return;
  PctBackLogo->setPixmap(picture);
  const double ratio = double(picture.width()) / picture.height();
  const int frameWidth = PctFrontLogo->width();
  const int frameHeight = PctFrontLogo->height();
  if (ratio > 1) {
    const int height = qRound(frameWidth / ratio);
    PctLogo->setGeometry(0, (frameHeight - height) / 2, frameWidth, height);
  } else {
    const int width = qRound(frameHeight * ratio);
    PctLogo->setGeometry((frameWidth - width) / 2, 0, width, frameHeight);
  }
  PctLogo->setPixmap(picture.scaled(PctLogo->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  PctBackLogo->clear();
}
