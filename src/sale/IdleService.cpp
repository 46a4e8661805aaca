#include "sale/IdleService.h"

#include <QLabel>
#include <QLineEdit>

#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Twips.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "sale/BillingLock.h"
#include "sale/SaleEntry.h"

namespace IdleService {

namespace {

const QColor kOrange(0xFF, 0x80, 0x00);  // &H80FF

void blinkPrinterMessage(FrmMain& main) {
  if (main.SSPrinterMsg->isHidden()) return;
  QPalette palette = main.SSPrinterMsg->palette();
  const bool colourScreen = MODULE1::GetSett(QStringLiteral("MonoCromo"), QStringLiteral("1")) == QLatin1String("1");
  const QColor now = palette.color(QPalette::WindowText);
  palette.setColor(QPalette::WindowText, now != kOrange ? kOrange : colourScreen ? QColor(Qt::yellow) : QColor(Qt::white));
  main.SSPrinterMsg->setPalette(palette);
}

// The figures of a close stay in view: its total, its change, and the rest the cashier collects.
void automaticSubtotal(FrmMain& main, float& subtotalStamp) {
  if (SaleEntry::IdleSeconds(main) <= 1) return;
  const QString caption = main.LblSbtl->text();
  const bool closeFigure = caption == QLatin1String("TOTAL") || caption == QLatin1String("VUELTO") ||
                           caption == QLatin1String("RESTAN...");
  if (subtotalStamp != main.TimeAbandon && !closeFigure) main.SubTotal(1);
  subtotalStamp = main.TimeAbandon;
}

// The sale is parked where its picture brings it back; a sale that cannot be parked is
// not voided.
bool park(FrmMain& main) {
  try {
    main.Factura_Save(M1.DataPath + QStringLiteral("TimeOut.dbp"));
    return true;
  } catch (const VbError& e) {
    ResumeNext([&] { MODULE1::WriteAppLog(e.number(), QStringLiteral("Factura_Save TimeOut")); });
    return false;
  }
}

void cancel(FrmMain& main) {
  if (!park(main)) return;
  main.PctThC->move(px(3015), px(2160));
  main.PctThC2->move(px(3045), px(2190));
  main.PctThC->show();
  main.PctThC2->show();
  // The total as the receipt shows it, every digit kept: a sale of 12,512,345.67 is parked
  // at that figure, never at a single-precision neighbour with other cents.
  const Vb::Currency exact = Vb::Currency::fromDouble(main.Total);
  main.LastDocTotal = exact.toDouble();
  const QString total = SaleEntry::MoneyText(exact);
  main.LblTimeOut->setText(total);
  main.LblTimeOut->setProperty("Tag", QStringLiteral("0"));
  MODULE1::SaveSett(QStringLiteral("LastDocTotal"), total);
  main.Anular(0);
}

// A restaurant table's order is kept in its account, where the cashier finds it again: the
// time-out closes the table, as Escape does, and neither parks the order nor voids it. The
// counter sale that comes back starts its own idle time.
void leaveTable(FrmMain& main) {
  SaleEntry::CloseTable(main);
  main.TimeAbandon = SaleEntry::Now();
  main.PctShadeImg1->hide();
}

void abandonedSale(FrmMain& main) {
  const float idle = SaleEntry::IdleSeconds(main);
  if (Vb::Val(main.TimeAbandonMode) != 2 || idle <= main.TimeAbandonPreset || main.Linea <= 1) return;
  if (main.TxtEdit->isHidden()) main.CreateShade(true);
  // A sale with part of its payment taken is not parked: what was paid stays on the receipt.
  if (main.TimeAbandonCancelDoc <= 0 || idle <= main.TimeAbandonCancelDoc || M1.CashTendOpen || BillingLock::Held() ||
      main.PartialPayment)
    return;
  if (SaleEntry::TableOpen(main))
    leaveTable(main);
  else
    cancel(main);
}

}  // namespace

bool ShutOffDue() {
  return M1.AutoShutOffTime != QLatin1String("Desactivado") &&
         Clock::Now().time().toString(QStringLiteral("hh:mm")) == M1.AutoShutOffTime;
}

void Tick(FrmMain& main, float& subtotalStamp) {
  blinkPrinterMessage(main);
  automaticSubtotal(main, subtotalStamp);
  abandonedSale(main);
}

}  // namespace IdleService
