// Finding an article among the most a 16-bit article file holds, and rebuilding the
// code index of such a file, as the till does at a sale and at start-up.
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QStringList>
#include <charconv>
#include <functional>
#include <unordered_map>

#include "AgainstFloor.h"
#include "BenchFixture.h"
#include "CatalogueReloadFloor.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"

namespace {

using BenchFixture::codeOf;
using BenchFixture::kArticles;
using BenchFixture::missingCodeOf;

PluRecord testArticle() {
  PluRecord article;
  article.DescLarga = QStringLiteral("ARTICULO DE PRUEBA");
  return article;
}

BenchFixture::FullArticleFile& fullFile() {
  static BenchFixture::FullArticleFile file(testArticle());
  return file;
}

// Look-ups are timed a thousand at a time, the codes spread over the whole file, so that
// the clock reads cost nothing beside them.
constexpr int kLookUps = 1000;

QStringList codesOf(int64_t (*code)(int)) {
  QStringList codes;
  for (int i = 0, article = 1; i < kLookUps; ++i, article = (article + 997) % kArticles + 1)
    codes << QString::number(code(article));
  return codes;
}

// The floor's own index of the file, made once outside the time as the till keeps its
// code index in memory: each code's record number.
const std::unordered_map<int64_t, int>& recordOfCode() {
  static const std::unordered_map<int64_t, int> records = [] {
    std::unordered_map<int64_t, int> map;
    for (int i = 1; i <= kArticles; ++i) map.emplace(codeOf(i), i + 1);
    return map;
  }();
  return records;
}

// The floor of a look-up: the typed code read as a number, one probe of a hash of the
// codes, and the article's one record read from the file (nothing for a code no article
// has). No look-up can do less than find the entry and read the record it names.
int lookUpFloor(const QStringList& codes, int fd) {
  int found = 0;
  char record[PluRecord::kLength];
  for (const QString& code : codes) {
    const auto it = recordOfCode().find(code.toLongLong());
    if (it == recordOfCode().end()) continue;
    found += ::pread(fd, record, sizeof record, off_t(it->second - 1) * PluRecord::kLength) == PluRecord::kLength;
  }
  return found;
}

class FloorFile {
 public:
  FloorFile() : fd_(::open(QFile::encodeName(fullFile().localDataFolder() + QStringLiteral("/Plu.dbe")).constData(), O_RDONLY)) {}
  ~FloorFile() { ::close(fd_); }
  int fd() const { return fd_; }

 private:
  int fd_;
};

void lookUpAgainstFloor(benchmark::State& state, int64_t (*code)(int), int expected,
                        const std::function<bool(QString&)>& lookUp) {
  fullFile();
  const QStringList codes = codesOf(code);
  const FloorFile file;
  int found = 0;
  AgainstFloor::Run(state, [&] { benchmark::DoNotOptimize(lookUpFloor(codes, file.fd())); },
                    [&] {
                      found = 0;
                      for (QString c : codes) found += lookUp(c) ? 1 : 0;
                    });
  state.counters["look_ups"] = kLookUps;
  if (found != expected) state.SkipWithError(("found " + std::to_string(found)).c_str());
}

// Codes of articles spread over the whole file, each found and its record read.
void BM_GetPlu_ExistingCode(benchmark::State& state) {
  lookUpAgainstFloor(state, codeOf, kLookUps, [](QString& code) { return MODULE1::Get_Plu(code, false); });
}
BENCHMARK(BM_GetPlu_ExistingCode)->Unit(benchmark::kMicrosecond);

// The last article of the file, a thousand times.
void BM_GetPlu_LastArticle(benchmark::State& state) {
  lookUpAgainstFloor(state, [](int) { return codeOf(kArticles); }, kLookUps,
                     [](QString& code) { return MODULE1::Get_Plu(code, false); });
}
BENCHMARK(BM_GetPlu_LastArticle)->Unit(benchmark::kMicrosecond);

// The worst case of a look-up: a code that no article has (a mistyped code, a scale
// reading of an unknown article). With no record to read its floor is one hash probe, a
// few dozen nanoseconds; the look-up costs about three times that for the code taken as
// the index keeps it, a text (trimmed, its last 13 characters after zeros and ","), which
// Codebar.dbp shares with the stations that read it.
void BM_GetPlu_MissingCode(benchmark::State& state) {
  lookUpAgainstFloor(state, missingCodeOf, 0, [](QString& code) { return MODULE1::Get_Plu(code, false); });
}
BENCHMARK(BM_GetPlu_MissingCode)->Unit(benchmark::kMicrosecond);

void BM_ExistPlu_MissingCode(benchmark::State& state) {
  lookUpAgainstFloor(state, missingCodeOf, 0, [](QString& code) { return MODULE1::ExistPlu(code); });
}
BENCHMARK(BM_ExistPlu_MissingCode)->Unit(benchmark::kMicrosecond);

// A forced rebuild: the article file read, Codebar.dbp written, the header stamped.
void BM_CodeIndexRebuild_FullArticleFile(benchmark::State& state) {
  fullFile();
  // The floor: CatalogueReloadFloor::CodeIndex, the file read whole and the index written
  // and flushed once under a temporary name renamed over it.
  AgainstFloor::Run(state, [] { CatalogueReloadFloor::CodeIndex(fullFile().localDataFolder()); },
                    [] { MODULE1::Load_CodeIndex(true); });
}
BENCHMARK(BM_CodeIndexRebuild_FullArticleFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return BenchFixture::RunBenchmarks(argc, argv);  // the rebuild's busy window needs the application
}
