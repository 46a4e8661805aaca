/*
 * Tests the article file Plu.dbe, its code index and the department file Dpt.dbe, often down to
 * their bytes. Record 1 of the article file is a header with the next free record number, and
 * articles start at record 2. The index holds thirteen characters and a comma for each code, in
 * record order, so the place of an entry gives its record. Get_Plu finds the code there, reads the
 * record into M1.PluRec and follows a slave code to its master. File, index and M1 therefore have
 * to be set up to agree, except where a test wants them apart.
 */
#include <QFile>
#include <QFileInfo>

#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/DataFiles.h"
#include "core/Departments.h"
#include "core/Module1State.h"
#include "core/VbError.h"
#include "core/OpenFiles.h"
#include "core/PluHeader.h"
#include "core/VbDate.h"
#include "platform/Clock.h"
#include "support/ArticleFixture.h"

using namespace ArticleFixture;

namespace {

class GetPluTest : public ArticleTest {
 protected:
  // Records 2 to 6: article 501, slave 77 selling 6 of 501, article 12345, slave 88 of
  // the missing 999, article 7790001234567.
  void SetUp() override {
    ArticleTest::SetUp();
    records = {Article(501, "CERVEZA", 150), SlaveCode(77, 501, 6), Article(12345, "YERBA", 900),
               SlaveCode(88, 999, 2), Article(7790001234567, "ACEITE", 2000)};
    OpenPluFileWith(records);
    M1.CodeIndex = IndexOf(records);
    now = QDateTime(QDate(2024, 3, 4), QTime(14, 7, 30));
    // Fixed so that the read time stamped into a record can be compared exactly.
    Clock::Fix(now);
  }
  QList<PluRecord> records;
  QDateTime now;
};

}  // namespace

TEST_F(GetPluTest, ASlaveCodeSoldReadsTheMasterAndStampsTheSlave) {
  QString code = "77";
  int16_t record = 0;
  ASSERT_TRUE(MODULE1::Get_Plu(code, true, &record));
  // PluRec and the record number are the master's, while the units are the slave's. A caller can
  // so rewrite the article it sees at the number it was given.
  EXPECT_EQ(M1.PluRec.ToBytes(), RecordOf("Plu.dbe", 2).ToBytes());
  EXPECT_EQ(M1.UnitsPerCode, 6);
  EXPECT_EQ(record, 2);
  // The list starts at record 2, so records[1] is record 3.
  PluRecord slave = records[1];
  slave.FechaLectura = Vb::ToOADate(now);
  EXPECT_EQ(RecordOf("Plu.dbe", 3).ToBytes(), slave.ToBytes());  // only the last-read time changed
}

TEST_F(GetPluTest, ASlaveCodeLookedUpWithoutTheStampWritesNothing) {
  const QByteArray before = FileBytes("Plu.dbe");
  QString code = "77";
  ASSERT_TRUE(MODULE1::Get_Plu(code, false));
  EXPECT_EQ(M1.PluRec.Codigo, Code(501));
  EXPECT_EQ(M1.UnitsPerCode, 6);
  EXPECT_EQ(FileBytes("Plu.dbe"), before);
}

TEST_F(GetPluTest, TheCodeIsTrimmedAndCutToItsLastThirteenCharacters) {
  // An index entry has room for thirteen characters, so the 15 of 007790001234567 lose the first
  // two. The normalised code is also written back into the caller's string.
  const struct {
    QString typed;
    QString normalised;
    int64_t found;
  } cases[] = {
      {"  12345 ", "12345", 12345},
      {"007790001234567", "7790001234567", 7790001234567},
      {"12345", "12345", 12345},
  };
  for (const auto& c : cases) {
    QString code = c.typed;
    ASSERT_TRUE(MODULE1::Get_Plu(code, false)) << c.typed.toStdString();
    EXPECT_EQ(code, c.normalised);
    EXPECT_EQ(M1.PluRec.Codigo, Code(c.found));
    EXPECT_EQ(M1.UnitsPerCode, 1);
  }
}

TEST_F(GetPluTest, AnUnknownCodeLeavesTheBuffersAsTheyWere) {
  QString code = "12345";
  ASSERT_TRUE(MODULE1::Get_Plu(code, false));
  // The lookup above gave 1, so a 3 that survives shows that a failed lookup did not write it.
  M1.UnitsPerCode = 3;
  // 1234 is the start of 12345 and 123456 goes on past it: an entry has to match whole.
  for (const char* unknown : {"4", "1234", "123456", ""}) {
    QString c = unknown;
    EXPECT_FALSE(MODULE1::Get_Plu(c, false)) << unknown;
    EXPECT_EQ(M1.PluRec.Codigo, Code(12345));
    EXPECT_EQ(M1.UnitsPerCode, 3);
  }
}

