/*
 * Turns file numbers into paths in the data folder or the master's folder, and copies files so
 * that the destination changes only once the copy is complete. Station mode, folders and the
 * per-file choice are read from M1 at each call, so a path follows the present settings. The
 * network part warns the user while M1.NetDown is set and asks by ping whether the master answers.
 */
#include "core/DataFiles.h"

#include <QFile>
#include <array>
#include <cstdio>

#include "core/CalendarNames.h"
#include "core/DatabaseCopy.h"
#include "core/LayerHooks.h"
#include "core/Module1State.h"
#include "core/Ping.h"
#include "core/Sounds.h"
#include "core/VbDate.h"
#include "core/VbError.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"

namespace {

// The position is the file number: 0 is Plu.dbe, 12 is Dpt.dbe. M1.CentralFiles is read with the
// same numbers, so reordering the names would apply a setting to another file.
const std::array<QString, 13> kDataFiles = {
    QStringLiteral("Plu.dbe"),          QStringLiteral("Libro de Deudas.mdb"),
    QStringLiteral("Notas.mdb"),        QStringLiteral("Faltantes.mdb"),
    QStringLiteral("Organizador Telefónico.mdb"), QStringLiteral("To_Do.dbe"),
    QStringLiteral("Proveedores.mdb"),  QStringLiteral("Pagos.mdb"),
    QStringLiteral("Cli.mdb"),          QStringLiteral("Banner.txt"),
    QStringLiteral("Mensajes.txt"),     QStringLiteral("Rubr.dbe"),
    QStringLiteral("Dpt.dbe")};

const std::array<QString, 13> kDataFiles2 = {
    QStringLiteral("PluDbeVersion.tmp"),      QStringLiteral("Proveedores.dbe"),
    QStringLiteral("Personal.mdb"),           QStringLiteral("Recordatorios.mdb"),
    QStringLiteral("Débito Automático.mdb"),  QStringLiteral("Tablas PriceLookUp.dbe"),
    QStringLiteral("Cuentas.mdb"),            QStringLiteral("Banner.dbe"),
    QStringLiteral("PluSales.mdb"),           QStringLiteral("Ventas por Artículo.mdb"),
    QStringLiteral("KeybProf.dbe"),           QStringLiteral("PluBalanza.log"),
    QStringLiteral("Comprobantes A y B.mdb")};

// Keeps numbers within the 13 names of either table; others raise error 9.
void checkNumber(int16_t number) {
  if (number < 0 || number > 12) throw VbError(9);
}

}  // namespace

namespace MODULE1 {

QString DataFile(int16_t number) { return (FromMaster(number) ? M1.MasterPath : M1.DataPath) + kDataFiles[number]; }

bool FromMaster(int16_t number) {
  checkNumber(number);
  return M1.StationMode == 2 && M1.CentralFiles[number] == QLatin1String("Si");
}

// Has no per-file choice, unlike DataFile: in station mode 2 every file of this table comes from
// the master's folder.
QString DataFile2(int16_t number) {
  checkNumber(number);
  return (M1.StationMode == 2 ? M1.MasterPath : M1.DataPath) + kDataFiles2[number];
}

QString YesterdaysCopy(const QString& fileName) {
  const QDate yesterday = Clock::Today().addDays(-1);
  return M1.BackupPath + CalendarNames::WeekdayName(Vb::Weekday(yesterday)) + QLatin1Char('\\') + fileName;
}

bool CopyFileTo(const QString& source, const QString& destination) {
  const QString from = PathMapper::ToLocal(source);
  const QString to = PathMapper::ToLocal(destination);
  if (!QFile::exists(from)) return false;
  // Copy beside the destination first, so a failed copy never leaves it half written.
  const QString partial = to + QStringLiteral(".part");
  // QFile::copy refuses an existing destination, so a remnant of an interrupted copy would block
  // later ones.
  QFile::remove(partial);
  // A database is copied by the database, consistent while others write to it.
  const bool database = DatabaseCopy::IsDatabase(from);
  if (!(database ? DatabaseCopy::CopyInto(from, partial) : QFile::copy(from, partial))) return false;
  // std::rename replaces an existing destination, which QFile::rename would refuse. The partial
  // file lies in the same folder, so this is a plain rename, and a failure leaves the old
  // destination as it was.
  if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(to).constData()) != 0) {
    QFile::remove(partial);
    return false;
  }
  return true;
}

void WarnNetDown() {
  if (!M1.NetDown) return;
  Play_Sound(1);
  Prompt::MsgBox(QStringLiteral("ADVERTENCIA: Al no estar disponible temporalmente el servicio de Red, cualquier cambio o "
                                "ingreso de datos se perderá al restablecerse nuevamente éste."),
                 vbExclamation);
}

// Answers false only after two attempts that both returned a status other than success.
bool PingMaster() {
  for (int attempt = 1; attempt <= 2; ++attempt) {
    const QString status = ModPing::Ping(LayerHooks::RemoteServer(), QStringLiteral(" "));
    // A computer that cannot ping at all knows nothing of the master, and the till goes
    // without the check rather than leave a master that may well answer.
    if (status == QLatin1String("ip success") || status.isEmpty()) return true;
  }
  return false;
}

}  // namespace MODULE1
