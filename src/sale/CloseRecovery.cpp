#include "sale/CloseRecovery.h"

#include "fiscal/PFiscal.h"

namespace CloseRecovery {

Settled SettlePrinter(const std::optional<CloseJournal>& journal, PrinterFault& fault) {
  const PFiscal::PrinterStatus status = PFiscal::Get_Status();
  if (!status.answered) {
    fault = status.fault;
    return Settled::Unknown;
  }
  const bool pending = journal && journal->step == CloseJournal::Step::Printing;
  if (pending) {
    const int32_t last = journal->document == QLatin1String("A") ? status.lastInvoiceA : status.lastReceipt;
    if (last > journal->printerNumber || (last == journal->printerNumber && !status.documentOpen))
      return Settled::Printed;
    CloseJournal::Remove();
  }
  if (status.documentOpen) PFiscal::Reset_Printer();
  FS.FiscalDocOpen = 0;
  return Settled::Clear;
}

}  // namespace CloseRecovery
