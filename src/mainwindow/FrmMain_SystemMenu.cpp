// The "&Sistema" items that administer the station itself: the options editor, the fiscal
// printer's reset, pause and print-server bypass, the sounds, the confirmation of a
// receipt's cut, the restore of the article file from a backup, the printer popup and the
// keyboard profiles.
#include <QAction>
#include <QFile>
#include <QScopeGuard>
#include <QToolButton>

#include "core/ArticleFile.h"
#include "core/ErrorLog.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "daily/Backups.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "mainwindow/ArticleFileRestore.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/RestrictedFunction.h"
#include "options/KeyboardProfiles.h"
#include "options/MdiOptions.h"
#include "options/frmKeyb.h"
#include "platform/KeyHold.h"
#include "platform/PathMapper.h"
#include "platform/Pause.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "sale/CloseJournal.h"
#include "sale/CloseRecovery.h"
#include "sale/SalePlace.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kSlavesLetGo = 5;  // seconds the stations have to close the article file
constexpr int16_t kOptionsFunction = 11;

// The options editor, modeless; one at a time.
void showOptionsEditor() {
  if (auto* open = WindowRegistry::Find("MdiOptions")) {
    open->raise();
    KeyHold::BroughtForward(*open);
    return;
  }
  auto* editor = new MdiOptions;
  editor->showMaximized();
  KeyHold::BroughtForward(*editor);  // the keys typed next are the editor's, with or without a window manager
}

QString siNo(bool on) { return on ? u"Si"_s : u"No"_s; }

// The copy a restore item stands for: 0 the hourly copy, i the weekday copy of i - 1
// days back (the folders the weekday items of the backup-folder menu open).
QString restoreCopyOf(int item) {
  return (item == 0 ? Backups::HourlyFolder() : Backups::WeekdayFolder(item - 1)) + u"Plu.dbe"_s;
}

void refuseCopy(ArticleFileRestore::Refusal refusal, const QString& copy) {
  MODULE1::Play_Sound(1);
  const QString why = refusal == ArticleFileRestore::Refusal::Missing ? u"No se encuentra la copia de seguridad "_s
                                                                      : u"La copia de seguridad está dañada: "_s;
  Prompt::MsgBox(why + copy + u"\nEl archivo Plu.dbe no se modificó."_s, vbCritical);
}

// The printer brought to a known state. A close whose journal waits at the printer's step
// is settled by the printer instead: a document cancelled behind its journal, its number
// reached and none open, would read as printed, and the next close would book a ticket the
// paper shows cancelled. The journal goes before the printer cancels what it holds open,
// and the cashier is told what the printer did with the sale's document.
void resetPrinter() {
  const std::optional<CloseJournal> pending = CloseJournal::Read();
  if (!pending || !pending->AtThePrinter()) {
    PFiscal::Reset_Printer();
    return;
  }
  const QString document = u"El comprobante Tkt# "_s + QString::number(pending->receiptNumber);
  const PFiscal::PrinterStatus before = PFiscal::Get_Status();
  PrinterFault fault = before.fault;
  // A restaurant table's sale its journal alone holds goes back to its table as its journal goes.
  const CloseRecovery::Settled settled =
      before.answered ? CloseRecovery::SettlePrinter(pending, fault, SalePlace::DroppingJournalOf(pending))
                      : CloseRecovery::Settled::Unknown;
  if (settled == CloseRecovery::Settled::Unknown) {
    FS.DocumentFault = fault;  // the next close asks the printer again
    MODULE1::Play_Sound(1);
    Prompt::MsgBox(u"La impresora fiscal no confirmó si imprimió la venta que se estaba cerrando (Tkt# "_s +
                       QString::number(pending->receiptNumber) + u"), y no se reinició. "_s +
                       PFiscal::FaultText(fault) +
                       u"\nVendal se lo preguntará a la impresora antes del próximo cierre."_s,
                   vbExclamation);
    return;
  }
  FS.DocumentFault = PrinterFault::None;
  if (settled == CloseRecovery::Settled::Printed) {
    Prompt::MsgBox(document + u" ya se imprimió y no se canceló: Vendal lo registrará en el próximo cierre, "
                              u"sin volver a imprimirlo."_s,
                   vbInformation);
    return;
  }
  if (!before.documentOpen) return;  // nothing of the sale reached the paper, and nothing was cancelled
  const QString where = SalePlace::IsOnReceipt(*pending)
                            ? u" La venta sigue en pantalla sin registrar: ciérrela de nuevo."_s
                            : QString();
  MODULE1::Play_Sound(1);
  Prompt::MsgBox(document + u", que la impresora fiscal tenía abierto, se canceló: no se imprimió ni se "
                            u"registró."_s + where,
                 vbExclamation);
}

}  // namespace

