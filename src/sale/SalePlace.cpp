#include "sale/SalePlace.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUuid>
#include <optional>

#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "platform/PathMapper.h"
#include "sale/CloseJournal.h"
#include "sale/ReceiptGridFile.h"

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

bool Away(const CloseJournal& journal) {
  return journal.AtThePrinter() && !IsOnReceipt(journal) && !TakenOff(journal);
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
  const bool onReceipt = exists(kRecoveryFile) && recoverySale() == journal.sale;
  if (!onReceipt) {
    if (exists(kRecoveryFile) && slotOf(SaleIn(dataFile(kRecoveryFile))).isEmpty())
      return QStringLiteral("la pantalla tiene otra venta");
    try {
      TextFile::WriteFileAtomically(dataFile(kRecoveryFile),
                                    TextFile::ReadAll(copy) + ReceiptGridFile::EncodeSale(journal.sale));
    } catch (const VbError& e) {
      ResumeNext([&] { MODULE1::WriteAppLog(e.number(), QStringLiteral("en frmmain.form_load (Cierre_Pendiente)")); });
      return e.description();
    }
  }
  CloseJournal::Reached("Devuelta");
  return {};
}

void DropSlotsOf(const QString& sale) {
  for (QString slot = slotOf(sale); !slot.isEmpty(); slot = slotOf(sale)) remove(slot);
}

void DropLeftoversAtStart() {
  // A copy cut short never took the place of its file.
  for (const QString& place : kSlots + QStringList{kRecoveryFile, kSwapFile}) remove(place + QStringLiteral(".part"));
  // An earlier version's swap file is a copy of a sale that its exchange put in a slot,
  // taken back or closed since, never this version's exchange cut short: it never comes
  // back, and no version reads it again.
  remove(kEarlierSwapFile);
  const std::optional<CloseJournal> journal = CloseJournal::Read();
  const QString onReceipt = SaleIn(dataFile(kRecoveryFile));
  const bool printed = journal && !journal->AtThePrinter();
  if (printed) {
    // A journal of an earlier version holds the recovery file's sale until it is off the receipt.
    if (journal->sale.isEmpty() ? !journal->offReceipt : onReceipt == journal->sale) remove(kRecoveryFile);
    DropSlotsOf(journal->sale);
  }
  if (!slotOf(onReceipt).isEmpty()) remove(kRecoveryFile);
  settleCutExchange(printed ? journal->sale : QString());
}

}  // namespace SalePlace
