// The reports menu of the sales window.
#include <QPointer>
#include <QScopeGuard>

#include "articles/FrmIncrPrec.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "customers/FrmMovCtaCte.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/RestrictedFunction.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"
#include "reports/FrmCintaTest.h"
#include "reports/FrmX1.h"
#include "reports/FrmX1Net.h"
#include "reports/FrmX2.h"
#include "reports/FrmZ1Net.h"

namespace {

constexpr int16_t kReportX1Function = 5;
constexpr int16_t kMonthlyReportFunction = 6;
constexpr int16_t kDailyCloseFunction = 7;

// The report window is told its mode and that a user reads it.
void announceReport() {
  M1.ParamStr.clear();
  MODULE1::Play_Sound(4);
  M1.DialogResult = 0;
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
