// An operation of many records reaches the article file whole: its writes are held and
// read back until the commit, a failure part way writes nothing, and a process end (a
// real one, in a child process) is finished or put back by the next start, by the bytes
// of the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
#include "platform/PathMapper.h"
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

// Articles appended as one block past the header's count reach the file before the journal,
// which does not carry them; a block over counted articles goes in the journal and is written
// with the other records.
TEST_F(BulkWriteTest, AnAppendedBlockPastTheCountIsWrittenBeforeTheJournalAndAnyOtherWithIt) {
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  for (const bool pastTheCount : {true, false}) {
    SCOPED_TRACE(pastTheCount);
    PluRecord header = PluRecord::FromBytes(plu.Get(1));
    const int first = pastTheCount ? PluHeader::NextFree(header) : 3;
    QByteArray block;
    for (int i = 0; i < 3; ++i) block += Article(900 + i, u"NUEVO %1"_s.arg(i), 5).ToBytes();
    QByteArray atJournal;
    qint64 journalSize = 0;
    BulkJournal::StepHook() = [&](const char* step, const QString&) {
      if (QByteArray(step) != "journal") return;
      atJournal = FileBytes("Plu.dbe");
      journalSize = QFileInfo(TestEnvironment::localDataFile(BulkJournal::FileName())).size();
    };
    {
      BulkWrite bulk(kOperation);
      bulk.AppendsArticles(first, block);
      if (pastTheCount) header.Stock += 3;
      plu.Put(1, header.ToBytes());
      bulk.Commit();
    }
    BulkJournal::StepHook() = nullptr;
    const QByteArray after = FileBytes("Plu.dbe");
    const qint64 at = qint64(first - 1) * PluRecord::kLength;
    EXPECT_EQ(after.mid(at, block.size()), block);
    EXPECT_EQ(PluHeader::NextFree(PluRecord::FromBytes(after.left(PluRecord::kLength))), PluHeader::NextFree(header));
    EXPECT_EQ(atJournal.mid(at, block.size()) == block, pastTheCount);
    EXPECT_EQ(journalSize > block.size(), !pastTheCount);
    EXPECT_FALSE(journalLeft());
  }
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

// An operation that inserts a row in a transaction of its own names it: a start that finds
// the row with its values knows the transaction committed and writes the records; one that
// finds no row, or another station's row under the same key (the key given again after a
// rollback), puts the whole operation back.
struct InsertedCase {
  const char* name;
  const char* amountLeft;  // the amount of the row under the key at the start; none: no row
  bool finished;
};
void PrintTo(const InsertedCase& c, std::ostream* os) { *os << c.name; }

class BulkWriteWithAnInsertedRow : public BulkWriteTest, public ::testing::WithParamInterface<InsertedCase> {};

TEST_P(BulkWriteWithAnInsertedRow, TheRowTellsTheStartWhetherToFinishOrPutBack) {
  const InsertedCase& c = GetParam();
  const QByteArray raised = afterRaise();
  const QString book = TestEnvironment::dataPath() + u"Libro.mdb"_s;
  Database(book, {u"CREATE TABLE IF NOT EXISTS Main (Serial INTEGER PRIMARY KEY, Importe TEXT)"_s});
  ProcessEnd::InChild([&] {
    BulkWrite bulk(u"el cargo en cuenta corriente de Ana"_s);
    raiseEveryPrice();
    bulk.InsertsRow(book, u"Main"_s, {{u"Serial"_s, 6}, {u"Importe"_s, u"   300.00"_s}});
    bulk.Prepare();
    if (c.amountLeft)
      Database(book).Exec(u"INSERT INTO Main (Serial, Importe) VALUES (6, ?)"_s, {QString::fromLatin1(c.amountLeft)});
    _exit(ProcessEnd::kEnded);
  });
  const std::optional<BulkJournal::Pending> pending = startAgain();
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->finished, c.finished);
  EXPECT_EQ(FileBytes("Plu.dbe"), c.finished ? raised : before);
  EXPECT_FALSE(journalLeft());
}

