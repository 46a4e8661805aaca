#include "sale/CloseRecovery.h"

#include "fiscal/PFiscal.h"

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
  std::optional<CloseJournal> held = CloseJournal::ReadHeld();
  if (!held) return Settled::Clear;
  if (held->said != CloseJournal::Said::Nothing)
    return held->said == CloseJournal::Said::Printed ? Settled::Printed : Settled::Clear;
  // The close that held it was cut before its own journal: the sale was never closed
  // again, and the journal of the document, still there, is settled as any other.
  const std::optional<CloseJournal> pending = CloseJournal::Read();
  if (pending && !held->key.isEmpty() && pending->key == held->key) {
    CloseJournal::RemoveHeld();
    return Settled::Clear;
  }
  const auto said = [&](CloseJournal::Said what) {
    held->said = what;
    held->WriteHeld();
  };
  // A document not printed is taken down as cancelled before the printer cancels it: a
  // cancelled document, its number reached and none open, looks printed.
  const Settled settled = SettlePrinter(held, fault, [&] { said(CloseJournal::Said::Cancelled); });
  if (settled == Settled::Unknown) return settled;
  if (held->said == CloseJournal::Said::Nothing)
    said(settled == Settled::Printed ? CloseJournal::Said::Printed : CloseJournal::Said::Cancelled);
  return settled;
}

}  // namespace CloseRecovery
