// The station's safety copies: the weekday backup at the first start of each day, the
// copy list shared with the manual backup, and a slave's refresh of the shared files
// from the master's folder, at start-up and every hour.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <utility>
#include <vector>

#include "core/CalendarNames.h"
#include "core/DataFiles.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/TextFile.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"
#include "windows/frmIntro.h"
#include "daily/Backups.h"
#include "fiscal/FiscalState.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"
#include "platform/WindowRegistry.h"

using namespace Qt::StringLiterals;

namespace {

// A data file and the progress shown after it ("" for none).
struct CopyStep {
  QString file;
  QString progress;
};

const std::vector<CopyStep>& copyList() {
  static const std::vector<CopyStep> list = {
      {u"Cajeros.dbe"_s, u" [5%]"_s},
      {u"Cupones.dbe"_s, u" [10%]"_s},
      {u"Diario.dbe"_s, u" [15%]"_s},
      {u"Dpt.dbe"_s, u" [20%]"_s},
      {u"Faltantes.mdb"_s, u" [25%]"_s},
      {u"Pagos.mdb"_s, u" [30%]"_s},
      {u"Horario.dbe"_s, {}},
      {u"ListTkts.dbe"_s, {}},
      {u"Notas.mdb"_s, u" [35%]"_s},
      {u"Personal.mdb"_s, {}},
      {u"Plu.dbe"_s, {}},
      {u"Rubr.dbe"_s, {}},
      {u"To_Do.dbe"_s, u" [40%]"_s},
      {u"Agenda.mdb"_s, u" [45%]"_s},
      {u"Cinta Testigo.mdb"_s, u" [50%]"_s},
      {u"Cli.mdb"_s, u" [55%]"_s},
      {u"Libro de Deudas.mdb"_s, u" [60%]"_s},
      {u"GastosF.mdb"_s, u" [65%]"_s},
      {u"Mail.mdb"_s, u" [70%]"_s},
      {u"Organizador Telefónico.mdb"_s, u" [75%]"_s},
      {u"Proveedores.mdb"_s, {}},
      {u"Ventas por artículo.mdb"_s, u" [80%]"_s},
      {u"Registro Histórico.mdb"_s, u" [85%]"_s},
      {u"Recordatorios.mdb"_s, u" [90%]"_s},
      {u"Actividades.mdb"_s, u" [95%]"_s},
      {u"Comprobantes.mdb"_s, u" [100%]"_s},
      {u"PluLog.mdb"_s, {}},
      {u"Cuentas.mdb"_s, {}},
      {u"Banner.dbe"_s, {}},
  };
  return list;
}

// The files a slave refreshes from the master after the article file, each under the
// shared-file flag that makes it the master's (-1: always); the fiscal databases follow
// while the fiscal printer is another station's.
struct MasterStep {
  QString file;
  int flag;
  QString progress;
};

const std::vector<MasterStep>& masterList() {
  static const std::vector<MasterStep> list = {
      {u"Libro de Deudas.mdb"_s, 1, u" [25%]"_s},
      {u"Notas.mdb"_s, 2, {}},
      {u"Faltantes.mdb"_s, 3, u" [40%]"_s},
      {u"Organizador Telefónico.mdb"_s, 4, {}},
      {u"To_Do.dbe"_s, 5, u" [60%]"_s},
      {u"Proveedores.mdb"_s, 6, {}},
      {u"Cli.mdb"_s, 8, u" [70%]"_s},
      {u"Banner.txt"_s, 9, {}},
      {u"Mensajes.txt"_s, 10, {}},
      {u"Rubr.dbe"_s, 11, u" [80%]"_s},
      {u"Dpt.dbe"_s, 12, {}},
      {u"BestSeller.dbe"_s, -1, {}},
      {u"KeybProf.dbe"_s, -1, {}},
      {u"PluSales.mdb"_s, -1, u" [100%]"_s},
      {u"Cuentas.mdb"_s, -1, {}},
      {u"Banner.dbe"_s, -1, {}},
      {u"Ventas por artículo.mdb"_s, -1, {}},
      {u"PluLog.mdb"_s, -1, {}},
      {u"Recordatorios.mdb"_s, -1, {}},
  };
  return list;
}

const QStringList& fiscalDatabases() {
  static const QStringList list = {u"Comprobantes.mdb"_s, u"Cinta Testigo.mdb"_s, u"Diario.mdb"_s,
                                   u"Venta por Departamentos.mdb"_s, u"Registro Histórico.mdb"_s};
  return list;
}

// A weekday backup whose Fecha.inf cannot be read: question marks for the date and time.
const QString kUnknownDate = u" ?\?-?\?\?-?\?\?\? ?\?:?\?"_s;

bool shared(int flag) { return M1.CentralFiles[flag] == "Si"_L1; }

// The status line of the start-up form, the base of the percentages.
QString introStatus() {
  auto* intro = qobject_cast<frmIntro*>(WindowRegistry::Find("frmIntro"));
  return intro ? intro->lblStatus->text() : QString();
}

// A folder that lists nothing (missing, or empty) has nothing to copy.
bool listsSomething(const QString& folder) {
  const QDir dir(PathMapper::ToLocal(folder));
  return dir.exists() && !dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

QString today() { return Vb::Format(Clock::Today(), u"dd/mm/yyyy"_s); }

// Deleted order notes are kept until the first start of the next day.
void emptyDeletedOrders() {
  QDir folder(PathMapper::ToLocal(M1.DataPath + u"Pedidos Eliminados"_s));
  if (!folder.exists()) folder.mkpath(u"."_s);
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) folder.remove(name);
}

}  // namespace

