// The catalogue's print run of labels, its export to a spreadsheet and its import from
// one, over the fullest article file a 16-bit file holds, each beside its floor in the
// same run: the least work it cannot avoid.
#include <fcntl.h>
#include <unistd.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <QStringListModel>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "AgainstFloor.h"
#include "BenchFixture.h"
#include "CatalogueReloadFloor.h"
#include "catalogue/CatalogueDumps.h"
#include "catalogue/FrmBusq.h"
#include "catalogue/SpreadsheetImport.h"
#include "core/Ansi.h"
#include "core/ArticleFile.h"
#include "core/OpenFiles.h"
#include "core/PluHeader.h"
#include "core/PluListFields.h"
#include "core/RecordFile.h"
#include "core/TextFile.h"
#include "core/VbDate.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/PagePrinter.h"
#include "platform/PathMapper.h"
#include "platform/Printer.h"
#include "platform/Prompt.h"
#include "printing/LabelRun.h"
#include "printing/LabelSheet.h"
#include "printing/PrintFormat.h"
#include "windows/FrmBusy.h"

namespace {

constexpr int kLabelFormat = 3;
constexpr int kLabels = 200;
constexpr int kLabelStep = 163;  // one article in 163 has the label format, 200 of them

PluRecord shopArticle(int i) {
  PluRecord article = BenchFixture::categorisedArticle(i);
  if (i % kLabelStep == 0 && i <= kLabelStep * kLabels) article.Formato = kLabelFormat;
  return article;
}

// The shop: its catalogue, its categories and a label format of three texts (description,
// price and code) on labels of 12 to an A4 page.
class Shop {
 public:
  Shop() {
    BenchFixture::writeCategoryFile(file_.localDataFolder());
    M1.MoneyFormat = QStringLiteral("0.00");
    M1.SoundsOff = true;
    writeLabelFormat();
    Printer.setDeviceName(QString());  // a PDF file per document, in the data folder
    PagePrinter::SetDataFolder([] { return M1.DataPath; });
  }
  QString folder() const { return file_.localDataFolder(); }

 private:
  void writeLabelFormat() {
    const auto head = [](const QString& value) { return QStringLiteral("Valor:").leftJustified(12) + value; };
    const auto item = [](const QString& value) { return QStringLiteral("Elemento:").leftJustified(15) + value; };
    QStringList lines = {QStringLiteral("VORANTEK PrintFormat 2.0"), head(QStringLiteral("350")),
                         head(QStringLiteral("300"))};
    for (int i = 0; i < 4; ++i) lines << head(QStringLiteral("editor"));
    struct Text {
      const char* y;
      const char* size;
      const char* kind;
    };
    const Text texts[] = {{"0.1", "60", "2"}, {"0.4", "120", "1"}, {"0.75", "60", "7"}};
    lines << head(QString::number(std::size(texts)));
    for (const Text& t : texts) {
      lines << item(QStringLiteral("Texto")) << item(QStringLiteral("0.05")) << item(QString::fromLatin1(t.y))
            << item(QString()) << item(QStringLiteral("Arial")) << item(QString::fromLatin1(t.size))
            << item(QStringLiteral("0")) << item(QStringLiteral("0")) << item(QStringLiteral("0"))
            << item(QStringLiteral("0")) << item(QStringLiteral("0")) << item(QString::fromLatin1(t.kind))
            << item(QStringLiteral("7"));
      for (int i = 0; i < 5; ++i) lines << item(QStringLiteral("editor"));
    }
    lines << QStringLiteral("FIN");
    QFile format(folder() + QStringLiteral("/formato%1.egf").arg(kLabelFormat));
    if (format.open(QIODevice::WriteOnly)) format.write(Ansi::encode(lines.join(QStringLiteral("\r\n")) + "\r\n"));
  }

