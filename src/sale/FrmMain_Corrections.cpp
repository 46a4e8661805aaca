// Correcting the sale in progress: deleting a line, lowering its quantity and bringing
// the deleted line back.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <cmath>

#include "controls/ReceiptView.h"
#include "core/Amounts.h"
#include "core/ErrorLog.h"
#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "core/ReceiptText.h"
#include "core/Sounds.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/FrmMain.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "sale/SaleEntry.h"

using SaleEntry::MoneyText;
using Vb::Currency;

namespace {

constexpr int kLastShownCol = 7;

QString cell(const FrmMain& main, int row, int col) { return main.Receipt->TextMatrix(row, col); }

void stampActivity(FrmMain& main) {
  main.TimeAbandon = SaleEntry::Now();
  main.PctShadeImg1->hide();
}

// A figure of the deleted line right-aligned in its column, whole: a wider figure widens
// the column.
QString figureColumn(const QString& figure, int width) { return Vb::Trim(figure).rightJustified(width); }

// "*" for the first row, "-" for another; the line's quantity, description, unit price
// and total between bars. The log keeps a few dozen characters: the description gives
// way, so that every figure is kept whole.
QString deleteActivity(const FrmMain& main, int row) {
  const QString head = (row == 1 ? QStringLiteral("*") : QStringLiteral("-")) + QStringLiteral("Back |") +
                       figureColumn(cell(main, row, 1), 6) + QLatin1Char('|');
  const QString tail = QLatin1Char('|') + figureColumn(cell(main, row, 3), 8) + QLatin1Char('|') +
                       figureColumn(cell(main, row, 4), 8) + QLatin1Char('|');
  const qsizetype room =
      SaleRecords::kActivityWidth - SaleRecords::ActivityMark().size() - head.size() - tail.size();
  return head + cell(main, row, 2).left(std::max<qsizetype>(0, room)) + tail;
}

// The rows below `row` move up one; the last row of the receipt is left empty.
void removeRow(FrmMain& main, int row) {
  for (int r = row; r < main.Linea; ++r)
    for (int col = 0; col < ReceiptModel::kColumns; ++col)
      main.Receipt->SetTextMatrix(r, col, cell(main, r + 1, col));
}

// The entry back to its rest after a delete.
void clearEntry(FrmMain& main, bool price2Persistent) {
  M1.EntryBuffer.clear();
  main.SetCaption(main.LblIntro, QString());
  SaleEntry::SetNegative(main, false);
  SaleEntry::SetStockMove(main, false);
  main.BufferMult = QStringLiteral("1");
  main.LblMult->setText(QStringLiteral("1"));
  main.DecimalTyped = false;
  if (!price2Persistent) main.OptPrecio2->setChecked(false);
  main.LastDpto = 0;
  main.oldbuffer = 0;
  main.LastPluCode.clear();
}

void showSubtotal(FrmMain& main) {
  main.LblSbtl->setText(QStringLiteral("SUBTOTAL"));
  main.LblQ->clear();
  main.SetCaption(main.LblTotal, Amounts::BilledText(Currency::fromDouble(main.Total)));
  SaleEntry::ShowOnDisplay(QStringLiteral("SubTotal:"), main.LblTotal->text());
}

// The unit price of column 3: after the offer mark, or the column's number. A column that
// holds none (a single unit) gives the line's own price, so that the totals stay in step.
double unitPriceOf(const FrmMain& main, int row, double quantity) {
  const QString priceCell = cell(main, row, 3);
  const QString number = Vb::Trim(priceCell.startsWith(QLatin1Char('!')) ? priceCell.mid(1) : priceCell);
  if (!number.isEmpty() || quantity == 0) return Vb::Val(number);
  return Vb::Val(cell(main, row, 4)) / quantity;
}

bool scaleCode(const QString& code) {
  const double prefix = Vb::Val(code.left(2));
  return code.size() == 7 && prefix > 19 && prefix < 30;
}

}  // namespace

void FrmMain::LogCorrection(const QString& activity) {
  try {
    Write_Bkspc(activity, 0, false);
  } catch (const VbError& e) {
    MODULE1::WriteAppLog(e.number(), QStringLiteral("Write_Bkspc"));
  }
}

void FrmMain::Delete_Item() {
  if (Linea == 1) {
    Factura->Select(1, 0, kLastShownCol);
    Factura->SetTopRow(1);
    return;
  }
  if (SaleEntry::ClosePending(*this)) return;
  if (const int selected = Factura->Row(); selected < 1 || selected >= Linea) {
    Factura->Select(Linea - 1, 0, kLastShownCol);
    Factura->viewport()->update();
  }
  const int row = Factura->Row();
  stampActivity(*this);
  if (row != Linea - 1 || SaleEntry::TableOpen(*this)) {
    MODULE1::Play_Sound(13);
    if (Prompt::MsgBox(QStringLiteral("Confirma que desea eliminar esta línea?"), vbOKCancel | vbQuestion) == vbCancel)
      return;
  }
  LogCorrection(deleteActivity(*this, row));

  if (Linea == 2) {
    Anular(-1);
    // The stored account of the sale goes with its only line.
    const QString account =
        TableMode ? SaleEntry::RecoveryFile(*this) : M1.DataPath + QStringLiteral("Cuenta_Mesa_000000.vdl");
    QFile::remove(PathMapper::ToLocal(account));
    return;
  }

  MODULE1::Play_Sound(5);
  DeletedLine = {cell(*this, row, 0),
                 Vb::Val(cell(*this, row, 1)),
                 Vb::Val(cell(*this, row, 4)),
                 Vb::Val(cell(*this, row, 3)),
                 static_cast<int16_t>(Vb::Val(cell(*this, row, 6))),
                 cell(*this, row, 2),
                 cell(*this, row, 9),
                 cell(*this, row, 8),
                 cell(*this, row, 10),
                 true};
  LblItems->setText(Vb::CStr(Vb::Val(LblItems->text()) - Vb::Val(cell(*this, row, 5))));
  removeRow(*this, row);
  --Linea;
  Total = Amounts::ReceiptTotal(*Receipt, Linea).toDouble();
  showSubtotal(*this);
  Factura->Select(Linea - 1, 0, kLastShownCol);
  if (Factura->TopRow() > Linea) Factura->SetTopRow(std::max(Linea - GridVisibleRows, 1));
  clearEntry(*this, Price2Persistent);

  const int selected = Factura->Row();
  SaleEntry::SaveRecovery(*this);
  Factura->Select(selected, 0, kLastShownCol);
}

