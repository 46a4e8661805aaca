// A till killed while a back-office operation of thousands of articles writes the
// catalogue: the next start finishes the operation before it judges any data file, so
// the catalogue holds every article it held before and all of the operation's, and the
// user is told which operation it was and that it was finished; killed before its journal
// (while the new articles are written past the ones the header counts), the catalogue is
// as it was before, with nothing to tell.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <unistd.h>

#include <memory>

#include "StartupFixture.h"
#include "articles/PluRepair.h"
#include "articles/RecycleBinList.h"
#include "catalogue/ArticleBulk.h"
#include "catalogue/CatalogueLines.h"
#include "catalogue/SpreadsheetImport.h"
#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/CodeIndex.h"
#include "core/Database.h"
#include "core/OpenFiles.h"
#include "core/PluHeader.h"
#include "core/ReceiptModel.h"
#include "core/VbDate.h"
#include "core/VbError.h"
#include "platform/InstanceLock.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "support/ProcessEnd.h"
#include "support/ScriptedPrompts.h"
#include "support/SmallDisk.h"

namespace {

using ArticleFixture::Code;
using ArticleFixture::RecordOf;

constexpr int kHeld = 10;       // the catalogue's articles before: codes 101 to 110
constexpr int kAdded = 2000;    // the operation's: codes 5000 to 6999
constexpr int kFirstNew = 5000;

QList<PluRecord> heldArticles() {
  QList<PluRecord> articles;
  for (int i = 0; i < kHeld; ++i) articles << ArticleFixture::Article(101 + i, QStringLiteral("ANTES %1").arg(i));
  return articles;
}

struct KillCase {
  const char* operation;  // "import" or "restore"
  const char* file;       // the file whose write the process ends at
  int write;              // counted from 1
  const char* message;    // the operation as the user is told it
  bool journaled;         // the write comes after the operation's journal
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.operation << ' ' << c.file << ' ' << c.write; }

// Plu.dbe takes one record per article, before the journal, and then the header after it;
// the restore replaces Codebar.dbp once, whole, after the journal and before the header
// (the import leaves the code index to its rebuild).
constexpr int kPluWrites = 1 + kAdded;
const char* const kImport = "la importación de artículos desde Excel";
const char* const kRestore = "la restauración de artículos de la papelera de reciclaje";

using TestEnvironment::copyFolder;
using TestEnvironment::filesUnder;

// Answers the start's prompts, and ends the process at the message of an operation a
// process end cut short, as a till killed while it shows it.
class EndedAtTheMessage : public ScriptedPrompts {
 public:
  int msgBox(const QString& text, int style, const QString& title) override {
    if (text.startsWith(QString::fromUtf8("Vendal se cerró durante"))) _exit(ProcessEnd::kEnded);
    return ScriptedPrompts::msgBox(text, style, title);
  }
};

class BulkWriteAtStart : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    set("RunOnceId", "42");
    ArticleFixture::WritePluFile(heldArticles());
  }

  static void import() {
    QStringList rows;
    for (int i = 0; i < kAdded; ++i) rows << QStringLiteral("Importado %1\t%2\t1").arg(i).arg(i + 1);
    SpreadsheetImport::AddArticles(SpreadsheetImport::ReadSheet(rows).rows, QStringLiteral("IM"), kFirstNew, 1.2f, 1,
                                   Clock::Now(), [](int) {});
  }

  // Papelera.dbe holding the operation's articles; their bin records.
  static QList<int16_t> binned() {
    PluRecord header = PluHeader::NewRecycleBin();
    header.Stock = float(kAdded + 2);
    QByteArray bin = header.ToBytes();
    QList<int16_t> records;
    for (int i = 0; i < kAdded; ++i) {
      PluRecord article = ArticleFixture::Article(kFirstNew + i, QStringLiteral("Importado %1").arg(i));
      article.FechaBaja = Vb::ToOADate(QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
      bin += article.ToBytes();
      records << int16_t(2 + i);
    }
    ArticleFixture::WriteFileBytes(QStringLiteral("Papelera.dbe"), bin);
    return records;
  }
};

class BulkWriteKilledAtStart : public BulkWriteAtStart, public ::testing::WithParamInterface<KillCase> {};

