/*
 * Shows the time and the alarms in one window and drives them with two timers. Timer2 ticks from
 * construction on, hidden or not: it draws the clock while the window shows and also serves the
 * sales window. Timer1 runs only while an alarm or the test flashes and sounds. M1.DialogResult
 * tells Form_Activate and Timer1_Timer which alarm is meant, so it must be set before the window
 * is shown. The alarms live in the controls: Form_Load fills them from the settings and SaveAlarms
 * writes them back.
 */
#include "office/FrmClock.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "controls/TimeBox.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/ScanRefusal.h"
#include "platform/WindowRegistry.h"
#include "sale/IdleService.h"

namespace {

constexpr int kWidth = 7305, kHeight = 2865;
// The window's place beside the sales window's top-left corner.
constexpr int kBesideLeft = 300, kBesideTop = 3800;
// The dial, in twips, with its origin at the centre.
constexpr int kDialWidth = 1670, kDialHeight = 1700, kDialLeft = -835, kDialTop = -850;
constexpr int kFlashesPerSound = 5;
// Lies just past the alarm numbers 0 to 2, so Form_Activate raises nothing for it, yet it is still
// a valid index into Text1 for the flasher.
constexpr int kPlainOpening = 3;
constexpr int kAlarmSound = 8, kCloseSound = 14;

// Gives null when the registry holds no sales window, so callers test the result before using it.
FrmMain* salesWindow() { return qobject_cast<FrmMain*>(WindowRegistry::Find("FrmMain")); }

// Sets both pairs of palette roles, because text boxes paint with Base and Text while labels paint
// with Window and WindowText.
void setColours(QWidget* widget, const QColor& back, const QColor& text) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, back);
  palette.setColor(QPalette::Window, back);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::WindowText, text);
  widget->setPalette(palette);
}

