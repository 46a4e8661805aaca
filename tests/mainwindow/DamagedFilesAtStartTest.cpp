// A damaged day's totals, department or article file is never used: the start-up keeps
// it aside, says which file and why, and offers the newest sound backup copy of it.
#include <gtest/gtest.h>


#include "StartupFixture.h"
#include "core/Ansi.h"
#include "core/Departments.h"
#include "core/DiarioRecord.h"
#include "core/PluHeader.h"
#include "platform/SettingsStore.h"
#include "core/OpenFiles.h"
#include "support/ArticleFixture.h"

namespace {

// The start-up stamps this moment into the name of a file it sets aside, so the expected names
// below hold only while the fixture's clock stands at it. Dots part the time because a Windows
// file name cannot hold colons.
const QString kAsideTime = QStringLiteral("2024-03-06 09.05.00");

// Gets the expected bytes from the program's own creator instead of a copy kept in the test. It
// works in a scratch folder, so building the expectation puts no Dpt.dbe in the data folder that
// the start-up reads.
QByteArray newDepartments() {
  const QString scratch = QStringLiteral("c:\\vendal\\scratch\\Dpt.dbe");
  QDir().mkpath(TestEnvironment::localDataFile("scratch"));
  MODULE1::CreateDptFileIfMissing(scratch);
  return TestEnvironment::readDataFile("scratch/Dpt.dbe");
}

// Cash equals the total, so the two amounts of the record agree. The receipt number 77 is a
// marker: tests that expect this record to be loaded look for it afterwards.
DiarioRecord dayWithSales(double total, int16_t documents) {
  DiarioRecord day;
  day.NumeroComprobante = 77;
  day.GranTotal = Vb::Currency::fromDouble(total);
  day.Efectivo = day.GranTotal;
  day.Comprobantes = documents;
  return day;
}

// One row of the parameterized test. The last two fields are fragments of the expected message,
// and the strings are literals, so copies of a row may share the pointers.
struct DamagedCase {
  const char* file;       // its name in the data folder
  const char* asideStem;  // its kept-aside name before the date
  const char* damage;     // "empty", "cut", "random"
  const char* told;       // the damage in the user's words
  // How the station goes on without a sound backup, as the message words it; the test adds the
  // full stop.
  const char* freshStart;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DamagedCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.file << ' ' << c.damage; }

// What a file of the data folder becomes when damaged as the case says.
QByteArray damaged(const DamagedCase& c) {
  const QString file = QString::fromLatin1(c.file);
  QByteArray sound;
  if (file == "Diario.dbe") sound = dayWithSales(10, 1).ToBytes();
  else if (file == "Dpt.dbe") sound = newDepartments();
  else {
    PluRecord header = PluHeader::NewArticleFile();
    // The header's count runs two ahead of the articles: 3 goes with one article here, and 4 with
    // two in the upgrade test below.
    header.Stock = 3;  // one article, which a cut leaves short
    sound = header.ToBytes() + ArticleFixture::Article(1234).ToBytes();
  }
  const QByteArray kind(c.damage);
  if (kind == "empty") return {};
  // A cut of 100 bytes is less than one article record of 289. The article file of 578 bytes
  // becomes 478: its header stays whole and its only article keeps 189 bytes, so the header counts
  // an article that is not fully there.
  if (kind == "cut") return sound.left(sound.size() - 100);
  // The length stays that of a sound file, so only the contents can give this damage away.
  return TestEnvironment::RandomBytes(sound.size(), 17);
}

// An article file without the code index's stamp in its header, which the index's
// rebuild at the start sets.
QByteArray unstamped(const QByteArray& articleFile) {
  // Only the first record is rewritten. The articles behind it pass through byte for byte, so a
  // comparison of unstamped files still notices a change in them.
  PluRecord header = PluRecord::FromBytes(articleFile.left(PluRecord::kLength));
  header.FechaStock = 0;
  return header.ToBytes() + articleFile.mid(PluRecord::kLength);
}

// The file a new installation starts from, for the case's file.
QByteArray freshFile(const QString& file) {
  if (file == "Diario.dbe") return DiarioRecord{}.ToBytes();
  if (file == "Dpt.dbe") return newDepartments();
  return PluHeader::NewArticleFile().ToBytes();
}

// Serves both TEST_P and TEST_F. A test written with TEST_F, here or on a derived fixture, must
// not call GetParam, which has no value there.
class DamagedFileAtStart : public StartupTest, public ::testing::WithParamInterface<DamagedCase> {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    set("RunOnceId", "42");
  }
  // Joins the stem, a blank, the fixed time and the extension. The stems hold an ñ as UTF-8 and
  // must be decoded as such.
  static QString asideName(const char* stem) {
    return QString::fromUtf8(stem) + " " + kAsideTime + ".dbe";
  }
};

