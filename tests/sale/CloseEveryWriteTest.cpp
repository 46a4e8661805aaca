// A close ended after each single write it makes, or on a disk that fills at each write,
// then a start: the day's totals, the articles' records and every database row end as
// those of the same sale closed without a fault, and the receipt is printed once; or the
// sale is back on the receipt, unposted, and closes to the same figures.
//
// The writes are counted where every library of the process makes them (FileCalls). The
// sale is closed in a child process (a death test, this program started again) that ends
// itself with _exit() right after its n-th write to a file, as a till killed there would
// end; the start then runs in this process on the disk the child left. The same sale
// closed whole by another child gives the figures to compare with.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/Database.h"
#include "core/Module1State.h"
#include "fiscal/FiscalState.h"
#include "fiscal/FrmFConnect.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "sale/CloseJournal.h"
#include "support/ArticleFixture.h"
#include "support/SaleClose.h"
#include "support/FileCalls.h"
#include "support/FullDisk.h"
#include "support/SmallDisk.h"

namespace {

constexpr int kEnded = 9;
constexpr int kClosed = 7;

// More than a close of the sale below writes; a case past the close's last write is told.
constexpr int kMostWrites = 110;

// What a close leaves that the shop counts on: the day's totals, the scale employees and
// the articles' records, every row of every database (the key a close leaves beside its
// rows aside, as each close has its own), the settings the close adds to.
using Figures = std::map<std::string, std::string>;

Figures figuresOnDisk() {
  Figures figures;
  for (const char* file : {"Diario.dbe", "Personal2.dbe"})
    figures[file] = TestEnvironment::readDataFile(QString::fromLatin1(file)).toHex().toStdString();
  // Record 1 of the article file is its header, which a start may stamp.
  figures["Plu.dbe"] = TestEnvironment::readDataFile(QStringLiteral("Plu.dbe")).mid(289).toHex().toStdString();
  const QDir folder(TestEnvironment::localDataDir());
  for (const QString& name : folder.entryList({QStringLiteral("*.mdb")}, QDir::Files)) {
    const QString path = TestEnvironment::dataPath() + name;
    const QList<QSqlRecord> tables = Database::SelectReadOnly(
        path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'Asentado'"));
    for (const QSqlRecord& table : tables) {
      const QString tableName = table.value(0).toString();
      QString text;
      for (const QSqlRecord& row :
           Database::SelectReadOnly(path, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(tableName))) {
        // A start logs its power-on: no part of the close.
        if (row.value(1).toString().contains(QStringLiteral("Encendido"))) continue;
        for (int i = 0; i < row.count(); ++i) text += row.value(i).toString() + QLatin1Char('|');
        text += QLatin1Char('\n');
      }
      figures[(name + QLatin1Char('.') + tableName).toStdString()] = text.toStdString();
    }
  }
  const QString settings = QString::fromUtf8(TestEnvironment::readFile(TestEnvironment::root() + "/config/Vendal/Vendal.ini"));
  for (const QString& line : settings.split(QLatin1Char('\n')))
    for (const char* key : {"Bill3=", "z1dirty=", "AcDiarioHideChar=", "AcDiarioHideEnvases="})
      if (line.startsWith(QLatin1String(key))) figures[key] = line.trimmed().toStdString();
  return figures;
}

// The test's folders as they were before a close, kept aside and put back.
void copyTree(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString source = it.next();
    const QString target = to + source.mid(from.size());
    if (it.fileInfo().isDir())
      QDir().mkpath(target);
    else
      QFile::copy(source, target);
  }
}

void restoreTree(const QString& saved, const QString& root) {
  for (const QString& entry : QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
    const QString path = root + QLatin1Char('/') + entry;
    if (QFileInfo(path).isDir())
      QDir(path).removeRecursively();
    else
      QFile::remove(path);
  }
  copyTree(saved, root);
}

// The receipts the printer closed, as its memory on the disk counts them.
int receiptsClosed() {
  const QString memory = QString::fromLatin1(TestEnvironment::readDataFile(QStringLiteral("EmuladorFiscal.dat")));
  for (const QString& line : memory.split(QStringLiteral("\r\n")))
    if (line.startsWith(QLatin1String("UltimoTique="))) return line.mid(12).toInt();
  return 0;
}

class CloseFixture : public SaleCloseTest {
 protected:
  static QList<PluRecord> stockedArticles() {
    QList<PluRecord> records = articles();
    records[0].StockMin = 1;   // the soda's stock is counted
    records[0].Historial = 1;  // and its history kept
    return records;
  }

