// A sale sent from another station: it waits in the master's folder until this station's
// receipt is empty, and is then offered to the cashier.
#include <QScopeGuard>
#include <QTimer>

#include "core/Module1State.h"
#include "mainwindow/FrmMain.h"
#include "platform/Prompt.h"

namespace {

const QString kReceivedSale = QStringLiteral("ReceivedFromNet.dbp");
const QString kOffer = QStringLiteral(
    "Se ha enviado un comprobante desde otro punto de venta. Presione SI para abrir el comprobante ahora, NO para "
    "realizar esta operación mas tarde o Cancelar para anular la operación.");

}  // namespace

// The shop has one sent-sale file: a sale sent while the question is up replaces it, so
// the answer on screen stands for that one too and no second question is stacked.
void FrmMain::OpenReceivedDocument() {
  if (M1.PriceLookUpMode != QLatin1String("No") || receivedOfferOpen_) return;
  receivedOfferOpen_ = true;
  const auto done = qScopeGuard([this] { receivedOfferOpen_ = false; });
  switch (Prompt::MsgBox(kOffer, vbQuestion | vbYesNoCancel)) {
    case vbYes:
      ReceivedDocPending = false;
      Factura_Load(M1.MasterPath + kReceivedSale, false);
      return;
    case vbCancel: ReceivedDocPending = false; return;
    default: return;  // No: offered again when the next sale ends
  }
}

// Callers of a void often load another sale at once (the undo of a void, the reprint of
// the last receipt, a stored document); offering in the middle would mix the two sales.
void FrmMain::offerReceivedSaleAfterVoid() {
  if (!ReceivedDocPending) return;
  QTimer::singleShot(0, this, [this] {
    if (ReceivedDocPending && Linea == 1) OpenReceivedDocument();
  });
}
