#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "core/VbFormat.h"

struct CloseJournal;

// Where a sale is: on the receipt, parked (in a suspend slot, or by the idle time-out), in
// its close (at the printer, or printed and waiting for its posting), or posted. A sale has
// one identity from its first line on, kept by every move: its recovery file
// ("Break_Restore.tmp") and the file that parks it carry it as their last value, its
// close journal as "Venta". Each move writes the place the sale goes to in one step (a
// file replaced whole and flushed, or removed) before it clears the place it leaves, and
// the place is read from those records by the identity, in this order:
//   1. a close journal whose document is printed holds its sale: it is posted from there,
//      and a copy of it anywhere else is left over from before;
//   2. a parked sale's file that carries the sale holds it: a park is done once its file
//      is written, a take-back once its file is removed;
//   3. the recovery file that carries it: the sale is on the receipt, as its close took it
//      when a journal at the printer's step still holds its copy (see GiveBack);
//   4. a journal at the printer's step (its document being opened, or closed) whose sale
//      the cashier took off the receipt (voided or parked) keeps it only for the printer to
//      tell whether it was printed;
//   5. else that journal's sale is away, and comes back to the receipt once it is free.
// A restaurant table's sale leaves its table's account for its close: the account is
// cleared once the journal holds the sale, and what the table holds since is a later order
// of the table. At the printer's step the sale goes back to that account (not to the
// receipt) and waits there, the journal naming the table, until the printer tells whether
// it was printed; the table opened shows it as the sale on the receipt. Table accounts
// carry no identity: the journal's table says which of them holds its sale. In table mode
// the counter sale is kept in the counter's account, table 0 of the same path: it leaves
// that account for its close, which then holds the next counter sale, and at the printer's
// step it goes back there, as on the counter's screen.
// An exchange of slots passes the sale in progress through a swap file, which holds it
// while neither the receipt nor the slot does and then takes the slot's place: a start
// finds a sale there alone only after a cut, and gives it back to the receipt. The swap
// file of earlier versions ("SwapDoc.dbp") mostly stayed behind after every exchange, a
// copy of a sale parked, taken back or closed since, which a start removes; the sale of an
// exchange of theirs cut short is given back from it, unless a sale was closed after it
// was written: then it is kept aside (see DropLeftoversAtStart).
// A file of an earlier version without the identity counts as carrying an empty one.
namespace SalePlace {

// The identity of the sale on the receipt; a new one once the receipt is cleared.
QString OnReceipt();
void ReceiptCleared();
// A sale moved onto the receipt (taken back, given back, restored at a start) keeps its
// identity; an empty one gets a new one.
void MovedOntoReceipt(const QString& sale);

// Whether the receipt grid file `platformPath` is one of the places of the sale on the
// receipt, which carry its identity (the recovery file, the parked sales' files and the
// file an exchange of slots passes through).
bool Carries(const QString& platformPath);
// The name of the swap file of an exchange of slots, in the data folder.
QString SwapFileName();
// The identity a receipt grid file carries; empty when it carries none, or is not there.
QString SaleIn(const QString& platformPath);

// The journal's sale is the one on the receipt: its close is this close's earlier attempt.
bool IsOnReceipt(const CloseJournal& journal);
// The journal's sale, at the printer's step, was voided or parked by the cashier.
bool TakenOff(const CloseJournal& journal);
// The journal's sale, at the printer's step, waits in its restaurant table's account: given
// back there, or kept there by a close of an earlier version.
bool AtItsTable(const CloseJournal& journal);
// The journal's sale, at the printer's step, is neither on the receipt, nor at its table,
// nor taken off: a start or a failure could not give it back, and no other close takes its
// journal's place.
bool Away(const CloseJournal& journal);
// Where the journal's sale comes back: "la pantalla", or its table ("la mesa 5").
QString PlaceName(const CloseJournal& journal);

// Restaurant table `table` opened with its order on the receipt, or in table mode the
// counter's account (table 0) sold again on it: a sale that a close gave back there, for
// the printer to tell whether it printed it, is that order, and the receipt takes its
// identity.
void TableOpened(int table);

// The sale on the receipt leaves it (a void or a park): a journal at the printer's step
// that holds it first records it taken off. A journal that cannot be rewritten is logged
// and keeps the sale away: it comes back rather than be lost.
void LeavesReceipt();

// The journal's sale back on the receipt through the recovery file: written there from
// the journal's copy, with what the file recorded as paid, unless the file holds another
// sale, or holds this one as its record since the sale came back to the receipt; the
// journal then says that the file is its record. A restaurant table's sale goes back to
// its table's account instead, unless it is there: written from the copy, with what was
// paid before its close; so does the counter sale of table mode, to the counter's account.
// Empty when the sale is back, else why it is not (another sale on the receipt, or the
// failure to write it, logged).
QString GiveBack(const CloseJournal& journal);
// The journal's sale, to be given back to its restaurant table after its close left the
// account, finds there an order the table took since (the account is not the sale, nor some
// of its lines): the give-back keeps that order, after the sale's lines, and its light shows.
bool JoinsTheTablesOrder(const CloseJournal& journal);

// The journal's document found printed while the place its sale was given back to (its
// table's account, or the recovery file `place`) is that sale's record, so that what
// the place holds beyond the sale as printed (the journal's copy) is an order still to be
// charged. The lines added after the copy's, when the place begins with the copy's lines
// as they were printed, stay there alone; when one of those lines was deleted or changed
// since, the place's whole order stays as it is, for the cashier to compare with the paper;
// a place that holds the printed lines alone, or some of them, holds nothing more. The
// recovery file's order takes an identity of its own: it is not the printed sale. The
// text the cashier is to be told, naming where the order waits and what it comes to; empty
// when nothing stays, the place still holding the printed sale alone. A place that cannot be
// rewritten raises, as it was. `taken`, at the sale's own close, is what that close took from
// the customer, the order kept included, which the text then says; zero elsewhere.
QString KeepOrderAddedTo(const CloseJournal& journal, const QString& place, Vb::Currency taken);

// At a close, the journal's document found printed after its sale came back to the
// receipt, where the cashier added to it since: the recovery file keeps what was added
// (KeepOrderAddedTo), and so does the swap file of an exchange of slots, which holds it
// while the printed sale is posted through the receipt and gives it back to the receipt at
// a start after a cut (see DropLeftoversAtStart). The text to tell, empty when nothing was
// added; a file that cannot be written raises. `taken`: what this close took from the customer.
QString KeepOrderAddedOnReceipt(const CloseJournal& journal, Vb::Currency taken);

// At a start, a journal whose document was found printed after its sale came back to the
// receipt: the recovery file keeps what was added to the sale since (KeepOrderAddedTo), and
// the cashier is to be told with the text returned (empty when nothing was added). A file
// that cannot be rewritten is logged, and left as it was.
QString KeepOrderAddedOnReceiptAtStart();

// The journal of a sale its printer did not print goes. A restaurant table's sale (or the
// counter's of table mode) that only the journal holds goes back to its account first: the
// journal stays while it cannot, so that the sale is never only on the window.
std::function<void()> DroppingJournalOf(const std::optional<CloseJournal>& journal);

// A journal's document found printed: the sale is posted from the journal, and a parked
// sale's file holding it goes.
void DropSlotsOf(const QString& sale);
// At a start, the copies the records show left over go: a recovery file whose sale is
// parked or held printed by the journal, a parked sale's file whose sale the journal
// holds printed, and a copy cut short. A sale that an exchange of slots cut short left in
// the swap file alone comes back to the receipt; so does one an earlier version's exchange
// cut short left in its swap file, when the files show that nothing ran after the cut (and
// the last-receipt copy, that no sale was closed after it: else the file is kept aside); the
// cashier is to be told with the text returned (empty when there is nothing to tell).
QString DropLeftoversAtStart();

}  // namespace SalePlace
