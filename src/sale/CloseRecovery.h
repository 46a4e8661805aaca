#pragma once
#include <functional>
#include <optional>

#include "fiscal/FiscalState.h"
#include "sale/CloseJournal.h"

// What the fiscal printer says of a sale's document that its close did not see through.
namespace CloseRecovery {

enum class Settled {
  Clear,    // nothing of the sale is printed and no document is left open
  Printed,  // the journal's document was closed by the printer: it is to be booked
  Unknown,  // the printer did not answer, or kept a document open; `fault` says how
};

// Asks the printer for its last document. The journal's document (step Printing) was
// printed when the printer's number went past it, or reached it with no document open.
// Otherwise the journal goes first, through `dropJournal` (which may keep it), and then a
// document left open is cancelled (the printer reset), so that an ended run never takes a
// cancelled document for a printed one. A journal at step Opening never saw its document
// closed: a document left open is its sale's and is cancelled, and then the journal goes.
Settled SettlePrinter(const std::optional<CloseJournal>& journal, PrinterFault& fault,
                      const std::function<void()>& dropJournal = CloseJournal::Remove);

// The journal held for the printer (its sale closed since without it, while the printer
// held, or may have held, that sale's document): the printer is asked about the document,
// and one left open is cancelled; its answer is taken down in the held journal first, and
// from then on the journal answers without asking again. A cancel is taken down as an
// intent before the printer is told, and as done only once the printer holds nothing
// open: an intent found at the next try has the printer cancel what it still holds open.
// The sale was registered once by its later close: it neither comes back nor is closed
// again, whatever the printer says; HeldDocument::Finish books the paper and tells the
// cashier. A held journal whose later close never wrote its own journal goes: the sale
// was not closed again. Unknown when the printer did not answer, or kept the document
// open: the journal stays for the next try.
Settled SettleHeld(PrinterFault& fault);

}  // namespace CloseRecovery