// Writes the damaged file, registers the message, then runs the start-up once. With no backup
// folder prepared, the outcome has to be a new file in use and the damaged one set aside.
TEST_P(DamagedFileAtStart, IsKeptAsideToldAndNeverUsed) {
  const DamagedCase& c = GetParam();
  const QString file = QString::fromLatin1(c.file);
  const QByteArray bytes = damaged(c);
  const QString aside = asideName(c.asideStem);
  TestEnvironment::writeDataFile(file, bytes);
  // The expected text is only a part of the message, which goes on with the sentence about
  // backups; its end is checked separately below.
  prompts().expectMsgBox("El archivo " + file + " (c:\\vendal\\" + file + ") " + QString::fromUtf8(c.told) +
                         ": no se lo puede usar. Se lo guardó aparte como \"" + aside + "\".");
  main.Form_Load();
  // An assertion that stops the test, since the checks after it read the first message and would
  // index an empty list.
  ASSERT_EQ(prompts().shown().size(), 1);
  EXPECT_TRUE(prompts().shown()[0].text.endsWith(QString::fromUtf8(" No hay una copia de seguridad sana: ") +
                                                 QString::fromUtf8(c.freshStart) + "."))
      << prompts().shown()[0].text.toStdString();
  EXPECT_EQ(prompts().shown()[0].style, vbExclamation);
  // The set-aside file has to be the damaged one to the last byte, so nothing of it is lost.
  EXPECT_EQ(TestEnvironment::readDataFile(aside), bytes);
  const QByteArray inUse = TestEnvironment::readDataFile(file);
  // The start-up rebuilds the code index and so stamps the article header, which a fresh header
  // does not have. The stamp is taken off before comparing; the other two files must match as they
  // are.
  EXPECT_EQ(file == "Plu.dbe" ? unstamped(inUse) : inUse, freshFile(file));
  EXPECT_EQ(statuses.last(), "Listo.");
  // What the till works with is the new file, not the damaged one.
  EXPECT_EQ(M1.DiarioRec.GranTotal.raw, 0);
  // Department names are held at a fixed width, padded with blanks to 20 characters, so the
  // expected name is padded too.
  EXPECT_EQ(M1.Dptos[1].Descripcion, QString::fromUtf8("Descripción Libre").leftJustified(20));
  EXPECT_EQ(M1.CodeIndex, "");
}

const char* const kDayFresh = "los totales del día comenzarán en cero";
const char* const kDptFresh = "se usarán los departamentos de una instalación nueva";
const char* const kPluFresh = "se comenzará con un archivo de artículos vacío";
const char* const kEmpty = "está vacío";
const char* const kCut = "está cortado";
// Goes with the "random" rows, where the length is right and only the values betray the damage.
const char* const kNever = "tiene valores que Vendal nunca escribe";

// Three files times three kinds of damage. The generator makes names such as Dia_empty, Dpt_cut
// and Plu_random: GoogleTest takes only letters, digits and underscores in them and needs them to
// be unique, so the dot of the file name must not get in.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileAtStart,
    ::testing::Values(DamagedCase{"Diario.dbe", "Diario dañado", "empty", kEmpty, kDayFresh},
                      DamagedCase{"Diario.dbe", "Diario dañado", "cut", kCut, kDayFresh},
                      DamagedCase{"Diario.dbe", "Diario dañado", "random", kNever, kDayFresh},
                      DamagedCase{"Dpt.dbe", "Dpt dañado", "empty", kEmpty, kDptFresh},
                      DamagedCase{"Dpt.dbe", "Dpt dañado", "cut", kCut, kDptFresh},
                      DamagedCase{"Dpt.dbe", "Dpt dañado", "random", kNever, kDptFresh},
                      DamagedCase{"Plu.dbe", "Plu dañado", "empty", kEmpty, kPluFresh},
                      DamagedCase{"Plu.dbe", "Plu dañado", "cut", kCut, kPluFresh},
                      DamagedCase{"Plu.dbe", "Plu dañado", "random", kNever, kPluFresh}),
    [](const auto& info) { return std::string(info.param.file).substr(0, 3) + "_" + info.param.damage; });

// ---- Backup copies

