// The close key: the checks of a receipt about to be closed, the amounts tendered with the
// remaining amount or the change, the total confirmation and the tender dialog. A press
// that stops before printing ends with the entry reset; a completed close hands over to
// the printing and posting.
#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QToolButton>
#include <QWindow>

#include "controls/ReceiptView.h"
#include "core/Amounts.h"
#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/StartupSettings.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "sale/BillingLock.h"
#include "sale/FrmCajeros.h"
#include "sale/FrmCashT.h"
#include "sale/FrmConf.h"
#include "sale/FrmScreen.h"
#include "sale/SaleEntry.h"

using SaleEntry::MoneyText;
using Vb::Currency;

namespace {

enum class Press { Stop, Go };

const QString kTitle = QStringLiteral("Vendal");

// The window on the screen as it stands before the close holds the event loop: what changed
// since it was last painted is painted now, and the whole window, the place the tender
// dialog covered included, goes to the screen from its backing store, which holds the rest
// already. Painting every widget again would draw the same picture at several times the cost.
void showAsItStands(QWidget& window) {
  if (!window.isVisible()) return;
  QEvent paintPending(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(&window, &paintPending);
  QBackingStore* store = window.backingStore();
  if (store && window.windowHandle()) store->flush(QRegion(window.rect()), window.windowHandle());
}

// What the sales window and the customer display say about the close.
void showFigure(FrmMain& main, const QString& word, const QString& displayWord, const QString& amount) {
  main.LblSbtl->setText(word);
  main.SetCaption(main.LblTotal, amount);
  SaleEntry::ShowOnDisplay(displayWord, amount);
}

double shown(const FrmMain& main) { return Vb::Val(main.LblTotal->text()); }

Currency exact(double amount) { return Currency::fromDouble(amount); }

void refuse(const QString& message, int style) {
  MODULE1::Play_Sound(1);
  Prompt::MsgBox(message, style, kTitle);
}

// A paused printer is enabled again only when the cashier says so.
Press resumePausedPrinter(FrmMain& main) {
  if (!main.SSPrinter->isChecked()) return Press::Go;
  MODULE1::Play_Sound(1);
  const int answer = Prompt::MsgBox(
      QStringLiteral("La Impresora Fiscal está inhabilitada temporalmente debido a que no dispone de papel.\n"
                     "Desea Ud. habilitarla en este momento?"),
      vbYesNo | vbCritical | vbDefaultButton2, kTitle);
  if (answer != vbYes) return Press::Stop;
  main.SSPrinter->setChecked(false);
  main.SSPrinter_Click(0);
  if (M1.FinalHeaderOn) main.PrintDummyDoc();
  return Press::Go;
}

// The close key on an empty receipt shows the last change and the last total in turn.
void toggleLastFigures(FrmMain& main, double lastChange) {
  MODULE1::Play_Sound(0);
  if (main.LblSbtl->text() == QLatin1String("TOTAL"))
    showFigure(main, QStringLiteral("VUELTO"), QStringLiteral("VUELTO:"), Amounts::ChargedText(exact(lastChange)));
  else
    showFigure(main, QStringLiteral("TOTAL"), QStringLiteral("TOTAL:"), Amounts::ChargedText(exact(main.LastDocTotal)));
}

// A cashier must be on duty unless the free cashier may close receipts.
Press checkCashier(FrmMain& main) {
  if (main.PermitirCajeroLibre || main.NumeroCajeroActual != 0) return Press::Go;
  refuse(QStringLiteral("Es obligatorio establecer un Nombre de Cajero antes de poder cerrar este Comprobante."),
         vbCritical);
  auto* cashiers = new FrmCajeros(&main);
  Modal::ShowModal(cashiers);
  WindowRegistry::Unload(cashiers);
  return main.NumeroCajeroActual != 0 ? Press::Go : Press::Stop;
}

Press checkReceipt(FrmMain& main) {
  if (Amounts::Billed(exact(main.Total)) < Currency::fromRaw(100)) {
    refuse(QStringLiteral("No se puede cerrar el Comprobante.\nEl importe total no debe ser inferior a 1 centavo."),
           vbCritical);
    return Press::Stop;
  }
  if (main.BufferMult != QLatin1String("1")) {
    refuse(QStringLiteral("ERROR: Multiplicacion pendiente.      No se puede terminar el ticket."), vbOKOnly);
    return Press::Stop;
  }
  if (M1.EntryBuffer.isEmpty() && M1.PaymentRequired) {
    refuse(QStringLiteral("ERROR: Introduzca la cantidad abonada por el Cliente."), vbOKOnly);
    return Press::Stop;
  }
  return Press::Go;
}

bool carriesForward(const FrmMain& main) {
  return main.Receipt->TextMatrix(1, 2) == QLatin1String("-----TRANSPORTE-----");
}

// The change of a tender in a medium of its own (banknote, coupons, dollars).
void showChange(FrmMain& main, const QString& word, double paid, double& lastChange) {
  const QString change = Amounts::ChargedText(exact(paid) - exact(shown(main)));
  showFigure(main, word, QStringLiteral("VUELTO:"), change);
  main.PartialPayment = false;
  lastChange = (exact(shown(main)) - exact(M1.SaldoAnterior)).toDouble();
}

// Escape in the close's dialogs voids the sale as it stood before this press, so that the
// void names what the presses before it paid, to be given back.
void voidAsPaidBefore(FrmMain& main, Currency paid) {
  main.ImporteAbonado = paid.toDouble();
  main.PartialPayment = paid > Currency();
  main.Anular(0);
}

}  // namespace

// The end of every press that stops before printing.
void FrmMain::closeEntryReset() {
  MODULE1::Play_Sound(0);
  BufferMult = QStringLiteral("1");
  LblMult->setText(QStringLiteral("1"));
  DecimalTyped = false;
  M1.EntryBuffer.clear();
  SetCaption(LblIntro, QString());
  LblQ->clear();
  SaleEntry::SetNegative(*this, false);
  SaleEntry::SetStockMove(*this, false);
}

// A close that fails on the way is told to the cashier and logged; what its earlier steps
// wrote stays written, and the sale stays on the receipt and in its recovery file. The
// idle service voids no receipt while the close and its dialogs work on it.
void FrmMain::CashTend() {
  const BillingLock::Hold hold;
  try {
    tenderPress();
  } catch (const VbError& e) {
    const QString place = QStringLiteral("frmmain.CashTend");
    ResumeNext([&] { MODULE1::WriteAppLog(e.number(), place); });
    Factura->setUpdatesEnabled(true);
    SSPrinter->setEnabled(true);
    MODULE1::Play_Sound(1);
    Prompt::MsgBox(e.message(QStringLiteral(" en ") + place), vbCritical, kTitle);
  }
}

void FrmMain::tenderPress() {
  TimeAbandon = SaleEntry::Now();
  PctShadeImg1->hide();
  if (resumePausedPrinter(*this) == Press::Stop) return;
  SaleEntry::SetNegative(*this, false);
  if (Linea == 1) {
    toggleLastFigures(*this, LastChange);
    closeEntryReset();
    return;
  }
  if (checkCashier(*this) == Press::Stop || checkReceipt(*this) == Press::Stop) {
    closeEntryReset();
    return;
  }

  // What the document will charge, so the total asked for and taken is the paper's, and
  // what the close asks is that total less what it took so far: the figure the cashier
  // collects, shown and named by the payment window.
  const Currency charged = SaleEntry::ChargedTotal(*this);
  SetCaption(LblTotal, Amounts::ChargedText(charged));
  OldTotal = charged.toDouble();
  const Currency asked = SaleEntry::RestDue(*this);
  const Currency paidBefore = PartialPayment ? exact(ImporteAbonado) : Currency();
  AmountDue = asked.toDouble();
  const bool amountTyped = !M1.EntryBuffer.isEmpty();
  if (!amountTyped) {
    // The rest is paid exactly: the payments make up the total, and no amount tendered over
    // it is left to print. The figure collected stays in view.
    ImporteAbonado = AmountDue = 0;
    if (PartialPayment)
      showFigure(*this, QStringLiteral("RESTAN..."), QStringLiteral("Restan..."), Amounts::ChargedText(asked));
    else
      showFigure(*this, QStringLiteral("TOTAL"), QStringLiteral("TOTAL:"), LblTotal->text());
    PartialPayment = false;
    LastChange = 0;
  } else {
    double amount = Vb::Val(M1.EntryBuffer);
    if (!SaleEntry::IsWhole(amount)) {
      refuse(QStringLiteral("[ ") + M1.EntryBuffer + QStringLiteral(" ] ERROR: Punto decimal innecesario."),
             vbExclamation);
      // A refused first press begins no close: lines may still be added.
      if (!PartialPayment) AmountDue = 0;
      M1.EntryBuffer.clear();
      closeEntryReset();
      return;
    }
    if (M1.MoneyFormat == QLatin1String("0.00")) amount /= 100;  // typed in hundredths
    ImporteAbonado = (exact(ImporteAbonado) + exact(amount)).toDouble();
    AmountDue = (exact(AmountDue) - exact(amount)).toDouble();
    if (AmountDue > 0) {
      showFigure(*this, QStringLiteral("RESTAN..."), QStringLiteral("Restan..."), Amounts::ChargedText(exact(AmountDue)));
      PartialPayment = true;
      SaleEntry::SaveRecovery(*this);
      closeEntryReset();
      return;
    }
    showFigure(*this, QStringLiteral("VUELTO"), QStringLiteral("VUELTO:"), Amounts::ChargedText(exact(AmountDue)));
    PartialPayment = false;
    LastChange = shown(*this);
  }
  FrmScreen::Instance().LblPrec->setText(LblTotal->text());

  if (M1.ConfirmAmount != 0 && Vb::Val(MoneyText(OldTotal)) > M1.ConfirmAmount) {
    Modal::ShowModal(&FrmConf::Instance());
    if (M1.DialogResult == 2) {
      voidAsPaidBefore(*this, paidBefore);
      AmountDue = OldTotal = ImporteAbonado = 0;
      closeEntryReset();
      return;
    }
  }

  TimeAbandon = SaleEntry::Now();
  PctShadeImg1->hide();
  FrmCashT& payment = FrmCashT::Instance();
  payment.Asked = asked;
  Modal::ShowModal(&payment);
  SSPrinter->setEnabled(false);
  showAsItStands(*this);
  // The figure shown is billed already (the total, what is due or the change, as the paper
  // charges it): rounded again, a change of 7.71 would show 7.75 to endings 5 and 9.
  const double carried = carriesForward(*this) ? LastDocTotal : 0.0;
  SetCaption(LblTotal,
             Amounts::ChargedText(exact(shown(*this)) + exact(M1.SaldoAnterior) - exact(carried)));

  const int16_t result = M1.DialogResult;
  if (result == 0) {
    voidAsPaidBefore(*this, paidBefore);
    OldTotal = 0;
    SSPrinter->setEnabled(true);
    closeEntryReset();
    return;
  }
  // A banknote or dollars pay the rest shown: the amount tendered of the receipt adds what
  // the presses before paid.
  if (result >= 2 && result <= 4) {
    const double banknote = Vb::Val(Vb::Mid(FormaDePago, 10));
    ImporteAbonado = (paidBefore + exact(banknote)).toDouble();
    showChange(*this, QStringLiteral("VUELTO"), banknote, LastChange);
    const QString bill = QStringLiteral("Bill") + QString::number(result - 2);
    MODULE1::SaveSett(bill, Vb::CStr(StartupSettings::Number(bill, 0) + 1));
    FormaDePago = FormaDePago.left(8);
  } else if (result == 5 && ImporteAbonado == 0) {
    showChange(*this, QStringLiteral("SALDO"), M1.ImportePago, LastChange);
  } else if (result == 6 && ImporteAbonado == 0) {
    ImporteAbonado = (paidBefore + exact(M1.ImportePago)).toDouble();
    showChange(*this, QStringLiteral("VUELTO"), M1.ImportePago, LastChange);
    FormaDePago += QStringLiteral(" equiv. a");
  } else if (result == 1 && FlagEnvioDom && !amountTyped && ImporteAbonado > 0) {
    // The amount a home delivery's change is sent for pays the rest shown, at the door: the
    // amount tendered of the receipt adds what the presses before paid, so that the change
    // is what the customer hands less what is still due.
    ImporteAbonado = (paidBefore + exact(ImporteAbonado)).toDouble();
  }
  // The presses before this one were amounts typed at the till, taken in cash.
  PaidInCashBefore = paidBefore.toDouble();
  PrintAndPost();
}