// An index behind the file (another station deleted or renumbered articles it still
// lists): an entry whose record no longer holds its code finds nothing, as an unknown
// code does, so that a deleted article is never sold as code -1.
TEST_F(GetPluTest, AnEntryWhoseRecordHoldsAnotherCodeFindsNothing) {
  // These records go straight to the file, so M1.CodeIndex still lists 12345 and 501.
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  plu.Put(4, Deleted().ToBytes());             // 12345 deleted
  plu.Put(2, Article(600, "OTRO").ToBytes());  // 501's record renumbered
  QString known = "7790001234567";
  ASSERT_TRUE(MODULE1::Get_Plu(known, false));
  M1.UnitsPerCode = 3;
  for (const char* stale : {"12345", "501"}) {
    QString code = stale;
    EXPECT_FALSE(MODULE1::Get_Plu(code, true)) << stale;
    EXPECT_EQ(M1.PluRec.Codigo, Code(7790001234567)) << stale;
    EXPECT_EQ(M1.UnitsPerCode, 3);
  }
  // A slave code whose master's entry is stale counts as an orphan.
  QString slave = "77";
  EXPECT_FALSE(MODULE1::Get_Plu(slave, false));
  EXPECT_EQ(M1.PluRec.Codigo, Code(77));
}

TEST_F(GetPluTest, AnOrphanSlaveCodeIsNotFoundAndLeavesTheSlaveRecord) {
  QString code = "88";
  int16_t record = 0;
  EXPECT_FALSE(MODULE1::Get_Plu(code, false, &record));
  // False does not mean that PluRec is unchanged: the orphan slave stays there, with its record
  // number 5. Its 2 units are not taken, since no master was reached.
  EXPECT_EQ(M1.PluRec.Codigo, Code(88));
  EXPECT_EQ(M1.UnitsPerCode, 1);
  EXPECT_EQ(record, 5);
}

TEST_F(GetPluTest, AChainOfSlaveCodesThatComesBackToItselfIsNotFound) {
  // 61 -> 62 -> 61, and 63 -> 63
  const QList<PluRecord> loop = {SlaveCode(61, 62, 2), SlaveCode(62, 61, 3), SlaveCode(63, 63, 4)};
  // SetUp left its own file open under this number, so it is closed before the new one takes its
  // place. The index is rebuilt to match the new records.
  OpenFiles::Close(MODULE1::kPluFile);
  OpenPluFileWith(loop);
  M1.CodeIndex = IndexOf(loop);
  // Following the links alone would never end here, so the lookup has to notice the return. The
  // units go back to 1, not to those of a slave in the loop.
  for (const char* start : {"61", "62", "63"}) {
    QString code = start;
    EXPECT_FALSE(MODULE1::Get_Plu(code, true)) << start;
    EXPECT_EQ(M1.UnitsPerCode, 1);
  }
}

TEST_F(GetPluTest, AChainOfSlaveCodesSellsTheFirstSlavesUnits) {
  const QList<PluRecord> chain = {Article(501), SlaveCode(70, 71, 12), SlaveCode(71, 501, 6)};
  OpenFiles::Close(MODULE1::kPluFile);
  OpenPluFileWith(chain);
  M1.CodeIndex = IndexOf(chain);
  const QByteArray second = RecordOf("Plu.dbe", 4).ToBytes();
  QString code = "70";
  ASSERT_TRUE(MODULE1::Get_Plu(code, true));
  EXPECT_EQ(M1.PluRec.Codigo, Code(501));
  // 70 sells 12 of 71, and 71 sells 6 of 501. The factors are not multiplied: the result is 12,
  // not 72.
  EXPECT_EQ(M1.UnitsPerCode, 12);
  EXPECT_EQ(RecordOf("Plu.dbe", 3).FechaLectura, Vb::ToOADate(now));
  EXPECT_EQ(RecordOf("Plu.dbe", 4).ToBytes(), second);  // only the first slave is stamped
}

TEST_F(GetPluTest, AnArticleFileOutOfReachStartsTheNetworkCheckSilently) {
  OpenFiles::Close(MODULE1::kPluFile);  // error 52 on the next read
  QString code = "12345";
  // The caller gets the same false as for an unknown code; the ping tells the two cases apart.
  EXPECT_FALSE(MODULE1::Get_Plu(code, false));
  EXPECT_EQ(ping.requests.size(), 1) << "one ping of the master";
}

