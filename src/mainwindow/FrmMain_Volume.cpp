// The speakers' volume: the volume button opens the up-down and the mute toggle beside it.
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include "core/Guard.h"
#include "core/ModVolume.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"

using namespace Qt::StringLiterals;

void FrmMain::CmdVolume_Click() {
  PctVolume->show();
  PctVolume->raise();
  UpDown1->setFocus();
}

void FrmMain::UpDown1_LostFocus() { PctVolume->hide(); }

void FrmMain::UpDown1_Change() {
  ResumeNext([this] {
    VolumeLevel = ModVolume::LevelForPosition(UpDown1->value());
    ModVolume::SetMasterVolume(VolumeLevel);
    Label1->setText(QString::number(VolumeLevel));
    MODULE1::SaveSett(u"VolumeActual"_s, UpDown1->value());
    // Releasing the mute sets the volume again and beeps.
    if (CmdMute->isChecked()) CmdMute->setChecked(false);
    else MODULE1::Play_Sound(0);
  });
}

void FrmMain::CmdMute_Click(int Value) {
  ResumeNext([this, Value] {
    if (Value != 0) {
      ModVolume::SetMasterVolume(0);
      return;
    }
    const int position = Vb::CInt(Vb::Val(MODULE1::GetSett(u"VolumeActual"_s, 10)));
    ModVolume::SetMasterVolume(ModVolume::LevelForPosition(position));
    MODULE1::Play_Sound(0);
  });
}