void FrmMain::mnuSistema_Click(int Index) {
  setCursor(Qt::WaitCursor);
  const auto arrow = qScopeGuard([this] { unsetCursor(); });
  switch (Index) {
    case 0:
      if (!RestrictedFunction::Granted(kOptionsFunction)) return;
      M1.ParamStr.clear();
      showOptionsEditor();
      return;
    case 8:
      resetPrinter();
      if (TableMode) Mark_OpenTables(TablePage);  // a table whose sale the reset gave back shows it
      return;
    case 15: {
      // The switch does the pausing and sets this item's mark.
      const bool pause = !mnuSistema[15]->isChecked();
      SSPrinter->setChecked(pause);
      SSPrinter_Click(pause ? 1 : 0);
      return;
    }
    case 16:
      if (FS.PrinterKind[1] < 0) {
        MODULE1::SaveSett(u"PrinterShare"_s, u"0"_s);
      } else {
        if (Prompt::MsgBox(u"Utilize esta opción solo si tiene problemas con el Servidor de Impresión Fiscal. Vendal "
                           u"tratará de conectarse directamente con la Impresora Fiscal aunque esto resultará en un "
                           u"funcionamento menos eficiente. Una vez solucionado el problema, restablezca la conexión "
                           u"al Serv. de Impresión Fiscal desde este mismo menú."_s,
                           vbOKCancel + vbDefaultButton2 + vbExclamation) != vbOK)
          return;
        MODULE1::SaveSett(u"PrinterShare"_s, u"-1"_s);
      }
      MODULE1::Restart_App();
    case 19: {
      const bool silent = !mnuSistema[19]->isChecked();
      mnuSistema[19]->setChecked(silent);
      M1.SoundsOff = silent;
      MODULE1::SaveSett(u"DisableSounds"_s, siNo(silent));
      MODULE1::Play_Sound(0);
      return;
    }
    case 20: {
      const bool confirm = !mnuSistema[20]->isChecked();
      mnuSistema[20]->setChecked(confirm);
      ConfirmClose = confirm;
      MODULE1::SaveSett(u"ConfirmarCierreDeComp"_s, siNo(confirm));
      MODULE1::Play_Sound(0);
      return;
    }
    default: return;
  }
}

// The copy is checked before anything is asked or changed; the stations are locked out
// of the article file while it is replaced and let go afterwards, whatever the outcome.
void FrmMain::mnuRestore_Click(int Index) {
  const QString copyPath = restoreCopyOf(Index);
  const ArticleFileRestore::Copy copy = ArticleFileRestore::Read(copyPath);
  if (copy.refusal != ArticleFileRestore::Refusal::None) return refuseCopy(copy.refusal, copyPath);
  if (Prompt::MsgBox(u"ATENCION:\nEsta operación sustituirá el archivo de base de datos de precios Plu.dbe al estado "
                     u"en que se encontraba el "_s +
                         mnuRestore[Index]->text() +
                         u". Cualquier modificación posterior a ese momento se perderá, aunque esto puede "
                         u"solucionarse por medio del editor Deshacer & Rehacer.\nConfirma que desea restaurar el "
                         u"archivo?"_s,
                     vbYesNo + vbDefaultButton2 + vbExclamation) != vbYes)
    return;
  setCursor(Qt::WaitCursor);
  MODULE1::Play_Sound(0);
  CommandToNet(u"BlockSlv"_s);
  Pause::Seconds(kSlavesLetGo);
  OpenFiles::Close(MODULE1::kPluFile);
  const bool restored = ArticleFileRestore::Replace(M1.DataPath + u"Plu.dbe"_s, copy.records);
  // The code index is rebuilt from the restored file by the start-up.
  if (restored) QFile::remove(PathMapper::ToLocal(M1.DataPath + u"Codebar.dbp"_s));
  CommandToNet(u"RestartV"_s);
  if (restored) MODULE1::Restart_App();
  MODULE1::OpenPluFile();
  unsetCursor();
  MODULE1::Play_Sound(1);
  Prompt::MsgBox(u"No se pudo restaurar la copia de seguridad. El archivo Plu.dbe no se modificó."_s, vbCritical);
}

void FrmMain::MnuPrinter_Click(int Index) {
  if (MnuPrinter[Index]->isChecked()) return;
  if (Prompt::MsgBox(u"Esta operación cambiará la impresora predeterminada de Vendal. Está ud. seguro?"_s,
                     vbYesNo + vbDefaultButton2 + vbExclamation) != vbYes)
    return;
  MODULE1::SaveSett(u"PrinterId"_s, QString::number(Index - 1));
  MODULE1::Restart_App();
}

void FrmMain::mnuKeyb_Click(int Index) {
  if (Index == 0) {
    frmKeyb::ShowModal(this);
    return;
  }
  if (Index < 2 || Index >= mnuKeyb.size()) return;
  KeyboardProfiles::Apply(mnuKeyb[Index]->data().toString());
  MODULE1::Play_Sound(0);
}
