// Ending a sale without closing it: the reset, the full void with its undo copy, archive
// row and log line, and the undo of a void.
#include <QCheckBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>

#include "core/Amounts.h"
#include "core/DataFiles.h"
#include "core/ErrorLog.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "fiscal/PFiscal.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/FrmMain.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "sale/FrmScreen.h"
#include "sale/SaleEntry.h"
#include "sale/SalePlace.h"

namespace {

const QString kUndoVoidFile = QStringLiteral("UndoVoid.dbp");
// The place of the sale the undo copy holds: the restaurant table it was voided at, "0" at
// the counter. A setting beside the copy, whose bytes the archive keeps as they are; a copy
// of an earlier version, which names none, comes back anywhere.
const QString kVoidedAt = QStringLiteral("MesaAnulada");
// "Si" from before the undo copy is replaced, written in one step with its place, until the
// voided sale has left its table's account (table mode). A void cut in between leaves it:
// the copy may be a copy of a sale still at its place, and it does not come back.
const QString kVoidUnfinished = QStringLiteral("AnulacionEnCurso");
// Written with the mark: the place of the copy the void replaces, and that copy's fingerprint
// (none when there was no copy, or when its own void was left unfinished). While the copy
// still bears it, the void never took effect: the copy is the earlier void's, whose sale is
// in no place but the copy, and its undo stands.
const QString kEarlierPlace = QStringLiteral("MesaAnuladaAntes");
const QString kEarlierCopy = QStringLiteral("CopiaAnuladaAntes");

// Where the sale on the receipt is: its restaurant table's number, "0" at the counter.
QString placeOf(const FrmMain& main) {
  return SaleEntry::TableOpen(main) ? main.LblTable[0]->text() : QStringLiteral("0");
}

QString placeName(const QString& place) {
  return place == QLatin1String("0") ? QStringLiteral("la venta del mostrador") : QStringLiteral("la mesa ") + place;
}

// The undo copy's fingerprint; empty when there is none (or it cannot be read).
QString fingerprintOfCopy() {
  const QString copy = M1.DataPath + kUndoVoidFile;
  if (!QFile::exists(PathMapper::ToLocal(copy))) return QString();
  try {
    return QString::fromLatin1(QCryptographicHash::hash(TextFile::ReadAll(copy), QCryptographicHash::Sha1).toHex());
  } catch (const VbError&) {
    return QString();
  }
}

// Where the undo copy's sale was voided, and how that void ended.
struct CopyPlace {
  enum class Void { Finished, Unfinished, NeverTookEffect };
  Void ended;
  QString place;
};

// A void cut before it replaced the undo copy never took effect: the copy is the earlier
// void's, at that void's place. A mark written without the copy's fingerprint (an earlier
// version's, or over an earlier void left unfinished) stands.
CopyPlace copyPlace() {
  const QString voidedAt = MODULE1::GetSett(kVoidedAt, QString());
  if (MODULE1::GetSett(kVoidUnfinished, QString()) != QLatin1String("Si")) return {CopyPlace::Void::Finished, voidedAt};
  const QString earlierCopy = MODULE1::GetSett(kEarlierCopy, QString());
  if (earlierCopy.isEmpty() || fingerprintOfCopy() != earlierCopy) return {CopyPlace::Void::Unfinished, voidedAt};
  return {CopyPlace::Void::NeverTookEffect, MODULE1::GetSett(kEarlierPlace, QString())};
}

// The mark of a void that never took effect goes, the copy's place with it. Should the
// write fail, the copy's fingerprint still tells the same at the next undo.
void clearMark(const QString& place) {
  try {
    MODULE1::SaveSettings({{kVoidedAt, place}, {kVoidUnfinished, QStringLiteral("No")}});
  } catch (const VbError& e) {
    MODULE1::WriteAppLog(e.number(), QStringLiteral("Deshacer Anular"));
  }
}

// A voided sale comes back only where it was voided, never over another table's order:
// elsewhere the undo is refused, naming where to go. True when refused.
bool voidedElsewhere(const FrmMain& main) {
  if (!main.TableMode) return false;
  const CopyPlace copy = copyPlace();
  if (copy.ended == CopyPlace::Void::Unfinished) {
    SaleEntry::Refuse(QStringLiteral("La anulación de ") + placeName(copy.place) +
                      QStringLiteral(" quedó sin terminar: no se puede deshacer."));
    return true;
  }
  if (copy.ended == CopyPlace::Void::NeverTookEffect) clearMark(copy.place);
  const QString& voidedAt = copy.place;
  const QString here = placeOf(main);
  if (voidedAt.isEmpty() || voidedAt == here) return false;
  const QString go = voidedAt == QLatin1String("0") ? QStringLiteral("cierre ") + placeName(here)
                                                     : QStringLiteral("ábrala");
  SaleEntry::Refuse(QStringLiteral("El comprobante anulado es de ") + placeName(voidedAt) + QStringLiteral(": ") + go +
                    QStringLiteral(" para deshacer la anulación."));
  return true;
}

// The voided sale is kept for its undo and archived. A copy that cannot be written is
// told and not archived, so the archive never holds an older sale in its place. False then.
bool storeVoidedSale(FrmMain& main) {
  bool stored = true;
  try {
    if (main.TableMode) {
      // An earlier void left unfinished leaves no fingerprint: its copy never comes back.
      const CopyPlace earlier = copyPlace();
      MODULE1::SaveSettings(
          {{kVoidedAt, placeOf(main)},
           {kVoidUnfinished, QStringLiteral("Si")},
           {kEarlierPlace, earlier.place},
           {kEarlierCopy, earlier.ended == CopyPlace::Void::Unfinished ? QString() : fingerprintOfCopy()}});
    } else {
      MODULE1::SaveSettings({{kVoidedAt, placeOf(main)}, {kVoidUnfinished, QStringLiteral("No")}});
    }
    main.Factura_Save(M1.DataPath + kUndoVoidFile);
  } catch (const VbError& e) {
    stored = false;
    MODULE1::WriteAppLog(e.number(), QStringLiteral("Anular"));
    SaleEntry::Refuse(e.message(QStringLiteral(" en Anular")));
  }
  main.SubTotal(0);
  // The receipt's total, even where the subtotal shows the rest of a part payment.
  const double amount = Vb::Val(Amounts::BilledText(Vb::Currency::fromDouble(main.Total)));
  if (stored && amount > 0) main.SaveDocument(QStringLiteral("Doc. Anulado"), M1.CliCodigo, amount, kUndoVoidFile);
  return stored;
}

// The voided sale has left its table's account (or the counter's): its undo may bring it back.
void voidFinished() {
  try {
    MODULE1::SaveSett(kVoidUnfinished, QStringLiteral("No"));
  } catch (const VbError& e) {
    MODULE1::WriteAppLog(e.number(), QStringLiteral("Anular"));
    SaleEntry::Refuse(e.message(QStringLiteral(" en Anular")));
  }
}

// The void's line in the activity log, which keeps kActivityWidth characters with the
// station's mark: at the largest amounts and receipt numbers the words give way, never a
// figure.
QString voidActivity(double total, int32_t receipt) {
  const QString amount = SaleEntry::MoneyText(total);
  const QString number = QString::number(receipt);
  const QString text = QStringLiteral("Comprobante por ") + amount + QStringLiteral(": Anulado. (#") + number + u')';
  if (SaleRecords::ActivityMark().size() + text.size() <= SaleRecords::kActivityWidth) return text;
  return QStringLiteral("Cbte. por ") + amount + QStringLiteral(": Anulado (#") + number + u')';
}

// What a void of a sale part of whose payment was taken tells the cashier: the money goes
// back to the customer, since the sale, voided or brought back by its undo, keeps none of it.
void tellPaidBack(Vb::Currency paid) {
  MODULE1::Play_Sound(1);
  Prompt::MsgBox(QStringLiteral("Comprobante anulado. Devuelva al cliente $") + Amounts::ChargedText(paid) +
                     QStringLiteral(" abonados."),
                 vbExclamation, QStringLiteral("Vendal"));
}

}  // namespace

