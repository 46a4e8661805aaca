// The daily close Z1 of a station with its own fiscal printer (the emulator, in process)
// after a month of closes: the printer's Z, the register row, the final report on the
// audit tape and on the screen, the history rows, the day zeroed. Beside it, its floor in
// the same run: the printer's Z, the report shown, and one durable write of each set of
// rows the close keeps.
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "AgainstFloor.h"
#include "BenchFixture.h"
#include "FiscalStation.h"
#include "FloorWindow.h"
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
    // The final report shown and painted as the user reads it, then closed.
    Modal::SetHandler("FrmX1", [this](QWidget& report) {
      reportSize_ = report.size();
      report.show();
      QCoreApplication::processEvents();
    });
    monthOfHistory();
  }

  FrmMain& window() { return loaded_.window(); }
  QString localDataFolder() const { return PathMapper::ToLocal(M1.DataPath); }
  // The size of the final report's window, once a close has shown it.
  QSize reportSize() const { return reportSize_; }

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
  QSize reportSize_;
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

// An amount of ten-thousandths as the report shows it, "0.00", made with std::to_chars.
char* amountText(char* to, char* end, Vb::Currency amount) {
  const long long cents = (amount.raw + (amount.raw < 0 ? -50 : 50)) / 100;
  if (cents < 0) *to++ = '-';
  to = std::to_chars(to, end, std::llabs(cents) / 100).ptr;
  *to++ = '.';
  *to++ = char('0' + std::llabs(cents) % 100 / 10);
  *to++ = char('0' + std::llabs(cents) % 10);
  return to;
}

// The final report's lines, laid out from the day's record with no formatting library:
// the sales by hour, by department and by cashier, and the day's totals.
QStringList reportLines() {
  const DiarioRecord& day = M1.DiarioRec;
  QStringList lines;
  const auto line = [&](const char* label, long long number, Vb::Currency amount) {
    char text[80];
    char* to = std::copy(label, label + std::strlen(label), text);
    *to++ = ' ';
    to = std::to_chars(to, text + 40, number).ptr;
    *to++ = ' ';
    to = amountText(to, text + sizeof text, amount);
    lines << QString::fromLatin1(text, to - text);
  };
  lines << QStringLiteral("INFORME POR HORAS");
  for (int h = 0; h < 24; ++h)
    if (day.HoraImporte[h] > Vb::Currency{}) line("Hora", h, day.HoraImporte[h]);
  lines << QStringLiteral("INFORME POR DEPARTAMENTOS");
  for (int n = 1; n <= 26; ++n)
    if (day.DptoImporte[n] != Vb::Currency{}) line("Departamento", n, day.DptoImporte[n]);
  lines << QStringLiteral("INFORME POR CAJEROS");
  for (int c = 0; c < int(day.CajeroImporte.size()); ++c)
    if (day.CajeroImporte[c] > Vb::Currency{}) line("Cajero", c, day.CajeroImporte[c]);
  lines << QStringLiteral("INFORME GENERAL");
  line("GRAN TOTAL", day.Comprobantes, day.GranTotal);
  line("Tickets", day.Receipts, day.TotalReceipts);
  line("Tickets-Factura", day.ReceiptsFactura, day.TotalReceiptsFactura);
  line("Facturas", day.Facturas, day.TotalFacturas);
  line("Iva general", 0, day.IvaGeneral);
  line("Retenciones", 0, day.Retenciones);
  line("Descuentos", 0, day.Descuentos);
  line("Recargos", 0, day.Recargos);
  line("Efectivo", 0, day.Efectivo);
  line("Cheque", 0, day.Cheque);
  line("Tarjetas de Credito", 0, day.TarjetaCredito);
  line("Cupones", 0, day.Cupones);
  line("Credito", 0, day.Credito);
  line("Moneda Extranjera", 0, day.MonedaExtranjera);
  line("Cuenta Corriente", 0, day.CuentaCorrienteVenta);
  line("SALDO", 0, day.CashInDrawer());
  return lines;
}

QList<double> hourBars() {
  QList<double> bars;
  for (const Vb::Currency amount : M1.DiarioRec.HoraImporte)
    if (amount > Vb::Currency{}) bars << amount.toDouble();
  return bars;
}

// The floor: the printer's Z (the printer's own time and its own saves, as in the close);
// the final report laid out from the day's record and shown, its figures and its graph of
// the hours, on a window of the report's size; then each set of rows the close keeps made
// as plain bytes and written durably once: the tape's lines (the report's, as many as the
// close writes) with the register row (one commit in the close), the day's register
// history row, its department history row, and the day's record zeroed. Four flushes
// beside the printer's are the least: each set must reach the disk whole on its own.
void closeFloor(int tapeLines, FloorWindow& report) {
  PFiscal::Get_Counters();
  PFiscal::Close_Day_Z();
  const QStringList lines = reportLines();
  report.showPage(lines, hourBars());
  const QByteArray moment = Clock::Now().toString(Qt::ISODate).toLatin1();
  QByteArray tape;
  for (int line = 0; line < tapeLines; ++line) tape += lines[line % lines.size()].toLatin1() + '\t' + moment + '\n';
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

// The close costs more than its floor mostly in its final report's window (a profile:
// about nine tenths of its instructions): four grids and a chart built anew at each close,
// laid out and painted through Qt's widgets and its chart's graphics scene, where the floor
// paints the report's lines and bars on a window kept on the screen. It makes more flushes
// for the databases' own guarantee: each SQLite commit (the tape's, each history
// database's) syncs its journal, the database and the folder, three flushes where the
// floor's plain append makes one.
void BM_DailyClose_MonthOfHistory(benchmark::State& state) {
  Station& s = station();
  // Before each close, what the program's event loop does after the last one returned:
  // the report it closed is deleted, and the sales window, which has the keyboard back, is
  // painted again. Left for later, that repaint of the last close (the window's calendars
  // and grids, 15 million instructions) fell inside the next close's first events in some
  // runs and not in others.
  const auto nextDay = [] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
    daySales();
  };
  // The lines one close writes on the tape, counted on a close of its own.
  nextDay();
  const int before = tapeRows();
  s.window().Z1();
  const int tapeLines = tapeRows() - before;
  // The floor's report window, of the size the close's report had, kept on the screen.
  FloorWindow report;
  report.resize(s.reportSize());
  report.show();
  QCoreApplication::processEvents();
  AgainstFloor::Run(state, nextDay, [&] { closeFloor(tapeLines, report); }, [&] { s.window().Z1(); });
  state.counters["tape_lines"] = tapeLines;
  if (BenchFixture::prompts().shown > 0)
    state.SkipWithError(("a message box was shown: " + BenchFixture::prompts().last.toStdString()).c_str());
  if (M1.DiarioRec.GranTotal != Vb::Currency{}) state.SkipWithError("the day was not zeroed");
}
// A fixed count of closes: each Z leaves the emulated printer one more to keep in the
// memory it saves at every command, in the close and in its floor alike (about 18,000
// instructions more a Z), so that the ratio falls as a run goes on; a least time, which
// runs more closes on an idler machine, moved it with the count.
BENCHMARK(BM_DailyClose_MonthOfHistory)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return BenchFixture::RunBenchmarks(argc, argv, [] { g_station.reset(); });
}