INSTANTIATE_TEST_SUITE_P(Rows, BulkWriteWithAnInsertedRow,
                         ::testing::Values(InsertedCase{"Found", "   300.00", true},
                                           InsertedCase{"Missing", nullptr, false},
                                           InsertedCase{"AnotherUnderItsKey", "    55.00", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A start that cannot finish the operation (its book is out of reach) keeps its journal
// aside and says so; the journal is never applied again, so a price changed afterwards
// stays at the next start, with the book back.
TEST_F(BulkWriteTest, AnOperationThatCannotBeFinishedAtAStartIsKeptAsideAndNeverAppliedAgain) {
  const QString book = TestEnvironment::dataPath() + u"Ausente.mdb"_s;
  ProcessEnd::InChild([&] {
    BulkWrite bulk(u"el pago en cuenta corriente de Ana"_s);
    raiseEveryPrice();
    bulk.DeletesRows(book, u"Main"_s, u"Serial"_s, {4});
    bulk.Prepare();
    _exit(ProcessEnd::kEnded);
  });
  const QByteArray journal = FileBytes(BulkJournal::FileName());
  prompts().expectMsgBox(u"Vendal se cerró durante el pago en cuenta corriente de Ana.\nLa operación no se pudo "
                         u"completar al iniciar (Ausente.mdb: "_s);
  BulkRecovery::FinishAtStart(*main);
  ASSERT_EQ(prompts().shown().size(), 1);
  EXPECT_FALSE(journalLeft());
  const QStringList aside =
      QDir(TestEnvironment::localDataDir()).entryList({u"Escritura_Pendiente sin completar *.tmp"_s});
  ASSERT_EQ(aside.size(), 1);
  EXPECT_EQ(FileBytes(aside[0]), journal);
  EXPECT_TRUE(prompts().shown()[0].text.endsWith(
      u"Puede haber quedado guardada en parte. El archivo Escritura_Pendiente.tmp, que la guardaba, se guardó aparte "
      u"como \""_s +
      aside[0] +
      u"\" y no se volverá a aplicar. Revise lo que la operación cambiaba antes de realizarla nuevamente."_s))
      << prompts().shown()[0].text.toStdString();
  EXPECT_EQ(FileBytes("Plu.dbe").mid(PluRecord::kLength), before.mid(PluRecord::kLength));

  PluRecord changed = RecordOf("Plu.dbe", 3);
  changed.Precio = 2.5f;
  OpenFiles::Get(MODULE1::kPluFile).Put(3, changed.ToBytes());
  Database(book, {u"CREATE TABLE IF NOT EXISTS Main (Serial INTEGER PRIMARY KEY)"_s});
  BulkRecovery::FinishAtStart(*main);
  EXPECT_EQ(prompts().shown().size(), 1) << "nothing more to tell";
  EXPECT_FLOAT_EQ(RecordOf("Plu.dbe", 3).Precio, 2.5f);
  EXPECT_FLOAT_EQ(RecordOf("Plu.dbe", 2).Precio, 10);
}

// A commit whose write fails once it has begun (a disk error at the second write) keeps its
// journal aside and says so: an operation started after it writes a journal of its own, and
// no start applies the failed one over it.
TEST_F(BulkWriteTest, ACommitThatFailsPartWayKeepsItsJournalAsideAndSaysSo) {
  BulkJournal::StepHook() = [written = 0](const char* step, const QString&) mutable {
    if (qstrcmp(step, "record") == 0 && ++written == 2) RaiseError(57);
  };
  prompts().expectMsgBox(u"No se pudo completar el cambio de precios del grupo 7 (Plu.dbe: "_s);
  EXPECT_EQ(TestEnvironment::errorNumberOf([] {
              BulkWrite bulk(kOperation);
              raiseEveryPrice();
              bulk.Commit();
            }),
            57);
  BulkJournal::StepHook() = nullptr;
  ASSERT_EQ(prompts().shown().size(), 1);
  const QStringList aside =
      QDir(TestEnvironment::localDataDir()).entryList({u"Escritura_Pendiente sin completar *.tmp"_s});
  ASSERT_EQ(aside.size(), 1);
  EXPECT_TRUE(prompts().shown()[0].text.contains(u"se guardó aparte como \""_s + aside[0] + u'"'));
  EXPECT_FALSE(journalLeft());
  EXPECT_EQ(RecordOf("Plu.dbe", 1).FechaStock, PluHeader::kNoIndexStamp) << "the code index is rebuilt at the load";

  const QByteArray kept = FileBytes(aside[0]);
  {
    BulkWrite later(u"el borrado de las marcas de precio modificado"_s);
    PluRecord changed = RecordOf("Plu.dbe", 2);
    changed.Precio = 2.5f;
    OpenFiles::Get(MODULE1::kPluFile).Put(2, changed.ToBytes());
    later.Commit();
  }
  EXPECT_FALSE(startAgain());
  EXPECT_FLOAT_EQ(RecordOf("Plu.dbe", 2).Precio, 2.5f);
  EXPECT_EQ(FileBytes(aside[0]), kept);
}

// A commit that fails part way (a disk error at its second record) puts back an operation
// that can be undone: its records are written back as they were, its own undo runs and its
// journal goes, nothing told but the failure the caller gets; an undo that fails too keeps
// the journal aside and says so, as any commit that fails part way.
class BulkWriteUndone : public BulkWriteTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BulkWriteUndone, ACommitThatFailsPartWayIsPutBackOrKeptAside) {
  const bool undoFails = GetParam();
  BulkJournal::StepHook() = [written = 0](const char* step, const QString&) mutable {
    if (qstrcmp(step, "record") == 0 && ++written == 2) RaiseError(57);
  };
  if (undoFails) prompts().expectMsgBox(u"No se pudo completar el cambio de precios del grupo 7 (Plu.dbe: "_s);
  int undone = 0;
  bool putBack = false;
  EXPECT_EQ(TestEnvironment::errorNumberOf([&] {
              BulkWrite bulk(kOperation);
              raiseEveryPrice();
              bulk.UndoneBy([&] {
                ++undone;
                if (undoFails) RaiseError(kDbFailed);
              });
              try {
                bulk.Commit();
              } catch (const VbError&) {
                putBack = bulk.Undone();
                throw;
              }
            }),
            57);
  BulkJournal::StepHook() = nullptr;
  EXPECT_EQ(undone, 1);
  EXPECT_EQ(putBack, !undoFails);
  EXPECT_FALSE(journalLeft());
  const QStringList aside =
      QDir(TestEnvironment::localDataDir()).entryList({u"Escritura_Pendiente sin completar *.tmp"_s});
  EXPECT_EQ(aside.size(), undoFails ? 1 : 0);
  EXPECT_EQ(prompts().shown().size(), undoFails ? 1 : 0);
  if (!undoFails) {
    EXPECT_EQ(FileBytes("Plu.dbe"), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Undo, BulkWriteUndone, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Fails" : "Succeeds"); });

// No operation starts while the journal of another waits for the start that finishes it:
// its journal would be written over the waiting one.
TEST_F(BulkWriteTest, NoOperationStartsWhileAJournalWaits) {
  ProcessEnd::InChild([] {
    BulkWrite bulk(kOperation);
    raiseEveryPrice();
    ProcessEnd::AtBulkStep("journal");
    bulk.Commit();
  });
  const QByteArray journal = FileBytes(BulkJournal::FileName());
  QString refused;
  try {
    BulkWrite other(u"la puesta a cero de las unidades vendidas"_s);
    ADD_FAILURE() << "started";
  } catch (const VbError& e) {
    refused = e.description();
  }
  EXPECT_EQ(refused, u"No se puede realizar la puesta a cero de las unidades vendidas mientras el archivo "
                     u"Escritura_Pendiente.tmp guarde el cambio de precios del grupo 7, que no se completó: reinicie "
                     u"Vendal para completarla"_s);
  EXPECT_FALSE(OpenFiles::Get(MODULE1::kPluFile).Holding());
  EXPECT_EQ(FileBytes(BulkJournal::FileName()), journal);
  const std::optional<BulkJournal::Pending> pending = startAgain();
  ASSERT_TRUE(pending && pending->finished);
  EXPECT_EQ(FileBytes("Plu.dbe"), afterRaise());
}

// A journal of before named its files by their whole paths: one inside the data folder is
// finished, one naming a file outside it (a folder copied elsewhere) is kept aside and told,
// and the file outside is left alone.
class WholePathsJournal : public BulkWriteTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The journal of before of the price of record 2 changed to 20 in `plu`.
  static QByteArray journalOf(const QString& plu, const PluRecord& article) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    PluRecord raised = article;
    raised.Precio = 20;
    out << quint32(0x56424c4b) << kOperation << QString() << QString() << QString() << QList<qint64>() << qint32(0)
        << qint32(1) << plu << qint32(PluRecord::kLength) << QMap<int, QByteArray>{{2, raised.ToBytes()}} << qint32(0)
        << qint32(0) << QList<QMap<qint64, QByteArray>>() << QMap<QString, QString>() << quint32(0x46494e21);
    return bytes;
  }
};

TEST_P(WholePathsJournal, IsFinishedInsideTheDataFolderAndKeptAsideOutsideIt) {
  const bool inside = GetParam();
  const QString elsewhere = TestEnvironment::localDataDir() + u"/../otra"_s;
  QDir().mkpath(elsewhere);
  const QString other = QDir::cleanPath(elsewhere + u"/Plu.dbe"_s);
  WriteFileBytes(u"../otra/Plu.dbe"_s, before);
  const QString plu = inside ? TestEnvironment::localDataFile(u"Plu.dbe"_s) : other;
  WriteFileBytes(BulkJournal::FileName(), journalOf(plu, records[0]));

  const std::optional<BulkJournal::Pending> pending = startAgain();
  ASSERT_TRUE(pending);
  EXPECT_FALSE(journalLeft());
  EXPECT_EQ(FileBytes(u"../otra/Plu.dbe"_s), before) << "a file outside the data folder is never written";
  if (inside) {
    EXPECT_TRUE(pending->finished);
    EXPECT_FLOAT_EQ(RecordOf("Plu.dbe", 2).Precio, 20);
    return;
  }
  EXPECT_FALSE(pending->finished);
  EXPECT_EQ(pending->failure, u"nombra un archivo fuera de su carpeta de datos: "_s + other);
  EXPECT_FALSE(pending->keptAside.isEmpty());
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile(pending->keptAside)));
  EXPECT_EQ(FileBytes("Plu.dbe").mid(PluRecord::kLength), before.mid(PluRecord::kLength));
  EXPECT_TRUE(BulkJournal::Message(*pending).startsWith(
      u"Vendal se cerró durante el cambio de precios del grupo 7.\nLa operación no se pudo completar al iniciar "
      u"(nombra un archivo fuera de su carpeta de datos: "_s +
      other + u"). Puede haber quedado guardada en parte. El archivo Escritura_Pendiente.tmp, que la guardaba, se "
              u"guardó aparte como \""_s +
      pending->keptAside + u"\" y no se volverá a aplicar."_s));
}

INSTANTIATE_TEST_SUITE_P(Paths, WholePathsJournal, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Inside" : "Outside"); });

// An operation's log lines are written once, whatever the moment of a process end: the start
// that finishes it writes only the lines its journal does not count as written. A journal of
// before, which counted none, has all of them written by the start; one that counted them
// but kept no end of the logs has those it counts as owed written, none looked for.
struct LoggedCase {
  const char* name;
  const char* step;  // the process ends the `count`th time the commit reaches it; none: a journal of before
  int count;
  QStringList atStart;  // the lines the start writes
  int owed = -1;        // a journal of before with a tally of `owed` lines; -1: without one
};
void PrintTo(const LoggedCase& c, std::ostream* os) { *os << c.name; }

class LogLinesEnded : public BulkWriteTest, public ::testing::WithParamInterface<LoggedCase> {
 protected:
  // The journal of before of an operation that wrote its row and logs "uno", with a tally
  // of `owed` lines ("VBLU") or without one ("VBLS").
  static QByteArray journalOfBefore(int owed) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << quint32(owed < 0 ? 0x56424c53 : 0x56424c55) << kOperation << quint8(0) << QString() << QString()
        << QString() << QList<qint64>() << QVariantMap() << qint32(1) << u"uno"_s << qint16(1) << u"uno mov"_s
        << qint32(0) << qint32(0) << qint32(0) << QList<QMap<qint64, QByteArray>>() << QMap<QString, QString>()
        << quint32(0x46494e21);
    return bytes + QByteArray(qMax(owed, 0), 'L');
  }
};

TEST_P(LogLinesEnded, TheStartWritesOnlyTheLinesNotWritten) {
  const LoggedCase c = GetParam();
  if (!c.step) {
    WriteFileBytes(BulkJournal::FileName(), journalOfBefore(c.owed));
  } else {
    ProcessEnd::InChild([&] {
      BulkWrite bulk(kOperation);
      raiseEveryPrice();
      bulk.Logs({u"uno"_s, 1, u"uno mov"_s});
      ProcessEnd::AtBulkStep(c.step, c.count);
      bulk.Commit([](const BulkWrite::LogLine&, BulkWrite::LogPart) {});
    });
  }
  QStringList written;
  // Logs that would hold every line: asked only of a journal that kept where they ended.
  const BulkWrite::LogPlaces everyLineFound{
      {}, [](const QByteArray&, const BulkWrite::LogLine&, BulkWrite::LogPart) { return 1; }, {}};
  const std::optional<BulkJournal::Pending> pending = BulkJournal::FinishPending(
      [&](const BulkWrite::LogLine& line, BulkWrite::LogPart part) {
        written << (part == BulkWrite::LogPart::Activity ? line.activity : line.movement);
      },
      {}, everyLineFound);
  ASSERT_TRUE(pending && pending->finished);
  EXPECT_EQ(written, c.atStart);
  EXPECT_FALSE(journalLeft());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, LogLinesEnded,
    ::testing::Values(LoggedCase{"JournalOfBefore", nullptr, 0, {u"uno"_s, u"uno mov"_s}},
                      LoggedCase{"JournalWithATallyOfBefore", nullptr, 0, {u"uno mov"_s}, 1},
                      LoggedCase{"BeforeTheLines", "written", 1, {u"uno"_s, u"uno mov"_s}},
                      LoggedCase{"AfterTheActivity", "logged", 1, {u"uno mov"_s}},
                      LoggedCase{"BeforeTheJournalGoes", "logged", 2, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The line a cut may have written before the journal counted it (here the second "uno" of an
// operation that logs "uno" twice, under the cashier's mark the journal keeps with it) is
// looked for past the end of the logs the journal kept: found there more often than the
// operation wrote it before, it is counted and not written again; else what its write left
// is mended and it is written, with the lines after it.
struct OwedCase {
  const char* name;
  int found;  // the lines like it past the end
  QStringList atStart;
  bool mended;
};
void PrintTo(const OwedCase& c, std::ostream* os) { *os << c.name; }

class LineOwedAtTheCut : public BulkWriteTest, public ::testing::WithParamInterface<OwedCase> {};

TEST_P(LineOwedAtTheCut, IsWrittenOnlyWhenItIsNotPastTheEnd) {
  const BulkWrite::LogLine uno{u"uno"_s, 1, u"uno mov"_s, u"PV1-ab "_s};
  ProcessEnd::InChild([&] {
    BulkWrite bulk(kOperation);
    raiseEveryPrice();
    bulk.Logs(uno, {[] { return QByteArray("fin"); }, {}, {}});
    bulk.Logs(uno);
    ProcessEnd::BeforeLogLineCounted(3);
    bulk.Commit([](const BulkWrite::LogLine&, BulkWrite::LogPart) {});
  });
  QStringList written;
  bool mended = false;
  const BulkWrite::LogPlaces places{
      {},
      [&](const QByteArray& end, const BulkWrite::LogLine& line, BulkWrite::LogPart part) {
        EXPECT_EQ(end, "fin");
        EXPECT_EQ(line.activity, "uno");
        EXPECT_EQ(line.mark, "PV1-ab ") << "the mark the operation gave it";
        EXPECT_EQ(part, BulkWrite::LogPart::Activity);
        return GetParam().found;
      },
      [&](const QByteArray& end, BulkWrite::LogPart part) {
        EXPECT_EQ(end, "fin");
        EXPECT_EQ(part, BulkWrite::LogPart::Activity);
        mended = true;
      }};
  const std::optional<BulkJournal::Pending> pending = BulkJournal::FinishPending(
      [&](const BulkWrite::LogLine& line, BulkWrite::LogPart part) {
        written << (part == BulkWrite::LogPart::Activity ? line.activity : line.movement);
      },
      {}, places);
  ASSERT_TRUE(pending && pending->finished);
  EXPECT_EQ(written, GetParam().atStart);
  EXPECT_EQ(mended, GetParam().mended);
  EXPECT_FALSE(journalLeft());
}

INSTANTIATE_TEST_SUITE_P(Found, LineOwedAtTheCut,
                         ::testing::Values(OwedCase{"OnlyTheLineBeforeIt", 1, {u"uno"_s, u"uno mov"_s}, true},
                                           OwedCase{"ItselfToo", 2, {u"uno mov"_s}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A data folder copied elsewhere with a journal waiting: the start in the copy finishes the
// operation there, and the folder it was copied from stays as it was.
TEST_F(BulkWriteTest, ADataFolderCopiedElsewhereFinishesInItself) {
  ProcessEnd::InChild([] {
    BulkWrite bulk(kOperation);
    raiseEveryPrice();
    ProcessEnd::AtBulkStep("journal");
    bulk.Commit();
  });
  OpenFiles::CloseAll();
  const QString old = TestEnvironment::localDataDir();
  const QString copy = QFileInfo(old).dir().absolutePath() + u"/copia/vendal"_s;
  QDir().mkpath(copy);
  for (const QString& name : QDir(old).entryList(QDir::Files)) ASSERT_TRUE(QFile::copy(old + u'/' + name, copy + u'/' + name));
  const QByteArray oldJournal = FileBytes(BulkJournal::FileName());
  M1.DataPath = QDir::cleanPath(copy) + u'/';
  MODULE1::OpenPluFile();

  const std::optional<BulkJournal::Pending> pending = startAgain();
  ASSERT_TRUE(pending && pending->finished);
  EXPECT_EQ(RecordFile(copy + u"/Plu.dbe"_s, PluRecord::kLength).GetRange(1, 6), afterRaise());
  EXPECT_FALSE(QFile::exists(copy + u'/' + BulkJournal::FileName()));
  EXPECT_EQ(FileBytes("Plu.dbe"), before) << "the folder it was copied from is left alone";
  EXPECT_EQ(FileBytes(BulkJournal::FileName()), oldJournal);
}

// A slave writes the master's article file: its journal names the file by its place in the
// master's folder, so that with the master's share mounted elsewhere the start finishes the
// operation there, and leaves the old mount and the slave's own folder alone.
TEST_F(BulkWriteTest, ASlavesJournalFinishesInTheMastersFolderWhereverItIsMounted) {
  OpenFiles::CloseAll();
  const QString oldShare = TestEnvironment::localShareDir(u"MASTER"_s);
  TestEnvironment::writeFile(oldShare + u"/Plu.dbe"_s, before);
  M1.StationMode = 2;
  M1.MasterPath = u"\\\\MASTER\\Vendal\\"_s;
  M1.CentralFiles[0] = u"Si"_s;
  MODULE1::OpenPluFile();
  ASSERT_EQ(OpenFiles::Get(MODULE1::kPluFile).LocalPath(), oldShare + u"/Plu.dbe"_s);
  ProcessEnd::InChild([] {
    BulkWrite bulk(kOperation);
    raiseEveryPrice();
    ProcessEnd::AtBulkStep("journal");
    bulk.Commit();
  });
  ASSERT_TRUE(journalLeft());
  OpenFiles::CloseAll();
  const QString newShares = TestEnvironment::root() + u"/otro montaje"_s;
  QDir().mkpath(newShares + u"/MASTER"_s);
  ASSERT_TRUE(QFile::copy(oldShare + u"/Plu.dbe"_s, newShares + u"/MASTER/Plu.dbe"_s));
  PathMapper::SetSharesRoot(newShares);

  const std::optional<BulkJournal::Pending> pending = startAgain();
  ASSERT_TRUE(pending && pending->finished);
  EXPECT_EQ(TestEnvironment::readFile(newShares + u"/MASTER/Plu.dbe"_s), afterRaise());
  EXPECT_EQ(TestEnvironment::readFile(oldShare + u"/Plu.dbe"_s), before);
  EXPECT_EQ(FileBytes("Plu.dbe"), before) << "the slave's own article file";
}

// Besides the records of the open article file, an operation writes a file opened for
// it (the recycle bin), replaces a whole file (the code index) and swaps the images of a
// row: after a process end at any of its steps the next start leaves all of them as the
// whole operation does, or all as they were.
struct PartsCase {
  const char* name;
  const char* step;  // the process ends here; none: before the journal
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
                      PartsCase{"AfterTheBinBeforeTheArticles", "record", 2, true},
                      PartsCase{"AfterTheRecordsBeforeTheRow", "record", 7, true},
                      PartsCase{"AfterTheRow", "written", 1, true}),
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