  // Two sodas of 2.00 (code 5678) on two lines and 5.00 on department 3, up to the tender.
  void sellTheSaleToItsTender() {
    loadFiscal(1, stockedArticles());
    sell("5678");
    sellOnDepartment("500");
    sell("5678");
    tenderWith(0);
  }

  // Two sodas of 2.00 (code 5678) on two lines and 5.00 on department 3, paid with 10.00,
  // closed in a child process that ends after its `endAfter`-th write (0: never); the
  // child reports how many writes the close made.
  int closeEndingAfter(int endAfter) {
    const QString count = writesFile();
    EXPECT_EXIT(
        {
          sellTheSaleToItsTender();
          FileCalls::EndAfter(endAfter, kEnded);
          FileCalls::Count(true);
          closeWith("1000");
          FileCalls::Count(false);
          if (main.Linea != 1) _exit(1);  // the close did not end
          FILE* out = std::fopen(count.toLocal8Bit().constData(), "w");
          std::fprintf(out, "%d", FileCalls::Changes());
          std::fclose(out);
          _exit(kClosed);
        },
        ::testing::ExitedWithCode(endAfter == 0 ? kClosed : kEnded), "");
    return TestEnvironment::readFile(count).toInt();
  }

  // Each child is this program started again, which runs this test's body from its start
  // up to its own close: the folder it works in stays the test's for the whole test.
  void SetUp() override {
    SaleCloseTest::SetUp();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestEnvironment::ShareRootWithChildProcesses(true);
  }
  // Beside the test's folder, which is put back between the two closes.
  static QString writesFile() { return TestEnvironment::root() + QStringLiteral(".writes"); }

  void TearDown() override {
    QFile::remove(writesFile());
    TestEnvironment::ShareRootWithChildProcesses(false);
    SaleCloseTest::TearDown();
  }

  // The station starts again: a fresh printer connection on the same folder, and the
  // window loaded on the disk as it was left.
  void startAgain() {
    ResetFiscalState();
    FS.AnswerTimeoutMs = 300;
    printer();
    Modal::SetHandler("FrmFConnect", [](QWidget& form) { static_cast<FrmFConnect&>(form).Timer1_Timer(); });
    main.Form_Load();
    M1.CodeIndex = ArticleFixture::IndexOf(stockedArticles());
    main.TmrKey_Timer();
  }
};

class CloseEveryWrite : public CloseFixture, public ::testing::WithParamInterface<int> {};

TEST_P(CloseEveryWrite, AStartFinishesTheCloseWithEveryFigureAsAWholeCloseLeavesIt) {
  set("PrinterId", "1");
  QTemporaryDir saved;
  copyTree(TestEnvironment::root(), saved.path());

  const int writes = closeEndingAfter(0);
  ASSERT_GT(writes, 0);
  ASSERT_LE(writes, kMostWrites) << "the close writes more than this test ends it after";
  if (GetParam() > writes) GTEST_SKIP() << "the close makes " << writes << " writes";
  const Figures whole = figuresOnDisk();
  restoreTree(saved.path(), TestEnvironment::root());

  closeEndingAfter(GetParam());
  const std::optional<CloseJournal> journal = CloseJournal::Read();
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  startAgain();
  Prompt::SetHandler(&prompts());
  if (main.Linea > 1) {
    // Ended before the printer closed the document: the sale is back whole, unposted, and
    // the start says so when the close had reached the printer.
    EXPECT_EQ(told.texts, journal ? QStringList{QString::fromUtf8("La impresora fiscal no registra como impreso el "
                                                                  "comprobante Tkt# %1, que se estaba cerrando. La venta "
                                                                  "vuelve a la pantalla sin registrar: ciérrela de nuevo.")
                                                    .arg(journal->receiptNumber)}
                                  : QStringList{});
    EXPECT_EQ(main.Linea, 3);
    EXPECT_EQ(diario().GranTotal.raw, 0);
    EXPECT_EQ(tape().count("CF  "), 0) << "never printed";
    EXPECT_TRUE(rows("Cinta Testigo.mdb", "SELECT * FROM ListaDocs").isEmpty()) << "nothing registered";
    return;
  }
  EXPECT_TRUE(told.texts.isEmpty()) << told.texts.join(" | ").toStdString();
  EXPECT_EQ(main.Linea, 1) << "the printed sale is not given back";
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile(CloseJournal::FileName())));
  EXPECT_EQ(receiptsClosed(), 1) << "printed once";
  const Figures ended = figuresOnDisk();
  for (const auto& [name, figure] : whole) EXPECT_EQ(ended.count(name) ? ended.at(name) : "", figure) << name;
  for (const auto& [name, figure] : ended) EXPECT_EQ(whole.count(name), 1u) << name << " only after the end";
}

