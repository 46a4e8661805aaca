// The sales window's way into the customer information window.
#include <QLabel>
#include <QPointer>

#include "core/Sounds.h"
#include "customers/FrmInfoCli.h"
#include "mainwindow/FrmMain.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"
#include "sale/SaleEntry.h"

// Held through a QPointer, which turns null if the dialog is destroyed while ShowModal runs; the
// check then skips Unload instead of handing it a dangling pointer.
void FrmMain::mnuVerClientes_Click() {
  TimeAbandon = SaleEntry::Now();
  PctShadeImg1->hide();
  MODULE1::Play_Sound(0);
  QPointer<FrmInfoCli> customers = new FrmInfoCli(this);
  Modal::ShowModal(customers);
  if (customers) WindowRegistry::Unload(customers);
}
