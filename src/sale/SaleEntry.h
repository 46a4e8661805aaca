#pragma once
#include <QString>
#include <cstdint>

#include "core/Amounts.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"

class FrmMain;

// What the sale's procedures on the sales window share: amounts, the indicators, the
// refusals, the entry resets, the start of a receipt and the crash-recovery write.
namespace SaleEntry {

// The application error that tells the start-up's rebuild of a crashed sale that one of
// its lines can no longer be sold.
constexpr int kLineNotSellable = 666666;

// The amount rules of the core, under the names the sale's code uses.
using Amounts::FromSingle;
using Amounts::IsWhole;
using Amounts::MoneyText;
// A quantity as the grid writes it: three decimals when it has a fraction, else its digits.
QString QuantityText(double quantity);

// The present time of day in seconds, as the activity stamps keep it.
inline float Now() { return Vb::Timer(); }
// Seconds since the last activity on the sale, in single precision.
float IdleSeconds(const FrmMain& main);

// The indicators of the entry area: negative line (Lbl 3, "Neg") and stock movement
// (Lbl 4, "Stk"), on while shown.
bool NegativeOn(const FrmMain& main);
void SetNegative(FrmMain& main, bool on);
bool StockMoveOn(const FrmMain& main);
void SetStockMove(FrmMain& main, bool on);

// A refusal: the error sound, then a warning titled "Vendal".
void Refuse(const QString& message);

// The entry, the multiplier, the decimal mark, the last department and the last code back
// to their rest (the keypad errors and the clear key).
void EntryErrorReset(FrmMain& main);
// The end of a sale attempt on a department or a code: the idle clock restarted, the
// entry, the multiplier, the decimal mark and the negative indicator back to their rest,
// and the receipt can be saved.
void EndOfAttempt(FrmMain& main);
// A restaurant table is open on the window.
bool TableOpen(const FrmMain& main);
// The restaurant table open on the window; 0 at the counter, and outside table mode.
int OpenTable(const FrmMain& main);
// The open restaurant table closes, as Escape closes it: its order stays in its account
// and the counter sale comes back.
void CloseTable(FrmMain& main);
// Item `index` of the window's menu array `menu` ("MnuFile", "MnuFunc" or "mnuFact")
// enabled or disabled.
void EnableMenuItem(FrmMain& main, const char* menu, int index, bool enabled);
// A new line on the receipt: the sale can be suspended, except at an open table, whose
// sale can be neither suspended nor voided from the function menu.
void LineAddedMenus(FrmMain& main);
// What a line operation does before its checks while the receipt is empty.
void StartOfReceipt(FrmMain& main, bool resetBalance);
// The folder of the restaurant tables' accounts: the master's on a slave, so that every
// station sees the same tables.
QString TableAccountFolder();
// The account file of restaurant table `table`, as a full path; table 0 is the counter,
// whose account (the counter sale of table mode) is this station's own, in its data folder.
QString TableAccountFile(int table);
// The account of restaurant table `table` (0 the counter's) goes, its sale closing; a
// table's button, on the page shown, no longer marks an open account, unless the table is
// open on the window, whose next order may take the account again (closing it settles its
// button). False when the account is still there.
bool RemoveTableAccount(FrmMain& main, int table);
// The file the sale in progress is kept in against a crash, as a full path.
QString RecoveryFile(const FrmMain& main);
// Writes the sale to its recovery file. A failure is told to the cashier, not raised:
// the line stays on the receipt.
void SaveRecovery(FrmMain& main);
// The document customer was attached to the sale in progress or changed: its recovery file
// keeps the customer as it keeps the lines, so that a sale cut short comes back with it.
// A receipt without lines has no recovery file; its first line writes one.
void CustomerChanged(FrmMain& main);
// Writes both lines of the customer display, the description first.
void ShowOnDisplay(const QString& description, const QString& amount);

// What the close charges for the receipt as it stands: its total with the surcharge of a
// buyer not registered for VAT, or billed by the billing rounding, as the paper prints it.
Vb::Currency ChargedTotal(const FrmMain& main);
// What a close that took part of its payment still asks: the charged total less what was
// paid. The payment window, the figure shown and every message name this one figure.
Vb::Currency RestDue(const FrmMain& main);
// A sale whose close had taken part of its payment waits for the rest again once it is back
// on the receipt (a start after the till stopped, a close that failed, a restaurant table's
// account sold again): what the sale's file `file` records as paid stays paid while some of
// the total is due, and the subtotal names the rest. False when nothing stays paid (none recorded, or the file unreadable).
bool ResumePartPayment(FrmMain& main, const QString& file);
// While a close waits for the rest of its payment the receipt stays as it was charged: no
// line is added, changed or deleted, and the sale does not leave the receipt (parked,
// exchanged, sent, saved, replaced by another document) until the rest is paid or the
// receipt voided, so that what was paid stays with it. True, after telling the cashier
// what is still due, when a close waits so.
bool ClosePending(FrmMain& main);
// The checks every line operation makes first: an amount still due on the receipt, and a
// receipt already holding its 98 lines. True, after telling the cashier, when the line
// is refused.
bool LineRefused(FrmMain& main);
// A department sold from the keys takes six digits at most, so that a code typed as an
// amount is never sold as one. True, after telling the cashier and ending the attempt,
// when the entry holds more.
bool DepartmentEntryRefused(FrmMain& main);
// The sound of a line sold: 2, or 16 when the line comes after a pause (the abandon
// time, half of it when abandoned sales are locked).
void LineSound(const FrmMain& main);
// The grid shows row `row` among its last visible rows.
void ScrollTo(FrmMain& main, int row);
// The single-line notice "Este artículo no está habilitado".
void ShowNotEnabled();

}  // namespace SaleEntry