TEST_F(GetPluTest, OtherFailuresAreShownWithThePlace) {
  // An entry past what 16-bit record numbers reach.
  M1.CodeIndex = QString(14 * 40000, QLatin1Char('x')) + "0000000000006,";
  // The 40000 filler entries of 14 characters make code 6 entry 40001, which is record 40002 and
  // above the 32767 that an int16_t holds. The expected box is registered before the call that
  // shows it.
  prompts().expectMsgBox("en Get_Plu", vbOK);
  QString code = "6";
  EXPECT_FALSE(MODULE1::Get_Plu(code, false));
  EXPECT_EQ(prompts().shown().last().text, "Desbordamiento en Get_Plu");
  // An overflow says nothing about the network, so no ping goes out.
  EXPECT_TRUE(ping.requests.isEmpty());
}

TEST_F(ArticleTest, ExistPluLooksOnlyAtTheIndex) {
  // 2345 lies inside the second entry and is still not found, because a code is padded and
  // compared with a whole entry. The test writes no article file: the index alone gives the
  // answer.
  M1.CodeIndex = "0000000000001,0000000012345,00000000000-1,";
  EXPECT_TRUE(MODULE1::ExistPlu(" 12345 "));
  EXPECT_TRUE(MODULE1::ExistPlu("1"));
  EXPECT_FALSE(MODULE1::ExistPlu("2345"));
  EXPECT_FALSE(MODULE1::ExistPlu("0"));
}

TEST(IsEan, EightOrThirteenCharactersOfANumber) {
  // The length counts characters, so a point or a leading space takes the place of a digit. The
  // check digit is not verified: 12345678 passes, though 1234567 would call for a 0 at the end.
  const struct {
    QString value;
    bool ean;
  } cases[] = {{"12345678", true},   {"7790001234567", true}, {"1234567", false}, {"77900012345678", false},
               {"1234567A", false},  {"1234.567", true},      {"", false},        {" 1234567", true},
               {"ABCDEFGHIJKLM", false}};
  for (const auto& c : cases) EXPECT_EQ(MODULE1::IsEan(c.value), c.ean) << c.value.toStdString();
}

TEST_F(ArticleTest, AnAppendToAHeaderOnlyFileWritesRecordTwoAndTheIndex) {
  OpenPluFileWith({});
  M1.PluRec = Article(77, "GALLETITAS", 120);
  // Copied first, because the append ends with the header in PluRec.
  const PluRecord article = M1.PluRec;
  EXPECT_EQ(MODULE1::AppendPlu(), 2);
  MODULE1::FinishPluAppend();

  const QByteArray plu = FileBytes("Plu.dbe");
  // Two records of 289 bytes, the header and the article.
  ASSERT_EQ(plu.size(), 578);
  EXPECT_EQ(plu.mid(4, 4), QByteArray("\x00\x00\x40\x40", 4));  // next free 3.0
  EXPECT_EQ(plu.mid(289), article.ToBytes());
  // In the file each entry has a line end; in memory they follow each other directly, which keeps
  // 14 characters to an entry.
  EXPECT_EQ(FileBytes("Codebar.dbp"), "0000000000077,\r\n");
  EXPECT_EQ(M1.CodeIndex, "0000000000077,");
  // The header's FechaStock is the index file's time of change cut to the whole second, so the
  // milliseconds are taken off before comparing.
  const QDateTime t = QFileInfo(TestEnvironment::localDataFile("Codebar.dbp")).lastModified();
  EXPECT_EQ(RecordOf("Plu.dbe", 1).FechaStock, Vb::ToOADate(t.addMSecs(-t.time().msec())));
  EXPECT_EQ(M1.PluRec.ToBytes(), plu.left(289));  // PluRec holds the header, not the article
}

TEST_F(ArticleTest, AnAppendOnASlaveWritesTheIndexInTheMastersFolder) {
  OpenPluFileWith({});
  M1.StationMode = 2;
  M1.MasterPath = "\\\\CAJA1\\Vendal\\";
  TestEnvironment::localShareDir("CAJA1");
  M1.PluRec = Article(4321);
  // FinishPluAppend is not called here, so the index found below was written by AppendPlu itself.
  MODULE1::AppendPlu();
  QFile master(TestEnvironment::localShareDir("CAJA1") + "/Codebar.dbp");
  ASSERT_TRUE(master.open(QIODevice::ReadOnly));
  EXPECT_EQ(master.readAll(), "0000000004321,\r\n");
}

TEST_F(ArticleTest, AFullArticleFileRefusesTheAppendWithoutWriting) {
  OpenPluFileWith({});
  PluRecord header = RecordOf("Plu.dbe", 1);
  // In the header, Stock holds the next free record number; 32767 is the highest that 16 bits
  // reach.
  header.Stock = 32767;
  WriteFileBytes("Plu.dbe", header.ToBytes());
  M1.PluRec = Article(5);
  EXPECT_THROW(MODULE1::AppendPlu(), VbError);
  // The refusal comes before either write: the file is still its header alone and the index stays
  // empty.
  EXPECT_EQ(FileBytes("Plu.dbe").size(), 289);
  EXPECT_TRUE(M1.CodeIndex.isEmpty());
}

