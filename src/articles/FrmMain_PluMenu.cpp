// The sales window's article database menu "&Base de Datos PLU".
#include "articles/FrmPluLog.h"
#include "core/Module1State.h"
#include "mainwindow/FrmMain.h"
#include "platform/Modal.h"

void FrmMain::mnuPLU_Click(int Index) {
  mnuRestore[0]->setText(GetFechaInfH());  // the restore list stays current
  if (Index != 1) return;
  {
    FrmPluLog journal(this);
    Modal::ShowModal(&journal);
  }
  if (M1.DialogResult != 0) Load_List(1);
}
