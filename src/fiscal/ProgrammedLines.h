#pragma once

// The shop's own lines programmed on the fiscal printer, which a document takes for its
// own while it is printed: its notes in the trailer lines 11 to 20 and, on a
// receipt-invoice, its buyer's address and number in header lines 9 and 10. The printer
// keeps whatever was programmed last, so they are programmed again once the document is
// closed, cancelled or found never opened: the next document, or the Z, never prints
// another customer's lines.
namespace ProgrammedLines {

// The shop's trailer lines from its settings, and with `header` its header lines 9 and 10.
void Restore(bool header);

}  // namespace ProgrammedLines
