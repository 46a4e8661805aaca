// An operation of many records reaches the article file whole: its writes are held and
// read back until the commit, a failure part way writes nothing, and a process end (a
// real one, in a child process) is finished or put back by the next start, by the bytes
// of the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSqlRecord>

#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/DataFileCheck.h"
#include "core/Database.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluHeader.h"
#include "core/VbError.h"
#include "mainwindow/BulkRecovery.h"
#include "support/ArticleFixture.h"
#include "support/ProcessEnd.h"

using namespace ArticleFixture;
using namespace Qt::StringLiterals;

namespace {

const QString kOperation = u"el cambio de precios del grupo 7"_s;

class BulkWriteTest : public ArticleTest {
 protected:
  void SetUp() override {
    ArticleTest::SetUp();
    for (int i = 0; i < articleCount; ++i) records.append(Article(100 + i, u"ARTICULO %1"_s.arg(i), 10));
    OpenPluFileWith(records);
    before = FileBytes("Plu.dbe");
  }
  void TearDown() override {
    BulkJournal::StepHook() = nullptr;
    ArticleTest::TearDown();
  }

  // Every article at price 20, written one record at a time through file number 1.
  static void raiseEveryPrice() {
    RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
    const int nextFree = PluHeader::NextFree(PluRecord::FromBytes(plu.Get(1)));
    for (int r = 2; r < nextFree; ++r) {
      PluRecord rec = PluRecord::FromBytes(plu.Get(r));
      rec.Precio = 20;
      plu.Put(r, rec.ToBytes());
    }
  }
  // The file as the whole operation leaves it.
  QByteArray afterRaise() const {
    QByteArray bytes = before.left(PluRecord::kLength);
    for (PluRecord rec : records) {
      rec.Precio = 20;
      bytes += rec.ToBytes();
    }
    return bytes;
  }
  static bool journalLeft() {
    return QFile::exists(TestEnvironment::localDataFile(BulkJournal::FileName()));
  }
  static std::optional<BulkJournal::Pending> startAgain() { return BulkJournal::FinishPending({}); }

  int articleCount = 5;
  QList<PluRecord> records;
  QByteArray before;
};

}  // namespace

TEST_F(BulkWriteTest, HeldRecordsAreReadBackAndReachTheFileTogetherAtTheCommit) {
  const QByteArray expected = afterRaise();
  BulkWrite bulk(kOperation);
  raiseEveryPrice();
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  EXPECT_FLOAT_EQ(PluRecord::FromBytes(plu.Get(4)).Precio, 20);
  EXPECT_FLOAT_EQ(PluRecord::FromBytes(plu.GetRange(3, 3).mid(PluRecord::kLength, PluRecord::kLength)).Precio, 20);
  EXPECT_EQ(FileBytes("Plu.dbe"), before) << "nothing on file before the commit";
  bulk.Commit();
  EXPECT_EQ(FileBytes("Plu.dbe"), expected);
  EXPECT_FALSE(journalLeft());
  EXPECT_FALSE(plu.Holding());
}

TEST_F(BulkWriteTest, AFailurePartWayWritesNothing) {
  EXPECT_EQ(TestEnvironment::errorNumberOf([] {
              BulkWrite bulk(kOperation);
              raiseEveryPrice();
              RaiseError(6);
            }),
            6);
  EXPECT_EQ(FileBytes("Plu.dbe"), before);
  EXPECT_FALSE(OpenFiles::Get(MODULE1::kPluFile).Holding());
  EXPECT_FALSE(journalLeft());
  EXPECT_FALSE(startAgain());
}

TEST_F(BulkWriteTest, AnOperationInsideAnotherCommitsWithTheOuterOne) {
  const QByteArray expected = afterRaise();
  BulkWrite outer(kOperation);
  {
    BulkWrite inner(u"otra"_s);
    raiseEveryPrice();
    inner.Commit();
  }
  EXPECT_EQ(FileBytes("Plu.dbe"), before);
  outer.Commit();
  EXPECT_EQ(FileBytes("Plu.dbe"), expected);
}

