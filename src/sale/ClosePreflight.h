#pragma once
#include <QString>

class FrmMain;
struct CloseJournal;

// What a close makes sure of before the printer prints anything: that it can post what
// it prints. A document printed and then not posted would otherwise be lost or, closed
// again, printed twice.
namespace ClosePreflight {

// Why the sale on the receipt cannot be closed now, in the user's words: a sale printed
// earlier still waits in the close journal (a second close would take its place), so does
// one a start could not give back to the receipt, or a database the posting writes cannot
// be opened or written. Empty when the close may print.
QString Refusal(const FrmMain& main, const CloseJournal& journal);

}  // namespace ClosePreflight