void FrmMain::Reduce_Item() {
  ReceiptModel& grid = *Receipt;
  const int row = Factura->Row();
  if (row < 1 || row >= Linea) return;  // no line selected
  if (SaleEntry::ClosePending(*this)) return;
  Factura->Select(row, 0, kLastShownCol);
  const double m = Vb::Val(BufferMult);
  const QChar offerMark = cell(*this, row, 3).startsWith(QLatin1Char('!')) ? QLatin1Char('!') : QLatin1Char(' ');
  const double quantity = Vb::Val(cell(*this, row, 1));
  const double n = quantity - m;
  if (n == 0) {
    Delete_Item();
    return;
  }
  if (!SaleEntry::IsWhole(n)) return;
  if (n < 0) {  // more than the line holds
    MODULE1::Play_Sound(1);
    return;
  }
  const Currency p = Currency::fromDouble(unitPriceOf(*this, row, quantity));
  stampActivity(*this);

  grid.SetTextMatrix(row, 1, Vb::CStr(n));
  // A line that counts no units (a negative department) keeps counting none.
  const double u = Vb::Val(cell(*this, row, 5)) == 0 ? 0 : SaleEntry::IsWhole(m) ? m : 1;
  LblItems->setText(Vb::CStr(Vb::Val(LblItems->text()) - u));
  grid.SetTextMatrix(row, 5, Vb::CStr(Vb::Val(cell(*this, row, 5)) - u));
  // The price keeps all its digits: a later correction or undo reads it back.
  grid.SetTextMatrix(row, 3,
                             offerMark + (n == 1 ? QString() : MoneyText(p)).rightJustified(7, QLatin1Char(' ')));
  grid.SetTextMatrix(row, 4, Amounts::ChargedText(Amounts::ChargedLine(p, n)));
  SaleEntry::ShowOnDisplay(Vb::CStr(n) + QLatin1Char(' ') + cell(*this, row, 2), cell(*this, row, 4));
  Total = Amounts::ReceiptTotal(grid, Linea).toDouble();
  SubTotal(0);
  LblQ->setText(Vb::CStr(n));
  MODULE1::Play_Sound(5);
  SaleEntry::SaveRecovery(*this);
}

QString FrmMain::ScaleBarcode(const QString& code, double lineTotal, const QString& scaleDigit) const {
  if (!scaleCode(code)) return code;
  // The amount a barcode carries has no sign: a negative line comes back negative by
  // its own mark.
  const double amount = std::fabs(lineTotal) * (CentsBalanza == QLatin1String("Si") ? 100 : 1);
  switch (static_cast<int>(Vb::Val(ScaleCodeFormat))) {
    case 1:
      return code + Vb::Format(amount, QStringLiteral("00000")) + QLatin1Char('0');
    case 2:
      return code + Vb::Format(amount, QStringLiteral("0000")) + scaleDigit + QLatin1Char('0');
    default:
      return code;
  }
}

void FrmMain::Undo_DeleteItem() {
  // Refused before the line is taken from the memory, which keeps it for later.
  if (!DeletedLine.Available || SaleEntry::ClosePending(*this)) return;
  const DeletedLineMemory line = DeletedLine;
  DeletedLine.Available = false;
  // The line comes back with its own sign, whatever the indicator showed.
  const bool negative = line.NegativeMark == QLatin1String("-");
  if (line.Code.isEmpty()) {
    KeyDpto = line.Department;
    if (KeyDpto == 1 || KeyDpto == 25 || KeyDpto == 26 || KeyDpto == 30) M1.ParamStr = line.Description;
    BufferMult = Vb::CStr(line.Quantity);
    Currency amount = Currency::fromDouble(std::fabs(line.Quantity == 1 ? line.LineTotal : line.UnitPrice));
    if (M1.MoneyFormat == QLatin1String("0.00")) amount = amount * 100;  // the keypad enters cents
    M1.EntryBuffer = Vb::CStr(amount.toDouble());
    SaleEntry::SetNegative(*this, negative);
    Add_Dpto();
  } else if (!line.Code.startsWith(QLatin1Char('*'))) {
    M1.EntryBuffer = ScaleBarcode(line.Code, line.LineTotal, line.ScaleDigit);
    BufferMult = Vb::CStr(line.Quantity);
    OptPrecio2->setChecked(line.SecondPriceMark == QLatin1String("#"));
    SaleEntry::SetNegative(*this, negative);
    Add_Plu();
  }
  LblTotal->update();
}
