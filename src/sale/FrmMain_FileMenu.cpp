// The file menu of the sales window.
#include <QDir>
#include <QPointer>

#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/VbError.h"
#include "daily/Backups.h"
#include "daily/FrmCopy.h"
#include "mainwindow/FrmMain.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/WindowFrame.h"
#include "platform/WindowRegistry.h"
#include "reports/frmComprob.h"
#include "sale/SaleEntry.h"

namespace {

const QString kManualFolder = QStringLiteral("Copia Manual");

}  // namespace

// The important data files copied by hand into their own backup folder. A folder that
// cannot be written is told as the failure it is, never as a copy made.
void FrmMain::manualBackup() {
  const QString folder = M1.BackupPath + kManualFolder + QLatin1Char('\\');
  QDir().mkpath(PathMapper::ToLocal(folder));
  setCursor(Qt::WaitCursor);
  MODULE1::Play_Sound(0);
  MODULE1::Play_Sound(13);
  try {
    CopyFiles(M1.DataPath, folder, true);
    Backups::WriteFechaInf(folder);
  } catch (const VbError& e) {
    unsetCursor();
    MODULE1::Play_Sound(1);
    Prompt::MsgBox(e.message(QStringLiteral(" en MnuFile_Click")), vbCritical);
    return;
  }
  unsetCursor();
  MODULE1::Play_Sound(13);
  Prompt::MsgBox(QStringLiteral("   Se ha realizado la Copia de Seguridad de los archivos importantes de Vendal.\n"
                                "   La copia se encuentra en la carpeta ''") +
                     PathMapper::ToLocal(folder) + QStringLiteral("''"),
                 vbInformation);
}

// Saving chosen data files to a disk or folder ("Save"), or loading them back ("Load").
static void showCopyDialog(FrmMain* owner, const QString& mode) {
  M1.ParamStr = mode;
  FrmCopy form(owner);
  Modal::ShowModal(&form);
}

void FrmMain::MnuFile_Click(int Index) {
  switch (Index) {
    case 0: showCopyDialog(this, QStringLiteral("Save")); return;
    case 1: showCopyDialog(this, QStringLiteral("Load")); return;
    case 3: SaveReceipt(); return;
    case 4: OpenSavedReceipt(); return;
    case 5:
      // The reprint voids the sale on the receipt for the last one: not while its rest is due.
      if (!SaleEntry::ClosePending(*this)) Reprint_LastTique();
      return;
    case 7: {
      QPointer<frmComprob> archive = new frmComprob(this);
      Modal::ShowModal(archive);
      if (archive) WindowRegistry::Unload(archive);
      return;
    }
    case 9: manualBackup(); return;
    case 12:
      if (QWidget* catalogue = WindowRegistry::Find("FrmBusq")) catalogue->hide();
      WindowFrame::Minimise(*this);
      return;
    case 14: ShutDownOnExit = true; [[fallthrough]];
    case 13: close(); return;  // the close of the program itself: the exit housekeeping, then the shutdown
    default: return;
  }
}
