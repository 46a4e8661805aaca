// The function menu of the sales window: most items stand for keys and replay them
// through the key dispatcher, so that a mouse user gets what the station's key table
// gives; the others correct the sale, park it in the first suspend slot or combine that
// slot into it, or open the discount. Its last item copies the receipt to the clipboard.
#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <optional>

#include "core/Amounts.h"
#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "core/ReceiptText.h"
#include "core/Sounds.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/KeyCodes.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "sale/FrmDesc.h"
#include "sale/ReceiptGridFile.h"
#include "sale/SaleEntry.h"

using namespace Qt::StringLiterals;
using namespace KeyCodes;

namespace {

const QString kSlot1 = u"Suspend.dbp"_s;

struct ReplayedKey {
  int16_t keyCode;
  int16_t shift;
};

// The items that stand for keys. Item 1 replays the space bar its caption names: the
// subtotal of the sale on screen.
std::optional<ReplayedKey> keyOf(int index) {
  switch (index) {
    case 0: return ReplayedKey{vbKeyAdd, 0};
    case 1: return ReplayedKey{vbKeySpace, 0};
    case 3: return ReplayedKey{vbKeyReturn, 0};
    case 6: return ReplayedKey{vbKeyMultiply, 0};
    case 8: return ReplayedKey{vbKeyDelete, 0};
    case 9: return ReplayedKey{vbKeyBack, 0};
    case 10: return ReplayedKey{vbKeyBack, kCtrlMask};
    default: return std::nullopt;
  }
}

// One grid row as a line of the text export: five cells in their widths between bars.
// The code and the description are cut to theirs; a quantity, price or total wider than
// its column is kept whole and the line grows.
QString textLine(const ReceiptModel& grid, int row) {
  using MODULE1::AlignText;
  const auto text = [&](int col, int16_t width, int16_t mode) {
    return AlignText(grid.TextMatrix(row, col), width, mode) + u'|';
  };
  const auto figure = [&](int col, int width) {
    return Vb::Trim(grid.TextMatrix(row, col)).rightJustified(width) + u'|';
  };
  return u'|' + text(0, 13, MODULE1::kAlignRight) + figure(1, 6) + text(2, 20, MODULE1::kAlignLeft) + figure(3, 8) +
         figure(4, 8);
}

QString receiptAsText(const FrmMain& main) {
  const QString rule = u'+' + QString(59, u'-') + u"+\r\n"_s;
  QString text = main.Lbl[1]->text() +
                 MODULE1::AlignText(main.Lbl[2]->text() + u' ' + main.Lbl[0]->text(), 47, MODULE1::kAlignRight) +
                 u"\r\n"_s;
  text += rule + textLine(*main.Receipt, 0) + u"\r\n"_s + rule;
  for (int row = 1; row < main.Linea; ++row) text += textLine(*main.Receipt, row) + u"\r\n"_s;
  text += rule;
  text += u"| TOTAL:"_s +
          MODULE1::AlignText(Amounts::ChargedText(Vb::Currency::fromDouble(main.Total)), 52, MODULE1::kAlignRight) +
          u"|\r\n"_s;
  return text + rule;
}

// Cells as they stand, the offer mark and the blanks included.
QString receiptAsTable(const FrmMain& main) {
  QString text;
  for (int row = 1; row < main.Linea; ++row) {
    text += u'"' + main.Receipt->TextMatrix(row, 0) + u'"';
    for (int col = 1; col <= 5; ++col) text += u'\t' + main.Receipt->TextMatrix(row, col);
    text += u'\n';
  }
  return text;
}

// The discount is one more line of the receipt, so there must be a line to discount.
void ShowDiscount(FrmMain& main) {
  if (main.Linea <= 1) {
    Prompt::MsgBox(u"No existe ningún artículo facturado sobre el cual aplicar un Descuento."_s,
                   vbOKOnly | vbCritical, u"Vendal"_s);
    return;
  }
  auto* discount = new FrmDesc(&main);
  Modal::ShowModal(discount);
  WindowRegistry::Unload(discount);
}

}  // namespace

void FrmMain::MnuFunc_Click(int Index) {
  if (const auto key = keyOf(Index)) {
    Form_KeyDown(key->keyCode, key->shift);
    return;
  }
  switch (Index) {
    case 11: Undo_Anular(); return;
    case 12: Undo_DeleteItem(); return;
    case 14: ShowDiscount(*this); return;
    case 18:
      // An open table's sale lives in its account; it is never parked.
      if (!SaleEntry::TableOpen(*this)) Suspender();
      return;
    case 20: CombineSuspended(); return;
    default: return;
  }
}

// The parked sale is re-entered after the lines on screen and takes the document customer.
// The slot is emptied only when its sale could be taken whole: a parked sale that cannot
// be read, or that meets a payment under way or a receipt filled to its last line, stays
// in its slot rather than be lost.
void FrmMain::CombineSuspended() {
  TimeAbandon = SaleEntry::Now();
  if (SaleEntry::LineRefused(*this)) return;
  const QString file = M1.DataPath + kSlot1;
  bool readable = true;
  try {
    ReceiptGridFile::Read(file);
  } catch (const VbError&) {
    readable = false;  // told to the cashier by the load
  }
  Factura_Load(file, false);
  if (!readable || Linea > ReceiptModel::kMaxLines) return;
  QFile::remove(PathMapper::ToLocal(file));
  ShowSuspendSlot1(false);
  ImgSusp->hide();
  PctTh->hide();
  PctTh2->hide();
}

void FrmMain::mnuExport_Click(int Index) {
  const QString text = Index == 0 ? receiptAsText(*this) : receiptAsTable(*this);
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  if (!text.isEmpty()) clipboard->setText(text);
  MODULE1::Play_Sound(0);
}
