// The load's start-up files: the folders and repairs the later code takes for granted,
// the audit tape, the backup of the previous version, the automatic copy, and the files
// that stay open for the whole run with the receipt number taken from the printer.
#include "mainwindow/StartupFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include "core/ArticleFile.h"
#include "core/AutoCopy.h"
#include "core/BulkWrite.h"
#include "core/CodeIndex.h"
#include "core/DamagedFiles.h"
#include "core/DataControl.h"
#include "core/DataFiles.h"
#include "core/DayTotalsFile.h"
#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluVersion.h"
#include "core/Settings.h"
#include "core/ProgramVersion.h"
#include "core/VbFormat.h"
#include "windows/frmIntro.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/StartupSettings.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"

using namespace Qt::StringLiterals;
using namespace StartupSettings;

namespace {

// "Si" from the restart a failing audit tape asked for until a start binds it again, so
// that a tape that cannot be mended restarts the till once, not at every start.
const QString kTapeRestartKey = u"CintaTestigoReinicio"_s;

QString local(const QString& platformPath) { return PathMapper::ToLocal(platformPath); }

// A database of this station's own data folder is checked, kept aside and offered its
// copy here; one in the master's folder is the master's to check at its own start.
void checkOwnDatabase(const QString& platformPath) {
  if (!platformPath.startsWith(M1.DataPath, Qt::CaseInsensitive)) return;
  const QString name = PathMapper::Split(platformPath).name;
  DamagedFiles::CheckBeforeOpening(DamagedFiles::TillDatabase(name), platformPath, true);
}

// The binding failed although the tape is no damaged file (damage is dealt with before
// the binding): the user is told, and the till restarts once for it.
void recoverAuditTape(const VbError& e, const QString& tape) {
  const QString told = u"No se puede abrir la Cinta Testigo ("_s + tape + u"): "_s + e.description() + u'.';
  if (Si(kTapeRestartKey, u"No"_s)) {
    Prompt::MsgBox(told + u" Vendal seguirá funcionando sin registrar la Cinta Testigo."_s, vbExclamation);
    return;
  }
  Prompt::MsgBox(told + u" Vendal se reiniciará."_s, vbExclamation);
  MODULE1::SaveSett(kTapeRestartKey, u"Si"_s);
  MODULE1::Restart_App();
}

// The station's own day's totals into M1.DiarioRec. A new file gets its record at once,
// so that an empty file is always a damaged one.
void openDayTotals() {
  const QString diario = M1.DataPath + u"Diario.dbe"_s;
  DamagedFiles::CheckBeforeOpening(DamagedFiles::DayTotals(), diario, true);
  const bool newFile = !QFileInfo::exists(local(diario));
  OpenFiles::Open(DayTotalsFile::kDiarioFile, diario, DiarioRecord::kLength);
  DayTotalsFile::Reload();
  if (newFile) DayTotalsFile::Save();
}

}  // namespace

namespace StartupFiles {

QString ProgramFile() {
  const QFileInfo inDataFolder(local(M1.DataPath + u"vendal"_s));
  return inDataFolder.isFile() ? inDataFolder.filePath() : QCoreApplication::applicationFilePath();
}

void CheckTillDatabases() {
  const QStringList databases = {SaleRecords::DiarioMdbPath(),   SaleRecords::ComprobantesPath(),
                                 SaleRecords::ComprobantesABPath(), M1.DataPath + u"Actividades.mdb"_s,
                                 MODULE1::DataFile(1),             MODULE1::DataFile(8),
                                 MODULE1::DataFile2(8),            MODULE1::DataFile2(9)};
  for (const QString& database : databases) checkOwnDatabase(database);
}

QString RunningVersion() { return u"%1.%2"_s.arg(kProgramMinor).arg(kProgramRevision); }

}  // namespace StartupFiles

void FrmMain::prepareStartupFolders() {
  if (M1.StationMode == 1)
    ResumeNext([] {
      Database sales(M1.DataPath + u"Ventas por Artículo.mdb"_s, {}, false);
      sales.Exec(u"VACUUM"_s);  // rebuilds the file, as the repair of its engine did
    });
  ResumeNext([] { QDir().mkpath(local(M1.DataPath + u"Copias de Seguridad\\Movimientos en Cta.Cte"_s)); });
}