TEST_P(BulkWriteKilledAtStart, KeepsEveryArticleAndAddsAllOfTheOperationsAndSaysSo) {
  const KillCase& c = GetParam();
  const bool importing = QByteArray(c.operation) == "import";
  InstanceLock::Release();  // the till that is killed holds the data folder's lock
  ProcessEnd::InChild([&] {
    MODULE1::OpenPluFile();
    MODULE1::SetCodeIndex(ArticleFixture::IndexOf(heldArticles()));
    const QList<int16_t> records = importing ? QList<int16_t>{} : binned();
    ProcessEnd::AtBulkWriteOf(QString::fromLatin1(c.file), c.write);
    if (importing) import();
    else RecycleBinList::Restore(records);
  });
  ASSERT_EQ(QFile::exists(TestEnvironment::localDataFile(BulkJournal::FileName())), c.journaled)
      << "the child ended part way";
  if (!c.journaled) {
    main.Form_Load();
    EXPECT_TRUE(prompts().shown().isEmpty()) << prompts().shown().last().text.toStdString();
    EXPECT_EQ(PluHeader::NextFree(RecordOf(QStringLiteral("Plu.dbe"), 1)), 2 + kHeld);
    for (int i = 0; i < kHeld; ++i) ASSERT_EQ(RecordOf(QStringLiteral("Plu.dbe"), 2 + i).Codigo, Code(101 + i)) << i;
    EXPECT_TRUE(MODULE1::ExistPlu(QStringLiteral("101")));
    EXPECT_FALSE(MODULE1::ExistPlu(QString::number(kFirstNew)));
    return;
  }
  prompts().expectMsgBox(QStringLiteral("Vendal se cerró durante ") + QString::fromUtf8(c.message) +
                         QString::fromUtf8(".\nLa operación se completó al iniciar: todos sus cambios quedaron "
                                           "guardados."));
  main.Form_Load();
  ASSERT_EQ(prompts().shown().size(), 1) << prompts().shown().last().text.toStdString();
  EXPECT_EQ(QDir(TestEnvironment::localDataDir()).entryList({QString::fromUtf8("*dañado*")}), QStringList{});
  EXPECT_EQ(PluHeader::NextFree(RecordOf(QStringLiteral("Plu.dbe"), 1)), 2 + kHeld + kAdded);
  for (int i = 0; i < kHeld; ++i) ASSERT_EQ(RecordOf(QStringLiteral("Plu.dbe"), 2 + i).Codigo, Code(101 + i)) << i;
  for (int i = 0; i < kAdded; ++i) {
    const PluRecord article = RecordOf(QStringLiteral("Plu.dbe"), 2 + kHeld + i);
    ASSERT_EQ(article.Codigo, Code(kFirstNew + i)) << i;
    ASSERT_EQ(article.DescLarga.str().trimmed(), QStringLiteral("Importado %1").arg(i));
  }
  // The start's code index finds the articles of before and the operation's.
  EXPECT_TRUE(MODULE1::ExistPlu(QStringLiteral("101")));
  EXPECT_TRUE(MODULE1::ExistPlu(QString::number(kFirstNew + kAdded - 1)));
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile(BulkJournal::FileName())));
}

INSTANTIATE_TEST_SUITE_P(
    Kills, BulkWriteKilledAtStart,
    ::testing::Values(KillCase{"import", "Plu.dbe", 1, kImport, false},
                      KillCase{"import", "Plu.dbe", kPluWrites / 2, kImport, false},
                      KillCase{"import", "Plu.dbe", kPluWrites, kImport, true},
                      KillCase{"restore", "Plu.dbe", 1, kRestore, false},
                      KillCase{"restore", "Plu.dbe", kPluWrites / 2, kRestore, false},
                      KillCase{"restore", "Plu.dbe", kPluWrites, kRestore, true},
                      KillCase{"restore", "Codebar.dbp", 1, kRestore, true}),
    [](const auto& info) {
      return std::string(info.param.operation) + "_" + (info.param.file[0] == 'P' ? "Plu" : "Codebar") + "_" +
             std::to_string(info.param.write);
    });

// A till killed the moment an operation that adds or removes codes has removed its
// journal, before the catalogue's reload rebuilds the code index: the next start's index
// holds the article file's codes, so an imported code sells and a deleted one does not,
// at that start and at the ones after it.
constexpr int kDeleted = 3000;  // the category deleted: codes 20000 to 22999
constexpr int kFirstDeleted = 20000;

class CodeIndexAfterBulkWrite : public BulkWriteAtStart {
 protected:
  void SetUp() override {
    BulkWriteAtStart::SetUp();
    Modal::SetHandler("FrmBloq", [this](QWidget& form) {
      ++notEnabled;
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(&form, &esc);
    });
  }

  static QList<PluRecord> withCategory() {
    QList<PluRecord> articles = heldArticles();
    for (int i = 0; i < kDeleted; ++i)
      articles << ArticleFixture::Article(kFirstDeleted + i, QStringLiteral("RUBRO %1").arg(i));
    return articles;
  }

