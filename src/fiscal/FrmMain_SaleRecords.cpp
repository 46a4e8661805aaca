// The sales window's sale records: the activity log, the account-movement log and the
// document archive.
#include <QDir>

#include "core/DataFiles.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "core/ErrorLog.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "fiscal/FiscalState.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"

// Tests the setting before asking for the mark, so ActivityMark is not called for an entry that
// will not be written. Forced writes the entry even with logging switched off.
void FrmMain::Write_Bkspc(const QString& Actividad, int16_t Tipo, bool Forced) {
  if (!Forced && !M1.LogActivities) return;
  Write_Bkspc(Actividad, Tipo, Forced, SaleRecords::ActivityMark());
}

// Repeats the test because callers with a mark of their own enter here directly. The log database
// is opened for this one entry and released on return.
void FrmMain::Write_Bkspc(const QString& Actividad, int16_t Tipo, bool Forced, const QString& Mark) {
  if (!Forced && !M1.LogActivities) return;
  const QString activity = SaleRecords::ActivityText(Actividad, Mark);
  Database log(M1.DataPath + QStringLiteral("Actividades.mdb"), SaleRecords::kActividadesSchema);
  log.Exec(QStringLiteral("INSERT INTO Main (Fecha, Actividad, Tipo) VALUES (?, ?, ?)"),
           {MODULE1::DayTimeTextLong(Clock::Now()), activity, Tipo});
}

void FrmMain::Write_Bkspc_2(const QString& a) { Write_Bkspc_2(a, SaleRecords::ActivityMark()); }

// Unlike the activity log, this one has no setting or Forced flag: each call appends a line.
void FrmMain::Write_Bkspc_2(const QString& a, const QString& Mark) {
  const QString file = SaleRecords::MovementLogPath();
  const PathMapper::PathParts place = PathMapper::Split(file);
  QDir().mkpath(PathMapper::ToLocal(place.folder));  // a new installation
  {
    // The inner block ends the writer's life before the copy below, so that the copied file
    // already holds the new line.
    TextFile::TextWriter log(file, TextFile::TextWriter::Append);
    log.Print(MODULE1::DayDateTimeText(Clock::Now()) + QLatin1Char(' ') + Mark + a);
  }
  // The station's own viewer lists its own folder: it keeps a copy of the master's day.
  if (M1.StationMode == 2) {
    const QString folder = QStringLiteral("Copias de Seguridad\\Movimientos en Cta.Cte\\");
    QDir().mkpath(PathMapper::ToLocal(M1.DataPath + folder));
    // Copies the whole log under the same file name, so the station's copy also picks up lines
    // that were in the log before this one.
    MODULE1::CopyFileTo(file, M1.DataPath + folder + place.name);
  }
}

namespace {

// A damaged archive may be replaced by yesterday's weekday backup, and the system restarts.
void offerYesterdaysArchive(const QString& archive) {
  // Any answer but Yes leaves the archive as it is. After Yes, the copy must precede the restart;
  // the document whose saving failed is not tried again here.
  MODULE1::Play_Sound(1);
  const int answer = Prompt::MsgBox(
      QStringLiteral("La base de datos Comprobantes.mdb está dañada, probablemente debido a un cierre incorrecto de "
                     "Windows.\nDesea Ud. sustituir el archivo dañado con la copia de seguridad del día de ayer?"),
      vbYesNo | vbExclamation);
  if (answer != vbYes) return;
  MODULE1::CopyFileTo(MODULE1::YesterdaysCopy(QStringLiteral("Comprobantes.mdb")), archive);
  MODULE1::Restart_App();
}

}  // namespace

// Stores the bytes of a file in the data folder as one archive row. Errors of type VbError are
// handled here and not passed on, so the caller gets no sign that the row is missing.
void FrmMain::SaveDocument(const QString& Detalle, int16_t Cli, double importe, const QString& Filename,
                           const QString& closeKey, const QDateTime& moment) {
  const QString archive = SaleRecords::ComprobantesPath();
  try {
    // Read before the archive is opened, so a file that cannot be read leaves no row behind.
    const QByteArray data = TextFile::ReadAll(M1.DataPath + Filename);
    Database documents(archive, SaleRecords::kComprobantesSchema);
    // Customer 0 is stored as the text "C.F.", others as their number in text. An invalid moment
    // falls back to the current time.
    documents.Exec(QStringLiteral("INSERT INTO Main (Fecha, Detalle, Cli, Importe, Data) VALUES (?, ?, ?, ?, ?)"),
                   {MODULE1::DayTimeText(moment.isValid() ? moment : Clock::Now()), Detalle,
                    Cli == 0 ? QStringLiteral("C.F.") : QString::number(Cli), SaleRecords::ArchiveAmount(importe),
                    data});
    // last_insert_rowid() belongs to the connection and names its latest insert, so this must stay
    // on the same Database object, with no other insert between it and the one above.
    if (!closeKey.isEmpty())
      documents.Exec(QStringLiteral("INSERT OR REPLACE INTO CierreArchivado (Clave, Serial) VALUES (?, last_insert_rowid())"),
                     {closeKey});
    return;
  } catch (const VbError& e) {
    // Logged first, whatever the error; only kDbDamaged goes on to the backup offer, the rest are
    // shown and end here.
    MODULE1::WriteAppLog(e.number(), QStringLiteral("frmmain.SaveDocument"));
    if (e.number() != kDbDamaged) {
      Prompt::MsgBox(e.message(QStringLiteral(" En frmmain.SaveDocument")));
      return;
    }
  }
  // Placed after the try block on purpose: by now the Database object has been destroyed, so it no
  // longer holds the archive that the backup may overwrite.
  offerYesterdaysArchive(archive);
}
