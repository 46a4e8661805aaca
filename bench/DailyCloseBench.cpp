// The daily close Z1 of a station with its own fiscal printer (the emulator, in process)
// after a month of closes: the printer's Z, the register row, the final report on the
// audit tape, the history rows, the day zeroed. Beside it, its floor in the same run: the
// printer's Z and one durable write of each set of rows the close keeps.
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <memory>

#include "AgainstFloor.h"
#include "BenchFixture.h"
#include "FiscalStation.h"
#include "core/Database.h"
#include "core/DayTotalsFile.h"
#include "core/DiarioRecord.h"
#include "core/Settings.h"
#include "daily/HistoryDatabases.h"
#include "fiscal/PFiscal.h"
#include "fiscal/SaleRecords.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"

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
  QString localDataFolder() const { return PathMapper::ToLocal(M1.DataPath); }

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

// `bytes` appended to the floor's file `name` in the data folder and flushed: one durable
// write, the least a set of rows needs to outlive a crash.
void appendDurably(const QString& name, const QByteArray& bytes) {
  QFile file(station().localDataFolder() + QStringLiteral("/") + name);
  if (!file.open(QIODevice::Append)) return;
  file.write(bytes);
  file.flush();
  ::fdatasync(file.handle());
}

// The floor: the printer's Z (the printer's own time and its own saves, as in the close),
// then each set of rows the close keeps made as plain bytes and written durably once:
// the tape's lines with the register row (one commit in the close), the day's register
// history row, its department history row, and the day's record zeroed. Four flushes
// beside the printer's are the least: each set must reach the disk whole on its own.
void closeFloor(int tapeLines) {
  PFiscal::Get_Counters();
  PFiscal::Close_Day_Z();
  const QByteArray moment = Clock::Now().toString(Qt::ISODate).toLatin1();
  QByteArray tape;
  for (int line = 0; line < tapeLines; ++line)
    tape += "INFORME POR HORAS " + QByteArray::number(line) + "              10\t" + moment + '\n';
  tape += moment + "\t0\t5550\tInf:Z1\t0\t\n";
  appendDurably(QStringLiteral("floor-tape"), tape);
  const DiarioRecord& day = M1.DiarioRec;
  QByteArray registro = moment;
  for (const Vb::Currency amount : {day.GranTotal, day.TotalReceipts, day.IvaGeneral, day.Efectivo})
    registro += '\t' + QByteArray::number(amount.raw);
  appendDurably(QStringLiteral("floor-registro"), registro + '\n');
  QByteArray departments = moment;
  for (int n = 1; n <= 10; ++n) departments += '\t' + QByteArray::number(day.DptoImporte[n].raw);
  appendDurably(QStringLiteral("floor-departamentos"), departments + '\n');
  QFile dayFile(station().localDataFolder() + QStringLiteral("/floor-diario"));
  if (!dayFile.open(QIODevice::WriteOnly)) return;
  dayFile.write(QByteArray(DiarioRecord::kLength, '\0'));
  dayFile.flush();
  ::fdatasync(dayFile.handle());
}

// The close makes more flushes than its floor for the databases' own guarantee: each
// SQLite commit (the tape's, each history database's) syncs its journal, the database and
// the folder, three flushes where the floor's plain append makes one; the rest of the
// difference is the final report laid out in its window.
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