  BenchFixture::FullArticleFile file_{shopArticle};
};

Shop& shop() {
  static Shop s;
  return s;
}

QByteArray wholeFile(const QString& localPath) {
  QFile file(localPath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One pass over the article file, a block of records at a time into one buffer (a read of
// the whole file at once costs more in fresh memory than in reading).
template <typename Visit>
void eachArticleImage(Visit visit) {
  constexpr int kBlock = 256;
  QFile file(shop().folder() + QStringLiteral("/Plu.dbe"));
  if (!file.open(QIODevice::ReadOnly)) return;
  QByteArray block(kBlock * PluRecord::kLength, Qt::Uninitialized);
  int record = 1;
  for (qint64 read; (read = file.read(block.data(), block.size())) > 0;)
    for (qint64 at = 0; at + PluRecord::kLength <= read; at += PluRecord::kLength) visit(block.constData() + at, record++);
}

// --- 200 labels to PDF --------------------------------------------------------------------

// The floor: one pass over the article file taking the 200 articles of the format, their
// labels drawn, page after page, and the PDF written.
void labelsFloor() {
  QList<PluRecord> labelled;
  eachArticleImage([&](const char* image, int record) {
    if (record > 1 && PluListFields::Read(image).Formato == kLabelFormat)
      labelled << PluRecord::FromBytes(QByteArray(image, PluRecord::kLength));
  });
  const std::optional<PrintFormat> format = Load_PrintFormat(kLabelFormat, PrintFormatPart::Elements);
  const QString categories = Ansi::decode(wholeFile(shop().folder() + QStringLiteral("/Rubr.dbe")));
  const LabelSheet::Grid grid = LabelSheet::PrinterGrid(*format);
  const QDate today = Clock::Now().date();
  int cell = 0;
  for (const PluRecord& rec : labelled) {
    LabelSheet::DrawLabel(*format, grid, cell / grid.Columns % grid.Rows, cell % grid.Columns,
                          [&](const PrintFormatElement& e) {
                            return LabelSheet::ArticleText(e, rec, false, categories, today);
                          });
    if (++cell % grid.PerPage() == 0) Printer.NewPage();
  }
  Printer.EndDoc();
}

// The window's calculation, then its run: the articles of the format counted, and their
// labels printed.
int32_t printLabels() {
  LabelRun::Cursor cursor;
  const int32_t labels = LabelRun::CountLabels(cursor, kLabelFormat, 0, false);
  const std::optional<PrintFormat> size = Load_PrintFormat(kLabelFormat, PrintFormatPart::Size);
  LabelRun::Options options;
  options.Format = kLabelFormat;
  options.Panel = LabelSheet::PanelOf(labels, LabelSheet::PrinterGrid(*size).PerPage());
  double bar = 0;
  const LabelRun::Progress progress{[&] { return bar; }, [&](double value) { bar = value; }};
  LabelRun::PrintLabels(cursor, options, progress);
  return labels;
}

void BM_Labels_200ToPdf(benchmark::State& state) {
  shop();
  int32_t labels = 0;
  AgainstFloor::Run(state, labelsFloor, [&] { labels = printLabels(); });
  if (labels != kLabels) state.SkipWithError(("labels: " + std::to_string(labels)).c_str());
}
BENCHMARK(BM_Labels_200ToPdf)->Unit(benchmark::kMillisecond);

// --- The catalogue to plu.csv -------------------------------------------------------------

QString csvPath() { return M1.DataPath + CatalogueDumps::kCsvFile; }

// A text field of plu.csv at `to` from the record's own bytes (the file keeps them in the
// code page the export writes): quoted, its quotes doubled, when it holds a comma or a quote.
char* csvField(char* to, const char* field, int width) {
  const char* end = field + width;
  const bool quoted = std::find_if(field, end, [](char c) { return c == ',' || c == '"'; }) != end;
  if (!quoted) return std::copy(field, end, to);
  *to++ = '"';
  for (; field != end; ++field) {
    if (*field == '"') *to++ = '"';
    *to++ = *field;
  }
  *to++ = '"';
  return to;
}

// The floor's text of plu.csv: one pass over the article file, each record's line laid out
// straight from its image (guide, long description, price in the shop's "0.00" made with
// std::to_chars), no formatting library.
QByteArray csvText() {
  constexpr int kGuia = 16, kPrecio = 39, kDescLarga = 47;  // the fields' places in a record
  QByteArray text;
  text.reserve(qsizetype(BenchFixture::kArticles) * 48);
  eachArticleImage([&](const char* image, int record) {
    if (record == 1) return;
    char line[2 * (2 * 33 + 2) + 32];
    char* end = csvField(line, image + kGuia, 3);
    *end++ = ',';
    end = csvField(end, image + kDescLarga, 30);
    *end++ = ',';
    const long long cents = std::llround(double(qFromLittleEndian<float>(image + kPrecio)) * 100);
    if (cents < 0) *end++ = '-';
    end = std::to_chars(end, line + sizeof line, std::llabs(cents) / 100).ptr;
    *end++ = '.';
    *end++ = char('0' + std::llabs(cents) % 100 / 10);
    *end++ = char('0' + std::llabs(cents) % 10);
    *end++ = '\r';
    *end++ = '\n';
    text.append(line, end - line);
  });
  return text;
}

// The floor: the text laid out and written as the export writes it, to a new file renamed
// over the old one.
void csvFloor() { TextFile::WriteFileAtomically(M1.DataPath + QStringLiteral("floor.csv"), csvText()); }

void BM_CatalogueToCsv(benchmark::State& state) {
  shop();
  if (csvText() != CatalogueDumps::CsvFile()) {
    state.SkipWithError("the floor's text is not the export's");
    return;
  }
  AgainstFloor::Run(state, csvFloor, [] { TextFile::WriteFileAtomically(csvPath(), CatalogueDumps::CsvFile()); });
  if (wholeFile(PathMapper::ToLocal(csvPath())).count('\n') != BenchFixture::kArticles)
    state.SkipWithError("not one line per record");
}
BENCHMARK(BM_CatalogueToCsv)->Unit(benchmark::kMillisecond);

// --- 2,000 spreadsheet rows imported --------------------------------------------------------

constexpr int kRows = 2000;
constexpr double kFirstImported = 500000;

QStringList spreadsheetRows() {
  QStringList rows;
  for (int i = 1; i <= kRows; ++i)
    rows << QStringLiteral("ARTICULO IMPORTADO %1\t%2\t%3\t\t%4").arg(i).arg(1 + i % 900).arg(0.5 + i % 700).arg(i);
  return rows;
}

// The article file as it was before the import: its header, and no record after them.
class ArticleFileBack {
 public:
  ArticleFileBack()
      : header_(OpenFiles::Get(MODULE1::kPluFile).Get(1)), size_(OpenFiles::Get(MODULE1::kPluFile).Lof()) {}
  void operator()() const {
    OpenFiles::Get(MODULE1::kPluFile).Put(1, header_);
    QFile::resize(shop().folder() + QStringLiteral("/Plu.dbe"), size_);
  }

 private:
  QByteArray header_;
  qint64 size_;
};

// What an import leaves in the article file: its new articles' records at their place and
// the header that counts them, taken from an import made outside the time.
struct ImportedBytes {
  qint64 at = 0;
  QByteArray records;
  QByteArray header;
  bool operator==(const ImportedBytes&) const = default;
};

ImportedBytes importedBytes() {
  QFile file(shop().folder() + QStringLiteral("/Plu.dbe"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  ImportedBytes bytes;
  bytes.header = file.read(PluRecord::kLength);
  const PluRecord header = PluRecord::FromBytes(bytes.header);
  bytes.at = qint64(PluHeader::NextFree(header) - 1 - kRows) * PluRecord::kLength;
  file.seek(bytes.at);
  bytes.records = file.read(qint64(kRows) * PluRecord::kLength);
  return bytes;
}

// The places of an article record's fields the floor writes.
enum ArticleField {
  kStock = 4, kGuia = 16, kDescCorta = 19, kPrecio = 39, kPrecio2 = 43, kDescLarga = 47, kCosto = 79,
  kCodigo = 93, kFechaStock = 113, kAlias = 127
};
constexpr int kDescCortaWidth = 20, kDescLargaWidth = 30;

// What the import's floor takes before its time: the record every imported article starts
// from (the first one an import left: what all of them share, the answers, the date; the
// row's own fields are written over it), the codes the file held before (an import stops
// at a code already taken), and the receipt text's width.
struct ImportFloorStart {
  QByteArray shared;
  std::unordered_set<int64_t> codes;
  int receiptWidth = 0;
};

ImportFloorStart importFloorStart(const ImportedBytes& bytes) {
  ImportFloorStart start;
  start.shared = bytes.records.left(PluRecord::kLength);
  const qint64 importedFrom = bytes.at / PluRecord::kLength + 1;
  eachArticleImage([&](const char* image, int record) {
    if (record > 1 && record < importedFrom) start.codes.insert(qFromLittleEndian<int64_t>(image + kCodigo));
  });
  start.receiptWidth = std::clamp<int>(M1.ReceiptWidth, 0, kDescCortaWidth);
  return start;
}

// A text field at `to`: the characters from `from` to `end` as their bytes (the rows hold
// letters of the code page's first half), upper case when `upper`, cut to `kept` and
// blanks to `width`.
void fieldText(char* to, int width, int kept, const char16_t* from, const char16_t* end, bool upper) {
  const int length = int(std::min<std::ptrdiff_t>(end - from, kept));
  for (int i = 0; i < length; ++i) to[i] = upper ? char(std::toupper(char(from[i]))) : char(from[i]);
  std::fill(to + length, to + width, ' ');
}

// The floor's records of the rows, each made the cheapest way: its cells found at its
// tabs, the description trimmed, the price, cost and alias read with std::from_chars and
// checked against their fields' range, its code probed in a hash of the file's codes, then
// the shared record copied and the row's fields written at their places: the texts as
// bytes (the receipt text in upper case, "TOTAL" kept from the fiscal printer), the price
// rounded to the shop's cents, the figures as the record's little-endian fields. Nothing
// when a cell is refused.
QByteArray floorRecords(const QStringList& rows, const ImportFloorStart& start) {
  QByteArray records(rows.size() * PluRecord::kLength, Qt::Uninitialized);
  char* record = records.data();
  int64_t code = int64_t(kFirstImported);
  for (const QString& row : rows) {
    const char16_t* at = reinterpret_cast<const char16_t*>(row.constData());
    const char16_t* const end = at + row.size();
    const char16_t* tab = std::find(at, end, u'\t');
    const char16_t* first = at;
    const char16_t* last = tab;
    while (first != last && *first == u' ') ++first;
    while (last != first && last[-1] == u' ') --last;
    if (first == last) break;
    double figures[5] = {};
    for (int cell = 1; cell <= 4 && tab != end; ++cell) {
      at = tab + 1;
      tab = std::find(at, end, u'\t');
      if (cell == 3) continue;
      char bytes[64];
      const auto length = std::min<std::ptrdiff_t>(tab - at, sizeof bytes);
      std::transform(at, at + length, bytes, [](char16_t c) { return char(c); });
      if (length > 0 && std::from_chars(bytes, bytes + length, figures[cell]).ec != std::errc()) return {};
    }
    if (!(std::fabs(figures[1]) <= FLT_MAX && std::fabs(figures[2]) <= FLT_MAX && std::fabs(figures[4]) < 9e14))
      return {};
    if (start.codes.count(code * 10000) > 0) break;
    std::memcpy(record, start.shared.constData(), PluRecord::kLength);
    fieldText(record + kDescLarga, kDescLargaWidth, kDescLargaWidth, first, last, false);
    fieldText(record + kDescCorta, kDescCortaWidth, start.receiptWidth, first, last, true);
    constexpr std::string_view kTotal = "TOTAL";
    char* const total =
        std::search(record + kDescCorta, record + kDescCorta + kDescCortaWidth, kTotal.begin(), kTotal.end());
    if (total != record + kDescCorta + kDescCortaWidth) total[1] = '*';
    record[kGuia + 2] = char(std::toupper(char(*first)));
    const uint32_t price = std::bit_cast<uint32_t>(float(std::round(figures[1] * 100) / 100));
    qToLittleEndian(price, record + kPrecio);
    qToLittleEndian(price, record + kPrecio2);
    qToLittleEndian(std::bit_cast<uint32_t>(float(figures[2])), record + kCosto);
    qToLittleEndian(code * 10000, record + kCodigo);
    qToLittleEndian(std::llround(figures[4] * 10000), record + kAlias);
    record += PluRecord::kLength;
    ++code;
  }
  records.truncate(record - records.constData());
  return records;
}

// A floor's system call whose result the compiler must not drop.
void done(ssize_t result) { benchmark::DoNotOptimize(result); }

// The floor: the records made (above), then the durable writes the import's guarantee
// needs, each flushed once, five flushes in all:
// - the new records written after the last one the header counts, and flushed (1): the
//   header must never count a record that is not on disk;
// - the new header (the count moved, the code index's stamp taken off, so that the index is
//   rebuilt from the file should a crash come before its own rebuild) in a journal of its
//   own, a new file flushed (2) whose name is flushed with its folder (3): a header cut part
//   way must find its journal at the next start, which writes the header again;
// - the header written over the old one and flushed (4);
// - the journal removed and its folder flushed (5): a journal that came back after a power
//   cut would write this header again over later work.
// A record within one page would not need its journal if a disk wrote a sector whole or
// not at all; the bulk write does not count on it, nor does the floor.
void importFloor(const QStringList& rows, const ImportFloorStart& start) {
  const QByteArray records = floorRecords(rows, start);
  const QByteArray folder = QFile::encodeName(shop().folder());
  const int plu = ::open(folder + "/Plu.dbe", O_RDWR | O_CLOEXEC);
  if (plu < 0) return;
  const int directory = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) {
    ::close(plu);
    return;
  }
  char header[PluRecord::kLength];
  done(::pread(plu, header, sizeof header, 0));
  const float nextFree = qFromLittleEndian<float>(header + kStock);
  done(::pwrite(plu, records.constData(), size_t(records.size()), off_t(nextFree - 1) * PluRecord::kLength));
  ::fdatasync(plu);
  qToLittleEndian(nextFree + float(records.size() / PluRecord::kLength), header + kStock);
  qToLittleEndian(std::bit_cast<uint64_t>(PluHeader::kNoIndexStamp), header + kFechaStock);
  const QByteArray journalPath = folder + "/floor journal.tmp";
  const int journal = ::open(journalPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  done(::write(journal, header, sizeof header));
  ::fdatasync(journal);
  ::close(journal);
  ::fsync(directory);
  done(::pwrite(plu, header, sizeof header, 0));
  ::fdatasync(plu);
  ::unlink(journalPath);
  ::fsync(directory);
  ::close(directory);
  ::close(plu);
}

// The file's last records free again, for the import to fill.
void roomForImport() {
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  PluRecord header = PluRecord::FromBytes(plu.Get(1));
  header.Stock = float(BenchFixture::kNextFree - kRows - 1);
  plu.Put(1, header.ToBytes());
}

// The import as the catalogue window runs it after its questions: the rows read, their
// articles added, the busy bar moved ten times over them.
SpreadsheetImport::Imported importRows(const QStringList& rows) {
  FrmBusy::Start(int(rows.size()) - 1, true);
  const SpreadsheetImport::Imported imported = SpreadsheetImport::AddArticles(
      SpreadsheetImport::ReadSheet(rows).rows, QStringLiteral("AB"), kFirstImported, 1.2f, 1, Clock::Now(),
      FrmBusy::Progress);
  FrmBusy::End();
  return imported;
}

// The operation reads the rows (each split once at its tabs, its figures read as typed,
// with a comma, and by the range of the field each goes to), makes each record from the one
// its articles share with the row's fields written at their places, and hands the records to
// the bulk journal as one block, so that an import cut short by a crash is finished whole at
// the next start or leaves the catalogue as it was: the floor's five flushes. Within two
// times its floor, whose wall is mostly its flushes; in instructions (a profile of each
// alone) 2.9 times the floor's, 7.0 million against 2.5: the rows read and their figures
// judged by the fields' reader of typed figures (a refusal's text made only for a figure
// refused), each description made a text, each code looked up in the code index's hash,
// the texts encoded, each price rounded once in the money format, the busy bar moved.
void BM_SpreadsheetImport_2000Rows(benchmark::State& state) {
  shop();
  const QStringList rows = spreadsheetRows();
  const ArticleFileBack fullFile;
  roomForImport();
  const ArticleFileBack putBack;
  importRows(rows);
  const ImportedBytes bytes = importedBytes();
  const ImportFloorStart start = importFloorStart(bytes);
  putBack();
  importFloor(rows, start);
  if (importedBytes() != bytes) {
    fullFile();
    state.SkipWithError("the floor's bytes are not the import's");
    return;
  }
  SpreadsheetImport::Imported imported;
  AgainstFloor::Run(state, putBack, [&] { importFloor(rows, start); }, [&] { imported = importRows(rows); });
  fullFile();
  if (bytes.records.size() != qsizetype(kRows) * PluRecord::kLength) state.SkipWithError("the import's bytes not found");
  if (imported.rows != kRows) state.SkipWithError(("imported " + std::to_string(imported.rows)).c_str());
}
BENCHMARK(BM_SpreadsheetImport_2000Rows)->Unit(benchmark::kMillisecond);

// The import's answers, as the user types them; any other box would wait for a person.
class ImportAnswers : public Prompt::Handler {
 public:
  int unexpected = 0;
  int msgBox(const QString&, int, const QString&) override {
    ++unexpected;
    return vbOK;
  }
  QString inputBox(const QString& prompt, const QString&, const QString&) override {
    if (prompt.startsWith(QStringLiteral("Introduzca DOS letras"))) return QStringLiteral("AB");
    if (prompt.contains(QStringLiteral("primer número de código"))) return QString::number(kFirstImported, 'f', 0);
    if (prompt.contains(QStringLiteral("margen"))) return QStringLiteral("1.2");
    if (prompt.contains(QStringLiteral("Departamento"))) return QStringLiteral("1");
    ++unexpected;
    return {};
  }
};

// The whole import the user waits for, from the menu to the catalogue that sells the new
// articles: the rows taken from the clipboard and read, the questions answered at once, the
// articles added as above, and the catalogue reloaded (the code index rebuilt from the
// article file and written, every list filled again). Its floor: the import's floor
// above, then the floors of a rebuilt code index and of the lists filled
// (CatalogueReloadFloor), on the article file the import leaves.
void BM_SpreadsheetImportWithReload_2000Rows(benchmark::State& state) {
  shop();
  M1.OfferFormat = 9;
  M1.CodeColWidth = 13;
  const QStringList rows = spreadsheetRows();
  const ArticleFileBack fullFile;
  roomForImport();
  const ArticleFileBack putBack;
  const QString indexBefore = M1.CodeIndex;
  FrmMain& till = FrmMain::Instance();
  till.Load_List(0);
  FrmBusq& catalogue = FrmBusq::Instance();
  QGuiApplication::clipboard()->setText(rows.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  ImportAnswers answers;
  Prompt::SetHandler(&answers);
  catalogue.mnuExport_Click(1);
  const ImportedBytes bytes = importedBytes();
  const ImportFloorStart start = importFloorStart(bytes);
  const auto before = [&] {
    putBack();
    M1.CodeIndex = indexBefore;
  };
  std::vector<std::unique_ptr<QStringListModel>> models;
  AgainstFloor::Run(
      state, before,
      [&] {
        importFloor(rows, start);
        CatalogueReloadFloor::CodeIndex(shop().folder());
        CatalogueReloadFloor::Lists(shop().folder(), models);
      },
      [&] { catalogue.mnuExport_Click(1); });
  const int nextFree = PluHeader::NextFree(PluRecord::FromBytes(OpenFiles::Get(MODULE1::kPluFile).Get(1)));
  const bool lastSells = MODULE1::ExistPlu(QString::number(kFirstImported + kRows - 1, 'f', 0));
  Prompt::SetHandler(&BenchFixture::prompts());
  fullFile();
  M1.CodeIndex = indexBefore;
  if (bytes.records.size() != qsizetype(kRows) * PluRecord::kLength) state.SkipWithError("the import's bytes not found");
  if (answers.unexpected > 0) state.SkipWithError("a message box or an unexpected question was shown");
  if (nextFree != BenchFixture::kNextFree - 1 || !lastSells) state.SkipWithError("the rows are not all imported");
}
BENCHMARK(BM_SpreadsheetImportWithReload_2000Rows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return BenchFixture::RunBenchmarks(argc, argv); }
