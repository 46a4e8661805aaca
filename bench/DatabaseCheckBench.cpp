// The check a database gets at its first open of a run (every page verified): on the
// audit tape of a busy shop's year, the biggest database a till writes, and on its
// document archive, each beside its floor in the same run. The size of each file is
// reported beside the time.
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "AgainstFloor.h"
#include "BenchFixture.h"
#include "DatabaseCheckFloor.h"
#include "core/Database.h"
#include "fiscal/SaleRecords.h"

namespace {

// 200 receipts a day of about twelve audit-tape lines, or of one archived document.
constexpr int kTapeLinesADay = 200 * 12;
constexpr int kDocumentsADay = 200;

class ShopYear {
 public:
  explicit ShopYear(int days) {
    PathMapper::SetDriveRoot(QLatin1Char('c'), dir_.path());
    QDir().mkpath(dir_.path() + QStringLiteral("/vendal"));
    M1.DataPath = QStringLiteral("c:\\vendal\\");
    Database tape(M1.DataPath + QStringLiteral("Cinta Testigo.mdb"), SaleRecords::kCintaTestigoSchema);
    Database archive(M1.DataPath + QStringLiteral("Comprobantes.mdb"), SaleRecords::kComprobantesSchema);
    const QByteArray document(900, 'x');  // a receipt grid file of a dozen lines
    for (int day = 0; day < days; ++day) {
      Database::Operation written;
      for (int i = 0; i < kTapeLinesADay; ++i)
        tape.Exec(QStringLiteral("INSERT INTO Main (Linea, Fecha) VALUES (?, ?)"),
                  {QStringLiteral("GASEOSA LIMA 500CC                      2.00"), QStringLiteral("2024-03-06T10:20:30")});
      for (int i = 0; i < kDocumentsADay; ++i)
        archive.Exec(QStringLiteral("INSERT INTO Main (Fecha, Detalle, Cli, Importe, Data) VALUES (?, ?, ?, ?, ?)"),
                     {QStringLiteral("Mi 06/03 10:20"), QStringLiteral("Tkt#: 1234"), QStringLiteral("C.F."),
                      QStringLiteral("     24.00"), document});
    }
    Database::CloseAll();
  }
  QString local(const QString& name) const { return dir_.path() + QStringLiteral("/vendal/") + name; }

 private:
  QTemporaryDir dir_;
};

std::map<int, std::unique_ptr<ShopYear>> g_years;

const ShopYear& yearOf(int days) {
  auto& year = g_years[days];
  if (!year) year = std::make_unique<ShopYear>(days);
  return *year;
}

// The floor of a check: the file proved whole with one read of every page
// (DatabaseCheckFloor.h). Before the time, the floor must tell a copy of the file with a
// page of its tree overwritten, so that it verifies what a check must verify.
bool floorTellsDamage(DatabaseCheckFloor::Check& floor, const QString& file) {
  const QString copy = file + QStringLiteral(".damaged");
  QFile::remove(copy);
  if (!QFile::copy(file, copy)) return false;
  QFile damaged(copy);
  const qint64 middlePage = damaged.size() / 2 / 4096 * 4096;
  const bool written = damaged.open(QIODevice::ReadWrite) && damaged.seek(middlePage) &&
                       damaged.write(QByteArray(4096, '\0')) == 4096;
  damaged.close();
  const bool told = written && floor(copy) == DatabaseCheckFloor::Verdict::Damaged;
  QFile::remove(copy);
  return told;
}

void check(benchmark::State& state, const QString& name) {
  const QString file = yearOf(static_cast<int>(state.range(0))).local(name);
  DatabaseCheckFloor::Check floor;
  if (!floorTellsDamage(floor, file)) {
    state.SkipWithError("the floor passed a damaged file");
    return;
  }
  DatabaseCheckFloor::Verdict floorVerdict = DatabaseCheckFloor::Verdict::Whole;
  bool damaged = false;
  AgainstFloor::Run(state, [&] { floorVerdict = floor(file); },
                    [&] {
                      damaged = Database::Check(file) != DataFileCheck::Damage::None || damaged;
                      Database::CloseAll();  // as at the next run
                    });
  if (damaged) state.SkipWithError("reported damaged");
  if (floorVerdict != DatabaseCheckFloor::Verdict::Whole) state.SkipWithError("the floor found the file damaged");
  state.counters["MB"] = static_cast<double>(QFileInfo(file).size()) / (1024 * 1024);
}

void AuditTapeFirstOpen(benchmark::State& state) { check(state, QStringLiteral("Cinta Testigo.mdb")); }
BENCHMARK(AuditTapeFirstOpen)->Arg(30)->Arg(365)->Unit(benchmark::kMillisecond);

void DocumentArchiveFirstOpen(benchmark::State& state) { check(state, QStringLiteral("Comprobantes.mdb")); }
BENCHMARK(DocumentArchiveFirstOpen)->Arg(30)->Arg(365)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return BenchFixture::RunBenchmarks(argc, argv, [] { g_years.clear(); });
}
