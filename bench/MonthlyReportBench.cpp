// Building the monthly report of a shop with ten years of daily closes: reading the closes
// and summing them by month, and reading the department history the window shows, each
// beside its floor in the same run.
#include <sqlite3.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AgainstFloor.h"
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

// Money as the shop writes it ("0.00"), from a Currency's raw value, with std::to_chars.
void putMoney(std::string& to, int64_t raw) {
  const int64_t cents = (raw + (raw < 0 ? -50 : 50)) / 100;
  char text[24];
  char* end = std::to_chars(text, text + 20, cents / 100).ptr;
  *end++ = '.';
  *end++ = char('0' + std::abs(cents % 100) / 10);
  *end++ = char('0' + std::abs(cents % 10));
  to.append(text, end);
}

// One statement on a database of the history, its rows handed to `row`, through SQLite's
// own interface: the least a read of rows costs.
template <typename Row>
void selectRows(const QString& platformPath, const char* sql, Row row) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(PathMapper::ToLocal(platformPath)).constData(), &db, SQLITE_OPEN_READONLY,
                      nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK)
      while (sqlite3_step(statement) == SQLITE_ROW) row(statement);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
}

// The floor of the closes by month: the same columns selected in the same order, summed
// by the year and month of each close's moment text, and one plain row of text a month.
// Nothing is written: a report only reads.
std::vector<std::string> closesByMonthFloor() {
  struct Month {
    std::string first;
    int64_t amount = 0;
    int64_t count = 0;
  };
  std::vector<Month> months;
  selectRows(HistoryDatabases::RegistroPath(), "SELECT Fecha, GranTotal, Comprobantes FROM Main ORDER BY Fecha",
             [&](sqlite3_stmt* row) {
               const std::string_view moment(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                                             size_t(sqlite3_column_bytes(row, 0)));
               const std::string_view month = moment.substr(0, 7);
               if (months.empty() || months.back().first != month) months.push_back({std::string(month)});
               months.back().amount += sqlite3_column_int64(row, 1);
               months.back().count += sqlite3_column_int64(row, 2);
             });
  std::vector<std::string> rows;
  for (const Month& month : months) {
    std::string row = month.first;
    row += '\t';
    putMoney(row, month.amount);
    row += '\t';
    row += std::to_string(month.count);
    rows.push_back(std::move(row));
  }
  return rows;
}

// The floor of the department history: the same columns selected in the same order, and
// each row's cells made as plain text.
std::vector<std::vector<std::string>> departmentRowsFloor() {
  std::string sql = "SELECT FechaStr";
  for (int n = 1; n <= 30; ++n) sql += ",D" + std::to_string(n);
  sql += " FROM Main ORDER BY Fecha";
  std::vector<std::vector<std::string>> rows;
  selectRows(HistoryDatabases::DepartamentosPath(), sql.c_str(), [&](sqlite3_stmt* row) {
    std::vector<std::string> cells;
    cells.reserve(31);
    cells.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)), size_t(sqlite3_column_bytes(row, 0)));
    for (int n = 1; n <= 30; ++n) {
      cells.emplace_back();
      if (sqlite3_column_type(row, n) != SQLITE_NULL) putMoney(cells.back(), sqlite3_column_int64(row, n));
    }
    rows.push_back(std::move(cells));
  });
  return rows;
}

// Both reports stay within three times their floors: they read each row on the query of
// Qt's SQL layer (a variant a cell, no record a row), each close as its day (a moment in
// local time asked the time zone at every close, most of the report), and make a text a
// figure through the shop's money format for the grid, where the floors take SQLite's
// columns and write the cents into short strings with std::to_chars.
void ClosesByMonth(benchmark::State& state) {
  history();
  qsizetype months = 0;
  AgainstFloor::Run(state, [] { benchmark::DoNotOptimize(closesByMonthFloor()); },
                    [&] {
                      const QList<MonthlyReport::Close> closes = MonthlyReport::ReadCloses();
                      QStringList rows;
                      for (const MonthlyReport::Month& month : MonthlyReport::GroupByMonth(closes))
                        rows << MonthlyReport::MonthRow(month);
                      months = rows.size();
                    });
  if (months != qsizetype(closesByMonthFloor().size())) state.SkipWithError("not one row a month");
}
BENCHMARK(ClosesByMonth)->Unit(benchmark::kMillisecond);

void DepartmentHistory(benchmark::State& state) {
  history();
  qsizetype rows = 0;
  AgainstFloor::Run(state, [] { benchmark::DoNotOptimize(departmentRowsFloor()); },
                    [&] { rows = MonthlyReport::ReadDepartmentRows().size(); });
  if (rows != kCloses) state.SkipWithError("not one row a close");
}
BENCHMARK(DepartmentHistory)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return BenchFixture::RunBenchmarks(argc, argv, [] { g_history.reset(); });
}
