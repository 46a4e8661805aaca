// The sales window's sale records: the activity log.
#include "core/Database.h"
#include "core/DateText.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"

namespace {

const QStringList kActivitySchema = {
    QStringLiteral("CREATE TABLE IF NOT EXISTS Main (Fecha TEXT, Actividad TEXT, Tipo INTEGER)")};

// The code of the cashier last used in the debt book, two characters wide.
QString cashierCode() {
  QString code = MODULE1::GetSett(QStringLiteral("LastCajeroDeud"), QStringLiteral("??"));
  if (code.size() == 1) code += QLatin1Char(' ');
  return code;
}

}  // namespace

void FrmMain::Write_Bkspc(const QString& Actividad, int16_t Tipo, bool Forced) {
  if (!Forced && !M1.LogActivities) return;
  const QString activity = (QStringLiteral("PV") + QString::number(M1.SalesPointNo) + QLatin1Char('-') +
                            cashierCode() + QLatin1Char(' ') + Actividad)
                               .left(56);
  Database log(M1.DataPath + QStringLiteral("Actividades.mdb"), kActivitySchema);
  log.Exec(QStringLiteral("INSERT INTO Main (Fecha, Actividad, Tipo) VALUES (?, ?, ?)"),
           {MODULE1::DayTimeTextLong(Clock::Now()), activity, Tipo});
}
