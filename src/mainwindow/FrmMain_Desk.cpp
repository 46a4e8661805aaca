// The desk's controls tied to their events, the hourly chime of the clock label and the
// quick exit of the entry area.
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include "core/Guard.h"
#include "core/Sounds.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/PictureClick.h"
#include "office/FrmClock.h"
#include "platform/Process.h"
#include "platform/WindowRegistry.h"

namespace {

constexpr int16_t kChimeSound = 9;

// Runs `lost` when the control loses the keyboard focus.
class FocusLoss : public QObject {
 public:
  FocusLoss(QWidget* control, std::function<void()> lost) : QObject(control), lost_(std::move(lost)) {
    control->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) lost_();
    return false;
  }

 private:
  std::function<void()> lost_;
};

}  // namespace

void FrmMain::connectDesk() {
  connect(TmrBlend, &QTimer::timeout, this, &FrmMain::TmrBlend_Timer);
  PictureClick::OnPress(PctFrontCalendar, [this](int button) { PctFrontCalendar_MouseDown(button); });
  PictureClick::OnPress(PctFrontLogo, [this](int button) { PctFrontLogo_MouseDown(button); });
  PictureClick::OnPress(PctLogo, [this](int button) { PctFrontLogo_MouseDown(button); });
  PictureClick::OnPressAt(PctShadeImg1, [this](int button, QPoint at) { PctShadeImg1_MouseDown(button, at); });
  connect(Slider2, &QSlider::valueChanged, this, &FrmMain::Slider2_Change);
  PictureClick::OnClick(Label3, [this] { Label3_Click(); });
  connect(SSCheck1, &QCheckBox::clicked, this, [this](bool ticked) { SSCheck1_Click(ticked ? 1 : 0); });

  PictureClick::OnClick(PanelBanner, [this] { PanelBanner_Click(); });
  connect(TxtBanner, &QLineEdit::textChanged, this, &FrmMain::TxtBanner_Change);
  connect(Slider1, &QSlider::valueChanged, this, &FrmMain::Slider1_Change);
  connect(CmdBanner, &QPushButton::clicked, this, &FrmMain::CmdBanner_Click);

  connect(CmdVolume, &QPushButton::clicked, this, &FrmMain::CmdVolume_Click);
  connect(UpDown1, &QSpinBox::valueChanged, this, &FrmMain::UpDown1_Change);
  new FocusLoss(UpDown1, [this] { UpDown1_LostFocus(); });
  // Pressed or released, by the cashier or by the up-down.
  connect(CmdMute, &QToolButton::toggled, this, [this](bool pressed) { CmdMute_Click(pressed ? 1 : 0); });

  for (int16_t i = 0; i < int16_t(SSPanel2.size()); ++i) PictureClick::OnClick(SSPanel2[i], [this, i] { SSPanel2_Click(i); });
}

// The clock label blinks its colon every second: the chime sounds at the first change of
// the full hour's minute, once in the hour.
void FrmMain::Lbl_Change(int16_t Index) {
  if (Index != 0) return;
  ResumeNext([this] {
    const QString clock = Lbl[0]->text();
    if (Vb::Right(clock, 2) != QLatin1String("00")) return;
    if (!FrmClock::Instance().Check1[6]->isChecked()) return;
    const auto hour = int16_t(Vb::Val(Vb::Left(clock, 2)));
    if (hour == chimedHour_) return;
    chimedHour_ = hour;
    MODULE1::Play_Sound(kChimeSound);
  });
}

// The quick exit asks nothing and does no exit housekeeping.
void FrmMain::SSPanel2_Click(int16_t Index) {
  if (Index != 0) return;
  MODULE1::Play_Sound(0);
  if (QWidget* calculator = WindowRegistry::Find("FrmCalc2")) WindowRegistry::Unload(calculator);
  Process::End(0);
}
