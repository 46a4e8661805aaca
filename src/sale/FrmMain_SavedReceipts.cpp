// Saved receipts: the sale parked as a file of the data folder, and taken back from one.
#include <QLabel>

#include "core/ErrorLog.h"
#include "core/Module1State.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/KeyHold.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"
#include "sale/FrmOpenDoc.h"
#include "sale/FrmScreen.h"
#include "sale/SaleEntry.h"
#include "sale/SavedReceiptFile.h"

// The sale is reset only once its file is written: a save that fails would lose it.
void FrmMain::SaveReceipt() {
  if (SaleEntry::ClosePending(*this)) return;
  const QString name =
      SavedReceiptFile::Name(M1.DiarioRec.NumeroComprobante, Clock::Now(), LblTotal->text());
  try {
    Factura_Save(M1.DataPath + name);
  } catch (const VbError& e) {
    MODULE1::WriteAppLog(e.number(), QStringLiteral("MnuFile_Click"));
    SaleEntry::Refuse(e.message(QStringLiteral(" en MnuFile_Click")));
    return;
  }
  SubTotal(0);
  SaveDocument(QStringLiteral("Doc. Guardado"), M1.CliCodigo, Vb::Val(LblTotal->text()), name);
  Anular(-1);
  SetCaption(LblIntro, QStringLiteral("Guardado"));
  FrmScreen::Instance().LblDesc->setText(QStringLiteral("Guardado"));
}

void FrmMain::OpenSavedReceipt() {
  if (SaleEntry::ClosePending(*this)) return;
  Anular(-1);
  M1.ParamStr.clear();
  auto* picker = new FrmOpenDoc(this);
  Modal::ShowModal(picker);
  WindowRegistry::Unload(picker);
  // Without a choice the reset is made again: the preview may have left its document's
  // customer behind.
  if (M1.ParamStr.isEmpty())
    Anular(-1);
  else
    Factura_Load(M1.ParamStr, false);
  KeyHold::BroughtForward(*this);
  setFocus();
}