// The dial picture with the three hands of the clock window drawn over it.
class ClockFace : public QFrame {
 public:
  ClockFace(FrmClock* clock, QWidget* parent) : QFrame(parent), clock_(clock) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on the painter works in twips around the dial's centre, whatever the widget's
    // pixel size, so the hands can be drawn exactly as Show_Time stores them. The translation puts
    // (0, 0) at 835, 850 from the top-left corner.
    painter.scale(double(width()) / kDialWidth, double(height()) / kDialHeight);
    painter.translate(-kDialLeft, -kDialTop);
    drawDial(painter);
    // The hour hand goes first and the second hand last, so the thinner hands stay visible where
    // they cross; the hub then covers their common end.
    painter.setPen(QPen(Qt::darkGray, 3 * kTwipsPerPixel, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(clock_->Horero);
    painter.setPen(QPen(Qt::darkGray, 2 * kTwipsPerPixel, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(clock_->Minutero);
    painter.setPen(QPen(Qt::red, kTwipsPerPixel));
    painter.drawLine(clock_->Segundero);
    painter.setBrush(Qt::darkGray);  // the hub
    painter.drawEllipse(QPointF(0, 0), 60, 60);
  }

 private:
  static void drawDial(QPainter& painter) {
    painter.setPen(QPen(Qt::black, kTwipsPerPixel * 2));
    painter.setBrush(QColor(0xF4, 0xF4, 0xEC));
    painter.drawEllipse(QPointF(0, 0), 780, 780);
    for (int mark = 0; mark < 60; ++mark) {
      const double angle = Alarms::SecondAngle(mark);
      // Each fifth mark is an hour mark, longer and thicker: it runs from 640 out to 750, the
      // others from 710 to 750.
      const double inner = mark % 5 == 0 ? 640 : 710;
      painter.setPen(QPen(Qt::black, mark % 5 == 0 ? 2 * kTwipsPerPixel : kTwipsPerPixel));
      painter.drawLine(QPointF(inner * std::cos(angle), inner * std::sin(angle)),
                       QPointF(750 * std::cos(angle), 750 * std::sin(angle)));
    }
  }
  // Not owned. The hands are read from the clock window at each repaint, so changing them needs
  // only an update() of this widget.
  FrmClock* clock_;
};

QTimer* timer(QObject* parent, const char* name, int interval) {
  auto* made = new QTimer(parent);
  made->setObjectName(QLatin1String(name));
  made->setInterval(interval);
  return made;
}

}  // namespace

// Widgets and timers exist before Form_Load, which sets the controls from the settings. Timer2
// starts here although the window is still hidden, because the idle service and the picture change
// depend on its tick.
FrmClock::FrmClock(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmClock"));
  setWindowTitle(QStringLiteral("  Reloj"));
  setFixedSize(px(kWidth), px(kHeight));
  buildWindow();
  buildAlarms();
  Timer1 = timer(this, "Timer1", 250);
  connect(Timer1, &QTimer::timeout, this, &FrmClock::Timer1_Timer);
  Timer2 = timer(this, "Timer2", 1000);
  connect(Timer2, &QTimer::timeout, this, &FrmClock::Timer2_Timer);
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  keys->setParent(this);
  WindowRegistry::Load(this);
  Form_Load();
  Timer2->start();
}

// Defined here, where ScanRefusal is a complete type: the header only declares it, and the
// unique_ptr member needs the full type to delete it.
FrmClock::~FrmClock() = default;

// Keeps no pointer of its own: the constructor enters the window in the registry, where Loaded
// looks for it on later calls.
FrmClock& FrmClock::Instance() {
  if (FrmClock* loaded = Loaded()) return *loaded;
  return *new FrmClock;
}

FrmClock* FrmClock::Loaded() { return qobject_cast<FrmClock*>(WindowRegistry::Find("FrmClock")); }

// ---- Layout ---------------------------------------------------------------------------

void FrmClock::buildWindow() {
  Clock = Twips::Place(new ClockFace(this, this), QStringLiteral("Clock"), {3630, 300, kDialWidth, kDialHeight});
  // A child of the dial, so its place counts from the dial's corner and it moves with it.
  Label3 = Twips::Place(new QLabel(Clock), QStringLiteral("Label3"), {1140, 730, 330, 240});
  Label3->setAlignment(Qt::AlignCenter);
  Label3->setFont(Fonts::Font(QStringLiteral("Arial"), 7, true));
  Label3->setFrameStyle(QFrame::Box | QFrame::Plain);
  Label3->setAutoFillBackground(true);
  setColours(Label3, QColor(0xFF, 0xFF, 0xC0), QColor(0xFF, 0x80, 0x00));
  Label1 = Twips::Place(new QLabel(QStringLiteral("00:00:00"), this), QStringLiteral("Label1"), {5430, 300, 1770, 540});
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setFont(Fonts::Font(QStringLiteral("Arial"), 18, true));
  Label1->setAutoFillBackground(true);
  setColours(Label1, Qt::black, Qt::white);
  Check1[6] = Twips::Place(new QCheckBox(QStringLiteral("&Chime"), this), QStringLiteral("Check1_6"),
                           {5520, 1080, 1560, 300});
  // The clicked signal comes from the user's action, not from setChecked, so loading the settings
  // neither moves the focus nor stops the flasher.
  connect(Check1[6], &QCheckBox::clicked, this, [this](bool ticked) { Check1_Click(6, ticked); });
  Command1 = Twips::Place(new QPushButton(QStringLiteral("&Test"), this), QStringLiteral("Command1"),
                          {5520, 1560, 1560, 420});
  connect(Command1, &QPushButton::clicked, this, &FrmClock::Command1_Click);
}

void FrmClock::buildAlarms() {
  for (int n = 0; n < Alarms::kAlarms; ++n)  // the armed marks, in a row at the top
    Check1[n + 3] = Twips::Place(new QCheckBox(this), QStringLiteral("Check1_%1").arg(n + 3),
                                 {180 + 270 * n, 45, 240, 240});
  auto* repeating = Twips::Place(new QGroupBox(QStringLiteral("Alarma de repetición:"), this),
                                 QStringLiteral("Frame1_0"), {120, 300, 3420, 1290});
  auto* daily = Twips::Place(new QGroupBox(QStringLiteral("Alarmas Diarias:"), this), QStringLiteral("Frame1_1"),
                             {120, 1650, 3420, 1110});
  const QFont fixed = Fonts::Font(QStringLiteral("Fixedsys"), 9);
  for (int n = 0; n < Alarms::kAlarms; ++n) {
    QWidget* frame = n == 0 ? repeating : daily;
    // Only the second daily alarm moves down a row; the repeating one has a frame to itself.
    const int row = n == 2 ? 390 : 0;
    Check1[n] = Twips::Place(new QCheckBox(QStringLiteral("&%1").arg(n + 1), frame), QStringLiteral("Check1_%1").arg(n),
                             {120, 300 + row, 480, 300});
    connect(Check1[n], &QCheckBox::clicked, this, [this, n](bool ticked) { Check1_Click(n, ticked); });
    TimeP[n] = Twips::Place(new TimeBox(frame), QStringLiteral("TimeP_%1").arg(n), {600, 270 + row, 960, 345});
    // A new time arms the alarm again.
    connect(TimeP[n], &TimeBox::timeChanged, this, [this, n] { Check1[n + 3]->setChecked(true); });
    const QRect place = n == 0 ? QRect(120, 690, 3180, 480) : QRect(1620, 270 + row, 1680, 345);
    Text1[n] = Twips::Place(new QPlainTextEdit(frame), QStringLiteral("Text1_%1").arg(n), place);
    Text1[n]->setFont(fixed);
    if (n > 0) {
      Text1[n]->setLineWrapMode(QPlainTextEdit::NoWrap);
      Text1[n]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      Text1[n]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
  }
  Text1[3] = Twips::Place(new QPlainTextEdit(this), QStringLiteral("Text1_3"), {-3000, -3000, 1260, 345});
}

// ---- Load, close, keys ----------------------------------------------------------------

void FrmClock::Form_Load() {
  placeBesideSalesWindow();
  const Alarms::Settings alarms = Alarms::Load();
  for (int n = 0; n < Alarms::kAlarms; ++n) {
    TimeP[n]->setTime(alarms.time[n]);
    Check1[n]->setChecked(alarms.on[n]);
    Text1[n]->setPlainText(alarms.text[n]);
    Check1[n + 3]->setChecked(true);  // every start arms every alarm
  }
  Check1[6]->setChecked(alarms.chime);
  // The hands have no length until Show_Time sets their free ends.
  Segundero = Minutero = Horero = QLineF(0, 0, 0, 0);
}

Alarms::Settings FrmClock::AlarmSettings() const {
  Alarms::Settings alarms;
  for (int n = 0; n < Alarms::kAlarms; ++n) {
    alarms.time[n] = TimeP[n]->time();
    alarms.on[n] = Check1[n]->isChecked();
    alarms.text[n] = Text1[n]->toPlainText();
  }
  alarms.chime = Check1[6]->isChecked();
  return alarms;
}

void FrmClock::SaveAlarms() const { Alarms::Save(AlarmSettings()); }

// The close box only hides the window; the end of the system unloads it.
void FrmClock::closeEvent(QCloseEvent* event) {
  SaveAlarms();
  // Spontaneous events come from the window system, as with the close box. A close() called by the
  // program is not spontaneous and goes on to the accept below. The alarms are saved in either
  // case.
  if (event->spontaneous()) {
    event->ignore();
    hide();
    return;
  }
  event->accept();
}

void FrmClock::Form_KeyDown(int16_t& KeyCode, int16_t) {
  if (KeyCode != KeyCodes::vbKeyEscape) return;
  KeyCode = 0;
  MODULE1::Play_Sound(kCloseSound);
  // Esc only hides: the controls keep their values, and nothing is written to the settings here.
  hide();
}

// Each showing goes through Form_Activate, so whoever shows the window sets M1.DialogResult first.
void FrmClock::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Form_Activate();
}

void FrmClock::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Ends the refusal of scans that Form_Activate began; the next alarm makes a new one.
  scanRefusal_.reset();
}

void FrmClock::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Flashing and sound stop as soon as another window becomes active. Timer2 is left running.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) Timer1->stop();
}