struct EndCase {
  const char* name;
  int recordsWritten;  // the process ends after the write holding this record of the commit; 0: before it
  bool finished;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

// More articles than one write of the commit holds, so that a process end can come between two.
class BulkWriteEnded : public BulkWriteTest, public ::testing::WithParamInterface<EndCase> {
 protected:
  BulkWriteEnded() { articleCount = 300; }
};

TEST_P(BulkWriteEnded, TheNextStartLeavesAllOrNoneAndSaysWhich) {
  const QByteArray expected = GetParam().finished ? afterRaise() : before;
  const int written = GetParam().recordsWritten;
  ProcessEnd::InChild([written] {
    BulkWrite bulk(kOperation);
    raiseEveryPrice();
    if (written == 0) _exit(ProcessEnd::kEnded);
    ProcessEnd::AtBulkStep("record", written);
    bulk.Commit();
  });
  if (GetParam().finished) {
    EXPECT_NE(FileBytes("Plu.dbe"), expected) << "the child ended part way";
  }
  const std::optional<BulkJournal::Pending> pending = startAgain();
  EXPECT_EQ(FileBytes("Plu.dbe"), expected);
  EXPECT_FALSE(journalLeft());
  if (!GetParam().finished) {
    EXPECT_FALSE(pending) << "nothing was written, nothing to tell";
    return;
  }
  ASSERT_TRUE(pending);
  EXPECT_TRUE(pending->finished);
  EXPECT_EQ(BulkJournal::Message(*pending),
            u"Vendal se cerró durante el cambio de precios del grupo 7.\nLa operación se completó al iniciar: "
            u"todos sus cambios quedaron guardados."_s);
  EXPECT_FALSE(startAgain()) << "finished once";
}

INSTANTIATE_TEST_SUITE_P(Ends, BulkWriteEnded,
                         ::testing::Values(EndCase{"BeforeTheCommit", 0, false}, EndCase{"AfterItsFirstWrite", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// An operation whose rows go in a transaction of their own: rows still there mean the
// transaction never committed, and nothing of the operation is written; rows gone mean
// it did, and the records are written.
class BulkWriteWithRows : public BulkWriteTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BulkWriteWithRows, TheRowsTellTheStartWhetherToFinishOrPutBack) {
  const bool rowsDeleted = GetParam();
  const QByteArray raised = afterRaise();
  const QString book = TestEnvironment::dataPath() + u"Libro.mdb"_s;
  Database(book, {u"CREATE TABLE IF NOT EXISTS Main (Serial INTEGER PRIMARY KEY, Importe TEXT)"_s})
      .Exec(u"INSERT OR REPLACE INTO Main (Serial, Importe) VALUES (4, '10'), (5, '20')"_s);
  ProcessEnd::InChild([&] {
    BulkWrite bulk(u"el pago en cuenta corriente de Ana"_s);
    raiseEveryPrice();
    bulk.DeletesRows(book, u"Main"_s, u"Serial"_s, {4, 5});
    bulk.Prepare();
    if (rowsDeleted) Database(book).Exec(u"DELETE FROM Main WHERE Serial IN (4, 5)"_s);
    _exit(ProcessEnd::kEnded);
  });
  const std::optional<BulkJournal::Pending> pending = startAgain();
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->finished, rowsDeleted);
  EXPECT_EQ(FileBytes("Plu.dbe"), rowsDeleted ? raised : before);
  EXPECT_FALSE(journalLeft());
  if (!rowsDeleted) {
    EXPECT_EQ(BulkJournal::Message(*pending),
              u"Vendal se cerró durante el pago en cuenta corriente de Ana.\nLa operación no llegó a guardarse "
              u"y se deshizo: los datos quedaron como estaban antes. Puede realizarla nuevamente."_s);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, BulkWriteWithRows, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Deleted" : "StillThere"); });

// A start that cannot finish the operation (its book is out of reach) says so and keeps
// the journal; the next start, with the book back, finishes it and says so.
TEST_F(BulkWriteTest, AnOperationThatCannotBeFinishedAtAStartIsToldAndFinishedAtTheNext) {
  const QByteArray raised = afterRaise();
  const QString book = TestEnvironment::dataPath() + u"Ausente.mdb"_s;
  ProcessEnd::InChild([&] {
    BulkWrite bulk(u"el pago en cuenta corriente de Ana"_s);
    raiseEveryPrice();
    bulk.DeletesRows(book, u"Main"_s, u"Serial"_s, {4});
    bulk.Prepare();
    _exit(ProcessEnd::kEnded);
  });
  prompts().expectMsgBox(u"Vendal se cerró durante el pago en cuenta corriente de Ana.\nLa operación no se pudo "
                         u"completar ahora ("_s);
  BulkRecovery::FinishAtStart(*main);
  EXPECT_TRUE(journalLeft());
  EXPECT_EQ(FileBytes("Plu.dbe"), before);

  Database(book, {u"CREATE TABLE IF NOT EXISTS Main (Serial INTEGER PRIMARY KEY)"_s});
  prompts().expectMsgBox(u"La operación se completó al iniciar"_s);
  BulkRecovery::FinishAtStart(*main);
  EXPECT_FALSE(journalLeft());
  // The header takes the time of the code index the start rebuilt.
  EXPECT_EQ(FileBytes("Plu.dbe").mid(PluRecord::kLength), raised.mid(PluRecord::kLength));
}

// Besides the records of the open article file, an operation writes a file opened for
// it (the recycle bin), replaces a whole file (the code index) and swaps the images of a
// row: after a process end at any of its steps the next start leaves all of them as the
// whole operation does, or all as they were.
struct PartsCase {
  const char* name;
  const char* step;  // the process ends here; none: before the journal; "statements": after them
  int count;
  bool finished;
};
void PrintTo(const PartsCase& c, std::ostream* os) { *os << c.name; }

class BulkWriteParts : public BulkWriteTest, public ::testing::WithParamInterface<PartsCase> {
 protected:
  static QByteArray binBytes(const PluRecord& copy) {
    PluRecord header;
    header.Stock = 3;
    return header.ToBytes() + copy.ToBytes();
  }
  static QList<QByteArray> rowImages(const QString& log) {
    const QList<QSqlRecord> rows = Database(log).Select(u"SELECT Plu, OldPlu FROM Main"_s);
    if (rows.size() != 1) return {};
    return {rows[0].value(0).toByteArray(), rows[0].value(1).toByteArray()};
  }
};

TEST_P(BulkWriteParts, EveryFileOfTheOperationIsWholeAfterTheNextStart) {
  const PartsCase c = GetParam();
  const QString log = TestEnvironment::dataPath() + u"Registro.mdb"_s;
  const QString index = TestEnvironment::dataPath() + u"Codebar.dbp"_s;
  WriteFileBytes(u"Codebar.dbp"_s, "anterior\r\n");
  WriteFileBytes(u"Papelera.dbe"_s, {});
  Database(log, {u"CREATE TABLE IF NOT EXISTS Main (Plu BLOB, OldPlu BLOB)"_s}).Exec(u"DELETE FROM Main"_s);
  Database(log).Exec(u"INSERT INTO Main (Plu, OldPlu) VALUES (?, ?)"_s, {QByteArray("nuevo"), QByteArray("viejo")});
  ProcessEnd::InChild([&] {
    RecordFile bin(TestEnvironment::dataPath() + u"Papelera.dbe"_s, PluRecord::kLength);
    BulkWrite bulk(kOperation);
    bulk.Holds(bin);
    raiseEveryPrice();
    bin.Put(1, binBytes(records[0]).left(PluRecord::kLength));
    bin.Put(2, records[0].ToBytes());
    bulk.Rewrites(index, "nuevo\r\n");
    bulk.Executes(log, u"UPDATE Main SET Plu = ?, OldPlu = ?"_s, {QByteArray("viejo"), QByteArray("nuevo")});
    if (!c.step) _exit(ProcessEnd::kEnded);
    if (QByteArray(c.step) == "statements") bulk.Commit([] { _exit(ProcessEnd::kEnded); });
    ProcessEnd::AtBulkStep(c.step, c.count);
    bulk.Commit();
  });
  Database::CloseAll();  // as a new process finds the database

  const std::optional<BulkJournal::Pending> pending = startAgain();
  EXPECT_EQ(pending.has_value(), c.finished);
  EXPECT_FALSE(journalLeft());
  if (c.finished) {
    EXPECT_TRUE(pending->finished);
    EXPECT_EQ(FileBytes("Plu.dbe"), afterRaise());
    EXPECT_EQ(FileBytes("Papelera.dbe"), binBytes(records[0]));
    EXPECT_EQ(FileBytes("Codebar.dbp"), "nuevo\r\n");
    EXPECT_EQ(rowImages(log), QList<QByteArray>({"viejo", "nuevo"}));
  } else {
    EXPECT_EQ(FileBytes("Plu.dbe"), before);
    EXPECT_EQ(FileBytes("Papelera.dbe"), QByteArray());
    EXPECT_EQ(FileBytes("Codebar.dbp"), "anterior\r\n");
    EXPECT_EQ(rowImages(log), QList<QByteArray>({"nuevo", "viejo"}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, BulkWriteParts,
    ::testing::Values(PartsCase{"BeforeTheJournal", nullptr, 0, false}, PartsCase{"AfterTheJournal", "journal", 1, true},
                      PartsCase{"AfterTheWholeFile", "file", 1, true},
                      PartsCase{"AfterTheArticlesBeforeTheBin", "record", 5, true},
                      PartsCase{"AfterTheRecordsBeforeTheRow", "record", 7, true},
                      PartsCase{"AfterTheRow", "statements", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A whole file that cannot be written before anything else is drops the operation: the
// records stay as they were, and nothing is left for the next start.
TEST_F(BulkWriteTest, AWholeFileThatCannotBeWrittenFirstWritesNothing) {
  QDir().mkpath(TestEnvironment::localDataFile(u"Codebar.dbp"_s));  // a folder where the file goes
  EXPECT_EQ(TestEnvironment::errorNumberOf([] {
              BulkWrite bulk(kOperation);
              raiseEveryPrice();
              bulk.Rewrites(TestEnvironment::dataPath() + u"Codebar.dbp"_s, "nuevo\r\n");
              bulk.Commit();
            }),
            75);
  EXPECT_EQ(FileBytes("Plu.dbe"), before);
  EXPECT_FALSE(journalLeft());
}

// An operation that adds, removes or changes a code of the article file leaves its header
// without an index stamp, so that the next load rebuilds Codebar.dbp from the file even
// when the process ends before the caller's own rebuild; one that changes no code keeps
// the stamp, and the rest of the header stays as the operation leaves it.
struct StampCase {
  const char* name;
  void (*change)();
  bool unstamped;
};
void PrintTo(const StampCase& c, std::ostream* os) { *os << c.name; }

class BulkWriteIndexStamp : public BulkWriteTest, public ::testing::WithParamInterface<StampCase> {
 public:
  using BulkWriteTest::raiseEveryPrice;
};

TEST_P(BulkWriteIndexStamp, FollowsTheCodesOfTheArticleFile) {
  constexpr double kStamp = 45357.5;
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  PluRecord header = PluRecord::FromBytes(plu.Get(1));
  header.FechaStock = kStamp;
  plu.Put(1, header.ToBytes());
  PluRecord expected;
  {
    BulkWrite bulk(kOperation);
    GetParam().change();
    expected = PluRecord::FromBytes(plu.Get(1));  // the header as the operation leaves it
    bulk.Commit();
  }
  expected.FechaStock = GetParam().unstamped ? PluHeader::kNoIndexStamp : kStamp;
  EXPECT_EQ(RecordOf("Plu.dbe", 1).ToBytes(), expected.ToBytes());
}

namespace {

void changeCode(int record, int64_t code) {
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  PluRecord rec = PluRecord::FromBytes(plu.Get(record));
  rec.Codigo = Code(code);
  plu.Put(record, rec.ToBytes());
}

}  // namespace

// Records 2 to 6 hold codes 100 to 104.
INSTANTIATE_TEST_SUITE_P(
    Changes, BulkWriteIndexStamp,
    ::testing::Values(StampCase{"PricesOnly", [] { BulkWriteIndexStamp::raiseEveryPrice(); }, false},
                      StampCase{"SameCodeWrittenAgain", [] { changeCode(3, 101); }, false},
                      StampCase{"ArticleDeleted", [] { changeCode(4, -1); }, true},
                      StampCase{"CodeChanged", [] { changeCode(6, 999); }, true},
                      StampCase{"ArticleAppended",
                                [] {
                                  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
                                  plu.Put(7, Article(500).ToBytes());
                                  PluRecord header = PluRecord::FromBytes(plu.Get(1));
                                  header.Stock += 1;
                                  plu.Put(1, header.ToBytes());
                                },
                                true},
                      StampCase{"HeaderCountRaisedAlone",
                                [] {
                                  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
                                  PluRecord header = PluRecord::FromBytes(plu.Get(1));
                                  header.Stock += 1;
                                  plu.Put(1, header.ToBytes());
                                },
                                true}),
    [](const auto& info) { return std::string(info.param.name); });

// A commit cut short by a process end, whose journal a damaged disk then cuts in half: the
// start can neither finish nor put back the operation. The article file's header was to be
// written after its records, so it still counts only the articles before and the file is
// sound; the journal is kept aside as a damaged file, its header unstamped so that the
// code index is rebuilt from the file, and the message names the file and what became of it.
TEST_F(BulkWriteTest, ADamagedJournalIsKeptAsideAndTheArticleFileKeepsItsArticles) {
  const QString import = u"la importación de artículos desde Excel"_s;
  ProcessEnd::InChild([&] {
    BulkWrite bulk(import);
    RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
    for (int i = 0; i < 3; ++i) plu.Put(7 + i, Article(500 + i).ToBytes());
    PluRecord header = PluRecord::FromBytes(plu.Get(1));
    header.Stock += 3;
    plu.Put(1, header.ToBytes());
    ProcessEnd::AtBulkStep("journal");
    bulk.Commit();
  });
  const QByteArray plu = FileBytes("Plu.dbe");
  ASSERT_EQ(plu.size(), 9 * PluRecord::kLength) << "the three new articles on file";
  EXPECT_EQ(plu.left(PluRecord::kLength), before.left(PluRecord::kLength)) << "the header goes last";
  const QByteArray journal = FileBytes(BulkJournal::FileName());
  WriteFileBytes(BulkJournal::FileName(), journal.left(journal.size() / 2));

  const std::optional<BulkJournal::Pending> pending = startAgain();
  ASSERT_TRUE(pending);
  EXPECT_TRUE(pending->damaged);
  EXPECT_FALSE(pending->finished);
  EXPECT_FALSE(journalLeft());
  const QString aside = pending->keptAside;
  EXPECT_EQ(QDir(TestEnvironment::localDataDir()).entryList({u"Escritura_Pendiente dañado *.tmp"_s}),
            QStringList{aside});
  EXPECT_EQ(FileBytes(aside), journal.left(journal.size() / 2));
  EXPECT_EQ(BulkJournal::Message(*pending),
            u"Vendal se cerró durante la importación de artículos desde Excel.\nEl archivo "
            u"Escritura_Pendiente.tmp ("_s +
                TestEnvironment::dataPath() +
                u"Escritura_Pendiente.tmp), que la guardaba para completarla al iniciar, está dañado: la operación "
                u"no se pudo completar ni deshacer, y puede haber quedado guardada en parte. Se lo guardó aparte "
                u"como \""_s +
                aside + u"\". Revise lo que la operación cambiaba antes de realizarla nuevamente."_s);
  // Every article of before, counted by a header that the start judges sound.
  EXPECT_EQ(FileBytes("Plu.dbe").mid(PluRecord::kLength, 5 * PluRecord::kLength),
            before.mid(PluRecord::kLength));
  const PluRecord header = RecordOf("Plu.dbe", 1);
  EXPECT_EQ(PluHeader::NextFree(header), 7);
  EXPECT_EQ(header.FechaStock, PluHeader::kNoIndexStamp);
  EXPECT_EQ(DataFileCheck::OfArticleFile(plu.size(), FileBytes("Plu.dbe")), DataFileCheck::Damage::None);
  EXPECT_FALSE(startAgain()) << "told once";
}