TEST_F(GetPluTest, AnInPlaceRewriteGoesToTheRecordTheCallerRead) {
  QString code = "77";
  int16_t record = 0;
  ASSERT_TRUE(MODULE1::Get_Plu(code, false, &record));
  PluRecord changed = M1.PluRec;
  changed.Precio = 175;
  const QByteArray header = RecordOf("Plu.dbe", 1).ToBytes();
  MODULE1::PluCount();  // another read of file 1 in between
  // RewritePlu writes what PluRec holds, so the buffer is filled just before the call.
  M1.PluRec = changed;
  // The record number is passed on because the last record read is now the header, which a rewrite
  // in place would destroy.
  MODULE1::RewritePlu(record);
  EXPECT_EQ(RecordOf("Plu.dbe", 2).ToBytes(), changed.ToBytes());  // the master
  EXPECT_EQ(RecordOf("Plu.dbe", 1).ToBytes(), header);
}

TEST_F(ArticleTest, PluCountReadsTheHeaderIntoTheAuxiliaryBuffer) {
  OpenPluFileWith({Article(1), Article(2)});
  // The result is the next free record, not the number of articles: the header is 1 and the
  // articles are 2 and 3, so it is 4.
  EXPECT_EQ(MODULE1::PluCount(), 4);
  EXPECT_EQ(M1.PluRecAux.ToBytes(), RecordOf("Plu.dbe", 1).ToBytes());
}

TEST_F(ArticleTest, ANewInstallationGetsItsArticleFileAndDepartments) {
  MODULE1::OpenPluFile();
  EXPECT_EQ(FileBytes("Plu.dbe"), PluHeader::NewArticleFile().ToBytes());
  // Opening created a file with the header alone, so the first article will go to record 2.
  EXPECT_EQ(MODULE1::PluCount(), 2);

  MODULE1::Load_Dpts();
  const QByteArray dpt = FileBytes("Dpt.dbe");
  // The load creates the missing file with thirty records of 52 bytes.
  ASSERT_EQ(dpt.size(), 30 * 52);
  // Compared without trimming to show the padding: 17 characters and 3 spaces fill a width of 20.
  EXPECT_EQ(M1.Dptos[1].Descripcion.str(), "Descripción Libre   ");
  EXPECT_EQ(Vb::Trim(M1.Dptos[2].Descripcion), "Departamento 2");
  EXPECT_EQ(Vb::Trim(M1.Dptos[25].Descripcion), "Descuentos por Art.");
  EXPECT_TRUE(M1.Dptos[25].Negativo);
  EXPECT_EQ(Vb::Trim(M1.Dptos[26].Descripcion), "Descuentos al Total");
  EXPECT_TRUE(M1.Dptos[26].Negativo);
  EXPECT_FALSE(M1.Dptos[24].Negativo);
  // Record 30 starts at byte 1508 and is a blank department.
  EXPECT_EQ(dpt.mid(29 * 52, 52), DepartmentRecord().ToBytes());
}

TEST_F(ArticleTest, AnExistingArticleFileIsLeftAsItIs) {
  WritePluFile({Article(9)});
  const QByteArray before = FileBytes("Plu.dbe");
  MODULE1::CreatePluFileIfMissing("c:\\vendal\\Plu.dbe");
  EXPECT_EQ(FileBytes("Plu.dbe"), before);
}

TEST_F(ArticleTest, LoadDptsReadsTheThirtyRecords) {
  QByteArray file;
  for (int n = 1; n <= 30; ++n) {
    DepartmentRecord d;
    d.Descripcion = QStringLiteral("Dpto %1").arg(n);
    d.Preset = float(n);
    // The rate repeats every ten departments, so 19 gets 9, while the name and Preset follow the
    // number. A load that is one record off would show.
    d.Iva = int16_t(n % 10);
    file += d.ToBytes();
  }
  WriteFileBytes("Dpt.dbe", file);
  MODULE1::Load_Dpts();
  EXPECT_EQ(Vb::Trim(M1.Dptos[7].Descripcion), "Dpto 7");
  EXPECT_EQ(M1.Dptos[30].Preset, 30.f);
  EXPECT_EQ(M1.Dptos[19].Iva, 9);
  // A department file that is already there is read and not written back.
  EXPECT_EQ(FileBytes("Dpt.dbe"), file);
}
