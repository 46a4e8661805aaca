// The catalogue's print run of labels, its export to a spreadsheet and its import from
// one, over the fullest article file a 16-bit file holds, each beside its floor in the
// same run: the least work it cannot avoid.
#include <unistd.h>

#include <QFile>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "AgainstFloor.h"
#include "BenchFixture.h"
#include "catalogue/CatalogueDumps.h"
#include "catalogue/SpreadsheetImport.h"
#include "core/Ansi.h"
#include "core/OpenFiles.h"
#include "core/PluHeader.h"
#include "core/PluListFields.h"
#include "core/RecordFile.h"
#include "core/TextFile.h"
#include "core/VbDate.h"
#include "platform/Clock.h"
#include "platform/PagePrinter.h"
#include "platform/PathMapper.h"
#include "platform/Printer.h"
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

// The floor's encoder of an imported row: a template record holding what every imported
// article shares (made once, before the time), copied and patched with what the row gives,
// at the fields' places in a record. The cells are read with std::from_chars, the texts
// taken as the code page's bytes: no formatting library, the least a record takes.
class BareEncoder {
 public:
  BareEncoder(const QString& letters, float margin, int16_t department, const QDateTime& now) {
    PluRecord article;
    article.Margen = margin;
    article.Dpto = department;
    article.Formato = 1;
    article.PrecioModif = true;
    article.FechaPrecio = Vb::ToOADate(now);
    article.UnidPack = 1;
    article.Guia = letters + QStringLiteral(" ");
    template_ = article.ToBytes();
  }

  void append(QByteArray& records, const QByteArray& row, double code) const {
    const qsizetype at = records.size();
    records += template_;
    char* record = records.data() + at;
    const QList<QByteArray> cells = row.split('\t');
    const QByteArray& description = cells[0];
    std::memcpy(record + kDescLarga, description.constData(), size_t(qMin<qsizetype>(description.size(), 30)));
    record[kGuia + 2] = description.isEmpty() ? ' ' : char(std::toupper(description[0]));
    for (qsizetype i = 0; i < qMin<qsizetype>(description.size(), 20); ++i)
      record[kDescCorta + i] = char(std::toupper(description[i]));
    const float price = float(number(cells[1]));
    putLittle(record + kPrecio, std::bit_cast<uint32_t>(price));
    putLittle(record + kPrecio2, std::bit_cast<uint32_t>(price));
    putLittle(record + kCosto, std::bit_cast<uint32_t>(float(number(cells[2]))));
    putLittle(record + kCodigo, uint64_t(int64_t(code) * 10000));
    putLittle(record + kAlias, uint64_t(int64_t(number(cells[4])) * 10000));
  }

 private:
  // The fields' places in an article record.
  enum { kGuia = 16, kDescCorta = 19, kPrecio = 39, kPrecio2 = 43, kDescLarga = 47, kCosto = 79, kCodigo = 93,
         kAlias = 127 };

  static double number(const QByteArray& cell) {
    double value = 0;
    std::from_chars(cell.constData(), cell.constData() + cell.size(), value);
    return value;
  }
  template <typename T>
  static void putLittle(char* to, T value) {
    qToLittleEndian(value, to);
  }

  QByteArray template_;
};

// The floor: the code of each row looked up in the floor's own set of the file's codes
// (an import stops at a code already taken), each row's record made by the bare encoder,
// the records appended after the file's last record and flushed, then the header counting
// them written and flushed. Two flushes are the least that keeps the file whole: a crash
// before the header's flush leaves records past the count, which nothing reads.
void importFloor(const QStringList& rows, const std::unordered_set<int64_t>& taken, const BareEncoder& encoder) {
  QByteArray records;
  records.reserve(rows.size() * PluRecord::kLength);
  int64_t code = int64_t(kFirstImported);
  for (const QString& row : rows) {
    if (taken.count(code) > 0) break;
    encoder.append(records, row.toLatin1(), double(code++));
  }
  QFile file(shop().folder() + QStringLiteral("/Plu.dbe"));
  if (!file.open(QIODevice::ReadWrite)) return;
  const QByteArray headerImage = file.read(PluRecord::kLength);
  PluRecord header = PluRecord::FromBytes(headerImage);
  file.seek(qint64(PluHeader::NextFree(header) - 1) * PluRecord::kLength);
  file.write(records);
  file.flush();
  ::fdatasync(file.handle());
  header.Stock += float(records.size() / PluRecord::kLength);
  file.seek(0);
  file.write(header.ToBytes());
  file.flush();
  ::fdatasync(file.handle());
}

// The file's last records free again, for the import to fill.
void roomForImport() {
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  PluRecord header = PluRecord::FromBytes(plu.Get(1));
  header.Stock = float(BenchFixture::kNextFree - kRows - 1);
  plu.Put(1, header.ToBytes());
}

// The operation reads the rows (each split once, its figures read as typed, with a comma)
// and appends their articles through the bulk journal, so that an import cut short by a
// crash is finished whole at the next start or leaves the catalogue as it was. The new
// articles, past the ones the header counts, are written and flushed before the journal
// and left out of it, in writes of 64 KiB; the journal holds the header, flushed with its
// folder, and is removed and its folder flushed after the header: five flushes where the
// floor makes two, three of them of a few bytes.
void BM_SpreadsheetImport_2000Rows(benchmark::State& state) {
  shop();
  const QStringList rows = spreadsheetRows();
  std::unordered_set<int64_t> taken;
  for (int i = 1; i <= BenchFixture::kArticles; ++i) taken.insert(BenchFixture::codeOf(i));
  const BareEncoder encoder(QStringLiteral("AB"), 1.2f, 1, Clock::Now());
  const ArticleFileBack fullFile;
  roomForImport();
  const ArticleFileBack putBack;
  SpreadsheetImport::Imported imported;
  AgainstFloor::Run(state, putBack, [&] { importFloor(rows, taken, encoder); },
                    [&] {
                      FrmBusy::Start(int(rows.size()) - 1, true);
                      imported = SpreadsheetImport::AddArticles(SpreadsheetImport::ReadSheet(rows).rows,
                                                                QStringLiteral("AB"), kFirstImported, 1.2f, 1,
                                                                Clock::Now(), FrmBusy::Progress);
                      FrmBusy::End();
                    });
  fullFile();
  if (imported.rows != kRows) state.SkipWithError(("imported " + std::to_string(imported.rows)).c_str());
}
BENCHMARK(BM_SpreadsheetImport_2000Rows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return BenchFixture::RunBenchmarks(argc, argv); }