void FrmMain::DayBackup() {
  if (MODULE1::GetSett(u"DayBackup"_s, QString()) == today()) return;
  frmIntro::ShowStatus(u"Realizando copias de seguridad."_s);
  const QString folder = M1.BackupPath + CalendarNames::WeekdayName(Vb::Weekday(Clock::Today())) + u'\\';
  QDir().mkpath(PathMapper::ToLocal(folder));
  // A backup folder that cannot be written leaves the day's backup undone, so that the
  // next start tries again.
  const bool dated = ResumeNext([&] { Backups::WriteFechaInf(folder); });
  CopyFiles(M1.DataPath, folder, false);
  ResumeNext(emptyDeletedOrders);
  if (dated) MODULE1::SaveSett(u"DayBackup"_s, today());
}

void FrmMain::CopyFiles(const QString& Source, const QString& Dest, bool NoShowProgress) {
  if (!QFileInfo(PathMapper::ToLocal(Dest)).isDir()) QDir().mkpath(PathMapper::ToLocal(Dest));
  if (!listsSomething(Source)) return;
  const QString base = NoShowProgress ? QString() : introStatus();
  for (const CopyStep& step : copyList()) {
    MODULE1::CopyFileTo(Source + step.file, Dest + step.file);
    if (!NoShowProgress && !step.progress.isEmpty()) frmIntro::ShowStatus(base + step.progress);
  }
}

void FrmMain::BackUpFilesFromMaster(bool NotTimer) {
  const QString base = NotTimer ? introStatus() : QString();
  const auto progress = [&](const QString& percent) {
    if (NotTimer && !percent.isEmpty()) frmIntro::ShowStatus(base + percent);
  };
  // The article file changes all the time: it is copied at every call, without comparing.
  if (shared(0)) M1.PluChanged = !MODULE1::CopyFileTo(M1.MasterPath + u"plu.dbe"_s, M1.DataPath + u"plu.dbe"_s);
  progress(u" [5%]"_s);
  for (const MasterStep& step : masterList()) {
    if (step.flag < 0 || shared(step.flag)) CopyFromMaster(step.file);
    progress(step.progress);
  }
  if (FS.PrinterKind[1] <= 0) return;
  for (const QString& file : fiscalDatabases()) CopyFromMaster(file);
}

// Only a file whose modification time differs from the local copy's is copied; the copy
// takes the master's time, so that an unchanged file is not copied again.
void FrmMain::CopyFromMaster(const QString& name) {
  const QFileInfo master(PathMapper::ToLocal(M1.MasterPath + name));
  const QFileInfo mine(PathMapper::ToLocal(M1.DataPath + name));
  if (master.exists() && mine.exists() && master.lastModified() == mine.lastModified()) return;
  if (!MODULE1::CopyFileTo(M1.MasterPath + name, M1.DataPath + name)) return;
  QFile copy(PathMapper::ToLocal(M1.DataPath + name));  // the name as it now is on disk
  if (copy.open(QIODevice::ReadWrite)) copy.setFileTime(master.lastModified(), QFileDevice::FileModificationTime);
}

QString FrmMain::GetFechaInf(int16_t weekday) const {
  const QString name = CalendarNames::WeekdayName(weekday);
  QStringList lines;
  ResumeNext([&] { lines = TextFile::ReadLines(M1.BackupPath + name + u"\\Fecha.inf"_s); });
  return lines.isEmpty() ? name + kUnknownDate : lines.first();
}

QString FrmMain::GetFechaInfH() const {
  QStringList lines;
  ResumeNext([&] { lines = TextFile::ReadLines(M1.BackupPath + u"Hora Anterior\\Fecha.inf"_s); });
  return lines.isEmpty() ? u"?"_s : lines.first();
}

void FrmMain::captionBackupMenus() {
  const int today = Vb::Weekday(Clock::Today());
  for (int i = 0; i <= 6; ++i) {
    const QString line = GetFechaInf(int16_t(today - i));
    mnuExploreBackupDir[i + 3]->setText(line);
    mnuRestore[i + 1]->setText(line);
  }
  mnuExploreBackupDir[11]->setText(u"Unidad Extraíble en ["_s +
                                   MODULE1::GetSett(u"CopyToDiskSelectedDest"_s, u"C:\\"_s) + u']');
}
