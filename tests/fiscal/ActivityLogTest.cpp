/*
 * Checks the activity log the main window writes: each test calls Write_Bkspc, then reads the rows
 * back from Actividades.mdb. The clock and station number are fixed first, since both end up in
 * the row's text. A true third argument writes the row at once; with false it depends on
 * M1.LogActivities.
 */
#include "core/Database.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "support/TestEnvironment.h"

namespace {

QList<QSqlRecord> activities() {
  Database db(M1.DataPath + "Actividades.mdb");
  // Insertion order: under the fixed clock the rows share one Fecha, which could not sort them.
  return db.Select("SELECT Fecha, Actividad, Tipo FROM Main ORDER BY rowid");
}

class ActivityLog : public VendalTest {
 protected:
  void SetUp() override {
    Clock::Fix(QDateTime(QDate(2024, 3, 4), QTime(14, 7, 33)));
    M1.SalesPointNo = 3;
  }
  // Constructed before SetUp runs, so the window exists before the clock and station are fixed.
  FrmMain window;
};

}  // namespace

TEST_F(ActivityLog, AForcedRowIsWrittenWithTheStationAndCashier) {
  window.Write_Bkspc("---------- Encendido ----------", 0, true);
  MODULE1::SaveSett("LastCajeroDeud", "a");
  window.Write_Bkspc("Pago Cta.Cte. por $ 1234567890123456789012345 Cli:12", 2, true);
  const auto rows = activities();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].value("Fecha").toString(), "Lu 04/03/24 14:07.33");
  EXPECT_EQ(rows[0].value("Actividad").toString(), "PV3-?? ---------- Encendido ----------");
  EXPECT_EQ(rows[0].value("Tipo").toInt(), 0);
  // A one-letter cashier code gets a blank; the whole text is cut to 56 characters.
  EXPECT_EQ(rows[1].value("Actividad").toString(), "PV3-a  Pago Cta.Cte. por $ 1234567890123456789012345 Cli");
  EXPECT_EQ(rows[1].value("Tipo").toInt(), 2);
}

TEST_F(ActivityLog, AnOrdinaryRowWaitsForTheSetting) {
  window.Write_Bkspc("Deshacer Anular Comprobante.", 0, false);
  // Switched on only after the first call, whose row must not turn up later.
  M1.LogActivities = true;
  window.Write_Bkspc("Consulta de Informe parcial diario X1.", 0, false);
  const auto rows = activities();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].value("Actividad").toString(), "PV3-?? Consulta de Informe parcial diario X1.");
}