class DamagedFileBackups : public DamagedFileAtStart {
 protected:
  // Builds a backup folder as the start-up expects it: the copied file, and beside it Fecha.inf
  // with the moment it was taken, in ANSI and ended by CR LF. The question to the user repeats
  // that moment word for word.
  static void backup(const QString& folder, const QString& file, const QByteArray& bytes, const QString& taken) {
    write(local("Copias de Seguridad/" + folder + "/" + file), bytes);
    write(local("Copias de Seguridad/" + folder + "/Fecha.inf"), Ansi::encode(taken) + "\r\n");
  }
};

TEST_F(DamagedFileBackups, TheDayStartsFromYesterdaysCopyWhenTheUserTakesIt) {
  const QByteArray garbage = TestEnvironment::RandomBytes(1908, 17);
  TestEnvironment::writeDataFile("Diario.dbe", garbage);
  const QByteArray copy = dayWithSales(150.25, 3).ToBytes();
  // The fixture's day is a Wednesday, so this is yesterday's copy. The start-up makes a newer one
  // itself, but from the damaged file, and must pass over it.
  backup("Martes", "Diario.dbe", copy, "Martes 05-Mar-2024 08:10");
  // Total and receipt count come from inside the copy, so the user can judge how much of the day
  // it holds before answering.
  prompts().expectMsgBox(QString::fromUtf8("¿Desea reponer la copia de seguridad del Martes 05-Mar-2024 08:10? Esa "
                                           "copia tiene un total del día de 150.25 en 3 comprobantes.\nSi responde "
                                           "No, los totales del día comenzarán en cero."),
                         vbYes);
  main.Form_Load();
  EXPECT_EQ(prompts().shown()[0].style, vbYesNo | vbExclamation);
  EXPECT_EQ(TestEnvironment::readDataFile("Diario.dbe"), copy);
  // Checks the record in memory as well as the file: restoring the bytes is not enough if the
  // start-up goes on with totals read before.
  EXPECT_EQ(M1.DiarioRec.GranTotal, Vb::Currency::fromDouble(150.25));
  EXPECT_EQ(M1.DiarioRec.NumeroComprobante, 77);
  EXPECT_EQ(TestEnvironment::readDataFile(asideName("Diario dañado")), garbage);
  // Today's weekday backup was taken from the damaged file at this first start of the
  // day; it is never offered.
  EXPECT_EQ(read(local(QString::fromUtf8("Copias de Seguridad/Miércoles/Diario.dbe"))), garbage);
}

// Declining must lead to the same zeroed record as having no backup at all, even though a sound
// copy lies ready.
TEST_F(DamagedFileBackups, TheDayStartsFromZeroWhenTheUserDeclinesTheCopy) {
  TestEnvironment::writeDataFile("Diario.dbe", QByteArray());
  backup("Martes", "Diario.dbe", dayWithSales(150.25, 3).ToBytes(), "Martes 05-Mar-2024 08:10");
  prompts().expectMsgBox("Diario.dbe", vbNo);
  main.Form_Load();
  EXPECT_EQ(TestEnvironment::readDataFile("Diario.dbe"), DiarioRecord{}.ToBytes());
  EXPECT_EQ(M1.DiarioRec.GranTotal.raw, 0);
}

// The copy is 1560 bytes long, the 30 records of 52 bytes of a whole departments file, so its
// length looks right and only its contents can rule it out.
TEST_F(DamagedFileBackups, ADamagedCopyIsNeverOffered) {
  TestEnvironment::writeDataFile("Dpt.dbe", QByteArray(100, 'x'));
  backup("Martes", "Dpt.dbe", TestEnvironment::RandomBytes(1560, 17), "Martes 05-Mar-2024 08:10");
  prompts().expectMsgBox(QString::fromUtf8("No hay una copia de seguridad sana"));
  main.Form_Load();
  EXPECT_EQ(TestEnvironment::readDataFile("Dpt.dbe"), newDepartments());
}

