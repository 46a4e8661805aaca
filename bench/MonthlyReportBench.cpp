// Building the monthly report of a shop with ten years of daily closes: reading the closes
// and summing them by month, and reading the department history the window shows.
#include <QDateTime>
#include <QTemporaryDir>
#include <memory>

#include "BenchFixture.h"
#include "core/DiarioRecord.h"
#include "daily/HistoryDatabases.h"
#include "reports/MonthlyReport.h"

namespace {

constexpr int kCloses = 3650;

// A data folder of its own whose history holds one close a day for ten years.
class TenYearsOfCloses {
 public:
  TenYearsOfCloses() {
    PathMapper::SetDriveRoot(QLatin1Char('c'), dir_.path());
    QDir().mkpath(dir_.path() + QStringLiteral("/vendal"));
    M1.DataPath = QStringLiteral("c:\\vendal\\");
    M1.MoneyFormat = QStringLiteral("0.00");
    DiarioRecord day;
    day.Comprobantes = 120;
    for (int n = 1; n <= 26; ++n) day.DptoImporte[n] = Vb::Currency::fromDouble(101.25 * n);
    const QDateTime first(QDate(2016, 1, 1), QTime(21, 30));
    for (int i = 0; i < kCloses; ++i) {
      day.GranTotal = Vb::Currency::fromDouble(1000 + i * 0.75);
      HistoryDatabases::AddRegistro(day, first.addDays(i));
      HistoryDatabases::AddDepartamentos(day, first.addDays(i));
    }
  }

 private:
  QTemporaryDir dir_;
};

std::unique_ptr<TenYearsOfCloses> g_history;

void history() {
  if (!g_history) g_history = std::make_unique<TenYearsOfCloses>();
}

void ClosesByMonth(benchmark::State& state) {
  history();
  for (auto _ : state) {
    const QList<MonthlyReport::Close> closes = MonthlyReport::ReadCloses();
    QStringList rows;
    for (const MonthlyReport::Month& month : MonthlyReport::GroupByMonth(closes))
      rows << MonthlyReport::MonthRow(month);
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(ClosesByMonth)->Unit(benchmark::kMillisecond);

void DepartmentHistory(benchmark::State& state) {
  history();
  for (auto _ : state) benchmark::DoNotOptimize(MonthlyReport::ReadDepartmentRows());
}
BENCHMARK(DepartmentHistory)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return BenchFixture::RunBenchmarks(argc, argv, [] { g_history.reset(); });
}
