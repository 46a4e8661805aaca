/*
 * Lays out twelve month calendars with their name bands around a central picture, then fills them
 * for the current year. The constructor builds the widgets first and loads afterwards, because
 * Form_Load writes into them. A click on the small picture lays a full-size copy over the window.
 * Esc, a click on that copy and a close event all end in unload, which does its work once.
 */
#include "office/FrmCalendar.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "core/CalendarNames.h"
#include "core/Guard.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/WindowLook.h"
#include "mainwindow/PictureClick.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/PathMapper.h"
#include "platform/WindowRegistry.h"

namespace {

constexpr int kWidth = 9570, kHeight = 7170;
constexpr int kMonthWidth = 1935, kMonthHeight = 1650, kNameWidth = 225;
constexpr int kCloseSound = 14;
constexpr int kShadowOffset = 15;

// Where each month stands, row by row: four along the top, two a side on the next two
// rows, four along the bottom.
constexpr std::array<QPoint, 12> kMonthPlaces = {{{270, 75},
                                                  {2700, 75},
                                                  {5115, 75},
                                                  {7575, 75},
                                                  {270, 1860},
                                                  {7575, 1860},
                                                  {270, 3645},
                                                  {7575, 3645},
                                                  {270, 5430},
                                                  {2700, 5430},
                                                  {5115, 5430},
                                                  {7575, 5430}}};

// A month's name written upwards on a blue band.
QPixmap monthName(int month, const QSize& size) {
  QPixmap picture(size);
  picture.fill(QColor(0, 0, 0x99));
  QPainter painter(&picture);
  painter.setPen(Qt::white);
  painter.setFont(Fonts::Font(QStringLiteral("Arial"), 8, true));
  // The origin moves to the bottom-left corner and the axes turn a quarter back, so x now runs up
  // the band. That is why the text rectangle below takes the height as its width and the width as
  // its height.
  painter.translate(0, size.height());
  painter.rotate(-90);
  painter.drawText(QRect(0, 0, size.height(), size.width()), Qt::AlignCenter, CalendarNames::MonthName(month));
  return picture;
}

// Makes the year text or its shadow: the two differ only in colour and in the offset, in twips,
// that pushes the shadow right and down.
QLabel* yearLabel(QWidget* parent, const QString& name, const QColor& colour, int offset) {
  QLabel* made = Twips::Place(new QLabel(parent), name, {2295 + offset, 1860 + offset, 4965, 720});
  made->setAlignment(Qt::AlignCenter);
  made->setFont(Fonts::Font(QStringLiteral("Arial Black"), 24, true));
  QPalette palette = made->palette();
  palette.setColor(QPalette::WindowText, colour);
  made->setPalette(palette);
  return made;
}

}  // namespace

FrmCalendar::FrmCalendar(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("FrmCalendar"));
  setFixedSize(px(kWidth), px(kHeight));
  buildWindow();
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  keys->setParent(this);
  WindowRegistry::Load(this);
  Form_Load();
}

void FrmCalendar::buildWindow() {
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  // Day initials follow this locale, whatever language the computer is set to.
  const QLocale spanish(QLocale::Spanish, QLocale::Argentina);
  for (int n = 0; n < 12; ++n) {
    const QPoint place = kMonthPlaces[n];
    Calendar1[n] = Twips::Place(new QCalendarWidget(this), QStringLiteral("Calendar1_%1").arg(n),
                                {place.x(), place.y(), kMonthWidth, kMonthHeight});
    Calendar1[n]->setLocale(spanish);
    Calendar1[n]->setNavigationBarVisible(false);
    Calendar1[n]->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar1[n]->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    // The months are for reading only, so no date can be picked in them.
    Calendar1[n]->setSelectionMode(QCalendarWidget::NoSelection);
    Calendar1[n]->setFont(Fonts::Font(QStringLiteral("Arial"), 7));
    // The band fills the strip just left of its month: January's calendar starts at x = 270, so
    // its band runs from 45 to 270.
    Image2[n] = Twips::Place(new QLabel(this), QStringLiteral("Image2_%1").arg(n),
                             {place.x() - kNameWidth, place.y(), kNameWidth, kMonthHeight});
    Image2[n]->setPixmap(monthName(n + 1, Image2[n]->size()));
  }
  Image1 = Twips::Place(new QLabel(this), QStringLiteral("Image1"), {2295, 1785, 4965, 3600});
  Image1->setScaledContents(true);
  Image1->setToolTip(QStringLiteral("Click para ver la imagen completa"));
  Image1->setCursor(Qt::PointingHandCursor);
  PictureClick::OnClick(Image1, [this] { Image1_Click(); });
  // The shadow is made before the red label because later siblings stack above earlier ones. Both
  // come after Image1 and so show over the picture.
  Label2 = yearLabel(this, QStringLiteral("Label2"), Qt::black, kShadowOffset);
  Label1 = yearLabel(this, QStringLiteral("Label1"), Qt::red, 0);
  // It has no size until Image1_Click gives it the picture's own.
  Picture1 = Twips::Place(new QLabel(this), QStringLiteral("Picture1"), {0, 0, 0, 0});
  Picture1->setCursor(Qt::PointingHandCursor);
  Picture1->hide();
  PictureClick::OnClick(Picture1, [this] { Picture1_Click(); });
}

void FrmCalendar::Form_Load() {
  MODULE1::CenterForm(this);
  const int year = Clock::Today().year();
  // Calendar pages count months from 1, the array from 0.
  for (int n = 0; n < 12; ++n) Calendar1[n]->setCurrentPage(year, n + 1);
  // A picture that cannot be read leaves the middle empty; the months and year stand.
  ResumeNext([this] {
    const QString file = MODULE1::GetSett(QStringLiteral("ThemeSelectedFile"), QString());
    if (!file.isEmpty()) Image1->setPixmap(QPixmap(PathMapper::ToLocal(file)));
  });
  Label1->setText(QString::number(year));
  Label2->setText(Label1->text());
}

void FrmCalendar::Image1_Click() {
  // Scaled contents stretch only the drawing; the label still holds the pixmap at its full size,
  // which is what gets copied here. Without a picture the click does nothing.
  const QPixmap whole = Image1->pixmap();
  if (whole.isNull()) return;
  Picture1->setPixmap(whole);
  Picture1->setGeometry(0, 0, whole.width(), whole.height());
  Picture1->raise();
  Picture1->show();
}

void FrmCalendar::Picture1_Click() {
  MODULE1::Play_Sound(kCloseSound);
  unload();
}

void FrmCalendar::Form_KeyDown(int16_t& KeyCode, int16_t) {
  if (KeyCode != KeyCodes::vbKeyEscape) return;
  KeyCode = 0;
  MODULE1::Play_Sound(kCloseSound);
  unload();
}

void FrmCalendar::closeEvent(QCloseEvent* event) {
  unload();
  event->accept();
}

// The flag is set before done, so a close event raised on the way, or a second request to close,
// returns at once and the registry is told only one time.
void FrmCalendar::unload() {
  if (unloaded_) return;
  unloaded_ = true;
  QDialog::done(QDialog::Rejected);  // ends a modal showing
  WindowRegistry::Unload(this);
}

// The base version would finish the dialog without the registry step. Going through close leads to
// closeEvent and from there to unload.
void FrmCalendar::reject() { close(); }
