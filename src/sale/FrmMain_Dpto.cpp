// Selling open amounts on departments, and the carry-forward line.
#include <QLabel>
#include <optional>

#include "controls/ReceiptView.h"
#include "core/Amounts.h"
#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "core/Sounds.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "sale/BillingLock.h"
#include "sale/ReceiptGridFile.h"
#include "sale/SaleEntry.h"

using SaleEntry::MoneyText;
using Vb::Currency;

namespace {

constexpr int16_t kCarryForwardDept = 30;

// Departments whose line describes itself: the free description (1), the two discounts
// (25 and 26) and the carry-forward line (30).
bool describedByCaller(int16_t department) {
  return department == 1 || department == 25 || department == 26 || department == kCarryForwardDept;
}

QString timeText() { return Vb::Format(Clock::Now(), QStringLiteral("hh:mm:ss")); }

// The two discount departments: their amount is a percentage of the sale worked out by the
// discount window (or such a line sold again), never digits a cashier typed, and no key
// sells on them.
bool discountDepartment(int16_t department) { return department == 25 || department == 26; }

// The highest amount of the department without confirmation; No keeps the line out. A
// discount is a negative line: its size is what its department's highest amount limits.
bool amountConfirmed(const FrmMain& main, const DepartmentRecord& department, Currency amount) {
  const Currency highest = SaleEntry::FromSingle(department.Halo);
  if (discountDepartment(main.KeyDpto) && amount < Currency{}) amount = Currency{} - amount;
  if (main.LoadingFile || highest == Currency{} || amount <= highest) return true;
  MODULE1::Play_Sound(1);
  const int answer = Prompt::MsgBox(
      QStringLiteral("El importe ingresado sobrepasa el máximo permitido para este departamento.\r\r"
                     "Confirma que el importe es correcto?"),
      vbYesNo | vbDefaultButton2 | vbExclamation);
  if (answer == vbYes) return true;
  MODULE1::Play_Sound(5);
  return false;
}

void showLineLabels(FrmMain& main, Currency lineAmount) {
  const bool repeated = main.DptoRepeatCount > 0;
  const QString presses = Vb::CStr(main.DptoRepeatCount + 1);
  if (M1.ShowSubtotal) {
    main.LblSbtl->setText(QStringLiteral("SUBTOTAL"));
    main.SetCaption(main.LblTotal, Amounts::BilledText(Currency::fromDouble(main.Total)));
    main.LblQ->setText(repeated ? presses : main.LineQty == 1 ? QString() : main.BufferMult);
  } else {
    main.LblSbtl->setText(QStringLiteral("UNITARIO"));
    main.SetCaption(main.LblTotal, Amounts::ChargedText(lineAmount));
    main.LblQ->setText(main.LineQty != 1 ? main.BufferMult : repeated ? presses : QString());
  }
}

// The same department pressed again with an empty entry adds to its line.
void repeatLine(FrmMain& main, bool negativeDept, Currency amount) {
  ReceiptModel& grid = *main.Receipt;
  const int row = main.Linea - 1;
  main.Factura->Select(row, 0, 7);
  const double quantity = Amounts::LineQuantity(Vb::Val(grid.TextMatrix(row, 1)) + main.LineQty);
  grid.SetTextMatrix(row, 1, Vb::CStr(quantity));
  grid.SetTextMatrix(row, 3, MoneyText(amount));
  grid.SetTextMatrix(row, 4, Amounts::ChargedText(Amounts::ChargedLine(amount, quantity)));
  const double units = SaleEntry::IsWhole(main.LineQty) ? main.LineQty : 1;
  if (!negativeDept) main.LblItems->setText(Vb::CStr(Vb::Val(main.LblItems->text()) + units));
  grid.SetTextMatrix(row, 5,
                             negativeDept ? QStringLiteral("0")
                                          : Vb::CStr(Vb::Val(grid.TextMatrix(row, 5)) + units));
  SaleEntry::ShowOnDisplay(Vb::CStr(quantity) + QLatin1Char(' ') + grid.TextMatrix(row, 2),
                           grid.TextMatrix(row, 4));
}

void writeNewLine(FrmMain& main, const DepartmentRecord& department, Currency amount, bool negativeLine) {
  ReceiptModel& grid = *main.Receipt;
  const int row = main.Linea;
  const QString description = ReceiptGridFile::CleanValue(
      describedByCaller(main.KeyDpto) ? M1.ParamStr : department.Descripcion.str());
  const QString lineAmount = Amounts::ChargedText(Amounts::ChargedLine(amount, main.LineQty));
  main.Factura->Select(row, 0, 7);
  grid.SetTextMatrix(row, 1, main.BufferMult);
  grid.SetTextMatrix(row, 2, description);
  grid.SetTextMatrix(row, 4, lineAmount);
  if (main.LineQty != 1) grid.SetTextMatrix(row, 3, MoneyText(amount));
  grid.SetTextMatrix(row, 6, QString::number(main.KeyDpto));
  grid.SetTextMatrix(row, 7, timeText());
  SaleEntry::ShowOnDisplay((main.LineQty != 1 ? Vb::CStr(main.LineQty) + QLatin1Char(' ') : QString()) + description,
                           lineAmount);
  const double units = SaleEntry::IsWhole(main.LineQty) ? main.LineQty : 1;
  if (!department.Negativo) main.LblItems->setText(Vb::CStr(Vb::Val(main.LblItems->text()) + units));
  grid.SetTextMatrix(row, 5, department.Negativo ? QStringLiteral("0") : Vb::CStr(units));
  grid.SetTextMatrix(row, 9, negativeLine ? QStringLiteral("-") : QStringLiteral(" "));
  ++main.Linea;
  SaleEntry::LineAddedMenus(main);
  main.oldbuffer = amount.toDouble();
  main.LastDpto = main.KeyDpto;
}

// The amount of the entry, signed and scaled; nothing when the entry is refused. The keys
// have checked its digits (SaleEntry::DepartmentEntryRefused); an amount the till works
// out (a discount, a stored line, an account billed) is checked by its department's
// highest amount (amountConfirmed).
std::optional<Currency> typedAmount(FrmMain& main, const DepartmentRecord& department, bool negativeLine) {
  main.LineAmount = Vb::Val(M1.EntryBuffer);
  if (department.Negativo || negativeLine) main.LineAmount = -main.LineAmount;
  if (!SaleEntry::IsWhole(main.LineAmount)) {
    SaleEntry::Refuse(QStringLiteral("[ ") + M1.EntryBuffer + QStringLiteral(" ] ERROR: Punto decimal innecesario."));
    M1.EntryBuffer.clear();
    return std::nullopt;
  }
  if (M1.MoneyFormat == QLatin1String("0.00")) main.LineAmount /= 100;  // the digits are cents
  return Currency::fromDouble(main.LineAmount);
}

void sellOnDepartment(FrmMain& main) {
  const DepartmentRecord& department = M1.Dptos[main.KeyDpto];
  const bool negativeLine = SaleEntry::NegativeOn(main);
  std::optional<Currency> amount = typedAmount(main, department, negativeLine);
  if (!amount || !amountConfirmed(main, department, *amount)) return;
  // The quantity shown, printed and posted: a fourth decimal typed is rounded away.
  main.LineQty = Amounts::LineQuantity(Vb::Val(main.BufferMult));
  const bool repetition = *amount == Currency{} && main.LastDpto == main.KeyDpto;
  if (repetition) {
    amount = Currency::fromDouble(main.oldbuffer);
    ++main.DptoRepeatCount;
  } else {
    main.DptoRepeatCount = 0;
  }
  if (*amount == Currency{}) amount = SaleEntry::FromSingle(department.Preset);
  if (*amount == Currency{}) {  // nothing to sell
    if (main.RestoringCrash) throw VbError(SaleEntry::kLineNotSellable, QStringLiteral("Importe nulo"));
    return;
  }
  if (main.LineQty == 0) {
    SaleEntry::Refuse(QStringLiteral("ERROR: No se pueden facturar CERO unidades"));
    return;
  }
  main.BufferMult = SaleEntry::QuantityText(main.LineQty);
  const int row = repetition ? main.Linea - 1 : main.Linea;
  if (repetition) repeatLine(main, department.Negativo, *amount);
  else writeNewLine(main, department, *amount, negativeLine);
  main.Total = Amounts::ReceiptTotal(*main.Receipt, main.Linea).toDouble();
  showLineLabels(main, Amounts::ChargedLine(*amount, main.LineQty));
  SaleEntry::ScrollTo(main, row);
  SaleEntry::LineSound(main);
  SaleEntry::SaveRecovery(main);
  main.Factura->Select(row, 0, 7);
}

}  // namespace

