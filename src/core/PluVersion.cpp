#include "core/PluVersion.h"

#include <QDir>
#include <QFile>

#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/CoreUi.h"
#include "core/DataFiles.h"
#include "core/LayerHooks.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluHeader.h"
#include "core/RecordCodec.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/VbDate.h"
#include "core/VbError.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"
#include "platform/Process.h"
#include "platform/Prompt.h"

namespace Module2 {
namespace {

constexpr int kCostoPedido33 = 201;  // a 32-bit integer in version 3.3

// A Single as the platform prints it: 3.3, not the 3.29999995 of its double.
double asDecimal(float value) { return QString::number(value, 'g', 7).toDouble(); }
QString versionText(float value) { return Vb::Format(asDecimal(value), QStringLiteral("0.0")); }

[[noreturn]] void stop(const QString& text, int style) {
  Prompt::MsgBox(text, style);
  Process::End();
}

[[noreturn]] void stopUnsupported() {
  stop(QStringLiteral("La función de conversión de esta versión no está soportada. Obtenga una versión de Plu.dbe "
                      "actualizada."),
       vbOKOnly);
}

bool usesMastersFile() { return M1.StationMode == 2 && M1.CentralFiles[0] == QLatin1String("Si"); }

void refuseNewerFile(float fileVersion) {
  if (M1.StationMode != 2)
    stop(QStringLiteral("El ejecutable Vendal.exe está desactualizado. Se requiere por lo menos la versión ") +
             versionText(fileVersion) +
             QStringLiteral(" para poder abrir el archivo Plu.dbe actual.  Instale una nueva versión actualizada."),
         vbOKOnly);
  CoreUi::UpdateTool();
}

void refuseMastersFile(float fileVersion) {
  stop(QStringLiteral("Existe un conflicto entre el número de versión del archivo de PLU's residente en la PC máster (") +
           versionText(fileVersion) + QStringLiteral(") y la versión del ejecutable vendal.exe (") +
           versionText(M1.ProgramVersion) + QStringLiteral(") en esta PC.\n\nActualize antes las versiones respectivas, "
                                                           "ejecutando Vendal.exe en la PC máster antes de iniciarlo en "
                                                           "éste equipo."),
       vbCritical);
}

void confirmUpgrade(float fileVersion) {
  const int answer = Prompt::MsgBox(QStringLiteral("ATENCION: Su archivo PLU.DBE será actualizado de la versión ") +
                                        versionText(fileVersion) +
                                        QStringLiteral(" a la nueva versión del ejecutable Vendal.exe ") +
                                        versionText(M1.ProgramVersion) + QStringLiteral(".\n"),
                                    vbExclamation | vbOKCancel);
  if (answer == vbCancel) Process::End();
}

// The old file is copied into the version backup folder, the copy read back byte for
// byte. The old file itself stays until the new one takes its place.
bool copyToBackup(const QString& articleFile, const QString& copy) {
  try {
    const QString folder = PathMapper::ToLocal(PathMapper::Split(copy).folder);
    if (!QDir().mkpath(folder)) return false;
    if (!MODULE1::CopyFileTo(articleFile, copy)) return false;
    return TextFile::ReadAll(copy) == TextFile::ReadAll(articleFile);
  } catch (const VbError&) {
    return false;
  }
}

// A copy in the backup folder equal to the article file, still of the old version: the
// last start copied it and ended before the new file took the old one's place.
bool upgradeCutShort(const QString& articleFile, const QString& copy) {
  try {
    return QFile::exists(PathMapper::ToLocal(copy)) && TextFile::ReadAll(copy) == TextFile::ReadAll(articleFile);
  } catch (const VbError&) {
    return false;
  }
}

PluRecord convert33(const QByteArray& old, double now) {
  PluRecord rec = PluRecord::FromBytes(old);  // fields 40 to 53 read as zeros
  rec.CostoPedido = static_cast<float>(RecordBuffer(old).Long(kCostoPedido33));
  rec.FechaStockMin = now;
  rec.FechaVendidas = now;
  rec.FechaLectura = now;
  rec.FechaBaja = now;
  return rec;
}

// The whole new file, its header marked with the new version and the upgrade's date.
QByteArray convertFile(const QString& copy) {
  RecordFile old(copy, PluRecord::kLength33);
  const int n = Vb::CInt(PluRecord::FromBytes(old.Get(1)).Stock) - 1;
  const double now = Vb::ToOADate(Clock::Now());
  QByteArray converted;
  converted.reserve(qsizetype(qMax(n, 0)) * PluRecord::kLength);
  int counter = 0;
  for (int i = 1; i <= n; ++i) {
    M1.PluRec = convert33(old.Get(i), now);
    if (i == 1) {
      M1.PluRec.Margen = PluHeader::kVersion;
      M1.PluRec.FechaPrecio = now;
    }
    converted += M1.PluRec.ToBytes();
    if (counter > 500) {
      counter = 0;
      LayerHooks::StartupStatus(QStringLiteral("Actualizando PLU.DBE (%1%)").arg(100 * i / n));
    } else {
      ++counter;
    }
  }
  return converted;
}

void tellCutShort(float fileVersion) {
  MODULE1::Play_Sound(1);
  Prompt::MsgBox(BulkJournal::Message({QStringLiteral("la actualización de PLU.DBE de la versión ") +
                                           versionText(fileVersion) + QStringLiteral(" a la ") +
                                           versionText(M1.ProgramVersion),
                                       false,
                                       {}}),
                 vbExclamation);
}

}  // namespace

void Check_PluVersion() {
  const float fileVersion = M1.PluRec.Margen;
  if (M1.ProgramVersion < fileVersion) refuseNewerFile(fileVersion);
  if (usesMastersFile()) refuseMastersFile(fileVersion);
  if (fileVersion != PluHeader::kVersion33) {
    MODULE1::Play_Sound(1);
    CoreUi::PluRepairWindow();
    stopUnsupported();
  }
  const QString articleFile = MODULE1::DataFile(0);
  const QString copy = M1.BackupPath + QStringLiteral("Plu Versión ") + Vb::CStr(asDecimal(fileVersion)) +
                       QStringLiteral("\\plu.dbe");
  if (upgradeCutShort(articleFile, copy)) tellCutShort(fileVersion);
  confirmUpgrade(fileVersion);

  OpenFiles::Close(MODULE1::kPluFile);
  if (!copyToBackup(articleFile, copy))
    stop(QStringLiteral("No se puede realizar la actualización de su archivo PLU.DBE debido a que está siendo utilizado "
                        "por otra instancia de Vendal, posiblemente en algún Esclavo. Cierre todos los programas y "
                        "reinicie la operación."),
         vbCritical);
  LayerHooks::StartupStatus(QStringLiteral("Actualizando PLU.DBE"));
  // Written beside the old file and renamed over it: a process end leaves the old file
  // whole, and the next start says so and offers the upgrade again.
  TextFile::WriteFileAtomically(articleFile, convertFile(copy));
  M1.PluRec = PluRecord::FromBytes(MODULE1::OpenPluFile().Get(1));
  MODULE1::SaveSett(QStringLiteral("VersionExe"), QStringLiteral("-1"));
}

}  // namespace Module2