TEST_F(DamagedFileBackups, TheArticleFilesHourlyCopyIsTheNewestOffered) {
  TestEnvironment::writeDataFile("Plu.dbe", TestEnvironment::RandomBytes(289 * 3, 17));
  ArticleFixture::WritePluFile({ArticleFixture::Article(1111)});
  const QByteArray yesterday = TestEnvironment::readDataFile("Plu.dbe");
  ArticleFixture::WritePluFile({ArticleFixture::Article(1111), ArticleFixture::Article(2222)});
  const QByteArray lastHour = TestEnvironment::readDataFile("Plu.dbe");
  // The article writer works on the live Plu.dbe, which is used above to produce both copies. The
  // damage must therefore go in last, or the start-up would find a sound file with two articles
  // and ask nothing.
  TestEnvironment::writeDataFile("Plu.dbe", TestEnvironment::RandomBytes(289 * 3, 17));
  backup("Martes", "Plu.dbe", yesterday, "Martes 05-Mar-2024 08:10");
  // Taken at 08:00 today against 08:10 yesterday: the newest copy is found by day and time
  // together, as the time alone would pick yesterday's.
  backup("Hora anterior", "Plu.dbe", lastHour, QString::fromUtf8("Miércoles 06-Mar-2024 08:00"));
  prompts().expectMsgBox(QString::fromUtf8("¿Desea reponer la copia de seguridad del Miércoles 06-Mar-2024 08:00?"),
                         vbYes);
  main.Form_Load();
  EXPECT_TRUE(prompts().shown()[0].text.contains("IMPORTANTE: cierre Vendal en todos los esclavos antes de responder."));
  EXPECT_EQ(unstamped(TestEnvironment::readDataFile("Plu.dbe")), unstamped(lastHour));
  // Both codes in the index show that the hourly copy was restored; yesterday's holds only 1111.
  EXPECT_EQ(M1.CodeIndex, ArticleFixture::IndexOf({ArticleFixture::Article(1111), ArticleFixture::Article(2222)}));
}

// ---- Files a till writes

TEST_F(DamagedFileAtStart, EveryFileShapeATillWritesOpensWithoutAWord) {
  DiarioRecord closed = dayWithSales(99.5, 4);
  // Closing the day clears the sales but keeps the receipt number, which the last check finds as
  // 77. A record with no sales must not be taken for a damaged one.
  closed.ZeroDay();
  TestEnvironment::writeDataFile("Diario.dbe", closed.ToBytes());
  // A departments file with nothing in its 30 records of 52 bytes is still accepted, and it is
  // left as it is.
  TestEnvironment::writeDataFile("Dpt.dbe", QByteArray(52 * 30, '\0'));
  // A crash came between an appended article and its header, and another part way
  // through an article's write: what the header does not count is cut.
  ArticleFixture::WritePluFile({ArticleFixture::Article(1111), ArticleFixture::Article(2222)});
  const QByteArray plu = TestEnvironment::readDataFile("Plu.dbe");
  // The header counts two articles, and behind them come a whole third one and 100 bytes of a
  // fourth. The start-up has to drop those 389 bytes silently and leave 867, the header and two
  // articles.
  TestEnvironment::writeDataFile("Plu.dbe", plu + ArticleFixture::Article(3333).ToBytes() +
                                                ArticleFixture::Article(4444).ToBytes().left(100));
  main.Form_Load();
  EXPECT_TRUE(prompts().shown().isEmpty());
  EXPECT_EQ(TestEnvironment::readDataFile("Diario.dbe"), closed.ToBytes());
  EXPECT_EQ(unstamped(TestEnvironment::readDataFile("Plu.dbe")), unstamped(plu));
  EXPECT_EQ(M1.CodeIndex, ArticleFixture::IndexOf({ArticleFixture::Article(1111), ArticleFixture::Article(2222)}));
  EXPECT_EQ(TestEnvironment::readDataFile("Dpt.dbe"), QByteArray(52 * 30, '\0'));
  EXPECT_EQ(M1.DiarioRec.NumeroComprobante, 77);
}

TEST_F(DamagedFileAtStart, ANewInstallationsFilesOpenWithoutAWordAtTheNextStart) {
  {
    // The inner window plays the first run and is destroyed at the end of the block, before the
    // fixture's own window starts.
    FrmMain first;
    first.Form_Load();
  }
  // Files opened by the first run would stay open within the same process. Closing them makes the
  // second start open them from the disk, as a new process would.
  OpenFiles::CloseAll();
  EXPECT_EQ(TestEnvironment::readDataFile("Diario.dbe"), DiarioRecord{}.ToBytes()) << "written at once";
  main.Form_Load();
  EXPECT_TRUE(prompts().shown().isEmpty());
}

