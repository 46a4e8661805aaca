// The receipt grid, the money format, the caption and the receipt print layout that the
// sales window's load sets once per run.

#include <QHeaderView>
#include <QLabel>

#include "controls/ReceiptView.h"
#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/StartupSettings.h"
#include "platform/Clock.h"

using namespace Qt::StringLiterals;
using namespace StartupSettings;

namespace {

// The last three columns head working marks of the sale.
const QString kLoadFormat =
    u">Código       |>Cant. |<Descripción         |>Pr.Unit.|>Total   |>Unid|>Dpto|^Hora    |P|N|C"_s;
constexpr int kFirstMarkColumn = 8;

}  // namespace

// Before the audit tape: the grid, the money format, the caption and an empty sale.
void FrmMain::layoutReceipt() {
  Receipt->SetFormatString(kLoadFormat);
  // The working marks after the time are the program's, out of the cashier's view, as every
  // receipt cleared lays them out.
  for (int c = kFirstMarkColumn; c < ReceiptModel::kColumns; ++c) Factura->setColumnHidden(c, true);
  // The title row is the grid's header; every title is centred.
  Factura->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

  M1.MoneyFormat = Text(u"decimales"_s, u"2"_s) == "2"_L1 ? u"0.00"_s : u"0."_s;
  LblTotal->setText(M1.MoneyFormat);

  const QString salesPoint = M1.SalesPointNo > 0 ? u" - CAJA "_s + QString::number(M1.SalesPointNo) : QString();
  M1.ShopCaption = Text(u"caption"_s, u"Vorantek Vendal"_s);
  setWindowTitle(u"Vendal - "_s + M1.ShopCaption + salesPoint);
  M1.ShopCaption += u" - "_s;
  M1.MainCaption = windowTitle();

  Factura->Select(1, 0, 7);
  Linea = 1;
  BufferMult = u"1"_s;
  LblMult->setText(u"1"_s);
}

// After the network: how receipts are printed, the clock and a document without customer.
void FrmMain::readReceiptPrintLayout() {
  if (Si(u"z1dirty"_s, u"No"_s)) Z1Pending = true;
  M1.LeftMargin = Vb::Space(Vb::CInt(Figure(u"HorizontalTab"_s, 0)));
  M1.TopMargin = Vb::CInt(Figure(u"VerticalTab"_s, 0));
  if (Si(u"FinalHeader"_s, u"No"_s)) M1.FinalHeaderOn = true;
  // As wide as a receipt line: a narrower receipt than 24 characters gets no dashes between the rings.
  M1.CutLine = M1.LeftMargin + u"o-----o"_s + Vb::String(M1.ReceiptWidth - 24, u'-') + u"o-------o-------o"_s;
  Lbl[0]->setText(Vb::Format(Clock::Now(), u"hh:mm"_s));
  M1.CliResp = 4;  // final consumer
  M1.BeepPending = true;
  M1.RemindersOn = true;
}
