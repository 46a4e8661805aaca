// A till killed while a back-office operation of thousands of articles writes the
// catalogue: the next start finishes the operation before it judges any data file, so
// the catalogue holds every article it held before and all of the operation's, and the
// user is told which operation it was and that it was finished.
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "articles/RecycleBinList.h"
#include "catalogue/SpreadsheetImport.h"
#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/CodeIndex.h"
#include "core/PluHeader.h"
#include "core/VbDate.h"
#include "platform/InstanceLock.h"
#include "support/ProcessEnd.h"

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
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.operation << ' ' << c.file << ' ' << c.write; }

// Plu.dbe takes the header and one record per article; the restore replaces Codebar.dbp
// once, whole, before any record (the import leaves the code index to its rebuild).
constexpr int kPluWrites = 1 + kAdded;
const char* const kImport = "la importación de artículos desde Excel";
const char* const kRestore = "la restauración de artículos de la papelera de reciclaje";

class BulkWriteKilledAtStart : public StartupTest, public ::testing::WithParamInterface<KillCase> {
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
  ASSERT_TRUE(QFile::exists(TestEnvironment::localDataFile(BulkJournal::FileName()))) << "the child ended part way";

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
    ::testing::Values(KillCase{"import", "Plu.dbe", 1, kImport}, KillCase{"import", "Plu.dbe", kPluWrites / 2, kImport},
                      KillCase{"import", "Plu.dbe", kPluWrites, kImport},
                      KillCase{"restore", "Plu.dbe", 1, kRestore},
                      KillCase{"restore", "Plu.dbe", kPluWrites / 2, kRestore},
                      KillCase{"restore", "Plu.dbe", kPluWrites, kRestore},
                      KillCase{"restore", "Codebar.dbp", 1, kRestore}),
    [](const auto& info) {
      return std::string(info.param.operation) + "_" + (info.param.file[0] == 'P' ? "Plu" : "Codebar") + "_" +
             std::to_string(info.param.write);
    });

}  // namespace