void FrmMain::Anular(int16_t mode_suspend) {
  MODULE1::Play_Sound(0);
  const bool fullVoid = mode_suspend != -1;
  const Vb::Currency paid = Vb::Currency::fromDouble(PartialPayment ? ImporteAbonado : 0);
  if (fullVoid) {
    // Once its undo copy holds it, a sale voided at a restaurant table or at the counter leaves
    // its account, as the receipt's recovery file goes below, so that the account never
    // brings the voided sale, or what was paid of it, back.
    if (storeVoidedSale(*this) && TableMode) {
      const QString account = PathMapper::ToLocal(SaleEntry::RecoveryFile(*this));
      QFile::remove(account);
      if (!QFile::exists(account)) voidFinished();
    }
    LogCorrection(voidActivity(Total, M1.DiarioRec.NumeroComprobante));
  }
  SalePlace::LeavesReceipt();
  Factura_Clear();
  PFiscal::Write_Display(QString(), 0);
  PFiscal::Write_Display(QStringLiteral("- CAJA ") + QString::number(M1.SalesPointNo) + QStringLiteral(" -   "), 1);

  LblSbtl->setText(QStringLiteral("TOTAL"));
  OptPrecio2->setChecked(false);
  // The customer display's description goes first, so that the entry's "AC" does not
  // reach the printer's display over the greeting.
  FrmScreen::Instance().LblDesc->setText(QString());
  SetCaption(LblIntro, QStringLiteral("AC"));
  ImgDocOpen->hide();
  PrintSaldoCliente = 0;
  PrintSaldoNumCli = 0;
  DeletedLine.Available = false;
  LastDpto = 0;
  LastPluCode.clear();
  SaleEntry::SetNegative(*this, false);
  SaleEntry::SetStockMove(*this, false);
  setWindowTitle(M1.MainCaption);
  SaleEntry::EnableMenuItem(*this, "MnuFile", 3, false);
  SaleEntry::EnableMenuItem(*this, "mnuFact", 4, false);
  update();

  if (fullVoid) SaleEntry::EnableMenuItem(*this, "MnuFunc", 11, true);
  AmountDue = 0;
  ImporteAbonado = 0;
  // The rest of the payment was the sale's, not the empty receipt's: the window shows what a
  // receipt not yet begun shows.
  if (paid > Vb::Currency()) SetCaption(LblTotal, Amounts::ChargedText(Vb::Currency()));
  if (fullVoid && paid > Vb::Currency()) tellPaidBack(paid);
  offerReceivedSaleAfterVoid();
}

// The sale on the receipt gives way to the one voided: not while the rest of its close is due.
void FrmMain::Undo_Anular() {
  if (SaleEntry::ClosePending(*this)) return;
  if (QFile::exists(PathMapper::ToLocal(M1.DataPath + kUndoVoidFile)) && voidedElsewhere(*this)) return;
  const QString copy = M1.DataPath + QStringLiteral("UndoVoid.tmp");
  // Without the copy the void below would replace the stored sale for good.
  if (!MODULE1::CopyFileTo(M1.DataPath + kUndoVoidFile, copy)) return;
  Anular(0);
  Factura_Load(copy, false);
  QFile::remove(PathMapper::ToLocal(copy));
  SaleEntry::EnableMenuItem(*this, "MnuFunc", 11, false);
  LogCorrection(QStringLiteral("Deshacer Anular Comprobante."));
}
