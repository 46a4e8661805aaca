#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "core/VbFormat.h"

// The rules of a charge or payment in the debt book, apart from the window that asks for
// it: what the boxes accept, the credit-limit test, and everything recording an entry
// does to the book, the document archive, the day's totals, the two logs and the
// other stations; and the blocks of lines that tell the logs of an account's changes.
namespace DebtEntry {

// A text a barcode scanner typed into a box: digits alone, 8 or 13 of them. "10000.00"
// is an amount, not a code.
bool IsScannedCode(const QString& text);

// Said when an amount's money text does not fit the book's 9 characters.
extern const QString kTooLarge;
// Said for an amount of 0 or a text without a number.
extern const QString kZero;

// By how much `balance` + `amount` passes a limit above 0; nothing when it does not
// (a limit of 0 is no limit).
std::optional<Vb::Currency> LimitExcess(Vb::Currency balance, Vb::Currency amount, Vb::Currency limit);
// The warning shown for an excess, which does not stop the entry.
QString LimitWarning(Vb::Currency excess, Vb::Currency limit);

// The log text of an entry: "Venta en C.C. por $" for a charge, "Pago Cta.Cte. por $"
// for a payment, the amount as typed right-aligned in 9 (a longer one whole), " Cli:"
// and who it is.
QString LogText(Vb::Currency amount, const QString& amountText, const QString& who);

// The sale attached to a charge: its receipt grid file in the data folder ("tmp.dbe"
// for the sale in progress, "Recall.dbp" for the last closed one) and its total.
struct Attachment {
  QString Text;  // "·" followed by the file's contents; empty when nothing is attached
  QString File;
  double Total = 0;
};

struct Request {
  int32_t Cli = 0;         // the account, 0 the free-name pool
  QString CliName;         // the account's name, for the account-movement log
  QString Nombre;          // the free name, or the note of an account entry
  QString AmountText;      // the amount box, in the money format
  QString Cajero;          // the cashier box
  Attachment Attached;
};

// Records the entry: the row in Main and the day's totals as one operation, whole or not
// at all even across a process end, with one line in each log; then the cashier kept in
// LastCajeroDeud, an attached sale archived as "Doc. Venta C.C." (tmp.dbe then removed) and
// "DeudModf" to the network. When the entry cannot be recorded the failure is told and
// nothing else happens: the result is false. A later step that fails is told and the rest
// still runs, since the entry stands.
bool Record(const Request& request);

// The lines of an account created, edited or deleted: each to the activity log (type 1,
// written whatever the logging setting) and to the account-movement log.
void WriteAccountBlock(const QStringList& lines);

}  // namespace DebtEntry
