// The home deliveries: the receipts the close kept as "*.env" files of the data folder,
// opened again from the receipt menu or the home-delivery icon.
#include "mainwindow/FrmMain.h"

#include "core/Module1State.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"
#include "sale/FrmOpenEnv.h"
#include "sale/SaleEntry.h"

void FrmMain::OpenHomeDelivery() {
  if (SaleEntry::ClosePending(*this)) return;
  Anular(-1);
  M1.ParamStr.clear();
  auto* picker = new FrmOpenEnv(this);
  Modal::ShowModal(picker);
  WindowRegistry::Unload(picker);
  if (!M1.ParamStr.isEmpty()) Factura_Load(M1.ParamStr, false);
}

void FrmMain::Image4_Click() { OpenHomeDelivery(); }