bool SaleEntry::DepartmentEntryRefused(FrmMain& main) {
  if (Vb::Val(M1.EntryBuffer) <= 999999) return false;
  SaleEntry::Refuse(QStringLiteral(
      "ERROR: El importe ingresado es más alto que el permitido. La Cantidad no debe superar los 6 dígitos."));
  SaleEntry::EndOfAttempt(main);
  return true;
}

// A department key that the platform would leave in the menu bar (F10) needs nothing
// undone here: the keys of the sales window never enter its menu bar.
void FrmMain::Add_Dpto() {
  if (Linea == 1) SaleEntry::StartOfReceipt(*this, true);
  if (BillingLock::Abandoned(*this))
    BillingLock::Lock(*this, BillingLock::kDepartmentSale);
  else if (!SaleEntry::LineRefused(*this))
    sellOnDepartment(*this);
  SaleEntry::EndOfAttempt(*this);
}

// The previous receipt's total carried to the head of an empty receipt. The total label
// and the customer display follow with the next line; the recovery file keeps it at once.
void FrmMain::Add_Transporte() {
  if (LastDocTotal == 0 || Linea > 1) return;
  SaleEntry::StartOfReceipt(*this, false);
  MODULE1::Play_Sound(0);
  ReceiptModel& grid = *Receipt;
  grid.SetTextMatrix(1, 1, QStringLiteral("1"));
  grid.SetTextMatrix(1, 2, QStringLiteral("-----TRANSPORTE-----"));
  grid.SetTextMatrix(1, 4, Amounts::ChargedText(Currency::fromDouble(LastDocTotal)));
  grid.SetTextMatrix(1, 5, QStringLiteral("1"));
  grid.SetTextMatrix(1, 6, QString::number(kCarryForwardDept));
  grid.SetTextMatrix(1, 7, timeText());
  LblItems->setText(QStringLiteral("1"));
  Linea = 2;
  Total = LastDocTotal;
  TimeAbandon = SaleEntry::Now();
  SaleEntry::SaveRecovery(*this);
}