  // A till started on the catalogue `articles`, which builds its code index, then ended
  // by `operation`.
  void startedThenEnded(const QList<PluRecord>& articles, const std::function<void()>& operation) {
    ArticleFixture::WritePluFile(articles);
    InstanceLock::Release();  // the till that is killed holds the data folder's lock
    ProcessEnd::InChild([&] {
      main.Form_Load();
      operation();
    });
  }
  // The same, `operation` ended the moment its commit removes its journal.
  void endedAtJournalRemoval(const QList<PluRecord>& articles, const std::function<void()>& operation) {
    startedThenEnded(articles, [&] {
      ProcessEnd::AtBulkStep("done");
      operation();
    });
    ASSERT_FALSE(QFile::exists(TestEnvironment::localDataFile(BulkJournal::FileName())));
  }

  // The category's catalogue lines, as the catalogue window lists them.
  static QStringList categoryLines() {
    QStringList lines;
    for (int i = 0; i < kDeleted; ++i) {
      M1.PluRec = ArticleFixture::Article(kFirstDeleted + i, QStringLiteral("RUBRO %1").arg(i));
      lines << MODULE1::Format_PluLine();
    }
    return lines;
  }

  void press(Qt::Key key, const QString& text) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::KeypadModifier, text);
    QCoreApplication::sendEvent(&main, &event);
  }
  // The code typed on the keypad and sold with its "+": whether a line of it joined the receipt.
  bool sells(const QString& code) {
    const int line = main.Linea;
    for (const QChar digit : code) press(static_cast<Qt::Key>(Qt::Key_0 + digit.digitValue()), QString(digit));
    press(Qt::Key_Plus, QStringLiteral("+"));
    return main.Linea == line + 1 && main.Receipt->TextMatrix(line, 0) == code;
  }

  // The index the start left, in memory and on disk, and the stamp the starts after it find.
  void expectIndexOf(const QList<PluRecord>& articles) {
    const QString index = ArticleFixture::IndexOf(articles);
    EXPECT_TRUE(M1.CodeIndex == index) << M1.CodeIndex.size() / 14 << " entries";
    EXPECT_TRUE(ArticleFixture::FileBytes(QStringLiteral("Codebar.dbp")) == index.toLatin1());
    EXPECT_EQ(RecordOf(QStringLiteral("Plu.dbe"), 1).FechaStock, MODULE1::CodeIndexFileTime());
  }

  // The journal `bytes` kept aside once, as the message shown `shown` names it.
  void expectKeptAside(const QByteArray& bytes, int shown) {
    const QStringList aside =
        QDir(TestEnvironment::localDataDir()).entryList({QStringLiteral("Escritura_Pendiente sin completar *.tmp")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(read(local(aside[0])), bytes);
    EXPECT_TRUE(prompts().shown()[shown].text.contains(QString::fromUtf8("se guardó aparte como \"") + aside[0] +
                                                       QString::fromUtf8("\" y no se volverá a aplicar.")))
        << prompts().shown()[shown].text.toStdString();
    EXPECT_FALSE(QFile::exists(local(BulkJournal::FileName())));
  }

  // The article at `record` changed to 2.50 by the till the start left running, then the
  // next start: nothing told, the price kept.
  void changePriceThenStartAgain(int record) {
    PluRecord article = RecordOf(QStringLiteral("Plu.dbe"), record);
    article.Precio = 2.5f;
    M1.PluRec = article;
    MODULE1::RewritePlu(int16_t(record));
    const int told = int(prompts().shown().size());
    InstanceLock::Release();
    OpenFiles::CloseAll();
    main.Form_Load();
    EXPECT_EQ(prompts().shown().size(), told) << "nothing more to tell";
    EXPECT_FLOAT_EQ(RecordOf(QStringLiteral("Plu.dbe"), record).Precio, 2.5f);
  }

  int notEnabled = 0;
};

TEST_F(CodeIndexAfterBulkWrite, AnImportEndedAtItsJournalsRemovalSellsItsCodesAtTheNextStart) {
  endedAtJournalRemoval(heldArticles(), [] { import(); });
  main.Form_Load();
  EXPECT_EQ(prompts().shown().size(), 0);
  EXPECT_TRUE(sells(QString::number(kFirstNew + kAdded - 1)));
  EXPECT_TRUE(sells(QStringLiteral("101")));
  EXPECT_EQ(notEnabled, 0);
  QList<PluRecord> all = heldArticles();
  for (int i = 0; i < kAdded; ++i) all << ArticleFixture::Article(kFirstNew + i);
  expectIndexOf(all);
}

TEST_F(CodeIndexAfterBulkWrite, ACategoryDeletionEndedAtItsJournalsRemovalSellsNoneOfItsCodesAtTheNextStart) {
  endedAtJournalRemoval(withCategory(), [] { ArticleBulk::DeleteLines(categoryLines(), 45357.5); });
  main.Form_Load();
  EXPECT_EQ(prompts().shown().size(), 0);
  EXPECT_FALSE(sells(QString::number(kFirstDeleted)));
  EXPECT_FALSE(sells(QString::number(kFirstDeleted + kDeleted - 1)));
  EXPECT_EQ(notEnabled, 2);
  EXPECT_TRUE(sells(QStringLiteral("110")));
  EXPECT_EQ(main.Linea, 2) << "one line: the article kept";
  QList<PluRecord> after = heldArticles();
  for (int i = 0; i < kDeleted; ++i) after << ArticleFixture::Deleted();
  expectIndexOf(after);
}

// A commit cut short whose journal a damaged disk then cut in half: the start keeps the
// catalogue as the commit left it (its header, written last, still counts the articles of
// before), keeps the journal aside as a damaged file and says so, naming it.
TEST_F(CodeIndexAfterBulkWrite, ADamagedJournalKeepsTheCatalogueAndIsKeptAsideAndTold) {
  startedThenEnded(heldArticles(), [] {
    ProcessEnd::AtBulkStep("journal");
    import();
  });
  const QString journal = TestEnvironment::localDataFile(BulkJournal::FileName());
  const QByteArray bytes = read(journal);
  write(journal, bytes.left(bytes.size() / 2));

  prompts().expectMsgBox(QString::fromUtf8("Vendal se cerró durante la importación de artículos desde Excel.\nEl "
                                           "archivo Escritura_Pendiente.tmp (") +
                         TestEnvironment::dataPath() +
                         QString::fromUtf8("Escritura_Pendiente.tmp), que la guardaba para completarla al iniciar, "
                                           "está dañado"));
  main.Form_Load();
  ASSERT_EQ(prompts().shown().size(), 1);
  const QStringList aside =
      QDir(TestEnvironment::localDataDir()).entryList({QString::fromUtf8("Escritura_Pendiente dañado *.tmp")});
  ASSERT_EQ(aside.size(), 1);
  EXPECT_TRUE(prompts().shown()[0].text.contains(QString::fromUtf8("Se lo guardó aparte como \"") + aside[0] + '"'));
  EXPECT_EQ(read(local(aside[0])), bytes.left(bytes.size() / 2));
  EXPECT_FALSE(QFile::exists(journal));
  EXPECT_EQ(QDir(TestEnvironment::localDataDir()).entryList({QString::fromUtf8("Plu dañado*")}), QStringList{});
  EXPECT_EQ(PluHeader::NextFree(RecordOf(QStringLiteral("Plu.dbe"), 1)), 2 + kHeld);
  for (int i = 0; i < kHeld; ++i) ASSERT_EQ(RecordOf(QStringLiteral("Plu.dbe"), 2 + i).Codigo, Code(101 + i)) << i;
  EXPECT_TRUE(sells(QStringLiteral("105")));
  EXPECT_FALSE(sells(QString::number(kFirstNew)));
  expectIndexOf(heldArticles());
}

// A journal whose operation also deletes rows of a database that cannot be read is not
// written again before the files are judged, and cannot be finished: the start keeps it
// aside and says so, naming the operation and the kept file; the article file, whose header
// was to go after its records, is judged sound and kept whole. A price the operation held,
// changed after that start, survives the next one.
TEST_F(CodeIndexAfterBulkWrite, AJournalWhoseDatabaseCannotBeOpenedIsKeptAsideAndNeverAppliedAgain) {
  set("LogErrors", "Si");
  const QString book = TestEnvironment::dataPath() + QStringLiteral("Ausente.mdb");
  startedThenEnded(heldArticles(), [&] {
    BulkWrite bulk(QStringLiteral("el pago en cuenta corriente de Ana"));
    RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
    for (int i = 0; i < kAdded; ++i) plu.Put(2 + kHeld + i, ArticleFixture::Article(kFirstNew + i).ToBytes());
    PluRecord header = PluRecord::FromBytes(plu.Get(1));
    header.Stock += kAdded;
    plu.Put(1, header.ToBytes());
    PluRecord first = PluRecord::FromBytes(plu.Get(2));
    first.Precio = 1;
    plu.Put(2, first.ToBytes());
    bulk.DeletesRows(book, QStringLiteral("Main"), QStringLiteral("Serial"), {4});
    ProcessEnd::AtBulkStep("journal");
    bulk.Commit();
  });
  const QByteArray journal = read(local(BulkJournal::FileName()));

  prompts().expectMsgBox(QString::fromUtf8("Vendal se cerró durante el pago en cuenta corriente de Ana.\nLa operación "
                                           "no se pudo completar al iniciar (Ausente.mdb: "));
  main.Form_Load();
  ASSERT_EQ(prompts().shown().size(), 1) << prompts().shown().last().text.toStdString();
  expectKeptAside(journal, 0);
  EXPECT_EQ(QDir(TestEnvironment::localDataDir()).entryList({QString::fromUtf8("Plu dañado*")}), QStringList{});
  EXPECT_EQ(PluHeader::NextFree(RecordOf(QStringLiteral("Plu.dbe"), 1)), 2 + kHeld);
  for (int i = 0; i < kHeld; ++i) ASSERT_EQ(RecordOf(QStringLiteral("Plu.dbe"), 2 + i).Codigo, Code(101 + i)) << i;
  EXPECT_TRUE(sells(QStringLiteral("101")));
  EXPECT_FALSE(sells(QString::number(kFirstNew)));
  EXPECT_TRUE(ArticleFixture::FileBytes(QStringLiteral("AppVendal.log")).contains("Escritura_Pendiente.tmp"));

  changePriceThenStartAgain(2);
}

// A category deletion ended once its journal is on disk, whose recycle bin then cannot be
// opened: the start keeps the journal aside and says so. The bin goes before the catalogue,
// so the catalogue keeps every article of the category, each still sold; a price changed
// after that start survives the next one.
TEST_F(CodeIndexAfterBulkWrite, ADeletionWhoseBinCannotBeOpenedIsKeptAsideAndNeverAppliedAgain) {
  startedThenEnded(withCategory(), [] {
    ProcessEnd::AtBulkStep("journal");
    ArticleBulk::DeleteLines(categoryLines(), 45357.5);
  });
  const QByteArray journal = read(local(BulkJournal::FileName()));
  ASSERT_TRUE(QFile::remove(local(QStringLiteral("Papelera.dbe"))));
  ASSERT_TRUE(QDir().mkdir(local(QStringLiteral("Papelera.dbe"))));  // a file that cannot be opened

  prompts().expectMsgBox(QString::fromUtf8("Vendal se cerró durante la eliminación de todos los artículos del rubro.\n"
                                           "La operación no se pudo completar al iniciar (Papelera.dbe: "));
  main.Form_Load();
  ASSERT_EQ(prompts().shown().size(), 1) << prompts().shown().last().text.toStdString();
  expectKeptAside(journal, 0);
  const QByteArray plu = read(local(QStringLiteral("Plu.dbe")));
  for (int i = 0; i < kDeleted; ++i)
    ASSERT_EQ(PluRecord::FromBytes(plu.mid(qsizetype(1 + kHeld + i) * PluRecord::kLength, PluRecord::kLength)).Codigo,
              Code(kFirstDeleted + i))
        << i;
  EXPECT_TRUE(sells(QString::number(kFirstDeleted + kDeleted - 1)));
  expectIndexOf(withCategory());

  changePriceThenStartAgain(2 + kHeld);
}

// A category deletion ended part way through the catalogue's records, whose journal a
// damaged disk then cuts: the start can neither finish nor put it back, but every deleted
// article is in the recycle bin, written whole before the catalogue lost any of them.
TEST_F(CodeIndexAfterBulkWrite, ADeletionCutInTheCatalogueWithADamagedJournalHasEveryArticleInTheBin) {
  startedThenEnded(withCategory(), [] {
    ProcessEnd::AtBulkWriteOf(QStringLiteral("Plu.dbe"), 1);
    ArticleBulk::DeleteLines(categoryLines(), 45357.5);
  });
  const QString journal = local(BulkJournal::FileName());
  const QByteArray bytes = read(journal);
  write(journal, bytes.left(bytes.size() / 2));

  prompts().expectMsgBox(QString::fromUtf8("Vendal se cerró durante la eliminación de todos los artículos del rubro.\n"
                                           "El archivo Escritura_Pendiente.tmp"));
  main.Form_Load();
  ASSERT_EQ(prompts().shown().size(), 1) << prompts().shown().last().text.toStdString();
  const QByteArray bin = read(local(QStringLiteral("Papelera.dbe")));
  ASSERT_EQ(PluHeader::NextFree(PluRecord::FromBytes(bin.left(PluRecord::kLength))), 2 + kDeleted);
  for (int i = 0; i < kDeleted; ++i)
    ASSERT_EQ(PluRecord::FromBytes(bin.mid(qsizetype(1 + i) * PluRecord::kLength, PluRecord::kLength)).Codigo,
              Code(kFirstDeleted + i))
        << i;
}

// A till killed with an import's journal on disk, whose data folder is then copied to a new
// disk that the shop mounts in its place: the start finishes the import in the folder it
// uses and says so, and the folder it was copied from stays as it was.
TEST_F(BulkWriteAtStart, AFolderCopiedWithAnImportWaitingFinishesItInItselfAndLeavesTheOldOneAlone) {
  InstanceLock::Release();  // the till that is killed holds the data folder's lock
  ProcessEnd::InChild([&] {
    MODULE1::OpenPluFile();
    MODULE1::SetCodeIndex(ArticleFixture::IndexOf(heldArticles()));
    ProcessEnd::AtBulkStep("journal");
    import();
  });
  ASSERT_TRUE(QFile::exists(local(BulkJournal::FileName())));
  const QString oldFolder = TestEnvironment::localDataDir();
  const QString newDrive = TestEnvironment::root() + QStringLiteral("/disco nuevo");
  copyFolder(oldFolder, newDrive + QStringLiteral("/vendal"));
  const QMap<QString, QByteArray> before = filesUnder(oldFolder);
  OpenFiles::CloseAll();
  Database::CloseAll();
  PathMapper::SetDriveRoot(QLatin1Char('c'), newDrive);

  prompts().expectMsgBox(QStringLiteral("Vendal se cerró durante ") + QString::fromUtf8(kImport) +
                         QString::fromUtf8(".\nLa operación se completó al iniciar: todos sus cambios quedaron "
                                           "guardados."));
  main.Form_Load();
  ASSERT_EQ(prompts().shown().size(), 1) << prompts().shown().last().text.toStdString();
  const QString plu = newDrive + QStringLiteral("/vendal/Plu.dbe");
  const QByteArray catalogue = read(plu);
  EXPECT_EQ(PluHeader::NextFree(PluRecord::FromBytes(catalogue.left(PluRecord::kLength))), 2 + kHeld + kAdded);
  EXPECT_EQ(PluRecord::FromBytes(catalogue.mid(qsizetype(1 + kHeld + kAdded - 1) * PluRecord::kLength)).Codigo,
            Code(kFirstNew + kAdded - 1));
  EXPECT_TRUE(MODULE1::ExistPlu(QString::number(kFirstNew + kAdded - 1)));
  EXPECT_FALSE(QFile::exists(newDrive + QStringLiteral("/vendal/") + BulkJournal::FileName()));
  EXPECT_TRUE(filesUnder(oldFolder) == before) << "the folder it was copied from is left alone";
}

// A start that finishes an import and is itself ended while it tells so: the next start
// tells it, once, with the import whole.
TEST_F(BulkWriteAtStart, AnImportFinishedByAStartEndedWhileTellingIsToldAtTheNext) {
  InstanceLock::Release();  // the till that is killed holds the data folder's lock
  ProcessEnd::InChild([&] {
    MODULE1::OpenPluFile();
    MODULE1::SetCodeIndex(ArticleFixture::IndexOf(heldArticles()));
    ProcessEnd::AtBulkStep("journal");
    import();
  });
  // The data folder as the killed till left it: the child below runs this test's set-up
  // again, which writes the catalogue of before, and puts the folder back first.
  const QString left = TestEnvironment::root() + QStringLiteral("/tras el cierre");
  if (!QDir(left).exists()) copyFolder(TestEnvironment::localDataDir(), left);
  ProcessEnd::InChild([&] {
    copyFolder(left, TestEnvironment::localDataDir());
    EndedAtTheMessage ended;
    Prompt::SetHandler(&ended);
    main.Form_Load();
  });
  ASSERT_EQ(PluHeader::NextFree(RecordOf(QStringLiteral("Plu.dbe"), 1)), 2 + kHeld + kAdded)
      << "the start that was ended had finished the import";

  prompts().expectMsgBox(QStringLiteral("Vendal se cerró durante ") + QString::fromUtf8(kImport) +
                         QString::fromUtf8(".\nLa operación se completó al iniciar: todos sus cambios quedaron "
                                           "guardados."));
  main.Form_Load();
  ASSERT_EQ(prompts().shown().size(), 1) << prompts().shown().last().text.toStdString();
  EXPECT_EQ(RecordOf(QStringLiteral("Plu.dbe"), 2 + kHeld + kAdded - 1).Codigo, Code(kFirstNew + kAdded - 1));
  EXPECT_TRUE(MODULE1::ExistPlu(QString::number(kFirstNew + kAdded - 1)));
  EXPECT_FALSE(QFile::exists(local(BulkJournal::FileName())));
}

// ---- Articles past the header's count: a write cut part way, a full disk

// An import of 20,000 rows, whose new articles go to the article file in writes of 64 KiB
// before its journal. The sheet is read once per process.
constexpr int kManyAdded = 20000;
constexpr int kRounds = 50;
// The writes of new articles: as many whole records as 64 KiB hold.
constexpr int kRecordsPerWrite = 64 * 1024 / PluRecord::kLength;
constexpr int kAppendWrites = (kManyAdded + kRecordsPerWrite - 1) / kRecordsPerWrite;

const QList<SpreadsheetImport::Row>& manyRows() {
  static const QList<SpreadsheetImport::Row> rows = [] {
    QStringList lines;
    for (int i = 0; i < kManyAdded; ++i) lines << QStringLiteral("Importado %1\t%2\t1").arg(i).arg(i % 900 + 1);
    return SpreadsheetImport::ReadSheet(lines).rows;
  }();
  return rows;
}

class ArticlesPastTheCount : public BulkWriteAtStart {
 protected:
  // The till of before, the import started on it, and the process killed inside its
  // `write`th write of new articles, the file cut `cut(before, after)` bytes into it.
  static void importKilledInsideAWrite(int write, const std::function<qint64(qint64, qint64)>& cut) {
    InstanceLock::Release();  // the till that is killed holds the data folder's lock
    ProcessEnd::InChild([&] {
      MODULE1::OpenPluFile();
      MODULE1::SetCodeIndex(ArticleFixture::IndexOf(heldArticles()));
      ProcessEnd::InsideBulkWriteThatGrows(TestEnvironment::localDataFile(QStringLiteral("Plu.dbe")), write, cut);
      SpreadsheetImport::AddArticles(manyRows(), QStringLiteral("IM"), kFirstNew, 1.2f, 1, Clock::Now(), [](int) {});
    });
  }

  // The start found the catalogue of before, nothing of the import, and told nothing.
  void expectTheCatalogueOfBefore(const QByteArray& before) {
    EXPECT_TRUE(prompts().shown().isEmpty()) << prompts().shown().last().text.toStdString();
    EXPECT_EQ(QDir(TestEnvironment::localDataDir()).entryList({QString::fromUtf8("Plu dañado*")}), QStringList{});
    EXPECT_EQ(ArticleFixture::FileBytes(QStringLiteral("Plu.dbe")).mid(PluRecord::kLength), before.mid(PluRecord::kLength));
    EXPECT_EQ(PluHeader::NextFree(RecordOf(QStringLiteral("Plu.dbe"), 1)), 2 + kHeld);
    for (int i = 0; i < kHeld; ++i) {
      QString code = QString::number(101 + i);
      ASSERT_TRUE(MODULE1::Get_Plu(code, false)) << code.toStdString();
      ASSERT_EQ(M1.PluRec.DescLarga.str().trimmed(), QStringLiteral("ANTES %1").arg(i));
    }
    EXPECT_FALSE(MODULE1::ExistPlu(QString::number(kFirstNew)));
    EXPECT_FALSE(MODULE1::ExistPlu(QString::number(kFirstNew + kManyAdded - 1)));
  }
};

class ImportCutInsideAWrite : public ArticlesPastTheCount, public ::testing::WithParamInterface<int> {};

// Each round ends the import in another of its writes, half of them at any byte (a kill)
// and half at a page's end (a power cut).
TEST_P(ImportCutInsideAWrite, LeavesTheCatalogueOfBeforeAtTheNextStart) {
  const int round = GetParam();
  const QByteArray before = ArticleFixture::FileBytes(QStringLiteral("Plu.dbe"));
  importKilledInsideAWrite(1 + round * kAppendWrites / kRounds, [round](qint64 from, qint64 to) {
    if (round % 2 == 0) return from + 1 + (qint64(round) * 7919) % (to - from - 1);
    const qint64 page = (from + (to - from) * (round % 7 + 1) / 8) / 4096 * 4096;
    return qMax(page, from + 1);
  });
  ASSERT_FALSE(QFile::exists(TestEnvironment::localDataFile(BulkJournal::FileName())));
  ASSERT_GT(QFileInfo(TestEnvironment::localDataFile(QStringLiteral("Plu.dbe"))).size(), before.size())
      << "the child ended part way through its new articles";

  main.Form_Load();
  expectTheCatalogueOfBefore(before);
  EXPECT_EQ(ArticleFixture::FileBytes(QStringLiteral("Plu.dbe")).size(), before.size()) << "the articles past it cut";
}

INSTANTIATE_TEST_SUITE_P(Rounds, ImportCutInsideAWrite, ::testing::Range(0, kRounds));

// "Reparar" on the file such a kill left, before any start cut it, counts the articles the
// header counts, not the import's it never finished; the next start finds them all.
TEST_F(ArticlesPastTheCount, TheRepairBringsNoAbandonedArticleBack) {
  const QByteArray before = ArticleFixture::FileBytes(QStringLiteral("Plu.dbe"));
  importKilledInsideAWrite(3, [](qint64 from, qint64 to) { return (from + to) / 2; });
  ASSERT_GT(QFileInfo(TestEnvironment::localDataFile(QStringLiteral("Plu.dbe"))).size(),
            before.size() + 2 * kRecordsPerWrite * PluRecord::kLength);
  MODULE1::OpenPluFile();
  M1.PluRec = ArticleFixture::Article(101, QStringLiteral("ANTES 0"));  // the last article read
  PluRepair::RepairInPlace(M1.PluRec);
  EXPECT_EQ(PluHeader::NextFree(RecordOf(QStringLiteral("Plu.dbe"), 1)), 2 + kHeld);

  main.Form_Load();
  expectTheCatalogueOfBefore(before);
}

class ImportOnAFullDisk : public ArticlesPastTheCount, public ::testing::WithParamInterface<const char*> {
 protected:
  // The data folder, as it is, moved onto a disk of its own that has `free` bytes left.
  bool diskWithRoomFor(qint64 free) {
    disk = MoveOntoSmallDisk(TestEnvironment::localDataDir(), 16 * 1024 * 1024);
    return disk->mounted() && disk->leaveFree(free);
  }
  static void freeTheDisk() { QFile::remove(TestEnvironment::localDataFile(QStringLiteral("relleno"))); }

  std::unique_ptr<SmallDisk> disk;
};

// The disk fills at the first write of the new articles ("Plu.dbe"), or takes them all
// and then not the journal: the import writes nothing, says the disk is full and which
// file it could not write, and the article file is as it was at once and at the next start.
TEST_P(ImportOnAFullDisk, LeavesTheCatalogueAsItWasAndSaysWhichFile) {
  const QString refused = QString::fromLatin1(GetParam());
  const QByteArray before = ArticleFixture::FileBytes(QStringLiteral("Plu.dbe"));
  constexpr qint64 kPage = 4096;
  // The pages the file takes on with kAdded articles, less one page when the articles are
  // to be refused.
  const qint64 afterImport = before.size() + qint64(kAdded) * PluRecord::kLength;
  qint64 room = (afterImport + kPage - 1) / kPage * kPage - (before.size() + kPage - 1) / kPage * kPage;
  if (refused == "Plu.dbe") room -= kPage;
  if (!diskWithRoomFor(room)) GTEST_SKIP() << "a small disk cannot be mounted here";
  MODULE1::OpenPluFile();
  MODULE1::SetCodeIndex(ArticleFixture::IndexOf(heldArticles()));
  QStringList rows;
  for (int i = 0; i < kAdded; ++i) rows << QStringLiteral("Importado %1\t%2\t1").arg(i).arg(i + 1);
  try {
    SpreadsheetImport::AddArticles(SpreadsheetImport::ReadSheet(rows).rows, QStringLiteral("IM"), kFirstNew, 1.2f, 1,
                                   Clock::Now(), [](int) {});
    FAIL() << "the import took more than the disk holds";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number(), 61);
    EXPECT_EQ(e.description(), QStringLiteral("Disco lleno: no se pudo escribir ") + refused);
  }
  EXPECT_EQ(ArticleFixture::FileBytes(QStringLiteral("Plu.dbe")), before) << "as it was, at once";
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile(BulkJournal::FileName())));
  EXPECT_FALSE(MODULE1::ExistPlu(QString::number(kFirstNew)));

  OpenFiles::CloseAll();
  freeTheDisk();
  main.Form_Load();
  expectTheCatalogueOfBefore(before);
}

