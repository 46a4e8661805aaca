// The View menu of the sales window.
#include <QPointer>
#include <QTimer>

#include "books/FrmCalc2.h"
#include "books/FrmCuentas.h"
#include "books/FrmFalt.h"
#include "catalogue/FrmBusq.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "mainwindow/FrmMain.h"
#include "platform/KeyHold.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"
#include "sale/FrmCajeros.h"
#include "sale/FrmPay.h"
#include "sale/FrmRegCli.h"
#include "sale/frmCaja.h"

// Hands each View menu item to the window or method that serves it. Grouped items pass on their
// Index so that the shared method can tell them apart, as 3, 5, 6 and 18 do for
// mnuVerOffice_Click. An Index with no case does nothing.
void FrmMain::mnuVer_Click(int16_t Index) {
  switch (Index) {
    case 0:
      // While the lists are loading the request is dropped before any state changes.
      if (M1.ListsLoading) return;
      // Set before the catalogue shows: -2 when ParamStr is "PLU", -1 for any other text.
      M1.DialogResult = M1.ParamStr == QLatin1String("PLU") ? -2 : -1;
      MODULE1::Play_Sound(0);
      FrmBusq::Instance().Show();
      TmrCnslt->start();
      return;
    case 1:
      MODULE1::Play_Sound(0);
      FrmCalc2::ShowNormal();
      return;
    case 2: mnuVerDeudas_Click(); return;
    case 3:
    case 5:
    case 6:
    case 18: mnuVerOffice_Click(Index); return;
    case 4:
      // ParamStr is shared state, also read by case 0; emptying it keeps an earlier text away from
      // this book.
      M1.ParamStr.clear();
      FrmFalt::OpenBook(this);
      return;
    case 8:
      MODULE1::Play_Sound(0);
      FrmRegCli::ShowModal(this);
      return;
    case 9: {  // beside the sale, without blocking it
      FrmPay& assistant = FrmPay::Instance();
      assistant.show();
      assistant.raise();
      KeyHold::BroughtForward(assistant);
      return;
    }
    case 12: {
      MODULE1::Play_Sound(0);
      // The QPointer turns null if the dialog is destroyed while it runs, and Unload is then
      // skipped.
      QPointer<FrmCajeros> cashiers = new FrmCajeros(this);
      Modal::ShowModal(cashiers);
      if (cashiers) WindowRegistry::Unload(cashiers);
      return;
    }
    case 13: mnuVerChat_Click(); return;
    case 16:
      MODULE1::Play_Sound(0);
      frmCaja::ShowModal(this);
      return;
    case 21: mnuMemo_Click(2); return;  // all memos
    case 22: mnuMemo_Click(6); return;  // a new memo
    case 23: mnuVerClientes_Click(); return;
    case 7:
    case 14:
    case 20: mnuVerPayments_Click(Index); return;
    case 24: FrmCuentas::ShowList(this); return;
    default: return;
  }
}
