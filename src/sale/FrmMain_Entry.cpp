// The sale's state on the sales window: clearing the sale, the labels' change handlers,
// the subtotal and the receipt grid file of the sale in progress.
#include <QFile>
#include <QLabel>
#include <algorithm>

#include "controls/CaptionLabel.h"
#include "controls/ReceiptView.h"
#include "core/Amounts.h"
#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/Twips.h"
#include "core/VbColor.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/PathMapper.h"
#include "sale/EncodedGridRows.h"
#include "sale/FrmScreen.h"
#include "sale/ReceiptGridFile.h"
#include "sale/SaleEntry.h"
#include "sale/SalePlace.h"

namespace {

const QString kHeadings = QStringLiteral(
    ">Código       |>Cant. |Descripción         |>Pr.Unit.|>Total   |>Unid|>Dpto|^Hora    ");

void resetDocumentCustomer() {
  M1.CliCUIT = 0;
  M1.CliDir = QString();
  M1.CliDoc = 0;
  M1.CliNombre = QStringLiteral("0");
  M1.CliCodigo = 0;
  M1.CliResp = 4;  // final consumer
  M1.CliPerfil.clear();
  M1.CliCC = 0;
  M1.CliRemito = 0;
  M1.DocRemitoFrom = 0;
  M1.DocRemitoTo = 0;
}

}  // namespace

void FrmMain::Factura_Clear() {
  Factura->setUpdatesEnabled(false);
  Receipt->ClearAndFormat(kHeadings);
  Factura->Select(1, 0, 7);
  Factura->setUpdatesEnabled(true);

  ImgDocOpen->hide();
  resetDocumentCustomer();

  SetCaption(LblIntro, QString());
  LblMult->setText(QStringLiteral("1"));
  BufferMult = QStringLiteral("1");
  LblItems->setText(QStringLiteral("0"));
  M1.EntryBuffer.clear();
  Total = 0;
  DecimalTyped = false;
  Linea = 1;
  Factura->SetTopRow(1);
  PartialPayment = false;
  LblQ->clear();

  setWindowTitle(M1.MainCaption);
  QPalette palette = Factura->palette();
  palette.setColor(QPalette::Base, Vb::ColorFromVb(static_cast<uint32_t>(M1.GridBackColor)));
  Factura->setPalette(palette);

  // A sale parked by the idle time-out waits in the middle of the window, counting the
  // receipts cleared since.
  if (!PctThC->isHidden()) {
    LblTimeOut->setProperty("Tag", QString::number(Vb::Val(LblTimeOut->property("Tag").toString()) + 1));
    PctThC->move(px(3015), px(2160));
    PctThC2->move(px(3045), px(2190));
  }
  PctShadeImg1->hide();
  QFile::remove(PathMapper::ToLocal(M1.DataPath + QStringLiteral("Break_Restore.tmp")));
  SalePlace::ReceiptCleared();
}

void FrmMain::Factura_Save(const QString& FileName) {
  ReceiptGridFile::Document document;
  document.CliCUIT = M1.CliCUIT;
  document.CliDir = M1.CliDir;
  document.CliDoc = M1.CliDoc;
  document.CliNombre = M1.CliNombre;
  document.CliResp = M1.CliResp;
  document.CustomerAttached = !ImgDocOpen->isHidden();
  document.CliCodigo = M1.CliCodigo;
  document.CliPerfil = M1.CliPerfil;
  // The rows kept encoded on the grid's model while unchanged: this runs after every sold line.
  const int rows = std::max(std::min<int>(Linea, ReceiptModel::kRows) - 1, 0);
  QByteArray bytes = ReceiptGridFile::EncodeHeader(document, rows);
  bytes += EncodedGridRows::Of(*Receipt).Rows(rows);
  const bool carriesTheSale = SalePlace::Carries(FileName);
  if (carriesTheSale) bytes += ReceiptGridFile::EncodeSale(SalePlace::OnReceipt());
  // What a close waiting for the rest took goes with the sale wherever it is kept (a restaurant
  // table's account included), so that a restart or a failed close asks only the rest.
  if (carriesTheSale || FileName == SaleEntry::RecoveryFile(*this))
    bytes += ReceiptGridFile::EncodePaid(PartialPayment ? ImporteAbonado : 0);
  TextFile::WriteFileAtomically(FileName, bytes);
}

void FrmMain::SetCaption(QLabel* label, const QString& caption) {
  if (label->text() == caption) return;
  if (auto* changing = qobject_cast<Vendal::CaptionLabel*>(label)) changing->setText(caption);
  else label->setText(caption);
  if (label == LblIntro) LblIntro_Change();
  else if (label == LblTotal) LblTotal_Change();
  else if (label == LblTable[0]) LblTable_Change(0);
  else if (label == LblTable[1]) LblTable_Change(1);
  else if (label == Lbl[0]) Lbl_Change(0);
}

// The entry echoes on the customer display as it is typed.
void FrmMain::LblIntro_Change() {
  if (LblIntro->text().isEmpty()) return;
  FrmScreen& display = FrmScreen::Instance();
  display.LblPrec->setText(LblIntro->text());
  display.LblDesc->setText(QString());
}

// A clock text ("12:34") keeps the colon blinking; an amount stops it.
void FrmMain::LblTotal_Change() {
  if (Vb::Mid(Vb::Right(LblTotal->text(), 3), 1, 1) != QLatin1String(":")) ShapeBlink->hide();
}

void FrmMain::LblTable_Change(int16_t Index) {
  if (Index == 0) SetCaption(LblTable[1], LblTable[0]->text());
}

// While the rest of a close is due the subtotal is that rest: the cashier keeps seeing what
// to take, and the debt book's charge reads it under "RESTAN...".
void FrmMain::SubTotal(int16_t NoBeep) {
  LblQ->clear();
  LblStock->clear();
  if (PartialPayment) {
    LblSbtl->setText(QStringLiteral("RESTAN..."));
    SetCaption(LblTotal, Amounts::ChargedText(SaleEntry::RestDue(*this)));
    SaleEntry::ShowOnDisplay(QStringLiteral("Restan..."), LblTotal->text());
  } else {
    LblSbtl->setText(QStringLiteral("SUBTOTAL"));
    SetCaption(LblTotal, Amounts::BilledText(Vb::Currency::fromDouble(Total)));
    SaleEntry::ShowOnDisplay(QStringLiteral("SubTotal:"), LblTotal->text());
  }
  if (NoBeep == 0) MODULE1::Play_Sound(0);
}
