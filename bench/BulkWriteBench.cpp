// Operations of many article records on the fullest article file, written whole through
// the bulk journal: a price group's marks (one article in eleven), the sold units of
// every article and the deletion of a category (one article in twenty) to the recycle
// bin, each beside its floor in the same run: the least work it cannot avoid, its
// flushes counted with the operation's.
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QtEndian>
#include <cstring>
#include <unordered_map>

#include "AgainstFloor.h"
#include "BenchFixture.h"
#include "catalogue/ArticleBulk.h"
#include "core/OpenFiles.h"

namespace {

constexpr int kGroupEvery = 11;
const Vb::Currency kGroup = Vb::Currency::fromRaw(77 * 10000);

// The fields' places in an article record, for the floors' patches.
enum Field { kGuia = 16, kDescCorta = 19, kDescLarga = 47, kCodigo = 93, kPrecioModif = 109, kGrupo = 135,
             kFechaCreacion = 143, kFechaVendidas = 251, kVendidas = 275, kFechaBaja = 281 };

BenchFixture::FullArticleFile& fullFile() {
  static BenchFixture::FullArticleFile file([](int i) {
    PluRecord article;
    article.DescLarga = QStringLiteral("ARTICULO %1").arg(i);
    if (i % kGroupEvery == 0) article.Grupo = kGroup;
    return article;
  });
  return file;
}

QString inFolder(const QString& name) { return fullFile().localDataFolder() + QStringLiteral("/") + name; }

// The article file read whole into a buffer kept between runs (an operation must read
// the file, not fault in fresh memory for it).
class ArticleImages {
 public:
  QByteArray& read() {
    QFile file(inFolder(QStringLiteral("Plu.dbe")));
    if (!file.open(QIODevice::ReadOnly)) return bytes_;
    bytes_.resize(file.size());
    bytes_.resize(qMax<qint64>(0, file.read(bytes_.data(), bytes_.size())));
    return bytes_;
  }
  char* record(int r) { return bytes_.data() + qsizetype(r - 1) * PluRecord::kLength; }
  int records() const { return int(bytes_.size() / PluRecord::kLength); }

 private:
  QByteArray bytes_;
};

int openFile(const QString& name, int flags) { return ::open(QFile::encodeName(inFolder(name)).constData(), flags, 0644); }

// `bytes` written whole to a file of the floor's own and flushed: the journal that makes
// an operation of many records whole after a crash, and its one flush.
void journal(const QByteArray& bytes) {
  const int fd = openFile(QStringLiteral("Escritura.floor"), O_WRONLY | O_CREAT | O_TRUNC);
  benchmark::DoNotOptimize(::write(fd, bytes.constData(), size_t(bytes.size())));
  ::fdatasync(fd);
  ::close(fd);
}

// The floor of a few scattered records changed: the file read, the records changed
// patched in place in memory, their images journaled and flushed, then each written at its
// place in the article file and that file flushed. Two flushes are the least that keeps
// the operation whole: the journal's before any record is written, and the file's before
// the journal may go (its removal needs none: a journal found again is written again).
void writeThroughJournal(ArticleImages& file, const std::function<bool(char*)>& change) {
  file.read();
  std::vector<int> changed;
  QByteArray images;
  for (int r = 2; r < file.records(); ++r)
    if (change(file.record(r))) {
      changed.push_back(r);
      images.append(file.record(r), PluRecord::kLength);
    }
  journal(images);
  const int fd = openFile(QStringLiteral("Plu.dbe"), O_WRONLY);
  for (const int r : changed)
    benchmark::DoNotOptimize(::pwrite(fd, file.record(r), PluRecord::kLength, off_t(r - 1) * PluRecord::kLength));
  ::fdatasync(fd);
  ::close(fd);
}

void BM_MarkPriceGroup(benchmark::State& state) {
  fullFile();
  ArticleImages file;
  bool marked = false;
  // Each floor writes the marks the operation after it writes again.
  AgainstFloor::Run(
      state, [&] {},
      [&] {
        writeThroughJournal(file, [&](char* record) {
          if (qFromLittleEndian<int64_t>(record + kGrupo) != kGroup.raw) return false;
          qToLittleEndian<uint16_t>(marked ? 0 : 0xFFFF, record + kPrecioModif);
          return true;
        });
      },
      [&] {
        marked = !marked;
        ArticleBulk::MarkGroup(kGroup, marked);
      });
  state.counters["records"] = BenchFixture::kArticles / kGroupEvery;
}
BENCHMARK(BM_MarkPriceGroup)->Unit(benchmark::kMillisecond);

// The floor of every record changed: the file read, each record patched in memory, and
// the whole file written under a name of its own, flushed and renamed into place: one
// flush, the least that leaves the old file or the new one whole (a journal of every
// record would write the file twice). Renamed beside the article file, not over it, which
// the operation keeps open.
void BM_ResetSoldUnitsOfEveryArticle(benchmark::State& state) {
  fullFile();
  ArticleImages file;
  double now = 46000;
  AgainstFloor::Run(
      state, [&] { now += 1; },
      [&] {
        QByteArray& bytes = file.read();
        for (int r = 2; r < file.records(); ++r) {
          qToLittleEndian<float>(0, file.record(r) + kVendidas);
          qToLittleEndian<double>(now, file.record(r) + kFechaVendidas);
        }
        const int fd = openFile(QStringLiteral("Plu.floor"), O_WRONLY | O_CREAT | O_TRUNC);
        benchmark::DoNotOptimize(::write(fd, bytes.constData(), size_t(bytes.size())));
        ::fdatasync(fd);
        ::close(fd);
        ::rename(QFile::encodeName(inFolder(QStringLiteral("Plu.floor"))).constData(),
                 QFile::encodeName(inFolder(QStringLiteral("Plu.floor.dbe"))).constData());
      },
      [&] { ArticleBulk::ResetSoldUnits(now); });
  state.counters["records"] = BenchFixture::kArticles;
}
BENCHMARK(BM_ResetSoldUnitsOfEveryArticle)->Unit(benchmark::kMillisecond);

// The article file as it was and an empty recycle bin, before each deletion and floor.
void putBack(const QByteArray& articles) {
  OpenFiles::Close(MODULE1::kPluFile);
  QFile plu(inFolder(QStringLiteral("Plu.dbe")));
  if (plu.open(QIODevice::WriteOnly)) plu.write(articles);
  plu.close();
  QFile::remove(inFolder(QStringLiteral("Papelera.dbe")));
  QFile::remove(inFolder(QStringLiteral("Papelera.floor")));
  MODULE1::OpenPluFile();
}

// The floor of a category's deletion: each line's code read and looked up in the floor's
// own hash of the file's codes, its record read, its image appended to the recycle bin
// (its deletion time set) and the record patched as deleted; then the new images of both
// files journaled and flushed, and each file written and flushed. Three flushes are the
// least that keeps two files whole together: the journal's, and each file's before the
// journal may go.
class DeletionFloor {
 public:
  DeletionFloor() {
    for (int i = 1; i <= BenchFixture::kArticles; ++i) records_.emplace(BenchFixture::codeOf(i), i + 1);
    QByteArray text(30, ' ');
    const QByteArray deleted = QStringLiteral("Artículo eliminado").toLatin1();
    std::memcpy(text.data(), deleted.constData(), size_t(deleted.size()));
    deletedText_ = text;
  }

