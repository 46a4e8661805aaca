#include "sale/SalePlace.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUuid>
#include <algorithm>
#include <optional>

#include "core/Amounts.h"
#include "core/DamagedFiles.h"
#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "platform/PathMapper.h"
#include "sale/CloseJournal.h"
#include "sale/ReceiptGridFile.h"
#include "sale/SaleEntry.h"

namespace SalePlace {
namespace {

const QString kRecoveryFile = QStringLiteral("Break_Restore.tmp");
// The suspend slots, and the sale the idle time-out parks.
const QStringList kSlots = {QStringLiteral("Suspend.dbp"), QStringLiteral("Suspend2.dbp"), QStringLiteral("TimeOut.dbp")};
const QString kSwapFile = SwapFileName();
const QString kEarlierSwapFile = QStringLiteral("SwapDoc.dbp");

// The sale on the receipt: made at its first use after the receipt was cleared.
std::optional<QString> receiptSale;

QString dataFile(const QString& name) { return M1.DataPath + name; }
bool exists(const QString& name) { return QFile::exists(PathMapper::ToLocal(dataFile(name))); }
void remove(const QString& name) { QFile::remove(PathMapper::ToLocal(dataFile(name))); }

// The suspend slot that holds `sale`; empty when none does.
QString slotOf(const QString& sale) {
  if (sale.isEmpty()) return {};
  for (const QString& slot : kSlots)
    if (SaleIn(dataFile(slot)) == sale) return slot;
  return {};
}

// The sale the recovery file holds on the receipt: none when a slot holds it, its park
// having been cut before the receipt was cleared (or its take-back before the slot went).
QString recoverySale() {
  const QString sale = SaleIn(dataFile(kRecoveryFile));
  return slotOf(sale).isEmpty() ? sale : QString();
}

// Whether the receipt grid files `a` and `b` of the data folder hold one sale: the same
// identity, or, in files of an earlier version that carry none, the same bytes.
bool sameSale(const QString& a, const QString& b) {
  if (!exists(a) || !exists(b)) return false;
  const QString sale = SaleIn(dataFile(a));
  if (sale != SaleIn(dataFile(b))) return false;
  if (!sale.isEmpty()) return true;
  try {
    return TextFile::ReadAll(dataFile(a)) == TextFile::ReadAll(dataFile(b));
  } catch (const VbError&) {
    return false;
  }
}

bool inASlot(const QString& name) {
  return std::any_of(kSlots.begin(), kSlots.end(), [&](const QString& slot) { return sameSale(name, slot); });
}

QDateTime changed(const QString& name) { return QFileInfo(PathMapper::ToLocal(dataFile(name))).lastModified(); }

// Every close of this station, of this version or an earlier one, leaves the sale it
// closed as the last-receipt copy in the data folder.
const QString kLastReceipt = QStringLiteral("Recall.dbp");

// Whether a sale was closed once the file `name` of the data folder was written: the
// last-receipt copy was written at or after it. Both times are the data folder's clock,
// which may be another computer's on a share: never compared with the till's.
bool closedSince(const QString& name) { return exists(kLastReceipt) && changed(kLastReceipt) >= changed(name); }

// The swap file of earlier versions. Most of them left it behind after every exchange, a
// copy of the sale the exchange put in the slot, taken back, closed or parked again since;
// but an exchange cut short once the receipt was cleared for the parked sale left the
// sale that was going into the slot there alone. It is taken for that only when the files
// say so: a slot still holds another sale (an exchange replaces its slot's file as its last
// step), no parked sale's file changed after it and no sale is on the receipt (a run that
// went on after an exchange had finished it), and neither a slot nor the close journal
// holds its sale. That sale comes back to the receipt, and the cashier is told, since an
// older copy of a sale closed since would look the same; but when a sale was closed after
// the file was written, that sale may be this one, taken back and closed: the file
// is kept aside, and the cashier told, rather than have it charged twice. Any other goes.
// The message told; empty when there is nothing to tell.
QString settleEarlierSwapFile(const std::optional<CloseJournal>& journal) {
  if (!exists(kEarlierSwapFile)) return {};
  const QString sale = SaleIn(dataFile(kEarlierSwapFile));
  const QDateTime written = changed(kEarlierSwapFile);
  const bool slotHeld = exists(kSlots[0]) || exists(kSlots[1]);
  const bool slotsOlder = std::all_of(kSlots.begin(), kSlots.end(),
                                      [&](const QString& slot) { return !exists(slot) || changed(slot) < written; });
  const bool journalHolds = journal && !sale.isEmpty() && journal->sale == sale;
  const bool cutShort = slotHeld && slotsOlder && !exists(kRecoveryFile) && !inASlot(kEarlierSwapFile) && !journalHolds;
  if (cutShort && closedSince(kEarlierSwapFile)) {
    const QString aside =
        DamagedFiles::SetAside(PathMapper::ToLocal(dataFile(kEarlierSwapFile)), QStringLiteral("SwapDoc guardado"));
    if (aside.isEmpty()) return {};  // it stays for a later start, and nothing comes back
    return QStringLiteral("Una versión anterior de Vendal dejó la copia de una venta que se estaba intercambiando con "
                          "una venta suspendida, y después se registraron otras ventas: puede ser una de ellas, ya "
                          "cobrada. No vuelve a la pantalla; se la guardó aparte como \"") +
           aside + QStringLiteral("\".");
  }
  if (cutShort) {
    try {
      const QByteArray bytes = TextFile::ReadAll(dataFile(kEarlierSwapFile));
      // One that carries no identity takes one, as any sale on the receipt has.
      const QString identity = sale.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : QString();
      TextFile::WriteFileAtomically(dataFile(kRecoveryFile), bytes + ReceiptGridFile::EncodeSale(identity));
    } catch (const VbError& e) {
      // It stays for a later start.
      ResumeNext([&] { MODULE1::WriteAppLog(e.number(), QStringLiteral("en frmmain.form_load (") + kEarlierSwapFile + u')'); });
      return {};
    }
  }
  remove(kEarlierSwapFile);
  if (!cutShort) return {};
  return QStringLiteral("La venta que se estaba intercambiando con una venta suspendida cuando Vendal se interrumpió "
                        "vuelve a la pantalla. Si ya se cobró, anúlela.");
}

// An exchange of slots cut short: the sale that was going into the slot is in the swap
// file alone once the receipt was cleared for the parked one. It comes back to the receipt
// (the parked sale stays in its slot, and a receipt that began to take it is a leftover
// by now); the swap file goes once its sale is in another place. A sale on the receipt
// that is neither keeps the swap file, for a start with the receipt free.
void settleCutExchange(const QString& printedSale) {
  if (!exists(kSwapFile)) return;
  const QString sale = SaleIn(dataFile(kSwapFile));
  const bool elsewhere = sale.isEmpty() || sale == printedSale || !slotOf(sale).isEmpty() ||
                         SaleIn(dataFile(kRecoveryFile)) == sale;
  if (!elsewhere) {
    if (exists(kRecoveryFile)) return;
    try {
      TextFile::WriteFileAtomically(dataFile(kRecoveryFile), TextFile::ReadAll(dataFile(kSwapFile)));
    } catch (const VbError& e) {
      ResumeNext([&] { MODULE1::WriteAppLog(e.number(), QStringLiteral("en frmmain.form_load (") + kSwapFile + u')'); });
      return;
    }
  }
  remove(kSwapFile);
}

// The journal's sale left an account for its close: a restaurant table's, or the counter's
// of table mode (table 0), which takes it back as a table's does. Read from the setting,
// since a start settles a close before it sets its tables up.
bool leftAnAccount(const CloseJournal& journal) {
  return journal.table > 0 || MODULE1::GetSett(QStringLiteral("RestoMode"), QStringLiteral("No")) == QLatin1String("Si");
}

// The sale's place (its recovery file, or its table's account) is its record from now on;
// a journal that cannot say so is logged, and keeps giving the sale back from its copy.
void backInItsPlace(const CloseJournal& journal) {
  CloseJournal back = journal;
  back.holdsSale = false;
  back.offTable = false;
  try {
    back.Write();
  } catch (const VbError& e) {
    ResumeNext([&] { MODULE1::WriteAppLog(e.number(), QStringLiteral("CloseJournal")); });
  }
}

// The table's account as the sale comes back to it: the sale's copy, with what was paid
// before its close; after the sale's lines, those of an order the table took since the sale
// left it, which keeps what it paid, so that both wait at the table, each once.
QByteArray accountWithTheSale(const CloseJournal& journal, const QString& copy) {
  if (!JoinsTheTablesOrder(journal))
    return TextFile::ReadAll(copy) + ReceiptGridFile::EncodePaid(journal.paidInCashBefore);
  ReceiptGridFile::Document sale = ReceiptGridFile::Read(copy);
  const ReceiptGridFile::Document order = ReceiptGridFile::Read(SaleEntry::TableAccountFile(journal.table));
  sale.Rows += order.Rows;
  sale.Paid = (Vb::Currency::fromDouble(journal.paidInCashBefore) + Vb::Currency::fromDouble(order.Paid)).toDouble();
  return ReceiptGridFile::Encode(sale);
}

// A restaurant table's sale that only its journal holds goes back to its table's account:
// what the account holds then is this sale (cleared by its close, or left there by a close
// cut before it cleared it, or written since from the receipt showing it), or, once the
// sale had left it, an order the table took since, which stays (accountWithTheSale).
QString giveBackToTable(const CloseJournal& journal, const QString& copy) {
  if (!journal.holdsSale) return {};  // its table's account holds it
  try {
    TextFile::WriteFileAtomically(SaleEntry::TableAccountFile(journal.table), accountWithTheSale(journal, copy));
  } catch (const VbError& e) {
    ResumeNext([&] { MODULE1::WriteAppLog(e.number(), QStringLiteral("en frmmain.form_load (Cierre_Pendiente)")); });
    return e.description();
  }
  backInItsPlace(journal);
  CloseJournal::Reached("Devuelta");
  return {};
}

// As charged, cents and all, in a shop without cents too.
QString money(Vb::Currency amount) { return Vb::Format(Amounts::ToCent(amount), QStringLiteral("0.00")); }

// What the lines charge, as the grid shows each line's amount.
Vb::Currency amountOf(const QList<ReceiptGridFile::Row>& rows) {
  constexpr int kAmountColumn = 4;
  Vb::Currency amount;
  for (const ReceiptGridFile::Row& row : rows) amount = amount + Vb::Currency::fromDouble(Vb::Val(row[kAmountColumn]));
  return amount;
}

// What the cashier is told of an order kept where the journal's sale was given back, after
// its document was found printed: `whole` when a printed line was deleted or changed there.
// `taken`, when the sale's own close found it printed, is what that close took from the
// customer, the order kept included: it is registered at its close, never charged again.
QString keptOrderText(const CloseJournal& journal, bool whole, Vb::Currency amount, Vb::Currency taken) {
  const QString where = PlaceName(journal);
  QString printed =
      QStringLiteral("La impresora fiscal imprimió el comprobante Tkt# ") + QString::number(journal.receiptNumber);
  if (journal.table > 0) printed += QStringLiteral(" de ") + where;
  if (journal.charged != 0) printed += QStringLiteral(", por ") + money(Vb::Currency::fromDouble(journal.charged));
  const bool charged = taken != Vb::Currency{};
  const QString tookIt = QStringLiteral(" Este cierre cobró ") + money(taken) +
                         QStringLiteral(", eso incluido: al cerrarlo, regístrelo sin volver a cobrárselo al cliente.");
  if (!whole)
    return printed + QStringLiteral(". Lo que se agregó después no está en ese comprobante: en ") + where +
           QStringLiteral(" quedan ") + money(amount) +
           (charged ? QStringLiteral(" $ sin registrar.") + tookIt : QStringLiteral(" $ sin cobrar."));
  const QString kept = journal.table > 0 ? where + QStringLiteral(" conserva su pedido")
                                         : QStringLiteral("la pantalla conserva la venta");
  if (charged)
    return printed + QStringLiteral(", y después se quitó o se cambió alguna de sus líneas: ") + kept +
           QStringLiteral(" como quedó, ") + money(amount) + QStringLiteral(" $ sin registrar. Este cierre cobró ") +
           money(taken) +
           QStringLiteral(": compárelo con el comprobante impreso antes de registrarlo, para no cobrar dos veces lo que "
                          "ya se imprimió.");
  return printed + QStringLiteral(", y después se quitó o se cambió alguna de sus líneas: ") + kept +
         QStringLiteral(" como quedó, ") + money(amount) +
         QStringLiteral(" $ sin cobrar. Compárelo con el comprobante impreso antes de cobrarlo, para no cobrar dos "
                        "veces lo que ya se imprimió.");
}

// The recovery file holds the journal's sale since it was given back there.
bool givenBackOnReceipt(const CloseJournal& journal) {
  return journal.table <= 0 && !journal.holdsSale && !journal.sale.isEmpty() && recoverySale() == journal.sale;
}

}  // namespace

QString OnReceipt() {
  if (!receiptSale) receiptSale = QUuid::createUuid().toString(QUuid::WithoutBraces);
  return *receiptSale;
}

void ReceiptCleared() { receiptSale.reset(); }

void MovedOntoReceipt(const QString& sale) {
  if (sale.isEmpty())
    receiptSale.reset();
  else
    receiptSale = sale;
}

bool Carries(const QString& platformPath) {
  if (!platformPath.startsWith(M1.DataPath, Qt::CaseInsensitive)) return false;
  const QString name = platformPath.mid(M1.DataPath.size());
  return name.compare(kRecoveryFile, Qt::CaseInsensitive) == 0 || name.compare(kSwapFile, Qt::CaseInsensitive) == 0 ||
         kSlots.contains(name, Qt::CaseInsensitive);
}

// A name of its own: earlier versions left theirs behind (see DropLeftoversAtStart).
QString SwapFileName() { return QStringLiteral("Intercambio.dbp"); }

QString SaleIn(const QString& platformPath) {
  if (!QFile::exists(PathMapper::ToLocal(platformPath))) return {};
  try {
    return ReceiptGridFile::Read(platformPath).Sale;
  } catch (const VbError&) {
    return {};
  }
}

// A journal of an earlier version names no sale: its sale is the one on the receipt, as
// that version took it.
bool IsOnReceipt(const CloseJournal& journal) { return journal.sale.isEmpty() || journal.sale == OnReceipt(); }

bool TakenOff(const CloseJournal& journal) {
  return journal.AtThePrinter() && (journal.offReceipt || !slotOf(journal.sale).isEmpty());
}

bool AtItsTable(const CloseJournal& journal) {
  return journal.AtThePrinter() && journal.table > 0 && !journal.holdsSale;
}

bool Away(const CloseJournal& journal) {
  return journal.AtThePrinter() && !IsOnReceipt(journal) && !TakenOff(journal) && !AtItsTable(journal);
}

QString PlaceName(const CloseJournal& journal) {
  return journal.table > 0 ? QStringLiteral("la mesa ") + QString::number(journal.table) : QStringLiteral("la pantalla");
}

void TableOpened(int table) {
  const std::optional<CloseJournal> journal = CloseJournal::Read();
  if (journal && journal->table == table && journal->AtThePrinter() && !journal->holdsSale && !TakenOff(*journal))
    MovedOntoReceipt(journal->sale);
}

void LeavesReceipt() {
  std::optional<CloseJournal> journal = CloseJournal::Read();
  if (!journal || !journal->AtThePrinter() || journal->offReceipt || journal->sale.isEmpty() ||
      journal->sale != OnReceipt())
    return;
  journal->offReceipt = true;
  try {
    journal->Write();
  } catch (const VbError& e) {
    ResumeNext([&] { MODULE1::WriteAppLog(e.number(), QStringLiteral("CloseJournal")); });
  }
}

QString GiveBack(const CloseJournal& journal) {
  const QString copy = dataFile(CloseJournal::SaleFileName());
  if (!QFile::exists(PathMapper::ToLocal(copy))) return {};  // a start gave it back and was cut before the journal went
  if (leftAnAccount(journal)) return giveBackToTable(journal, copy);
  const bool onReceipt = exists(kRecoveryFile) && recoverySale() == journal.sale;
  if (!onReceipt && exists(kRecoveryFile) && slotOf(SaleIn(dataFile(kRecoveryFile))).isEmpty())
    return QStringLiteral("la pantalla tiene otra venta");
  if (!onReceipt || journal.holdsSale) {
    try {
      // What was paid before the close stays with the sale: the copy never carries it.
      const double paid = onReceipt ? ReceiptGridFile::Read(dataFile(kRecoveryFile)).Paid : 0;
      TextFile::WriteFileAtomically(dataFile(kRecoveryFile), TextFile::ReadAll(copy) +
                                                                 ReceiptGridFile::EncodeSale(journal.sale) +
                                                                 ReceiptGridFile::EncodePaid(paid));
    } catch (const VbError& e) {
      ResumeNext([&] { MODULE1::WriteAppLog(e.number(), QStringLiteral("en frmmain.form_load (Cierre_Pendiente)")); });
      return e.description();
    }
  }
  if (journal.holdsSale) backInItsPlace(journal);
  CloseJournal::Reached("Devuelta");
  return {};
}

bool JoinsTheTablesOrder(const CloseJournal& journal) {
  if (journal.table <= 0 || !journal.holdsSale) return false;
  const QString account = SaleEntry::TableAccountFile(journal.table);
  if (!QFile::exists(PathMapper::ToLocal(account))) return false;
  if (journal.offTable) return true;
  // Until its journal says that the sale left the account, the account may still hold the
  // sale, as its close took it or as an earlier write left some of its lines: anything else
  // is an order the table took once the sale had left it.
  try {
    const QList<ReceiptGridFile::Row> held = ReceiptGridFile::Read(account).Rows;
    const QList<ReceiptGridFile::Row> sale = ReceiptGridFile::Read(dataFile(CloseJournal::SaleFileName())).Rows;
    return held.size() > sale.size() || !std::equal(held.begin(), held.end(), sale.begin());
  } catch (const VbError&) {
    return false;
  }
}

QString KeepOrderAddedTo(const CloseJournal& journal, const QString& place, Vb::Currency taken) {
  const QString copy = dataFile(CloseJournal::SaleFileName());
  if (!QFile::exists(PathMapper::ToLocal(place)) || !QFile::exists(PathMapper::ToLocal(copy))) return {};
  ReceiptGridFile::Document order = ReceiptGridFile::Read(place);
  const QList<ReceiptGridFile::Row> printed = ReceiptGridFile::Read(copy).Rows;
  qsizetype same = 0;
  while (same < order.Rows.size() && same < printed.size() && order.Rows[same] == printed[same]) ++same;
  if (same == order.Rows.size()) return {};
  const bool whole = same < printed.size();
  if (!whole) order.Rows.remove(0, same);
  order.Paid = 0;  // what was paid before the close went with the printed sale
  if (journal.table <= 0) order.Sale = QUuid::createUuid().toString(QUuid::WithoutBraces);
  TextFile::WriteFileAtomically(place, ReceiptGridFile::Encode(order));
  return keptOrderText(journal, whole, amountOf(order.Rows), taken);
}

QString KeepOrderAddedOnReceipt(const CloseJournal& journal, Vb::Currency taken) {
  if (!givenBackOnReceipt(journal)) return {};
  const QString kept = KeepOrderAddedTo(journal, dataFile(kRecoveryFile), taken);
  if (!kept.isEmpty()) TextFile::WriteFileAtomically(dataFile(kSwapFile), TextFile::ReadAll(dataFile(kRecoveryFile)));
  return kept;
}

QString KeepOrderAddedOnReceiptAtStart() {
  const std::optional<CloseJournal> journal = CloseJournal::Read();
  if (!journal || journal->AtThePrinter() || !givenBackOnReceipt(*journal)) return {};
  try {
    return KeepOrderAddedTo(*journal, dataFile(kRecoveryFile), {});
  } catch (const VbError& e) {
    ResumeNext([&] { MODULE1::WriteAppLog(e.number(), QStringLiteral("en frmmain.form_load (Break_Restore.tmp)")); });
    return {};
  }
}

std::function<void()> DroppingJournalOf(const std::optional<CloseJournal>& journal) {
  return [&journal] {
    if (journal && leftAnAccount(*journal) && !GiveBack(*journal).isEmpty()) return;
    CloseJournal::Remove();
  };
}

void DropSlotsOf(const QString& sale) {
  for (QString slot = slotOf(sale); !slot.isEmpty(); slot = slotOf(sale)) remove(slot);
}

QString DropLeftoversAtStart() {
  // A copy cut short never took the place of its file.
  for (const QString& place : kSlots + QStringList{kRecoveryFile, kSwapFile}) remove(place + QStringLiteral(".part"));
  const std::optional<CloseJournal> journal = CloseJournal::Read();
  const QString onReceipt = SaleIn(dataFile(kRecoveryFile));
  const bool printed = journal && !journal->AtThePrinter();
  if (printed) {
    // A journal of an earlier version holds the recovery file's sale until it is off the receipt.
    if (journal->sale.isEmpty() ? !journal->offReceipt : onReceipt == journal->sale) remove(kRecoveryFile);
    DropSlotsOf(journal->sale);
  }
  if (!slotOf(onReceipt).isEmpty() || (onReceipt.isEmpty() && inASlot(kRecoveryFile))) remove(kRecoveryFile);
  // Before this version's swap file, which keeps its sale for a later start while the
  // receipt holds another.
  const QString told = settleEarlierSwapFile(journal);
  settleCutExchange(printed ? journal->sale : QString());
  return told;
}

}  // namespace SalePlace
