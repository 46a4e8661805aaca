#include "sale/CloseRecovery.h"

#include "core/Sounds.h"
#include "fiscal/PFiscal.h"
#include "platform/Prompt.h"

namespace CloseRecovery {

Settled SettlePrinter(const std::optional<CloseJournal>& journal, PrinterFault& fault,
                      const std::function<void()>& dropJournal) {
  const PFiscal::PrinterStatus status = PFiscal::Get_Status();
  if (!status.answered) {
    fault = status.fault;
    return Settled::Unknown;
  }
  if (journal && journal->step == CloseJournal::Step::Printing) {
    const int32_t last = journal->document == QLatin1String("A") ? status.lastInvoiceA : status.lastReceipt;
    if (last > journal->printerNumber || (last == journal->printerNumber && !status.documentOpen))
      return Settled::Printed;
    dropJournal();
  }
  if (status.documentOpen) {
    PFiscal::Reset_Printer();
    // A printer that refused to cancel (its memory could not be written) is settled again
    // at the next attempt, not taken for clear.
    const PFiscal::PrinterStatus after = PFiscal::Get_Status();
    if (!after.answered || after.documentOpen) {
      fault = after.fault == PrinterFault::None ? PrinterFault::Refused : after.fault;
      return Settled::Unknown;
    }
  }
  // A document being opened was never closed: the one the printer held was the sale's, and
  // its journal goes once the printer holds nothing of it, so that a printer that did not
  // cancel it never leaves it for a receipt opened in advance.
  if (journal && journal->step == CloseJournal::Step::Opening) dropJournal();
  FS.FiscalDocOpen = 0;
  return Settled::Clear;
}

Settled SettleHeld(PrinterFault& fault) {
  const std::optional<CloseJournal> held = CloseJournal::ReadHeld();
  if (!held) return Settled::Clear;
  const Settled settled = SettlePrinter(held, fault, [] {});
  if (settled == Settled::Unknown) return settled;
  CloseJournal::RemoveHeld();
  const QString document = QStringLiteral("el comprobante Tkt# ") + QString::number(held->receiptNumber) +
                           QStringLiteral(", que se estaba cerrando cuando Vendal se interrumpió");
  const QString said = settled == Settled::Printed
                           ? QStringLiteral("La impresora fiscal imprimió ") + document
                           : QStringLiteral("La impresora fiscal no imprimió ") + document +
                                 QStringLiteral(", y quedó cancelado");
  MODULE1::Play_Sound(1);
  Prompt::MsgBox(said + QStringLiteral(". Su venta se cerró después sin impresora y quedó registrada una sola vez."),
                 vbExclamation);
  return settled;
}

}  // namespace CloseRecovery
