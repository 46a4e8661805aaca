/*
 * Checks how Windows-1252 text files are read, written and replaced. Reading splits the bytes into
 * lines, TextWriter writes or appends lines ended by CR LF, and the atomic functions put a whole
 * new file in place of the old one by way of a temporary file beside it. Failures come out as
 * numbered errors, which errorNumberOf turns into a value to compare. The code under test gets
 * platform paths, while the helpers read and write the same files directly, so raw bytes can be
 * compared.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

#include <functional>

#include "core/TextFile.h"
#include "core/VbError.h"
#include "support/TestEnvironment.h"

using TextFile::TextWriter;

namespace {


using TextFileTest = VendalTest;

// Gives the path in the form the application uses, with backslashes between folders as in
// NoExiste\\a.txt. localDataFile gives the same file's path for direct use with Qt and system
// calls.
QString platformFile(const QString& name) { return TestEnvironment::dataPath() + name; }




}  // namespace

TEST_F(TextFileTest, SplitsLinesAtEveryKindOfLineEnd) {
  // CR LF counts as one line end, but LF CR as two, which leaves an empty line between them. A
  // line end that closes the text opens no further line, so "uno\r\n" is one line. The literal
  // with F1 is split in two because the following letter a would be read as part of the hex
  // escape.
  const struct {
    QByteArray text;
    QStringList lines;
  } cases[] = {
      {"uno\r\ndos\ntres\rcuatro", {"uno", "dos", "tres", "cuatro"}},
      {"uno\r\n", {"uno"}},
      {"uno\r\n\r\n", {"uno", ""}},
      {"uno\n\rdos", {"uno", "", "dos"}},
      {"\r\r\n", {"", ""}},
      {"Ca\xF1" "a\r\n\x80", {"Caña", "€"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextFile::LinesOf(c.text), c.lines) << c.text.toHex().constData();
    // For a text without lines value(0) gives an empty string, so the first line of nothing is
    // expected to be empty and not an error.
    EXPECT_EQ(TextFile::FirstLineOf(c.text), c.lines.value(0)) << c.text.toHex().constData();
  }
}

TEST_F(TextFileTest, ReadsTheLinesOfAFile) {
  TestEnvironment::writeDataFile("Notas.txt", "Se\xF1or\r\nfin");
  EXPECT_EQ(TextFile::ReadLines(platformFile("Notas.txt")), QStringList({"Señor", "fin"}));
  EXPECT_EQ(TextFile::ReadFirstLine(platformFile("Notas.txt")), QStringLiteral("Señor"));
  // ReadAll hands back the bytes as they are, with the line end kept and F1 not decoded.
  EXPECT_EQ(TextFile::ReadAll(platformFile("Notas.txt")), QByteArray("Se\xF1or\r\nfin"));
}

TEST_F(TextFileTest, AnEmptyFileHasNoLines) {
  TestEnvironment::writeDataFile("Vacio.txt", {});
  EXPECT_TRUE(TextFile::ReadLines(platformFile("Vacio.txt")).isEmpty());
  EXPECT_EQ(TextFile::ReadFirstLine(platformFile("Vacio.txt")), QString());
}

TEST_F(TextFileTest, ReportsThePlatformErrorNumbers) {
  QDir().mkpath(TestEnvironment::localDataFile("Carpeta"));
  // The numbers are those of the Visual Basic runtime: 53 for a missing file in an existing
  // folder, 76 for a missing folder, 75 when the path is itself a folder and 61 for a full disk.
  // On Linux /dev/full can be opened but refuses every write for lack of space, which gives the
  // last case without filling a disk.
  const struct {
    const char* what;
    std::function<void()> statement;
    int error;
  } cases[] = {
      {"read a missing file", [] { TextFile::ReadLines(platformFile("NoExiste.txt")); }, 53},
      {"read in a missing folder", [] { TextFile::ReadAll(platformFile("NoExiste\\a.txt")); }, 76},
      {"read a folder", [] { TextFile::ReadFirstLine(platformFile("Carpeta")); }, 75},
      {"write in a missing folder", [] { TextWriter(platformFile("NoExiste\\a.txt"), TextWriter::Output); }, 76},
      {"append to a folder", [] { TextWriter(platformFile("Carpeta"), TextWriter::Append); }, 75},
      {"replace in a missing folder", [] { TextFile::WriteFileAtomically(platformFile("NoExiste\\a"), "x"); }, 76},
      {"replace a folder", [] { TextFile::WriteFileAtomically(platformFile("Carpeta"), "x"); }, 75},
      {"disk full", [] { TextWriter("/dev/full", TextWriter::Output).Print("x"); }, 61},
  };
  for (const auto& c : cases) EXPECT_EQ(TestEnvironment::errorNumberOf(c.statement), c.error) << c.what;
}

TEST_F(TextFileTest, PrintWritesWindows1252LinesEndedByCrLf) {
  TestEnvironment::writeDataFile("Log.txt", "old contents");
  {
    // The inner block destroys the writer, and so closes the file, before its bytes are read back.
    TextWriter out(platformFile("Log.txt"), TextWriter::Output);
    out.Print(QStringLiteral("Año €"));
    out.PrintNoNewline(QStringLiteral("a"));
    out.PrintNoNewline(QStringLiteral("b"));
    // Print without a text only ends the line, so the two pieces before it come out together as
    // ab.
    out.Print();
  }
  EXPECT_EQ(TestEnvironment::readDataFile("Log.txt"), QByteArray("A\xF1o \x80\r\nab\r\n"));
}

TEST_F(TextFileTest, AppendAddsToTheEndAndCreatesAMissingFile) {
  // The first pass creates the file and the second adds to it. Each writer is a temporary that
  // closes at the end of its statement.
  for (int i = 0; i < 2; ++i) TextWriter(platformFile("AppVendal.log"), TextWriter::Append).Print("linea");
  EXPECT_EQ(TestEnvironment::readDataFile("AppVendal.log"), QByteArray("linea\r\nlinea\r\n"));
}

TEST_F(TextFileTest, WriteQuotesTextsAndFormatsValuesAsThePlatform) {
  // Numbers lose the zero before the point, and 0.1 + 0.2 is written as .3, without the binary
  // remainder. 1e15 takes the exponent form while 123456789012345 is written out. Booleans, dates
  // and times stand between # signs. An empty variant writes nothing but keeps its comma, and an
  // empty list still writes a line end.
  const struct {
    QVariantList values;
    QByteArray line;
  } cases[] = {
      {{"Hola mundo", 234}, "\"Hola mundo\",234"},
      {{0.5, -0.25, 1.5, 0.1 + 0.2}, ".5,-.25,1.5,.3"},
      {{0.1f, 3.0f, qint64(-12345678901)}, ".1,3,-12345678901"},
      {{1e15, 1e-5, 123456789012345.0}, "1E+15,1E-05,123456789012345"},
      {{true, false}, "#TRUE#,#FALSE#"},
      {{QDateTime(QDate(2024, 3, 5), QTime(14, 30, 7)), QDate(2024, 3, 5), QTime(8, 0)},
       "#2024-03-05 14:30:07#,#2024-03-05#,#08:00:00#"},
      {{QVariant(), "Ñ", QVariant()}, ",\"\xD1\","},
      {{}, ""},
  };
  for (const auto& c : cases) {
    TextWriter(platformFile("Write.txt"), TextWriter::Output).Write(c.values);
    EXPECT_EQ(TestEnvironment::readDataFile("Write.txt"), c.line + "\r\n") << c.line.constData();
  }
}

TEST_F(TextFileTest, ReplacesAWholeFileAtOnce) {
  // The old contents are much longer than the new, so bytes left over from them would show in the
  // comparison.
  TestEnvironment::writeDataFile("Codebar.dbp", QByteArray(100, 'v'));
  TextFile::WriteFileAtomically(platformFile("Codebar.dbp"), "nuevo");
  EXPECT_EQ(TestEnvironment::readDataFile("Codebar.dbp"), QByteArray("nuevo"));
  // The till spells some names in another case: the file that exists takes the text.
  TextFile::WriteFileAtomically(platformFile("CODEBAR.DBP"), "otro");
  EXPECT_EQ(TestEnvironment::readDataFile("Codebar.dbp"), QByteArray("otro"));

  // The text is encoded to Windows-1252, the euro sign becoming byte 80, and its line end is
  // written as given; none is added.
  TextFile::WriteTextAtomically(platformFile("Settings.dbp"), QStringLiteral("Precio=€ 1|\r\n"));
  EXPECT_EQ(TestEnvironment::readDataFile("Settings.dbp"), QByteArray("Precio=\x80 1|\r\n"));
  EXPECT_EQ(QDir(TestEnvironment::localDataDir()).entryList(QDir::Files),
            QStringList({"Codebar.dbp", "Settings.dbp"}));  // no temporary file left behind
}

// A replaced file keeps what the shop set on it: its permissions, and a symbolic link
// in the data folder keeps pointing at the file, which takes the new text.
TEST_F(TextFileTest, AReplacedFileKeepsItsPermissionsAndItsLink) {
  TestEnvironment::writeDataFile("Compartido.dbp", "viejo");
  const QString shared = TestEnvironment::localDataFile("Compartido.dbp");
  // Open to all, to the group (more than the usual creation mask lets through), to no one else.
  for (const mode_t mode : {0666, 0664, 0644, 0640, 0600}) {
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), mode), 0);
    TextFile::WriteFileAtomically(platformFile("Compartido.dbp"), "nuevo");
    EXPECT_EQ(TestEnvironment::readDataFile("Compartido.dbp"), QByteArray("nuevo"));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(shared).constData(), &status), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also carries.
    EXPECT_EQ(status.st_mode & 07777, mode) << std::oct << mode;
  }

  QDir().mkpath(TestEnvironment::localDataFile("Real"));
  TestEnvironment::writeDataFile("Real/Destino.dbp", "viejo");
  // The link's target is relative, so it is resolved from the data folder in which the link lies.
  ASSERT_TRUE(QFile::link("Real/Destino.dbp", TestEnvironment::localDataFile("Enlace.dbp")));
  TextFile::WriteFileAtomically(platformFile("Enlace.dbp"), "nuevo");
  // Renaming a new file over the link itself would turn it into a plain file and leave Destino.dbp
  // with its old text. The replacement has to follow the link first.
  EXPECT_TRUE(QFileInfo(TestEnvironment::localDataFile("Enlace.dbp")).isSymLink());
  EXPECT_EQ(TestEnvironment::readDataFile("Real/Destino.dbp"), QByteArray("nuevo"));
  EXPECT_EQ(QDir(TestEnvironment::localDataFile("Real")).entryList(QDir::Files | QDir::Hidden), QStringList({"Destino.dbp"}));
}

// What a crash can leave beside a file (a temporary file never renamed) neither stops
// the next replacement nor is taken for the file; a replacement that fails leaves
// nothing of its own behind.
TEST_F(TextFileTest, LeftoversOfACrashDoNotHinderAndAFailureLeavesNone) {
  // The name has the form of a temporary file: the target's name, then .~ and six characters.
  TestEnvironment::writeDataFile("Break_Restore.tmp.~a1B2c3", "medio");
  TextFile::WriteFileAtomically(platformFile("Break_Restore.tmp"), "entero");
  EXPECT_EQ(TestEnvironment::readDataFile("Break_Restore.tmp"), QByteArray("entero"));
  EXPECT_EQ(TestEnvironment::readDataFile("Break_Restore.tmp.~a1B2c3"), QByteArray("medio"));

  QDir().mkpath(TestEnvironment::localDataFile("Carpeta"));
  EXPECT_EQ(TestEnvironment::errorNumberOf([] { TextFile::WriteFileAtomically(platformFile("Carpeta"), "x"); }), 75);
  // Hidden entries are listed too, so a temporary file whose name starts with a dot would not go
  // unnoticed.
  EXPECT_EQ(QDir(TestEnvironment::localDataDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"Break_Restore.tmp", "Break_Restore.tmp.~a1B2c3", "Carpeta"}));
}

// What replacements cut short by a process end left in a folder goes, and only that: a copy
// a person named beside a file stays, whatever its ending, and so does anything in another folder.
TEST_F(TextFileTest, TheLeftoversOfReplacementsCutShortGoAndNothingElse) {
  // What marks a leftover is an ending of .~ and six letters or digits after a name.
  // Settings.~backup has that form as well, since backup is six letters long, and is removed with
  // the rest.
  const QStringList leftovers = {"Cierre_Pendiente.tmp.~Ab3xYz", "Cinta Testigo.mdb.~0a1B2c",
                                 "EmuladorFiscal.dat.~q8ZkP2", "Plu.dbe.~k4s9q2", "Settings.~backup"};
  // Each name misses part of that form: .~viejo has five letters, .k4s9q2 has no tilde and ~a1B2c3
  // has no name or dot before it. The list must stay in name order, capitals first, because it is
  // compared with a sorted folder listing.
  const QStringList kept = {"EmuladorFiscal.dat", "Notas.txt.backup", "Plu.dbe", "Plu.dbe.Copias", "Plu.dbe.bak123",
                            "Plu.dbe.k4s9q2", "Plu.dbe.~viejo", "~a1B2c3"};
  for (const QString& name : leftovers + kept) TestEnvironment::writeDataFile(name, "x");
  // This name has the form of a leftover but lies in a subfolder, which the removal does not
  // enter.
  TestEnvironment::writeDataFile("Carpeta/Plu.dbe.~q8ZkP2", "x");
  TextFile::RemoveCutReplacements(TestEnvironment::localDataDir());
  EXPECT_EQ(QDir(TestEnvironment::localDataDir()).entryList(QDir::Files, QDir::Name), kept);
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("Carpeta/Plu.dbe.~q8ZkP2")));
}

// A replacement that cannot be written whole (here no file may hold more than 16 bytes)
// fails as a write does, and the old file stays whole with nothing beside it.
TEST_F(TextFileTest, AReplacementCutShortKeepsTheOldFile) {
  TestEnvironment::writeDataFile("Break_Restore.tmp", "viejo");
  int error = 0;
  // The new text of 100 bytes passes the limit of 16, so the write breaks off partway. The error
  // number is carried out in a variable so the checks follow once the limited call has returned.
  TestEnvironment::withFileSizeLimit(16, [&] {
    error = TestEnvironment::errorNumberOf(
        [] { TextFile::WriteFileAtomically(platformFile("Break_Restore.tmp"), QByteArray(100, 'n')); });
  });
  // A write cut short gives 57, a device error, and not the 61 of a full disk.
  EXPECT_EQ(error, 57);
  EXPECT_EQ(TestEnvironment::readDataFile("Break_Restore.tmp"), QByteArray("viejo"));
  EXPECT_EQ(QDir(TestEnvironment::localDataDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"Break_Restore.tmp"}));
}