TEST_F(DamagedFileAtStart, AnUpgradedArticleFileOpensWithoutAWordAtTheNextStart) {
  PluRecord header = PluHeader::NewArticleFile();
  // The header carries the version of the file in this field, which makes the start-up take it for
  // the old format.
  header.Margen = PluHeader::kVersion33;
  header.Stock = 4;
  // The old records are the leading bytes of today's, so cutting each one to the old length gives
  // a valid old file.
  QByteArray old = header.ToBytes().left(PluRecord::kLength33);
  for (int64_t code : {1111, 2222}) old += ArticleFixture::Article(code).ToBytes().left(PluRecord::kLength33);
  TestEnvironment::writeDataFile("Plu.dbe", old);
  prompts().expectMsgBox(QString::fromUtf8("ATENCION: Su archivo PLU.DBE será actualizado de la versión 3.3"));
  {
    FrmMain first;
    first.Form_Load();
  }
  OpenFiles::CloseAll();
  ASSERT_EQ(TestEnvironment::readDataFile("Plu.dbe").size(), 3 * 289);
  main.Form_Load();
  // The count covers both starts: the one message is the upgrade notice of the first, so the
  // second said nothing.
  EXPECT_EQ(prompts().shown().size(), 1);
  EXPECT_EQ(M1.CodeIndex, ArticleFixture::IndexOf({ArticleFixture::Article(1111), ArticleFixture::Article(2222)}));
}

TEST_F(DamagedFileAtStart, TheSettingsOfASuccessfulStartAreKept) {
  main.Form_Load();
  EXPECT_EQ(read(SettingsStore::CopyPath()), read(SettingsStore::FilePath()));
  // Two missing files would also read as equal; finding the value from SetUp proves that the copy
  // has real contents.
  EXPECT_TRUE(read(SettingsStore::CopyPath()).contains("RunOnceId=42"));
}

// ---- The master's files

TEST_F(DamagedFileAtStart, ASlaveWithoutItsMasterToldOfAnEmptyLocalArticleFile) {
  // With its master absent the slave works on its local article file, so it must report and
  // replace that one as a station of its own would.
  slaveOf(address, false);
  TestEnvironment::writeDataFile("Plu.dbe", QByteArray());
  prompts().expectMsgBox(QString::fromUtf8("El archivo Plu.dbe (c:\\vendal\\Plu.dbe) está vacío"));
  main.Form_Load();
  EXPECT_EQ(unstamped(TestEnvironment::readDataFile("Plu.dbe")), PluHeader::NewArticleFile().ToBytes());
}

TEST_F(DamagedFileAtStart, TheMastersDamagedArticleFileIsLeftToTheMaster) {
  RawStation master;
  ASSERT_TRUE(master.ListenAsMaster(address));
  slaveOf(address, true);
  const QByteArray garbage = TestEnvironment::RandomBytes(4000, 17);
  write(TestEnvironment::localShareDir("MASTER") + "/Plu.dbe", garbage);
  prompts().expectMsgBox("El archivo Plu.dbe (\\\\MASTER\\Vendal\\Plu.dbe) tiene valores que Vendal nunca escribe: no "
                         "se lo puede usar. Es un archivo del máster: inicie Vendal en el máster, que lo repondrá. "
                         "Vendal se cerrará.");
  // In the tests the end of the process arrives as an exception, which lets the test go on and
  // look at the message and the files left behind.
  EXPECT_THROW(main.Form_Load(), Process::ProcessEnded);
  EXPECT_EQ(prompts().shown()[0].style, vbCritical);
  // A slave neither replaces the master's file nor changes a byte of it; repair belongs to the
  // master's own start-up.
  EXPECT_EQ(read(TestEnvironment::localShareDir("MASTER") + "/Plu.dbe"), garbage);
}

// Articles past the count of the master's header are the master's to cut: a slave that
// reads its file starts on it without a word and leaves every byte of it.
TEST_F(DamagedFileAtStart, ASlaveLeavesArticlesPastTheMastersCountToTheMaster) {
  RawStation master;
  ASSERT_TRUE(master.ListenAsMaster(address));
  slaveOf(address, true);
  ArticleFixture::WritePluFile({ArticleFixture::Article(1111), ArticleFixture::Article(2222)});
  const QByteArray withTail = TestEnvironment::readDataFile("Plu.dbe") + ArticleFixture::Article(3333).ToBytes() +
                              ArticleFixture::Article(4444).ToBytes().left(100);
  write(TestEnvironment::localShareDir("MASTER") + "/Plu.dbe", withTail);
  main.Form_Load();
  // The message after the check is evaluated only when the check fails, and then the list is not
  // empty, so last() has an element to return.
  EXPECT_TRUE(prompts().shown().isEmpty()) << prompts().shown().last().text.toStdString();
  EXPECT_EQ(read(TestEnvironment::localShareDir("MASTER") + "/Plu.dbe"), withTail);
}

}  // namespace