INSTANTIATE_TEST_SUITE_P(Writes, CloseEveryWrite, ::testing::Range(1, kMostWrites + 1));

// Where the disk fills: at a data write (which puts down half its bytes, every later write
// none) or at a flush (that one and every later one fail, as a network share tells it).
struct FullAt {
  enum { Write, Flush } at;
  int n;
};

void PrintTo(const FullAt& full, std::ostream* os) { *os << (full.at == FullAt::Write ? "write " : "flush ") << full.n; }

std::vector<FullAt> fullDiskCases() {
  std::vector<FullAt> cases;
  for (int n = 1; n <= kMostWrites; ++n) cases.push_back({FullAt::Write, n});
  for (int n = 1; n <= 30; ++n) cases.push_back({FullAt::Flush, n});
  return cases;
}

class CloseOnAFullDisk : public CloseFixture, public ::testing::WithParamInterface<FullAt> {
 protected:
  struct Outcome {
    int count = 0;        // the close's data writes, or flushes
    QStringList refused;  // the files writes were refused to, by the names the till knows
    QStringList told;
  };

  // The same sale closed in a child on a disk that fills at the close's data write or
  // flush `full.n` (INT_MAX: never); the child reports what it was told and left as it was.
  Outcome closeOnDiskFullAt(FullAt full) {
    const QString report = writesFile();
    EXPECT_EXIT(
        {
          sellTheSaleToItsTender();
          FullDisk::Told told;
          Prompt::SetHandler(&told);
          if (full.at == FullAt::Write)
            FileCalls::FullFrom(full.n, FullDisk::OnTheShopsDisk);
          else
            FileCalls::FlushesFailFrom(full.n, FullDisk::OnTheShopsDisk);
          closeWith("1000");
          const int writes = full.at == FullAt::Write ? FileCalls::DataWrites() : FileCalls::Flushes();
          const QStringList refused = FullDisk::RefusedNames();
          FileCalls::FullFrom(0);
          FileCalls::FlushesFailFrom(0);
          if (full.n == INT_MAX && main.Linea != 1) _exit(1);  // the close did not end
          QFile out(report);
          if (!out.open(QIODevice::WriteOnly)) _exit(2);
          out.write((QStringList{QString::number(writes), refused.join(QChar(0x1F))} + told.texts).join(QChar(0x1E)).toUtf8());
          out.close();
          _exit(kClosed);
        },
        ::testing::ExitedWithCode(kClosed), "");
    const QStringList parts = QString::fromUtf8(TestEnvironment::readFile(report)).split(QChar(0x1E));
    if (parts.size() < 2) return {};
    return {parts[0].toInt(), parts[1].split(QChar(0x1F), Qt::SkipEmptyParts), parts.mid(2)};
  }
};

