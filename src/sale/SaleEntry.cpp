/*
 * Holds the shared steps around entering a receipt line: clearing the typed entry, switching menu
 * items, saving the open sale and guarding a close that is only partly paid. The state lives in
 * FrmMain and M1, some of it only in widgets, where a label's visibility, text or Tag is the value
 * itself. SaveRecovery writes to the file RecoveryFile picks, which in table mode is the table's
 * account. ResumePartPayment reads the paid amount back from such a file and sets PartialPayment,
 * after which ClosePending, and through it LineRefused, turns new lines away.
 */
#include "sale/SaleEntry.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <cmath>

#include "controls/LedOption.h"
#include "controls/ReceiptView.h"
#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbError.h"
#include "fiscal/ReceiptItems.h"
#include "mainwindow/FrmMain.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "sale/BillingLock.h"
#include "sale/FrmBloq.h"
#include "sale/FrmScreen.h"
#include "sale/ReceiptGridFile.h"

namespace SaleEntry {

QString QuantityText(double quantity) {
  return IsWhole(quantity) ? Vb::CStr(quantity) : Vb::Format(quantity, QStringLiteral("0.000"));
}

float IdleSeconds(const FrmMain& main) { return Now() - main.TimeAbandon; }

// The label's visibility is the flag. isHidden tells only whether the label itself was hidden, so
// the answer does not change while its window is out of view.
bool NegativeOn(const FrmMain& main) { return !main.Lbl[3]->isHidden(); }
void SetNegative(FrmMain& main, bool on) { main.Lbl[3]->setHidden(!on); }
bool StockMoveOn(const FrmMain& main) { return !main.Lbl[4]->isHidden(); }
void SetStockMove(FrmMain& main, bool on) { main.Lbl[4]->setHidden(!on); }

void Refuse(const QString& message) {
  MODULE1::Play_Sound(1);
  Prompt::MsgBox(message, vbExclamation, QStringLiteral("Vendal"));
}

// Also forgets the last department, code and old buffer, which EndOfAttempt keeps; the negative
// mark, the idle clock and the menus stay as they are.
void EntryErrorReset(FrmMain& main) {
  M1.EntryBuffer.clear();
  main.SetCaption(main.LblIntro, QString());
  main.DecimalTyped = false;
  main.LblMult->setText(QStringLiteral("1"));
  main.BufferMult = QStringLiteral("1");
  main.LastDpto = 0;
  main.oldbuffer = 0;
  main.LastPluCode.clear();
}

// Restarts the idle clock, so anything that measures the pause before this attempt, as LineSound
// does, must run first.
void EndOfAttempt(FrmMain& main) {
  main.TimeAbandon = Now();
  M1.EntryBuffer.clear();
  main.SetCaption(main.LblIntro, QString());
  main.BufferMult = QStringLiteral("1");
  main.LblMult->setText(QStringLiteral("1"));
  main.DecimalTyped = false;
  SetNegative(main, false);
  EnableMenuItem(main, "MnuFile", 3, true);
  EnableMenuItem(main, "mnuFact", 4, true);
}

// In table mode a label reading "0" means that no table is open yet.
bool TableOpen(const FrmMain& main) { return main.TableMode && main.LblTable[0]->text() != QLatin1String("0"); }

int OpenTable(const FrmMain& main) {
  return TableOpen(main) ? static_cast<int>(Vb::Val(main.LblTable[0]->text())) : 0;
}

void CloseTable(FrmMain& main) {
  for (Vendal::VtOption* table : main.VtOption1)
    if (table->State()) table->setState(false);
}

namespace {

// Item `index` of the window's menu array named `menu`, among those the line procedures set.
QAction* arrayItem(FrmMain& main, QLatin1StringView menu, int index) {
  if (menu == QLatin1StringView("MnuFile")) return main.MnuFile.at(size_t(index));
  if (menu == QLatin1StringView("MnuFunc")) return main.MnuFunc.at(size_t(index));
  if (menu == QLatin1StringView("mnuFact")) return main.mnuFact.at(size_t(index));
  // An unknown menu name gives null, which EnableMenuItem passes over silently.
  return nullptr;
}

}  // namespace

void EnableMenuItem(FrmMain& main, const char* menu, int index, bool enabled) {
  if (QAction* item = arrayItem(main, QLatin1StringView(menu), index)) item->setEnabled(enabled);
}

void LineAddedMenus(FrmMain& main) {
  const bool tableOpen = TableOpen(main);
  EnableMenuItem(main, "MnuFunc", 18, !tableOpen);
  EnableMenuItem(main, "mnuFact", 0, !tableOpen);
  // Without an open table this item is left as it was, while the two above are set either way.
  if (tableOpen) EnableMenuItem(main, "MnuFunc", 10, false);
}

// The picture of the sale parked by the idle time-out goes back to its place beside the
// receipt, and away once three receipts have been cleared since the park.
void StartOfReceipt(FrmMain& main, bool resetBalance) {
  if (resetBalance) {
    main.PrintSaldoCliente = 0;
    main.PrintSaldoNumCli = 0;
  }
  if (Vb::Val(main.LblTimeOut->property("Tag").toString()) > 2) {
    main.PctThC->hide();
    main.PctThC2->hide();
  }
  // The Tag keeps the first picture's top in twips; the second is set 30 twips further right and
  // down.
  const int top = static_cast<int>(Vb::Val(main.PctThC->property("Tag").toString()));
  main.PctThC->move(px(120), px(top));
  main.PctThC2->move(px(150), px(top + 30));
}

QString TableAccountFolder() { return M1.StationMode == 1 ? M1.DataPath : M1.MasterPath; }

QString TableAccountFile(int table) {
  // Table 0 stands for no open table; its file stays in the data folder whatever the station mode.
  if (table == 0) return M1.DataPath + QStringLiteral("Cuenta_Mesa_000000.vdl");
  // The integer division finds the first table of the page of 20: table 25 gives 24 / 20 * 20 + 1
  // = 21, hence "Cuenta_Mesa_021025.vdl".
  const int pageFirst = (table - 1) / 20 * 20 + 1;
  return TableAccountFolder() + QStringLiteral("Cuenta_Mesa_") + Vb::Format(pageFirst, QStringLiteral("000")) +
         Vb::Format(table, QStringLiteral("000")) + QStringLiteral(".vdl");
}

bool RemoveTableAccount(FrmMain& main, int table) {
  constexpr int kTablesPerPage = 20;
  const QString account = PathMapper::ToLocal(TableAccountFile(table));
  // remove also fails when there is no file, which counts as removed; only a file still there is a
  // failure.
  if (!QFile::remove(account) && QFile::exists(account)) return false;
  const bool open = TableOpen(main) && main.LblTable[0]->text() == QString::number(table);
  // Pages count from 0, so table 25 is light 4 of page 1. The light is touched only when that page
  // is in view, and the open table keeps its own.
  if (table > 0 && !open && (table - 1) / kTablesPerPage == main.TablePage) main.VtOption1[(table - 1) % kTablesPerPage]->setLedOn(false);
  return true;
}

QString RecoveryFile(const FrmMain& main) {
  if (!main.TableMode) return M1.DataPath + QStringLiteral("Break_Restore.tmp");
  return TableAccountFile(OpenTable(main));
}

void SaveRecovery(FrmMain& main) {
  try {
    main.Factura_Save(RecoveryFile(main));
  } catch (const VbError& e) {
    // What keeps the file from being written (no descriptor left, a full disk) may keep
    // the log from it too: the cashier is told all the same.
    ResumeNext([&] { MODULE1::WriteAppLog(e.number(), QStringLiteral("Factura_Save")); });
    Refuse(e.message(QStringLiteral(" en Factura_Save")));
  }
}

void CustomerChanged(FrmMain& main) {
  // Linea is the next free row, so at 1 the receipt has no lines to save.
  if (main.Linea > 1) SaveRecovery(main);
}

void ShowOnDisplay(const QString& description, const QString& amount) {
  FrmScreen& display = FrmScreen::Instance();
  display.LblDesc->setText(description);
  display.LblPrec->setText(amount);
}

// A buyer not registered for VAT pays the surcharge too, and his document prints no billing
// rounding (a surcharge of 0.00 on exempt goods included).
Vb::Currency ChargedTotal(const FrmMain& main) {
  const bool attached = !main.ImgDocOpen->isHidden();
  const Vb::Currency due = Vb::Currency::fromDouble(main.Total) +
                           ReceiptItems::NonRegisteredSurcharge(*main.Receipt, main.Linea, attached);
  return ReceiptItems::ChargesSurcharge(attached) ? Amounts::ToCent(due) : Amounts::Billed(due);
}

Vb::Currency RestDue(const FrmMain& main) {
  return ChargedTotal(main) - Vb::Currency::fromDouble(main.ImporteAbonado);
}

// The sale's lines and total must already be in the window, since only the paid amount is taken
// from the file.
bool ResumePartPayment(FrmMain& main, const QString& file) {
  double paid = 0;
  try {
    paid = ReceiptGridFile::Read(file).Paid;
  } catch (const VbError&) {
    return false;
  }
  if (paid <= 0 || main.Linea <= 1) return false;
  // Set before the check because RestDue subtracts it. With 100 charged, 60 paid leaves 40 and the
  // close resumes; 100 paid leaves nothing, so the amount goes back to 0.
  main.ImporteAbonado = paid;
  if (RestDue(main) <= Vb::Currency()) {
    main.ImporteAbonado = 0;
    return false;
  }
  main.PartialPayment = true;
  main.SubTotal(1);
  return true;
}

bool ClosePending(FrmMain& main) {
  if (!main.PartialPayment) return false;
  Refuse(QStringLiteral("ERROR: Cierre de ticket pendiente.  Faltan abonar ") + Amounts::ChargedText(RestDue(main)) +
         QStringLiteral(" $.   Ingrese el importe restante o Anule el ticket."));
  return true;
}

bool LineRefused(FrmMain& main) {
  if (ClosePending(main)) return true;
  // Linea is the row the new line would take, so row kMaxLines can still be filled.
  if (main.Linea > ReceiptModel::kMaxLines) {
    Refuse(QStringLiteral("ERROR: La cantidad máxima de ítems que se pueden facturar en un sólo ticket ha llegado a "
                          "su límite. Cierre el ticket y continúe en el siguiente."));
    return true;
  }
  return false;
}

void LineSound(const FrmMain& main) {
  const float idle = IdleSeconds(main);
  const bool locking = main.TimeAbandonMode == QLatin1String("2");
  // With a preset of 60, mode "2" counts 30 seconds as a pause and the other modes 60. Linea has
  // already moved on by now: 2 means the receipt's first line, which gets sound 2 however long the
  // pause.
  const float pause = locking ? main.TimeAbandonPreset / 2 : main.TimeAbandonPreset;
  MODULE1::Play_Sound(main.Linea != 2 && idle >= pause ? 16 : 2);
}

void ScrollTo(FrmMain& main, int row) {
  // Keeps the row last in view: with 10 visible rows, row 13 puts row 4 at the top, and rows up to
  // 10 leave row 1 there.
  main.Factura->SetTopRow(row > main.GridVisibleRows ? row - main.GridVisibleRows + 1 : 1);
}

void ShowNotEnabled() {
  M1.DialogResult = 1;
  // Lives until the function returns, so the hold covers the modal notice and its unloading.
  const BillingLock::Hold hold;
  auto* notice = new FrmBloq(&FrmMain::Instance());
  Modal::ShowModal(notice);
  WindowRegistry::Unload(notice);
}

}  // namespace SaleEntry
