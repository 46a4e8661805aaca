// The reports menu of the sales window.
#include <QPointer>
#include <QScopeGuard>

#include "articles/FrmIncrPrec.h"
#include "core/DataControl.h"
#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "customers/FrmMovCtaCte.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/RestrictedFunction.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/Shell.h"
#include "platform/VbError.h"
#include "platform/WindowRegistry.h"
#include "reports/FrmBksp.h"
#include "reports/FrmCintaTest.h"
#include "reports/FrmCompAB.h"
#include "reports/FrmFiscalMem.h"
#include "reports/FrmHor.h"
#include "reports/FrmX1.h"
#include "reports/FrmX1Net.h"
#include "reports/FrmX2.h"
#include "reports/FrmZ1Net.h"
#include "reports/SalesByArticleReport.h"

namespace {

constexpr int16_t kReportX1Function = 5;
constexpr int16_t kMonthlyReportFunction = 6;
constexpr int16_t kDailyCloseFunction = 7;
constexpr int16_t kReceiptsListFunction = 9;
constexpr int16_t kActivityReportFunction = 10;

// The report window is told its mode and that a user reads it.
void announceReport() {
  M1.ParamStr.clear();
  MODULE1::Play_Sound(4);
  M1.DialogResult = 0;
}

// The sales by article of the days before today, shown in the text viewer; the user may
// then start a new period. A database or file that fails is reported and ends the action.
void salesByArticleReport(const DataControl& salesByArticle) {
  const QDate today = Clock::Today();
  const QString sales = SaleRecords::BoundOr(salesByArticle, MODULE1::DataFile2(9));
  try {
    SalesByArticleReport::Write(sales, today);
    Shell::Open(SalesByArticleReport::ReportPath(today));
    MODULE1::Play_Sound(0);
    if (Prompt::MsgBox(QStringLiteral("Desea Ud. eliminar todos los registros anteriores para comenzar un nuevo período?"),
                       vbYesNo | vbDefaultButton2 | vbQuestion) != vbYes)
      return;
    SalesByArticleReport::PurgeEarlierDays(sales, today);
    MODULE1::Play_Sound(0);
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmMain.MnuReportes_Click")), vbCritical);
  }
}

// Reading the whole fiscal memory takes minutes and cannot be stopped: the user confirms
// it first. The receipt opened in advance is finished before, and the next one opened after.
void fiscalMemoryReport(FrmMain& main) {
  MODULE1::Play_Sound(0);
  if (Prompt::MsgBox(QStringLiteral("Confirma que desea consultar los registros históricos Z de la impresora Fiscal?.\n"
                                    "(Esta operación demora varios minutos y no puede interrumpirse.)"),
                     vbYesNo | vbDefaultButton2 | vbExclamation) != vbYes)
    return;
  main.PrintDummyDoc();
  QPointer<FrmFiscalMem> memory = new FrmFiscalMem(&main);
  Modal::ShowModal(memory);
  if (memory) WindowRegistry::Unload(memory);
  if (M1.FinalHeaderOn) main.Print_FinalHeader();
}

}  // namespace

// The pointer waits for the whole action. Items whose windows the program does not have
// do nothing.
void FrmMain::MnuReportes_Click(int Index) {
  setCursor(Qt::WaitCursor);
  const auto arrow = qScopeGuard([this] { unsetCursor(); });
  switch (Index) {
    case 0: {
      if (!RestrictedFunction::Granted(kReportX1Function)) return;
      announceReport();
      QPointer<FrmX1> report = new FrmX1(this);
      Modal::ShowModal(report);
      if (report) WindowRegistry::Unload(report);
      Write_Bkspc(QStringLiteral("Consulta de Informe parcial diario X1."), 0, false);
      return;
    }
    case 1: {
      if (!RestrictedFunction::Granted(kMonthlyReportFunction)) return;
      MODULE1::Play_Sound(4);
      QPointer<FrmX2> monthly = new FrmX2(this);
      Modal::ShowModal(monthly);
      if (monthly) WindowRegistry::Unload(monthly);
      return;
    }
    case 3:
      if (!RestrictedFunction::Granted(kDailyCloseFunction)) return;
      announceReport();
      Z1();
      return;
    case 7:
      if (!RestrictedFunction::Granted(kReceiptsListFunction)) return;
      MODULE1::Play_Sound(4);
      (new FrmHor(this))->show();  // stays open beside the sale
      return;
    case 8: {
      QPointer<FrmCompAB> invoices = new FrmCompAB(this);
      Modal::ShowModal(invoices);
      if (invoices) WindowRegistry::Unload(invoices);
      return;
    }
    case 9: fiscalMemoryReport(*this); return;
    case 10: {
      if (!RestrictedFunction::Granted(kActivityReportFunction)) return;
      MODULE1::Play_Sound(4);
      QPointer<FrmBksp> activities = new FrmBksp(this);
      Modal::ShowModal(activities);
      if (activities) WindowRegistry::Unload(activities);
      return;
    }
    case 11: salesByArticleReport(*DataPluSales2); return;
    case 12: {
      QPointer<FrmMovCtaCte> viewer = new FrmMovCtaCte(this);
      Modal::ShowModal(viewer);
      if (viewer) WindowRegistry::Unload(viewer);
      return;
    }
    case 13: {
      MODULE1::Play_Sound(4);
      QPointer<FrmCintaTest> tape = new FrmCintaTest(this);
      Modal::ShowModal(tape);
      if (tape) WindowRegistry::Unload(tape);
      return;
    }
    case 14: {
      QPointer<FrmIncrPrec> statistics = new FrmIncrPrec(this);
      Modal::ShowModal(statistics);
      if (statistics) WindowRegistry::Unload(statistics);
      return;
    }
    default: return;
  }
}

// The network reports show themselves when they load; one already loaded stays as it is.
void FrmMain::mnuInfoGlobal_Click(int Index) {
  if (Index == 0 && !WindowRegistry::Find("FrmX1Net")) new FrmX1Net(this);
  if (Index == 1 && !WindowRegistry::Find("FrmZ1Net")) new FrmZ1Net(this);
}
