#include "core/PluVersion.h"

#include <QDir>
#include <QFile>

#include "core/ArticleFile.h"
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

// The old file goes into the version backup folder; it is deleted only once its copy
// there reads back byte for byte.
bool moveToBackup(const QString& articleFile, const QString& copy) {
  try {
    const QString folder = PathMapper::ToLocal(copy.left(copy.lastIndexOf(QLatin1Char('\\')) + 1));
    if (!QDir().mkpath(folder)) return false;
    if (!MODULE1::CopyFileTo(articleFile, copy)) return false;
    if (TextFile::ReadAll(copy) != TextFile::ReadAll(articleFile)) return false;
    return QFile::remove(PathMapper::ToLocal(articleFile));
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

void convertFile(const QString& copy, RecordFile& plu) {
  RecordFile old(copy, PluRecord::kLength33);
  const int n = Vb::CInt(PluRecord::FromBytes(old.Get(1)).Stock) - 1;
  const double now = Vb::ToOADate(Clock::Now());
  int counter = 0;
  for (int i = 1; i <= n; ++i) {
    M1.PluRec = convert33(old.Get(i), now);
    plu.Put(i, M1.PluRec.ToBytes());
    if (counter > 500) {
      counter = 0;
      LayerHooks::StartupStatus(QStringLiteral("Actualizando PLU.DBE (%1%)").arg(100 * i / n));
    } else {
      ++counter;
    }
  }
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
  confirmUpgrade(fileVersion);

  OpenFiles::Close(MODULE1::kPluFile);
  const QString articleFile = MODULE1::DataFile(0);
  const QString copy = M1.BackupPath + QStringLiteral("Plu Versión ") + Vb::CStr(asDecimal(fileVersion)) +
                       QStringLiteral("\\plu.dbe");
  if (!moveToBackup(articleFile, copy))
    stop(QStringLiteral("No se puede realizar la actualización de su archivo PLU.DBE debido a que está siendo utilizado "
                        "por otra instancia de Vendal, posiblemente en algún Esclavo. Cierre todos los programas y "
                        "reinicie la operación."),
         vbCritical);

  LayerHooks::StartupStatus(QStringLiteral("Actualizando PLU.DBE"));
  RecordFile& plu = OpenFiles::Open(MODULE1::kPluFile, articleFile, PluRecord::kLength);
  convertFile(copy, plu);
  M1.PluRec = PluRecord::FromBytes(plu.Get(1));
  M1.PluRec.Margen = PluHeader::kVersion;
  M1.PluRec.FechaPrecio = Vb::ToOADate(Clock::Now());
  plu.Put(1, M1.PluRec.ToBytes());
  MODULE1::SaveSett(QStringLiteral("VersionExe"), QStringLiteral("-1"));
}

}  // namespace Module2
