// Sending the sale to another station: it waits in the master's folder for the station
// named, which is told by the network and offers it to its cashier.
#include <QAction>
#include <QLabel>

#include "core/ErrorLog.h"
#include "core/Module1State.h"
#include "core/VbError.h"
#include "mainwindow/FrmMain.h"
#include "sale/SaleEntry.h"

void FrmMain::mnuSend_Click(int Index) {
  if (Index < 1 || Index >= mnuSend.size()) return;  // element 0 "[Ninguno]" names no station
  const QString station = mnuSend[Index]->text();
  if (SaleEntry::ClosePending(*this)) return;
  // The station is told only of a sale that is there to be opened; one that cannot be
  // written stays on this receipt.
  try {
    Factura_Save(M1.MasterPath + QStringLiteral("ReceivedFromNet.dbp"));
  } catch (const VbError& e) {
    MODULE1::WriteAppLog(e.number(), QStringLiteral("mnuSend_Click"));
    SaleEntry::Refuse(e.message(QStringLiteral(" en mnuSend_Click")));
    return;
  }
  Anular(-1);
  SetCaption(LblIntro, QStringLiteral("Enviado."));
  CommandToNet(QStringLiteral("SendTkt"), station);
}