TEST_P(CloseOnAFullDisk, TellsTheFileAndAStartFindsTheSalePostedOnceOrBackOnTheReceipt) {
  set("PrinterId", "1");
  QTemporaryDir saved;
  copyTree(TestEnvironment::root(), saved.path());

  const FullAt at = GetParam();
  const Outcome room = closeOnDiskFullAt({at.at, INT_MAX});
  ASSERT_GT(room.count, 0);
  ASSERT_LE(room.count, at.at == FullAt::Write ? kMostWrites : 30) << "the close makes more than this test fills the disk at";
  if (at.n > room.count) GTEST_SKIP() << "the close makes " << room.count << (at.at == FullAt::Write ? " data writes" : " flushes");
  const Figures whole = figuresOnDisk();
  restoreTree(saved.path(), TestEnvironment::root());

  const Outcome full = closeOnDiskFullAt(at);
  ASSERT_FALSE(full.refused.isEmpty());
  const QString refused = full.refused.join(", ");
  FullDisk::Told told;
  told.texts = full.told;
  if (at.at == FullAt::Write) {
    ASSERT_FALSE(told.fullDisk().isEmpty()) << "nothing said of the full disk at " << refused.toStdString() << ": "
                                             << full.told.join(" | ").toStdString();
    EXPECT_TRUE(told.namesOneOf(full.refused)) << "none of " << refused.toStdString() << " named: "
                                               << told.fullDisk().join(" | ").toStdString();
  } else {
    // A flush refused tells no more than an I/O error, but names its file.
    const QString all = full.told.join(" | ");
    EXPECT_TRUE(std::any_of(full.refused.begin(), full.refused.end(), [&](const QString& file) { return all.contains(file); }))
        << "none of " << refused.toStdString() << " named: " << all.toStdString();
  }

  startAgain();
  if (main.Linea > 1) {
    // The printer never closed the document (the one it had open was cancelled, and took
    // its number): the sale is back whole, unposted, and closes once.
    EXPECT_EQ(main.Linea, 3);
    EXPECT_EQ(diario().GranTotal.raw, 0);
    EXPECT_EQ(tape().count("CF  "), 0) << "never printed";
    EXPECT_TRUE(rows("Cinta Testigo.mdb", "SELECT * FROM ListaDocs").isEmpty()) << "nothing registered";
    tenderWith(0);
    closeWith("1000");
    EXPECT_EQ(main.Linea, 1);
    EXPECT_EQ(tape().count("CF  "), 1);
    EXPECT_EQ(rows("Cinta Testigo.mdb", "SELECT * FROM ListaDocs").size(), 1);
    const DiarioRecord closedWhole = DiarioRecord::FromBytes(QByteArray::fromHex(QByteArray::fromStdString(whole.at("Diario.dbe"))));
    EXPECT_EQ(diario().GranTotal.raw, closedWhole.GranTotal.raw);
    return;
  }
  EXPECT_EQ(main.Linea, 1) << "the printed sale is not given back";
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile(CloseJournal::FileName())));
  EXPECT_EQ(receiptsClosed(), 1) << "printed once";
  const Figures ended = figuresOnDisk();
  for (const auto& [name, figure] : whole) EXPECT_EQ(ended.count(name) ? ended.at(name) : "", figure) << name;
  for (const auto& [name, figure] : ended) EXPECT_EQ(whole.count(name), 1u) << name << " only after the end";
}

INSTANTIATE_TEST_SUITE_P(WritesAndFlushes, CloseOnAFullDisk, ::testing::ValuesIn(fullDiskCases()),
                         [](const ::testing::TestParamInfo<FullAt>& info) {
                           return std::string(info.param.at == FullAt::Write ? "Write" : "Flush") +
                                  std::to_string(info.param.n);
                         });

// The disk refuses one write of the close's journal, and has room again after it: the one
// that says the document is being opened, before the printer takes anything of it, or the
// one as the printer is about to close the receipt, which it then cancels. The cashier is
// told the disk is full naming the journal, the sale stays on the receipt with nothing
// posted, and closed again it is printed and posted once.
struct RefusedJournal {
  int write;    // the journal's data write that the disk refuses
  bool opened;  // the printer opened the document before it
};

void PrintTo(const RefusedJournal& c, std::ostream* os) { *os << "write " << c.write; }

class CloseWithAJournalRefused : public CloseFixture, public ::testing::WithParamInterface<RefusedJournal> {};

TEST_P(CloseWithAJournalRefused, TheReceiptIsNotPrintedAndClosesOnceAgain) {
  const RefusedJournal c = GetParam();
  sellTheSaleToItsTender();
  const int lines = main.Linea;
  const QByteArray day = diarioBytes();
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  FileCalls::RefuseOnly(c.write, [](const QString& path) { return FullDisk::KnownName(path) == CloseJournal::FileName(); });
  closeWith("1000");
  FileCalls::RefuseOnly(0);
  Prompt::SetHandler(&prompts());
  EXPECT_TRUE(told.namesOneOf({CloseJournal::FileName()})) << told.texts.join(" | ").toStdString();
  EXPECT_EQ(tape().count("TIQUE"), c.opened ? 1 : 0) << "nothing printed before the journal: " << tape().toStdString();
  EXPECT_EQ(tape().count("COMPROBANTE CANCELADO"), c.opened ? 1 : 0) << tape().toStdString();
  EXPECT_EQ(main.Linea, lines) << "the sale stays on the receipt";
  EXPECT_EQ(diarioBytes(), day) << "nothing posted";
  const int cancelled = receiptsClosed();
  EXPECT_EQ(cancelled, c.opened ? 1 : 0);

  tenderWith(0);
  closeWith("1000");
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(receiptsClosed(), cancelled + 1);
  EXPECT_EQ(tape().count("COMPROBANTE CANCELADO"), c.opened ? 1 : 0);
  EXPECT_EQ(diario().GranTotal.raw, 90000) << "posted once";
}