  void operator()(const QStringList& lines, double now) {
    const int fd = openFile(QStringLiteral("Plu.dbe"), O_RDWR);
    QByteArray bin(PluRecord::kLength, '\0');  // the bin's header, then its records
    QByteArray images;
    std::vector<int> deleted;
    char record[PluRecord::kLength];
    for (const QString& line : lines) {
      const auto it = records_.find(QStringView(line).mid(48).toLongLong());
      if (it == records_.end()) continue;
      if (::pread(fd, record, sizeof record, off_t(it->second - 1) * PluRecord::kLength) != PluRecord::kLength) continue;
      bin.append(record, PluRecord::kLength);
      qToLittleEndian<double>(now, bin.data() + bin.size() - PluRecord::kLength + kFechaBaja);
      std::memcpy(record + kDescCorta, record + kDescLarga, 20);
      std::memcpy(record + kDescLarga, deletedText_.constData(), 30);
      std::memcpy(record + kGuia, "^^^", 3);
      qToLittleEndian<int64_t>(-10000, record + kCodigo);
      qToLittleEndian<double>(now, record + kFechaCreacion);
      images.append(record, PluRecord::kLength);
      deleted.push_back(it->second);
    }
    qToLittleEndian<float>(float(deleted.size() + 2), bin.data() + 4);  // the next free record
    journal(bin + images);
    const int binFd = openFile(QStringLiteral("Papelera.floor"), O_WRONLY | O_CREAT | O_TRUNC);
    benchmark::DoNotOptimize(::write(binFd, bin.constData(), size_t(bin.size())));
    ::fdatasync(binFd);
    ::close(binFd);
    for (size_t i = 0; i < deleted.size(); ++i)
      benchmark::DoNotOptimize(::pwrite(fd, images.constData() + qsizetype(i) * PluRecord::kLength, PluRecord::kLength,
                                        off_t(deleted[i] - 1) * PluRecord::kLength));
    ::fdatasync(fd);
    ::close(fd);
  }

 private:
  std::unordered_map<int64_t, int> records_;
  QByteArray deletedText_;
};

void BM_DeleteCategoryToTheRecycleBin(benchmark::State& state) {
  constexpr int kCategoryEvery = 20;
  QFile plu(inFolder(QStringLiteral("Plu.dbe")));
  if (!plu.open(QIODevice::ReadOnly)) return state.SkipWithError("no article file");
  const QByteArray articles = plu.readAll();
  // Catalogue lines carry the code from their 49th character.
  QStringList lines;
  for (int i = kCategoryEvery; i <= BenchFixture::kArticles; i += kCategoryEvery)
    lines << QString(48, QLatin1Char(' ')) + QString::number(BenchFixture::codeOf(i));
  DeletionFloor floor;
  AgainstFloor::Run(state, [&] { putBack(articles); }, [&] { floor(lines, 46000); },
                    [&] { ArticleBulk::DeleteLines(lines, 46000); });
  putBack(articles);
  state.counters["records"] = double(lines.size());
}
BENCHMARK(BM_DeleteCategoryToTheRecycleBin)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return BenchFixture::RunBenchmarks(argc, argv); }