INSTANTIATE_TEST_SUITE_P(Disks, ImportOnAFullDisk, ::testing::Values("Plu.dbe", "Escritura_Pendiente.tmp"),
                         [](const auto& info) { return info.index == 0 ? "AtTheNewArticles" : "AtTheJournal"; });

// A commit writes each file's header after its records: killed at its first write of the
// recycle bin, whose articles it appends, with its journal then damaged (the start can
// neither finish nor put back the operation), the bin's header counts no record the bin
// does not hold.
TEST_F(CodeIndexAfterBulkWrite, AHeaderNeverCountsRecordsTheCommitHasNotWritten) {
  startedThenEnded(withCategory(), [] {
    ProcessEnd::AtBulkWriteOf(QStringLiteral("Papelera.dbe"), 1);
    ArticleBulk::DeleteLines(categoryLines(), 45357.5);
  });
  const QString journal = TestEnvironment::localDataFile(BulkJournal::FileName());
  const QByteArray bytes = read(journal);
  ASSERT_FALSE(bytes.isEmpty());
  write(journal, bytes.left(bytes.size() / 2));

  prompts().expectMsgBox(QString::fromUtf8("Vendal se cerró durante la eliminación de todos los artículos del rubro."));
  main.Form_Load();
  EXPECT_EQ(QDir(TestEnvironment::localDataDir()).entryList({QString::fromUtf8("Plu dañado*")}), QStringList{});
  const QByteArray bin = ArticleFixture::FileBytes(QStringLiteral("Papelera.dbe"));
  ASSERT_GE(bin.size(), PluRecord::kLength);
  EXPECT_LE(PluHeader::NextFree(PluRecord::FromBytes(bin.left(PluRecord::kLength))) - 1,
            bin.size() / PluRecord::kLength);
  EXPECT_TRUE(sells(QStringLiteral("101")));
}

}  // namespace