void FrmClock::placeBesideSalesWindow() {
  if (FrmMain* main = salesWindow()) move(main->pos() + QPoint(px(kBesideLeft), px(kBesideTop)));
}

// ---- Alarms ---------------------------------------------------------------------------

void FrmClock::Form_Activate() {
  // A failure to place the window must not keep the alarm from sounding.
  ResumeNext([this] { placeBesideSalesWindow(); });
  const int alarm = M1.DialogResult;
  if (alarm >= 0 && alarm < Alarms::kAlarms) {
    // A second activation while the window is up keeps the refusal already in force.
    if (!scanRefusal_) scanRefusal_ = std::make_unique<ScanRefusal>(this);
    Timer1->start();
    MODULE1::Play_Sound(0);
    // Alarm 2 clears Check1[5], which stays clear until its time is changed, the user ticks it or
    // the program starts again. Alarm 0 keeps its mark and can come up again.
    if (alarm > 0) Check1[alarm + 3]->setChecked(false);  // a daily alarm rings once
  }
  Timer2->start();
  // Runs one tick by hand so the hands and digits are right at once instead of up to a second
  // later. It counts as a full tick for the picture counter and the idle service too.
  Timer2_Timer();
  Label3->setText(QString::number(Clock::Today().day()));
}

// Swaps the colours of the chosen alarm's text box at each tick. The bound is the size of Text1,
// four, so the test's number 3 passes and flashes the box outside the window.
void FrmClock::Timer1_Timer() {
  const int flashed = M1.DialogResult;
  if (flashed >= 0 && flashed < static_cast<int>(Text1.size())) {
    if (flashPhase_)
      setColours(Text1[flashed], Qt::black, Qt::white);
    else
      setColours(Text1[flashed], Qt::white, Qt::black);
  }
  flashPhase_ = !flashPhase_;
  // Five ticks return here and the sixth goes on, so the sound comes every 6 x 250 ms = 1.5
  // seconds. The sales window's TmrCnslt_Timer is called at the same pace.
  if (++flashCount_ <= kFlashesPerSound) return;
  MODULE1::Play_Sound(kAlarmSound);
  flashCount_ = 0;
  if (FrmMain* main = salesWindow()) main->TmrCnslt_Timer();
}

