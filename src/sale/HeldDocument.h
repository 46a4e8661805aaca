#pragma once
#include <cstdint>
#include <optional>

#include "sale/CloseJournal.h"

// The document a printer held for a sale that was closed since without it (the held close
// journal, sale/CloseJournal): once the printer has said what became of it, and the close
// that took the sale since is posted, the books are made to hold what the paper shows,
// and the cashier is told what happened.
//
// A document the printer printed is the sale's record, booked wherever its paper would
// have been: the day's totals, the register row and the archive row of the later close take
// the difference between what the paper charged (its surcharge and billing rounding
// included) and what that close took, the sales by day take the fiscal document, and a
// receipt-invoice gets its row in the store of receipt-invoices A and B, its net and VAT
// worked out again from the held copy of the sale as printed. A later close that posted
// nothing (a quotation, a delivery note) leaves the whole printed receipt to be posted from
// that copy: its lines into their departments, its articles' stock and sold counters, and
// its archive row (the one that close filed under its key) made the receipt's. The buyer's
// record takes the receipt's visit, its purchase in the month it was printed in and its
// articles in the purchase profile, and the customer the later close posted to is left as
// it was before that close (or, when a document was posted to it since, only loses that
// close's visit and purchase). The figures and records the posting writes are taken
// into the held journal first, and its database rows go in one operation under a key of
// their own, so that a posting cut short and run again writes them once. A journal an
// earlier version held names neither: it is only told; one whose later close names no
// customer leaves the customers' records as that close left them.
namespace HeldDocument {

// Needs the day's files open. Nothing while the printer has not been asked, or while the
// later close still waits for its posting; a failure is logged and tried again later.
void Finish();

// A customer's record as a close is to change it, its purchases those of `month`; nothing
// for a customer not on file.
std::optional<CloseJournal::CustomerBooks> CustomerBooksOf(int16_t customer, int month);

}  // namespace HeldDocument
