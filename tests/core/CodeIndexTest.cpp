/*
 * Checks how the article code index is built, loaded, replaced and saved, both as text in
 * M1.CodeIndex and as Codebar.dbp on disk. Most tests open an article file through the fixture,
 * call Load_CodeIndex and compare memory, disk and the words sent. Passing true asks for a
 * rebuild; passing false lets station mode, network state and file time decide. The link between
 * the two files is FechaStock in record 1 of Plu.dbe, which holds the index file's time as of the
 * last rebuild.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "windows/FrmBusy.h"
#include "core/Module1State.h"
#include "core/VbError.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "core/VbDate.h"
#include "support/ArticleFixture.h"

using namespace ArticleFixture;

namespace {

// Record 1 is the header, so these land in records 2 to 5: code 4 is in record 5 and the deleted
// one in record 4.
QList<PluRecord> codesOneTwoDeletedFour() { return {Article(1), Article(2), Deleted(), Article(4)}; }

// Milliseconds are dropped because the result is compared for exact equality with the stamp in the
// header record.
double fileTimeOf(const QString& name) {
  QDateTime t = QFileInfo(TestEnvironment::localDataFile(name)).lastModified();
  return Vb::ToOADate(t.addMSecs(-t.time().msec()));
}

// ASSERT_TRUE needs a function returning void, and a failure leaves only this helper, not the
// calling test. ReadWrite opens the file without emptying it.
void setFileTime(const QString& name, const QDateTime& time) {
  QFile file(TestEnvironment::localDataFile(name));
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

class CodeIndexTest : public ArticleTest {
 protected:
  void SetUp() override {
    ArticleTest::SetUp();
    MODULE1::SaveSett("InitMimimized", "Si");  // no busy window on show
  }
};

}  // namespace

// Short codes are padded with zeros on the left, even before a minus sign, and long ones keep
// their last 13 characters: 123456789012345 loses its leading 12. IndexRecord takes a position
// counted from 1 and skips the header: (43 - 1) / 14 = 3 entries before it, plus 2, gives record
// 5.
TEST(CodeIndexEntry, IsThirteenCharactersAndAComma) {
  const struct {
    QString code;
    QString entry;
  } cases[] = {
      {"12345", "0000000012345,"},
      {"7790001234567", "7790001234567,"},
      {"-1", "00000000000-1,"},
      {"123456789012345", "3456789012345,"},
      {"4", "0000000000004,"},
  };
  for (const auto& c : cases) EXPECT_EQ(MODULE1::CodeIndexEntry(c.code), c.entry) << c.code.toStdString();
  EXPECT_EQ(MODULE1::CodeIndexEntry(Code(-1)), "00000000000-1,");
  EXPECT_EQ(MODULE1::IndexRecord(1, 14), 2);
  EXPECT_EQ(MODULE1::IndexRecord(43, 14), 5);
}

TEST_F(CodeIndexTest, RebuildWritesEveryRecordsEntryWithNoLineEnd) {
  OpenPluFileWith(codesOneTwoDeletedFour());
  MODULE1::Load_CodeIndex(true);

  const QByteArray expected = "0000000000001,0000000000002,00000000000-1,0000000000004,";
  EXPECT_EQ(FileBytes("Codebar.dbp"), expected);
  EXPECT_EQ(expected.size(), 56);
  EXPECT_EQ(M1.CodeIndex, QString::fromLatin1(expected));
  EXPECT_EQ(RecordOf("Plu.dbe", 1).FechaStock, fileTimeOf("Codebar.dbp"));
  EXPECT_EQ(M1.PluRec.ToBytes(), RecordOf("Plu.dbe", 1).ToBytes());  // the header is left in PluRec
  EXPECT_EQ(sentWords(), QStringList{"ClrLNStr"});

  QString code = "4";
  ASSERT_TRUE(MODULE1::Get_Plu(code, false));
  EXPECT_EQ(M1.PluRec.ToBytes(), RecordOf("Plu.dbe", 5).ToBytes());
  code = "2";
  ASSERT_TRUE(MODULE1::Get_Plu(code, false));
  EXPECT_EQ(M1.PluRec.ToBytes(), RecordOf("Plu.dbe", 3).ToBytes());
  // Record 4 is the deleted one, so no positive code may lead to it.
  for (const char* positive : {"1", "2", "4"}) {
    code = positive;
    int16_t record = 0;
    ASSERT_TRUE(MODULE1::Get_Plu(code, false, &record));
    EXPECT_NE(record, 4) << positive;
  }
  EXPECT_FALSE(MODULE1::ExistPlu("3"));
}

TEST_F(CodeIndexTest, TheBusyWindowShowsTheRebuildInAboutTenSteps) {
  MODULE1::SaveSett("InitMimimized", "No");
  QList<PluRecord> records;
  for (int code = 1; code <= 25; ++code) records << Article(code);
  OpenPluFileWith(records);  // next free record 27
  FrmBusy& busy = FrmBusy::Instance();
  // Starting from 7 makes the reset to 0 a real change of value, which the handler below can
  // observe.
  busy.Bar->setValue(7);  // left over from an earlier use
  QList<double> steps;
  bool zeroBeforeShowing = false;
  // Changes before the window shows only tell whether the bar was at zero; later ones count as
  // steps if above zero.
  const auto connection = QObject::connect(busy.Bar, &Vendal::Bar::Change, [&] {
    if (!busy.isVisible()) zeroBeforeShowing = busy.Bar->Value() == 0;
    else if (busy.Bar->Value() > 0) steps << busy.Bar->Value();
  });
  MODULE1::Load_CodeIndex(true);
  // The handler refers to locals of this test, while the bar belongs to a shared window, so it
  // must be disconnected before they go away.
  QObject::disconnect(connection);

  EXPECT_TRUE(zeroBeforeShowing);
  EXPECT_EQ(steps, (QList<double>{2, 3, 6, 9, 11, 14, 17, 19, 22, 25}));
  // 25 articles after the header end at record 26, which is the bar's maximum.
  EXPECT_EQ(busy.Bar->Max(), 26);
  EXPECT_FALSE(busy.isVisible());
}

TEST_F(CodeIndexTest, RebuildEmptiesTheLongNameIndex) {
  OpenPluFileWith({Article(1)});
  M1.LongNameIndex = "something";
  MODULE1::Load_CodeIndex(true);
  EXPECT_TRUE(M1.LongNameIndex.isEmpty());
}

TEST_F(CodeIndexTest, AnEmptyArticleFileGivesAnEmptyIndex) {
  OpenPluFileWith({});
  MODULE1::Load_CodeIndex(true);
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("Codebar.dbp")));
  EXPECT_EQ(FileBytes("Codebar.dbp"), QByteArray());
  EXPECT_TRUE(M1.CodeIndex.isEmpty());
}

TEST_F(CodeIndexTest, LoadReadsTheFirstLineWhenTheStampMatches) {
  OpenPluFileWith(codesOneTwoDeletedFour());
  MODULE1::Load_CodeIndex(true);
  // An index that no longer matches the records shows that nothing was rebuilt.
  WriteFileBytes("Codebar.dbp", "0000000000009,\r\n");
  const QDateTime stamp = Vb::FromOADate(RecordOf("Plu.dbe", 1).FechaStock);
  // Must follow the write, which itself changes the file's time; otherwise the stamp would not
  // match and the index would be rebuilt.
  setFileTime("Codebar.dbp", stamp);
  clearSent();

  MODULE1::Load_CodeIndex(false);
  EXPECT_EQ(M1.CodeIndex, "0000000000009,");
  EXPECT_TRUE(sentWords().isEmpty());
}

// Code 9 is in no record, so its disappearance proves a rebuild, which also renews the stamp.
TEST_F(CodeIndexTest, AMasterRebuildsWhenTheIndexTimeDiffersFromTheStamp) {
  OpenPluFileWith(codesOneTwoDeletedFour());
  MODULE1::Load_CodeIndex(true);
  WriteFileBytes("Codebar.dbp", "0000000000009,\r\n");
  setFileTime("Codebar.dbp", QDateTime(QDate(2020, 1, 1), QTime(10, 0)));

  MODULE1::Load_CodeIndex(false);
  EXPECT_EQ(FileBytes("Codebar.dbp"), "0000000000001,0000000000002,00000000000-1,0000000000004,");
  EXPECT_EQ(RecordOf("Plu.dbe", 1).FechaStock, fileTimeOf("Codebar.dbp"));
}

TEST_F(CodeIndexTest, ASlaveLoadsTheMastersIndexWithoutComparingTimes) {
  OpenPluFileWith({Article(1)});
  M1.StationMode = 2;
  M1.MasterPath = "\\\\CAJA1\\Vendal\\";
  // A local folder stands for the master's share. Its index holds code 7 while the article file
  // holds code 1, so a 7 in memory can only have been loaded.
  QFile master(TestEnvironment::localShareDir("CAJA1") + "/Codebar.dbp");
  ASSERT_TRUE(master.open(QIODevice::WriteOnly));
  master.write("0000000000007,\r\n");
  master.close();

  MODULE1::Load_CodeIndex(false);
  EXPECT_EQ(M1.CodeIndex, "0000000000007,");
  MODULE1::Load_CodeIndex(true);  // forced on a slave whose network is up: loads again
  EXPECT_EQ(M1.CodeIndex, "0000000000007,");
  EXPECT_TRUE(sentWords().isEmpty());
}

TEST_F(CodeIndexTest, WhileTheNetworkIsDownEveryLoadRebuildsInTheDataFolder) {
  OpenPluFileWith({Article(5)});
  M1.StationMode = 1;  // a slave that found its master silent works on its own files
  M1.NetDown = true;
  // Code 9 is in no article, so ending with 5 shows that this file was not simply loaded.
  WriteFileBytes("Codebar.dbp", "0000000000009,");
  MODULE1::Load_CodeIndex(false);
  EXPECT_EQ(M1.CodeIndex, "0000000000005,");
  EXPECT_EQ(FileBytes("Codebar.dbp"), "0000000000005,");
  EXPECT_EQ(sentWords(), QStringList{"ClrLNStr"});
}

TEST_F(CodeIndexTest, AMissingIndexIsRebuiltFromTheArticleFile) {
  OpenPluFileWith(codesOneTwoDeletedFour());
  MODULE1::Load_CodeIndex(false);
  EXPECT_EQ(M1.CodeIndex, "0000000000001,0000000000002,00000000000-1,0000000000004,");
  EXPECT_EQ(sentWords(), QStringList{"ClrLNStr"});
}

TEST_F(CodeIndexTest, AFailedRebuildKeepsThePreviousIndexAndSaysSo) {
  OpenPluFileWith(codesOneTwoDeletedFour());
  MODULE1::Load_CodeIndex(true);
  const QByteArray previous = FileBytes("Codebar.dbp");
  // The old time makes the unforced load attempt a rebuild instead of reading the file.
  setFileTime("Codebar.dbp", QDateTime(QDate(2020, 1, 1), QTime(10, 0)));
  // The article file is gone from file number 1: the rebuild cannot read it.
  OpenFiles::Close(MODULE1::kPluFile);

  prompts().expectMsgBox("Se conserva el índice anterior", vbOK);
  // Unforced, the failure ends in a message and the call returns; forced, it reaches the caller as
  // VbError. Both leave the file as it was.
  MODULE1::Load_CodeIndex(false);
  EXPECT_EQ(FileBytes("Codebar.dbp"), previous);
  EXPECT_EQ(M1.CodeIndex, QString::fromLatin1(previous));
  EXPECT_THROW(MODULE1::Load_CodeIndex(true), VbError);  // asked for directly: the caller hears of it
  EXPECT_EQ(FileBytes("Codebar.dbp"), previous);
}

// The test puts no index in the master's share, so the text already in memory has to survive the
// failed load.
TEST_F(CodeIndexTest, ASlaveThatCannotReadTheMastersIndexTriesOnceMoreAndSaysSo) {
  OpenPluFileWith({Article(1)});
  M1.StationMode = 2;
  M1.MasterPath = "\\\\CAJA1\\Vendal\\";
  M1.CodeIndex = "0000000000001,";
  prompts().expectMsgBox("Se conserva el índice anterior", vbOK);
  MODULE1::Load_CodeIndex(false);
  EXPECT_EQ(M1.CodeIndex, "0000000000001,");
}

TEST_F(CodeIndexTest, ReplacingAnEntryKeepsItsWidth) {
  M1.CodeIndex = "0000000000001,0000000000002,0000000000003,";
  // Record 3 is the second entry, at offset (3 - 2) * 14 = 14. Record 5 would start at 42, the end
  // of the text, and throws instead of appending.
  MODULE1::SetCodeIndexEntry(3, Code(-1));
  EXPECT_EQ(M1.CodeIndex, "0000000000001,00000000000-1,0000000000003,");
  EXPECT_THROW(MODULE1::SetCodeIndexEntry(5, Code(9)), VbError);
  MODULE1::SaveCodeIndex();
  // Saving ends the line with CR LF, unlike a rebuild; loading takes only the first line, so the
  // ending never enters the index.
  EXPECT_EQ(FileBytes("Codebar.dbp"), "0000000000001,00000000000-1,0000000000003,\r\n");
}
