// The check a database gets at its first open of a run (every page read once): on the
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

// The floor of a check: every page of the file read once, in large blocks into a buffer
// kept between checks, and each page's kind looked at (a b-tree page starts with one of
// four kinds, an overflow or free page with a page number). Nothing is written. The check
// itself costs more than its floor for what it must prove before the run writes onto the
// file: SQLite's quick check walks every cell of every page and the free list, which is
// what tells a damaged database at its first open of a run.
class PagesRead {
 public:
  long operator()(const QString& file) {
    QFile data(file);
    if (!data.open(QIODevice::ReadOnly)) return 0;
    constexpr qint64 kBlock = 1 << 20;
    block_.resize(kBlock);
    const uchar* bytes = reinterpret_cast<const uchar*>(block_.constData());
    int pageSize = 0;  // from the file's header, in its first block
    long pages = 0;
    for (qint64 read; (read = data.read(block_.data(), kBlock)) > 0;) {
      if (pageSize == 0) pageSize = read > 17 && (bytes[16] << 8 | bytes[17]) > 1 ? bytes[16] << 8 | bytes[17] : 65536;
      for (qint64 at = 0; at < read; at += pageSize) pages += isTreePage(bytes[at]) ? 1 : 0;
    }
    return pages;
  }

 private:
  static bool isTreePage(uchar kind) { return kind == 2 || kind == 5 || kind == 10 || kind == 13; }

  QByteArray block_;
};

void check(benchmark::State& state, const QString& name) {
  const QString file = yearOf(static_cast<int>(state.range(0))).local(name);
  PagesRead floor;
  bool damaged = false;
  AgainstFloor::Run(state, [&] { benchmark::DoNotOptimize(floor(file)); },
                    [&] {
                      damaged = Database::Check(file) != DataFileCheck::Damage::None || damaged;
                      Database::CloseAll();  // as at the next run
                    });
  if (damaged) state.SkipWithError("reported damaged");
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