INSTANTIATE_TEST_SUITE_P(Writes, CloseWithAJournalRefused,
                         ::testing::Values(RefusedJournal{1, false}, RefusedJournal{2, true}),
                         [](const ::testing::TestParamInfo<RefusedJournal>& info) {
                           return info.param.opened ? "AsThePrinterClosesIt" : "BeforeThePrinterOpensIt";
                         });

// The data folder on a small disk of its own, filled up before the close of a sale printed
// on the standard printer: the cashier is told the disk is full and which file could not be
// written; the sale stays on the receipt and in its recovery file, nothing is posted and
// every file is whole; with room again the same sale closes once.
class CloseOnARealFullDisk : public CloseFixture {};

TEST_F(CloseOnARealFullDisk, TheSaleStaysUnpostedAndClosesOnceWithRoomAgain) {
  const SmallDisk disk(TestEnvironment::localDataDir(), 4 * 1024 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "a small disk cannot be mounted here";
  loadFiscal(0, stockedArticles());
  sell("5678");
  sellOnDepartment("500");
  const QByteArray recovery = recoveryFile();
  const QByteArray day = diarioBytes();
  const QByteArray articles = TestEnvironment::readDataFile("Plu.dbe");
  disk.fill();
  tenderWith(0);
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  closeWith("1000");
  Prompt::SetHandler(&prompts());
  ASSERT_FALSE(told.fullDisk().isEmpty()) << told.texts.join(" | ").toStdString();
  EXPECT_TRUE(told.namesOneOf({"Cierre_Pendiente.dbp", "Cierre_Pendiente.tmp"})) << told.texts.join(" | ").toStdString();
  EXPECT_EQ(main.Linea, 3) << "the sale stays on the receipt";
  EXPECT_EQ(recoveryFile(), recovery) << "and in its recovery file";
  EXPECT_EQ(diarioBytes(), day) << "nothing posted";
  EXPECT_EQ(TestEnvironment::readDataFile("Plu.dbe"), articles);
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile(CloseJournal::FileName())));

  ASSERT_TRUE(QFile::remove(TestEnvironment::localDataFile("relleno")));
  tenderWith(0);
  closeWith("1000");
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(diario().GranTotal.raw, 70000) << "posted once";
  EXPECT_EQ(rows("Comprobantes.mdb", "SELECT * FROM Main").size(), 1) << "archived once";
}

// The same with 16 KB left before the close of a sale on the fiscal printer, whose memory
// lies on that disk too: the cashier is told the disk is full and the printer's memory stays
// whole; with room again the sale is closed, or its pending posting done, once.
TEST_F(CloseOnARealFullDisk, AFiscalSaleIsPostedOnceWithRoomAgain) {
  const SmallDisk disk(TestEnvironment::localDataDir(), 4 * 1024 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "a small disk cannot be mounted here";
  sellTheSaleToItsTender();
  ASSERT_TRUE(disk.leaveFree(16 * 1024));
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  closeWith("1000");
  Prompt::SetHandler(&prompts());
  ASSERT_FALSE(told.fullDisk().isEmpty()) << told.texts.join(" | ").toStdString();
  // The printer's memory is kept whole, when the printer took anything before the disk filled.
  if (QFile::exists(TestEnvironment::localDataFile("EmuladorFiscal.dat"))) {
    EXPECT_FALSE(TestEnvironment::readDataFile("EmuladorFiscal.dat").isEmpty()) << "the printer's memory is kept";
  }

  ASSERT_TRUE(QFile::remove(TestEnvironment::localDataFile("relleno")));
  if (main.Linea > 1) {
    EXPECT_EQ(main.Linea, 3) << "the sale stays whole";
    EXPECT_EQ(diario().GranTotal.raw, 0) << "and unposted";
    tenderWith(0);
    closeWith("1000");
  } else {
    main.TmrCnslt_Timer();  // a printed sale pending is posted at the first tick
  }
  EXPECT_EQ(main.Linea, 1) << (told.texts + prompts().texts()).join(" | ").toStdString();
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile(CloseJournal::FileName())));
  EXPECT_EQ(diario().GranTotal.raw, 90000) << "posted once";
  EXPECT_EQ(rows("Cinta Testigo.mdb", "SELECT * FROM ListaDocs").size(), 1) << "registered once";
  EXPECT_EQ(tape().count("CF  "), 1) << "printed once";
}

}  // namespace