// The tick also runs the sales window's idle service: a new landscape picture every 121
// ticks, and the system closes itself at the minute AutoShutOff names, offered again at
// every tick of that minute, but not while the clock shows.
void FrmClock::Timer2_Timer() {
  FrmMain* main = salesWindow();
  if (++ImageTicks > kTicksPerPicture) {
    if (main) main->DisplayImage();
    ImageTicks = 0;
  }
  // A visible clock only draws itself; the shut-off question is asked on hidden ticks alone. The
  // idle service below runs in both cases, provided there is a sales window.
  if (isVisible())
    Show_Time();
  else if (main && IdleService::ShutOffDue())
    main->MnuFile_Click(14);
  if (main) IdleService::Tick(*main, SubtotalStamp);
}

void FrmClock::Show_Time() {
  // One reading of the time serves both hands and digits, so they cannot disagree.
  const QTime now = Clock::Now().time();
  const Alarms::Hands hands = Alarms::HandsAt(now);
  // Only the free end moves; the other stays at the centre, where Form_Load put it.
  Segundero.setP2(hands.second);
  Minutero.setP2(hands.minute);
  Horero.setP2(hands.hour);
  Clock->update();
  Label1->setText(now.toString(QStringLiteral("HH:mm:ss")));
}

// Works as a switch on Timer1. Pressed while a real alarm is flashing, it therefore silences that
// alarm, and the number 3 set first replaces the alarm's own.
void FrmClock::Command1_Click() {
  M1.DialogResult = kPlainOpening;
  if (Timer1->isActive())
    Timer1->stop();
  else
    Timer1->start();
  Text1[0]->setFocus();
}

// Unticking any of the three alarms stops the flasher, whichever alarm started it; ticking one
// starts nothing. The chime switch only passes the focus to the first text box.
void FrmClock::Check1_Click(int Index, bool ticked) {
  if (Index == 6) Text1[0]->setFocus();
  if (Index < Alarms::kAlarms && !ticked) Timer1->stop();
}
