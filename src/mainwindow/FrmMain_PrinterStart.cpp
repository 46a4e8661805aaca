// The printer start of the sales window's load: the printer kind, the station role and
// the data-file redirection from the settings, then the receipt printer brought into a
// known state before the first sale.

#include <QLabel>
#include <QPointer>
#include <memory>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/VbFormat.h"
#include "windows/frmIntro.h"
#include "fiscal/FiscalState.h"
#include "fiscal/FrmFConnect.h"
#include "fiscal/PFiscal.h"
#include "fiscal/ProgrammedLines.h"
#include "fiscal/PRNDirect.h"
#include "fiscal/PrintServerLink.h"
#include "mainwindow/FrmMain.h"
#include "platform/Modal.h"
#include "platform/Process.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"

using namespace Qt::StringLiterals;

namespace {

// The master's computer when the settings name none.
const QString kDefaultMaster = u"SERVIDOR"_s;

QString setting(const QString& key, const QVariant& fallback) { return MODULE1::GetSett(key, fallback); }

void repaintStartupForm() {
  if (QWidget* intro = WindowRegistry::Find("frmIntro")) intro->repaint();
}

const QString kDirectLineUnavailable =
    u"La impresora configurada (Línea Hasar, Conexión Directa) no está disponible en este equipo. "
    u"Elija otra impresora en la configuración (PrinterId)."_s;

}  // namespace

void FrmMain::Init_Printers() {
  FS.tcpClient = tcpClient;
  FS.OldTotal = [window = QPointer<FrmMain>(this)] { return window ? window->OldTotal : 0.0; };

  FS.PrinterKind[0] = Vb::CInt(Vb::Val(setting(u"PrinterId"_s, u"0"_s)));
  M1.StationMode = Vb::CLng(Vb::Val(setting(u"MasterSlave"_s, u"1"_s)));
  FS.PrinterKind[1] = Vb::CInt(Vb::Val(setting(u"PrinterShare"_s, u"0"_s)));
  for (int n = 0; n < int(M1.CentralFiles.size()); ++n)
    M1.CentralFiles[n] = setting(u"FCentral"_s + QString::number(n), u"Si"_s);
  FS.RemoteServer = setting(u"ServidorRemoto"_s, kDefaultMaster);

  switch (FS.PrinterKind[0]) {
    case -1: Image1->setToolTip(u"Sin Impresora"_s); return;
    case 0: Image1->setToolTip(u"Impresora estándar"_s); return;
    case 4:
      FS.FiscalOpenResult = PRNDirect::Open_FiscalPort();
      if (FS.FiscalOpenResult != "Ok."_L1) {
        // The port library answers nothing for this kind: say why the till stops
        // instead of showing an empty box.
        if (FS.FiscalOpenResult.isEmpty()) FS.FiscalOpenResult = kDirectLineUnavailable;
        Prompt::MsgBox(FS.FiscalOpenResult, vbOKOnly);
        Process::End(0);
      }
      Image1->setToolTip(u"Hasar (Con. Directa)"_s);
      return;
    case 1:
    case 2:
    case 3: break;
    default: return;  // no printer work, and the design's tool tip stays
  }

  static const QString kKinds[] = {u"Imp. Fiscal Hasar 614F"_s, u"Imp. Fiscal Hasar PR4F"_s,
                                   u"Ticketeadora Virtual No Fiscal"_s};
  const QString kind = kKinds[FS.PrinterKind[0] - 1];
  Image1->setToolTip(kind);
  frmIntro::ShowStatus(u"Inicializando impresora "_s + kind);
  {
    // The keys typed so far are the first sale's: the start holds them for the sales window.
    const auto connection = std::make_unique<FrmFConnect>();
    Modal::ShowByItself(connection.get());
  }
  repaintStartupForm();
  if (M1.DialogResult == 0) {  // started without the printer
    Image1->setToolTip(u"Sin Impresora"_s);
    Image2->show();
    settleInterruptedClose(false);
    return;
  }

  M1.PrinterDisplay = setting(u"ControlerWithVisor"_s, u"No"_s) == "Si"_L1;
  FS.FiscalFieldSep = QString(QChar(28));
  mnuSistema[8]->setEnabled(true);  // the printer answered: its reset is offered
  PFiscal::Write_Display(u"- CAJA "_s + setting(u"SalesPoint"_s, u"1"_s) + u" -"_s, 1);
  PFiscal::Write_Display(QString(), 0);
  // A sale whose close the last run left at the printer is looked up first; then a
  // receipt that a previous run left open is cancelled before the first sale, and the
  // lines it took for its buyer or its notes are the shop's again.
  settleInterruptedClose();
  if (Vb::Val(PFiscal::Get_Subtotal()) != 0) {
    PFiscal::Reset_Printer();
    ProgrammedLines::Restore(FS.PrinterKind[0] != 1);
  }
}
