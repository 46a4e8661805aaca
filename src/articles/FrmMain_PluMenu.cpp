// The sales window's article database menu "&Base de Datos PLU".
#include "articles/FrmCompactPlu.h"
#include "articles/FrmPluLog.h"
#include "articles/FrmRecycle.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "mainwindow/FrmMain.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"
#include "printing/PrintMarks.h"

void FrmMain::mnuPLU_Click(int Index) {
  mnuRestore[0]->setText(GetFechaInfH());  // the restore list stays current
  if (Index == 1) {
    {
      FrmPluLog journal(this);
      Modal::ShowModal(&journal);
    }
    if (M1.DialogResult != 0) Load_List(1);
  } else if (Index == 3) {
    if (!FrmCompactPlu::Offered()) return;
    MODULE1::Play_Sound(0);
    if (auto* open = WindowRegistry::Find("FrmCompactPlu")) open->raise();
    else new FrmCompactPlu(this);
  } else if (Index == 4) {
    paramRecycle = false;
    {
      FrmRecycle bin(this);
      Modal::ShowModal(&bin);
    }
    if (!paramRecycle) return;
    CommandToNet(QStringLiteral("ReloadCB"));
    Load_List(1);
  } else if (Index == 5) {
    // The marks the last label run cleared come back; the other stations are not told.
    MODULE1::Play_Sound(0);
    if (PrintMarks::RestoreCleared()) Load_List(1);
  }
}
