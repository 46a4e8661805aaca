// The daily close Z1 of a station with its own fiscal printer (the emulator, in process)
// after a month of closes: the printer's Z, the register row, the final report on the
// audit tape, the history rows, the day zeroed. Beside it, its floor: the rows it writes,
// in one transaction per database, the day's record written and the printer's Z.
#include <QCoreApplication>
#include <memory>

#include "AgainstFloor.h"
#include "BenchFixture.h"
#include "FiscalStation.h"
#include "core/Database.h"
#include "core/DayTotalsFile.h"
#include "core/Settings.h"
#include "daily/HistoryDatabases.h"
#include "fiscal/PFiscal.h"
#include "fiscal/SaleRecords.h"
#include "platform/Clock.h"

namespace {

constexpr int kMonth = 30;
constexpr int kTapeLinesADay = 400;

Vb::Currency money(double amount) { return Vb::Currency::fromDouble(amount); }

// A day of sales on ten departments, twelve hours and three cashiers.
void daySales() {
  DiarioRecord& d = M1.DiarioRec;
  for (int n = 1; n <= 10; ++n) {
    d.DptoImporte[n] = money(100 * n + 0.25);
    d.DptoUnid[n] = int16_t(10 * n);
    d.DptoCant[n] = 10 * n;
  }
  for (int h = 8; h < 20; ++h) {
    d.HoraImporte[h] = money(462.5);
    d.HoraClientes[h] = 20;
  }
  for (int c = 0; c < 3; ++c) d.CajeroImporte[c] = money(1850);
  d.GranTotal = money(5550);
  d.TotalReceipts = money(5550);
  d.IvaGeneral = money(963.22);
  d.Comprobantes = 240;
  d.Receipts = 240;
  d.Efectivo = money(5550);
  DayTotalsFile::Save();
  MODULE1::SaveSett(QStringLiteral("LastZ1Exec"), QStringLiteral("01/01/2000"));
  MODULE1::SaveSett(QStringLiteral("z1dirty"), QStringLiteral("Si"));
}

// A station loaded as the start-up loads it, with a fiscal printer of kind 1 and a month
// of closes in its audit tape and its history.
class Station {
 public:
  Station() {
    Modal::SetHandler("FrmX1", [](QWidget&) {});  // the final report is read and closed
    monthOfHistory();
  }

  FrmMain& window() { return loaded_.window(); }

 private:
  void monthOfHistory() {
    daySales();
    Database tape(SaleRecords::CintaTestigoPath(), SaleRecords::kCintaTestigoSchema);
    tape.Exec(QStringLiteral("BEGIN IMMEDIATE"));
    for (int day = kMonth; day >= 1; --day) {
      const QDateTime moment = Clock::Now().addDays(-day);
      for (int line = 0; line < kTapeLinesADay; ++line)
        tape.Exec(QStringLiteral("INSERT INTO Main (Linea, Fecha) VALUES (?, ?)"),
                  {QStringLiteral("ARTICULO %1                 1.25").arg(line), SaleRecords::MomentValue(moment)});
      HistoryDatabases::AddRegistro(M1.DiarioRec, moment);
      HistoryDatabases::AddDepartamentos(M1.DiarioRec, moment);
    }
    tape.Exec(QStringLiteral("COMMIT"));
  }

  FiscalStation loaded_{FiscalStation::SoldArticle, QDateTime(QDate(2024, 3, 4), QTime(21, 0, 0))};
};

std::unique_ptr<Station> g_station;

Station& station() {
  if (!g_station) g_station = std::make_unique<Station>();
  return *g_station;
}

int tapeRows() {
  Database tape(SaleRecords::CintaTestigoPath(), SaleRecords::kCintaTestigoSchema);
  return tape.Select(QStringLiteral("SELECT COUNT(*) FROM Main")).value(0).value(0).toInt();
}

// The floor: the printer's Z, the tape lines and the register row in one transaction, one
// row in each history database, and the day's record written.
void closeFloor(int tapeLines) {
  PFiscal::Get_Counters();
  PFiscal::Close_Day_Z();
  const QDateTime now = Clock::Now();
  {
    Database tape(SaleRecords::CintaTestigoPath(), SaleRecords::kCintaTestigoSchema);
    tape.Exec(QStringLiteral("BEGIN IMMEDIATE"));
    for (int line = 0; line < tapeLines; ++line)
      tape.Exec(QStringLiteral("INSERT INTO Main (Linea, Fecha) VALUES (?, ?)"),
                {QStringLiteral("INFORME POR HORAS %1              10").arg(line), SaleRecords::MomentValue(now)});
    tape.Exec(QStringLiteral("INSERT INTO ListaDocs (Fecha, Numero, Importe, Cajero, Cliente, Condicion) "
                             "VALUES (?, 0, 5550, 'Inf:Z1', '0', '')"),
              {SaleRecords::MomentValue(now)});
    tape.Exec(QStringLiteral("COMMIT"));
  }
  HistoryDatabases::AddRegistro(M1.DiarioRec, now);
  HistoryDatabases::AddDepartamentos(M1.DiarioRec, now);
  DayTotalsFile::Save();
}

void BM_DailyClose_MonthOfHistory(benchmark::State& state) {
  Station& s = station();
  // The lines one close writes on the tape, counted on a close of its own.
  daySales();
  const int before = tapeRows();
  s.window().Z1();
  const int tapeLines = tapeRows() - before;
  // Before each close, what the program's event loop does after the last one returned:
  // the report it closed is deleted.
  const auto nextDay = [] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    daySales();
  };
  AgainstFloor::Run(state, nextDay, [&] { closeFloor(tapeLines); }, [&] { s.window().Z1(); });
  state.counters["tape_lines"] = tapeLines;
  if (BenchFixture::prompts().shown > 0)
    state.SkipWithError(("a message box was shown: " + BenchFixture::prompts().last.toStdString()).c_str());
  if (M1.DiarioRec.GranTotal != Vb::Currency{}) state.SkipWithError("the day was not zeroed");
}
BENCHMARK(BM_DailyClose_MonthOfHistory)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return BenchFixture::RunBenchmarks(argc, argv, [] { g_station.reset(); });
}
