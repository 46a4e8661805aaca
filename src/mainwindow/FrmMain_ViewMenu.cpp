// The View menu of the sales window.
#include <QTimer>

#include "catalogue/FrmBusq.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "mainwindow/FrmMain.h"

void FrmMain::mnuVer_Click(int16_t Index) {
  switch (Index) {
    case 0:
      if (M1.ListsLoading) return;
      M1.DialogResult = M1.ParamStr == QLatin1String("PLU") ? -2 : -1;
      MODULE1::Play_Sound(0);
      FrmBusq::Instance().Show();
      TmrCnslt->start();
      return;
    case 13: mnuVerChat_Click(); return;
    default: return;
  }
}
