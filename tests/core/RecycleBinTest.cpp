/*
 * Checks what deleting an article does to the recycle bin, to the record itself and to the code
 * index. ToRecycleBin and MarkDeleted work on a record in memory, stamped with the fixed Clock.
 * Delete_OrphanPlu asks the user first and on a yes updates Plu.dbe, the index in M1, its copy on
 * disk and the other stations. Article records are 289 bytes long, and files are compared byte by
 * byte.
 */
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/Module1State.h"
#include "core/RecycleBin.h"
#include "core/VbDate.h"
#include "platform/Clock.h"
#include "support/ArticleFixture.h"
#include "support/RecordingSound.h"

using namespace ArticleFixture;

TEST_F(ArticleTest, TwoDeletionsOnAFreshStationFillTheRecycleBin) {
  const QDateTime first(QDate(2024, 3, 4), QTime(9, 0));
  const QDateTime second(QDate(2024, 3, 4), QTime(9, 5));
  PluRecord a = Article(1, "YERBA");
  PluRecord b = Article(2, "AZUCAR");
  Clock::Fix(first);
  MODULE1::ToRecycleBin(a);
  Clock::Fix(second);
  MODULE1::ToRecycleBin(b);

  const QByteArray bin = FileBytes("Papelera.dbe");
  // Three records of 289 bytes: a header and the two articles.
  ASSERT_EQ(bin.size(), 867);
  PluRecord header = PluRecord::FromBytes(bin.left(289));
  // The header keeps a record number in Stock: the articles are records 2 and 3, so the next one
  // is 4.
  EXPECT_EQ(header.Stock, 4.0f);
  EXPECT_EQ(header.Precio, 0.0f);
  // With Stock cleared, one comparison with zeros covers the rest of the header.
  header.Stock = 0;
  EXPECT_EQ(header.ToBytes(), QByteArray(289, '\0'));  // every other byte 0
  EXPECT_EQ(a.FechaBaja, Vb::ToOADate(first));          // the caller sees the time
  EXPECT_EQ(bin.mid(289, 289), a.ToBytes());
  EXPECT_EQ(bin.mid(578, 289), b.ToBytes());
  EXPECT_EQ(RecordOf("Papelera.dbe", 3).FechaBaja, Vb::ToOADate(second));
}

TEST_F(ArticleTest, DeletionMarksKeepTheRestOfTheRecord) {
  Clock::Fix(QDateTime(QDate(2024, 3, 4), QTime(9, 0)));
  PluRecord rec = Article(42, "GALLETITAS DE AGUA SIN SAL 300", 99);
  // A master code other than 0 makes its reset visible.
  rec.CodigoMaster = Code(7);
  MODULE1::MarkDeleted(rec);
  EXPECT_EQ(rec.Guia.str(), "^^^");
  EXPECT_EQ(rec.Codigo, Code(-1));
  EXPECT_EQ(rec.CodigoMaster, Code(0));
  // The short description holds the first 20 characters of the name; the long one gives way to the
  // notice, filled to 30.
  EXPECT_EQ(rec.DescCorta.str(), "GALLETITAS DE AGUA S");
  EXPECT_EQ(rec.DescLarga.str(), "Artículo eliminado.           ");
  EXPECT_EQ(rec.FechaCreacion, Vb::ToOADate(Clock::Now()));
  EXPECT_EQ(rec.Precio, 99.f);
}

namespace {

// Prepares an article file, a matching index and a slave code whose master, 999, is not among the
// records.
class OrphanTest : public ArticleTest {
 protected:
  void SetUp() override {
    ArticleTest::SetUp();
    // The orphan slave code 88 is record 7.
    records = {Article(1), Article(2), Article(3), Article(4), Article(5), SlaveCode(88, 999, 2), Article(6)};
    OpenPluFileWith(records);
    // Built from the same list as the file, so entry and record positions agree: the orphan is
    // sixth in the list and record 7 in the file.
    M1.CodeIndex = IndexOf(records);
    code = "88";
    // The lookup fails for an orphan but still gives its record number, which the tests pass on. A
    // failed ASSERT here keeps the test body from running.
    ASSERT_FALSE(MODULE1::Get_Plu(code, false, &record));
    ASSERT_EQ(record, 7);
    M1.SoundFiles[1] = "error.wav";
  }
  // The question comes with sound 1.
  void expectSoundOne() { EXPECT_EQ(sound.played(), QStringList{"c:\\vendal\\error.wav"}); }
  RecordingSound sound;
  QList<PluRecord> records;
  QString code;
  int16_t record = 0;
};

}  // namespace

TEST_F(OrphanTest, AnsweringNoChangesNothing) {
  // File and index are copied before the question, to compare with afterwards.
  const QByteArray plu = FileBytes("Plu.dbe");
  const QString index = M1.CodeIndex;
  prompts().expectMsgBox("encadenado a un PLU máster que ya no existe", vbNo);
  EXPECT_FALSE(MODULE1::Delete_OrphanPlu(record));
  EXPECT_EQ(FileBytes("Plu.dbe"), plu);
  EXPECT_EQ(M1.CodeIndex, index);
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Codebar.dbp")));
  EXPECT_TRUE(sentWords().isEmpty());
  // The second button, No, is the default, so a hasty Enter deletes nothing.
  EXPECT_EQ(prompts().shown().last().style, vbExclamation | vbYesNo | vbDefaultButton2);
  expectSoundOne();
}

TEST_F(OrphanTest, AnsweringYesDeletesTheOrphanAndTellsTheStations) {
  prompts().expectMsgBox("Presione SI para eliminar este código ahora", vbYes);
  EXPECT_TRUE(MODULE1::Delete_OrphanPlu(record));
  // Entries are 14 characters long, so the sixth starts at 5 * 14 = 70. The code -1 is filled with
  // zeros to 13 characters and ends with a comma.
  EXPECT_EQ(M1.CodeIndex.mid(70, 14), "00000000000-1,");
  // The entry is overwritten, not removed; otherwise the entries after it would point to the wrong
  // records.
  EXPECT_EQ(M1.CodeIndex.size(), 7 * 14);
  EXPECT_EQ(FileBytes("Codebar.dbp"), (M1.CodeIndex + "\r\n").toLatin1());
  const PluRecord deleted = RecordOf("Plu.dbe", 7);
  EXPECT_EQ(deleted.Codigo, Code(-1));
  EXPECT_EQ(deleted.Guia.str(), "^^^");
  EXPECT_EQ(deleted.CodigoMaster, Code(0));
  EXPECT_EQ(Vb::Trim(deleted.DescLarga), "Artículo eliminado.");
  EXPECT_EQ(RecordOf("Plu.dbe", 8).Codigo, Code(6));
  EXPECT_EQ(sentWords(), (QStringList{"ReloadCB", "BlinkLed"}));
  expectSoundOne();
}
