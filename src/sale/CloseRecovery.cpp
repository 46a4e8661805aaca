#include "sale/CloseRecovery.h"

#include "fiscal/PFiscal.h"
#include "fiscal/ProgrammedLines.h"

namespace CloseRecovery {
namespace {

// The journal's document (step Printing) was printed when the printer's number went past
// it, or reached it with no document open.
bool printedBy(const CloseJournal& journal, const PFiscal::PrinterStatus& status) {
  const int32_t last = journal.document == QLatin1String("A") ? status.lastInvoiceA : status.lastReceipt;
  return last > journal.printerNumber || (last == journal.printerNumber && !status.documentOpen);
}

// The document the printer holds open is cancelled (the printer reset). A printer that
// refused to cancel it (its memory could not be written) is settled again at the next
// attempt, not taken for clear: false, `fault` saying how.
bool cancelOpenDocument(PrinterFault& fault) {
  PFiscal::Reset_Printer();
  const PFiscal::PrinterStatus after = PFiscal::Get_Status();
  if (after.answered && !after.documentOpen) return true;
  fault = after.fault == PrinterFault::None ? PrinterFault::Refused : after.fault;
  return false;
}

// The printer holds nothing of the document any more (printed, cancelled, or never
// opened): the lines that a receipt-invoice's buyer or a receipt's notes took are the
// shop's again before any other document is printed.
void linesOfTheShop() { ProgrammedLines::Restore(FS.PrinterKind[0] != 1); }

}  // namespace

Settled SettlePrinter(const std::optional<CloseJournal>& journal, PrinterFault& fault,
                      const std::function<void()>& dropJournal) {
  const PFiscal::PrinterStatus status = PFiscal::Get_Status();
  if (!status.answered) {
    fault = status.fault;
    return Settled::Unknown;
  }
  if (journal && journal->step == CloseJournal::Step::Printing) {
    if (printedBy(*journal, status)) {
      if (!status.documentOpen) linesOfTheShop();
      return Settled::Printed;
    }
    dropJournal();
  }
  if (status.documentOpen && !cancelOpenDocument(fault)) return Settled::Unknown;
  linesOfTheShop();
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
  switch (held->said) {
    case CloseJournal::Said::Printed: return Settled::Printed;
    case CloseJournal::Said::Cancelled:
    case CloseJournal::Said::NotPrinted: return Settled::Clear;
    case CloseJournal::Said::Nothing:
    case CloseJournal::Said::Cancelling: break;
  }
  // The close that held it was cut before its own journal: the sale was never closed
  // again, and the journal of the document, still there, is settled as any other.
  const std::optional<CloseJournal> pending = CloseJournal::Read();
  if (held->said == CloseJournal::Said::Nothing && pending && !held->key.isEmpty() && pending->key == held->key) {
    CloseJournal::RemoveHeld();
    return Settled::Clear;
  }
  const PFiscal::PrinterStatus status = PFiscal::Get_Status();
  if (!status.answered) {
    fault = status.fault;
    return Settled::Unknown;
  }
  const auto said = [&](CloseJournal::Said what) {
    held->said = what;
    held->WriteHeld();
  };
  if (held->said == CloseJournal::Said::Nothing) {
    if (held->step == CloseJournal::Step::Printing && printedBy(*held, status)) {
      if (!status.documentOpen) linesOfTheShop();
      said(CloseJournal::Said::Printed);
      return Settled::Printed;
    }
    if (!status.documentOpen) {
      linesOfTheShop();
      said(CloseJournal::Said::NotPrinted);
      return Settled::Clear;
    }
    // Taken down before the printer cancels it: a cancelled document, its number reached
    // and none open, looks printed, and a start that finds the intent cancels what is
    // still open instead of asking.
    said(CloseJournal::Said::Cancelling);
  }
  // Whatever the printer holds open now is that document: nothing is printed while the
  // intent stands.
  if (status.documentOpen && !cancelOpenDocument(fault)) return Settled::Unknown;
  linesOfTheShop();
  FS.FiscalDocOpen = 0;
  said(CloseJournal::Said::Cancelled);
  return Settled::Clear;
}

}  // namespace CloseRecovery
