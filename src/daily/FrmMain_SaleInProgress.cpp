// Whether a sale is being entered, for the jobs that must not disturb the cashier.
#include <QLabel>

#include "core/Module1State.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"

bool FrmMain::SaleInProgress() const {
  return Vb::Val(LblItems->text()) > 0 || Vb::Val(M1.EntryBuffer) > 0 || DecimalTyped ||
         Vb::Val(BufferMult) != 1 || PartialPayment;
}
