// The load dresses the sales window as the user left it: the banner and the desk's
// pictures, the shortcut folders, a minimised start, the volume control, the window's
// background and the theme menu.
#include <QAction>
#include <QPushButton>
#include <QSpinBox>

#include "core/Module1State.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/StartupSettings.h"

using namespace Qt::StringLiterals;
using namespace StartupSettings;

void FrmMain::furnishWindow() {
  BannerOn = Si(u"BannerVisible"_s, false);
  // The window menu's items act on their captions and marks: each ends in the stored
  // state and offers the opposite.
  MnuWindow[10]->setText(BannerOn ? u"Mostrar Banner"_s : u"Ocultar Banner"_s);
  MnuWindow_Click(10);
  if (Si(u"ShowLandscapeInMain"_s, u"Si"_s)) MnuWindow_Click(12);
  if (Si(u"ShowLogoInMain"_s, u"Si"_s)) MnuWindow_Click(13);
  if (No(u"ShowGradientInMain"_s, u"Si"_s)) MnuWindow_Click(14);
  for (int n = 1; n <= 9; ++n) {
    const QString path = Text(u"AccDirPath"_s + QString::number(n), QString());
    if (path.isEmpty()) continue;
    AccDirPath[n] = path;
    AccDirAction[n] = Text(u"AccDirAction"_s + QString::number(n), u"Ninguna"_s);
  }
  if (Si(u"InitMimimized"_s, u"No"_s)) setWindowState(windowState() | Qt::WindowMinimized);
  if (Si(u"ControlVolEnabled"_s, u"No"_s)) {
    UpDown1->setValue(Vb::CInt(Number(u"VolumeActual"_s, 10)));
    CmdVolume->setEnabled(true);
    CmdVolume->show();
  }
  Skin(this);
  Fill_ThemeMenu();
  watchSessionEnd();
}
