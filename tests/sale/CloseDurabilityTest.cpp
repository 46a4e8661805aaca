// The close journal holds the bytes the posting writes to the till's record files, on the
// disk, before any of them is written; and the record files are on the disk before the
// journal goes: a power cut anywhere leaves the day's totals and the articles' counters
// either holding the sale or with the journal that makes them hold it. The flushes are
// seen through this program's own fdatasync (FileCalls), which the till's calls reach
// before the C library's.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "sale/CloseJournal.h"
#include "support/ArticleFixture.h"
#include "support/FileCalls.h"
#include "support/SaleClose.h"

namespace {

using FileCalls::FileId;

FileId idOf(const QString& path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return {};
  return {status.st_dev, status.st_ino};
}

bool holds(const std::vector<FileId>& flushed, const FileId& file) {
  return std::find(flushed.begin(), flushed.end(), file) != flushed.end();
}

class CloseDurability : public SaleCloseTest {
 protected:
  void TearDown() override {
    CloseJournal::StepHook() = nullptr;
    SaleCloseTest::TearDown();
  }
};

TEST_F(CloseDurability, TheJournalIsOnDiskBeforeTheRecordFilesAndTheyAreBeforeItGoes) {
  loadFiscal();
  sell("5678");
  sellOnDepartment("500");
  const FileId totals = idOf(TestEnvironment::localDataFile("Diario.dbe"));
  const FileId articles = idOf(TestEnvironment::localDataFile("Plu.dbe"));
  ASSERT_NE(totals, FileId{});
  ASSERT_NE(articles, FileId{});

  std::map<std::string, std::vector<FileId>> flushedAt;
  std::map<std::string, FileId> journalAt;
  CloseJournal::StepHook() = [&](const char* step) {
    flushedAt[step] = FileCalls::Flushed();
    journalAt[step] = idOf(TestEnvironment::localDataFile(CloseJournal::FileName()));
  };
  FileCalls::ForgetFlushed();
  tenderWith(0);
  closeWith();
  ASSERT_EQ(main.Linea, 1) << "closed";

  ASSERT_EQ(flushedAt.count("Asentando"), 1u);
  EXPECT_TRUE(holds(flushedAt["Asentando"], journalAt["Asentando"])) << "the journal with the records' bytes";
  EXPECT_FALSE(holds(flushedAt["Asentando"], totals)) << "nothing of the totals is written before the journal";
  EXPECT_FALSE(holds(flushedAt["Asentando"], articles)) << "nor of the articles";
  ASSERT_EQ(flushedAt.count("Archivado"), 1u);
  EXPECT_NE(journalAt["Archivado"], FileId{}) << "the journal is still there";
  EXPECT_TRUE(holds(flushedAt["Archivado"], totals)) << "Diario.dbe";
  EXPECT_TRUE(holds(flushedAt["Archivado"], articles)) << "Plu.dbe";
}

// A close's rewrites of its journal share the lines from the printer kind to the table,
// which are composed once; a journal written again after one of their values changed holds
// the new value, never the text composed before.
TEST_F(CloseDurability, AJournalWrittenAgainHoldsTheValuesChangedSinceItsLastWrite) {
  CloseJournal journal;
  journal.step = CloseJournal::Step::Opening;
  journal.cashierName = QStringLiteral("ANA");
  journal.table = 5;
  journal.printed = QDateTime(QDate(2026, 3, 31), QTime(23, 50));
  journal.Write();
  journal.step = CloseJournal::Step::Printing;
  journal.cashierName = QStringLiteral("BETO");
  journal.table = 0;
  journal.printed = QDateTime(QDate(2026, 4, 1), QTime(0, 5));
  journal.customerAtThePaper = CustomerFigures::RecordAtThePaper{3, 2};
  journal.Write();

  QFile file(TestEnvironment::localDataFile(CloseJournal::FileName()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  for (const char* line : {"Etapa=Imprimiendo\r", "NombreCajero=BETO\r", "Mesa=0\r",
                           "FechaImpresion=2026-04-01T00:05:00\r", "VisitasAlImprimir=3\r",
                           "MesComprasAlImprimir=2\r"})
    EXPECT_TRUE(lines.contains(QByteArray(line))) << line << " is not in the journal:\n"
                                                  << QByteArray(lines.join('\n')).toStdString();
  CloseJournal::Remove();
}

}  // namespace
