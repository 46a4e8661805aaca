#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/VbFormat.h"
#include "customers/DebtBook.h"

class FrmMain;

// What the statement window does to the debt book, apart from the window: the entries
// of one account, its total and limit, settling, summarising and replacing entries, and
// the list of every account with its balance. Each change runs in one transaction of
// the book, so a failure part way changes nothing; failures are the database layer's
// VbError.
namespace DebtStatement {

// An entry of Main with the Serial the book gave it.
struct Row {
  DebtBook::Entry Entry;
  int32_t Serial = 0;
};

// The entries of account `cli` (0 the free-name pool) in Serial order.
QList<Row> Entries(int32_t cli);
// The exact sum of the entries' amounts.
Vb::Currency Total(const QList<Row>& rows);
// Whether `total` passes the limit text of an account: a limit of 0 or none never does.
bool OverLimit(const QString& limit, Vb::Currency total);

// The log text of a settlement: "Pago Cta.Cte. por $", the amount's money text
// right-aligned in 9 (whole when longer), " Cli:" and who it is.
QString SettlementText(Vb::Currency amount, const QString& who);

// Settles the whole account: deletes every row of `rows` and stamps the account's last
// payment (now and the money text of `total`) in one transaction of the book, counts the
// total as collected on account in the day's totals and writes the payment to both logs
// (`name` follows in the account-movement log). A process end part way is finished or
// put back, whole, at the next start.
void SettleAccount(FrmMain& main, int32_t cli, const QString& name, const QList<Row>& rows, Vb::Currency total);
// Settles one entry the same way: deletes it, counts its amount as collected and logs the
// payment as said of `who` (the account number or the free name); `name`, when not
// empty, follows in the account-movement log. The account's last payment stays.
void SettleEntry(FrmMain& main, const Row& row, const QString& who, const QString& name);

// The detail of the line that stands for summarised lines.
extern const QString kSummaryDetail;
// Folds consecutive rows into the last one: the others are deleted and the last keeps
// its Fecha, Cli and Serial with the summary detail, no cashier, no attachment and the
// sum of all as its amount. At least two rows. A sum that does not fit an entry's amount
// is refused (VbError 6, saying so) and the book is left as it was: a cut sum would
// change the balance.
void Summarise(const QList<Row>& rows);

// Replaces a free-name entry by a new one at the end of the pool: now, the cashier in
// lower case, `detail` and `amount`, nothing attached. Returns the new Serial.
int32_t ReplaceFreeEntry(int32_t serial, const QString& detail, Vb::Currency amount, const QString& cashier);

// One account of the all-accounts list.
struct AccountBalance {
  QString Nombre;
  int32_t Id = 0;
  QString FechaUltPago;
  Vb::Currency Balance;
};
// Every account in the table's order with the sum of its entries.
QList<AccountBalance> AllAccounts();

// The lines of the accounts export ("Cli.Cta.Cte.txt"), the headings first: name in
// 30, account in 4, last payment in 17, balance right-aligned in 11, " | " between. An
// account number or a balance longer than its column widens the column rather than
// being cut.
QStringList ExportLines(const QList<QStringList>& rows);

}  // namespace DebtStatement