// The audit tape and the document register are written through DataZ1 and DataZ1b for
// the whole run. This station's own tape is checked first: a damaged one is kept aside and
// its backup copy offered. A tape that still cannot be bound is never overwritten.
void FrmMain::bindAuditTape() {
  const QString tape = SaleRecords::CintaTestigoPath();
  checkOwnDatabase(tape);
  try {
    Database{tape, SaleRecords::kCintaTestigoSchema};  // a new installation gets its tables
    DataZ1->DatabaseName = tape;
    DataZ1b->DatabaseName = tape;
    DataZ1->RecordSource = u"Main"_s;
    DataZ1b->RecordSource = u"ListaDocs"_s;
    DataZ1->Refresh();
    DataZ1b->Refresh();
    if (Si(kTapeRestartKey, u"No"_s)) MODULE1::SaveSett(kTapeRestartKey, u"No"_s);
  } catch (const VbError& e) {
    for (DataControl* connection : {DataZ1, DataZ1b}) {
      connection->DatabaseName.clear();
      ResumeNext([connection] { connection->Refresh(); });
    }
    ResumeNext([&] { MODULE1::WriteAppLog(e.number(), u"en frmmain.form_load (Cinta Testigo)"_s); });
    recoverAuditTape(e, tape);
  }
}

// The first start of a newer version keeps the program it replaces.
void FrmMain::backUpPreviousVersion() {
  const QString running = StartupFiles::RunningVersion();
  const QString stored = Text(u"VersionExe"_s, u"-1"_s);
  if (Vb::Val(running) <= Vb::Val(stored)) return;
  frmIntro::ShowStatus(u"Guardando copia de seguridad de la versión anterior"_s);
  const QString folder = M1.BackupPath + u"Vendal versión anterior\\"_s;
  QDir().mkpath(local(folder));
  const QString old = M1.DataPath + u"Vendal.old"_s;
  if (QFileInfo::exists(local(old))) MODULE1::CopyFileTo(old, folder + u"Vendal.exe"_s);
  MODULE1::CopyFileTo(StartupFiles::ProgramFile(), old);
  MODULE1::SaveSett(u"VersionExeOld"_s, stored);
  MODULE1::SaveSett(u"VersionExe"_s, running);
}

void FrmMain::autoCopyAtStart() {
  if (!Si(u"CopyToDiskSelectedAuto"_s, u"No"_s) || Number(u"CopyToDiskSelectedAutoMode"_s, 2) != 0) return;
  frmIntro::ShowStatus(u"Realizando Copia Automática a dispositivo externo."_s);
  MODULE1::AutoCopyToDisk(false);
}

// Files 1, 2 and 4 stay open until the restart or the shutdown closes them. The article
// file and the day's totals are checked first: a damaged one is never used.
void FrmMain::openRunFiles() {
  FS.NumeroComprobante = [] { return M1.DiarioRec.NumeroComprobante; };
  // Articles past the header's count belong to an operation that never finished, unless a
  // journal the start could not finish yet claims them: then a later start cuts them.
  const bool ownArticles = !MODULE1::FromMaster(0);
  if (ownArticles && !BulkJournal::Waiting()) MODULE1::CutUncountedArticles(MODULE1::DataFile(0));
  DamagedFiles::CheckBeforeOpening(DamagedFiles::ArticleFile(), MODULE1::DataFile(0), ownArticles);
  M1.PluRec = PluRecord::FromBytes(MODULE1::OpenPluFile().Get(1));
  if (M1.PluRec.Margen != M1.ProgramVersion) Module2::Check_PluVersion();
  OpenFiles::Open(DayTotalsFile::kPersonal2File, M1.DataPath + u"Personal2.dbe"_s, Personal2Record::kLength);
  openDayTotals();
  if (FS.PrinterKind[0] <= 0) return;
  // The printer's number is taken only when it is ahead of the till's: the till numbers
  // every document, receipt-invoices "A" included, which the printer counts apart, so the
  // printer's can be behind, and a number once given to a sale is never given again.
  // Printers without a counter of their own answer 0: the stored number goes on.
  if (DayTotalsFile::RaiseReceiptNumber(PFiscal::Get_ReceiptNumber())) DayTotalsFile::Save();
}

void FrmMain::showReceiptNumberAndCodes() {
  Lbl[1]->setText(u"Tkt.# "_s + Vb::Format(M1.DiarioRec.NumeroComprobante, u"00000000"_s));
  MODULE1::Load_CodeIndex(false);
}
