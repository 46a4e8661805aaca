// A damaged database of the till (empty, cut or of foreign bytes) is told by name at the
// start, kept aside under a dated name and never written into; its backup copy is offered
// as for the data files, and a new installation's missing databases are no damage.
#include <gtest/gtest.h>


#include "StartupFixture.h"
#include "core/OpenFiles.h"

namespace {

// The helpers pass this to Database at each opening. IF NOT EXISTS lets a file that already holds
// the table be opened again with its rows intact.
const QStringList kLines = {QStringLiteral("CREATE TABLE IF NOT EXISTS Lineas (Texto TEXT)")};

// A database of several pages whose one row tells which it is.
void writeDatabase(const QString& platformPath, const QString& mark) {
  // The inner block ends the operation first and the database after it, since locals are destroyed
  // in reverse order. Only then does CloseAll run, so callers can read or overwrite the file's
  // bytes afterwards.
  QDir().mkpath(QFileInfo(PathMapper::ToLocal(platformPath)).path());
  {
    Database database(platformPath, kLines);
    Database::Operation written;
    database.Exec(QStringLiteral("INSERT INTO Lineas (Texto) VALUES (?)"), {mark});
    // 300 rows of 60 characters add some 18,000 bytes of text, enough for half of the file to be a
    // real loss. They begin with x so that marks() can leave them out.
    for (int i = 0; i < 300; ++i)
      database.Exec(QStringLiteral("INSERT INTO Lineas (Texto) VALUES (?)"), {QString(60, QLatin1Char('x'))});
  }
  Database::CloseAll();
}

// Returns every row that is not filler, so a restored copy gives exactly its one mark. A database
// begun anew would give an empty list, which tells the two outcomes apart.
QStringList marks(const QString& platformPath) {
  QStringList found;
  for (const QSqlRecord& row :
       Database(platformPath, kLines).Select(QStringLiteral("SELECT Texto FROM Lineas WHERE Texto NOT LIKE 'x%'")))
    found << row.value(0).toString();
  return found;
}

// One file with one kind of damage. The third field is the phrase expected in the message between
// the file's path and ": no se lo puede usar".
struct DamagedCase {
  const char* file;
  const char* damage;  // "empty", "cut", "random"
  const char* told;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DamagedCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.file << ' ' << c.damage; }

class DamagedDatabaseAtStart : public StartupTest, public ::testing::WithParamInterface<DamagedCase> {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    set("RunOnceId", "42");
  }
  // Writes a sound database marked HOY in the data folder and returns the bytes that are to
  // replace it. The file itself stays sound until the caller writes them. Any kind other than
  // "empty" or "cut" gives random bytes of the same length, so there the size alone reveals
  // nothing.
  static QByteArray damaged(const QString& file, const QByteArray& kind) {
    writeDatabase(M1.DataPath + file, QStringLiteral("HOY"));
    const QByteArray sound = TestEnvironment::readDataFile(file);
    if (kind == "empty") return {};
    if (kind == "cut") return sound.left(sound.size() / 2);
    return TestEnvironment::RandomBytes(sound.size(), 31);
  }
};

TEST_P(DamagedDatabaseAtStart, IsToldByNameKeptAsideAndItsCopyOffered) {
  const DamagedCase& c = GetParam();
  const QString file = QString::fromUtf8(c.file);
  const QByteArray bytes = damaged(file, c.damage);
  TestEnvironment::writeDataFile(file, bytes);
  const QString backup = M1.DataPath + QStringLiteral("Copias de Seguridad\\Martes\\");
  // The copy is marked AYER where the data folder's database had HOY, so the row read at the end
  // proves which one is in place.
  writeDatabase(backup + file, QStringLiteral("AYER"));
  // The message must quote this date text, without its line ending.
  write(local(QStringLiteral("Copias de Seguridad/Martes/Fecha.inf")), "Martes 05-Mar-2024 08:10\r\n");
  // "Cinta Testigo.mdb" becomes "Cinta Testigo dañado 2024-03-06 09.05.00.mdb": the extension
  // moves behind the date. The test counts on the clock standing at that moment, the day after the
  // copy's date.
  const QString aside = QFileInfo(file).completeBaseName() + QString::fromUtf8(" dañado 2024-03-06 09.05.00.mdb");
  // The question and its answer, Yes, must be set before Form_Load, which asks while it runs.
  prompts().expectMsgBox(QStringLiteral("El archivo ") + file + QStringLiteral(" (c:\\vendal\\") + file +
                             QStringLiteral(") ") + QString::fromUtf8(c.told) +
                             QString::fromUtf8(": no se lo puede usar. Se lo guardó aparte como \"") + aside +
                             QString::fromUtf8("\".\n\n¿Desea reponer la copia de seguridad del Martes 05-Mar-2024 "
                                               "08:10?\nSi responde No, se comenzará una base de datos nueva, vacía."),
                         vbYes);
  main.Form_Load();
  // Fatal on purpose, because the next line reads the first element.
  ASSERT_EQ(prompts().shown().size(), 1);
  EXPECT_EQ(prompts().shown()[0].style, vbYesNo | vbExclamation);
  EXPECT_EQ(TestEnvironment::readDataFile(aside), bytes) << "kept aside as it was";
  EXPECT_EQ(marks(M1.DataPath + file), QStringList{QStringLiteral("AYER")}) << "the copy took its place";
  EXPECT_EQ(statuses.last(), "Listo.");
}

const char* const kEmpty = "está vacío";
const char* const kCut = "está cortado";
const char* const kNever = "tiene valores que Vendal nunca escribe";

// Five databases by three damages make fifteen cases; a new database needs its three lines here.
INSTANTIATE_TEST_SUITE_P(
    Databases, DamagedDatabaseAtStart,
    ::testing::Values(DamagedCase{"Diario.mdb", "empty", kEmpty}, DamagedCase{"Diario.mdb", "cut", kCut},
                      DamagedCase{"Diario.mdb", "random", kNever}, DamagedCase{"Comprobantes.mdb", "empty", kEmpty},
                      DamagedCase{"Comprobantes.mdb", "cut", kCut}, DamagedCase{"Comprobantes.mdb", "random", kNever},
                      DamagedCase{"Cinta Testigo.mdb", "empty", kEmpty}, DamagedCase{"Cinta Testigo.mdb", "cut", kCut},
                      DamagedCase{"Cinta Testigo.mdb", "random", kNever},
                      DamagedCase{"Actividades.mdb", "empty", kEmpty}, DamagedCase{"Actividades.mdb", "cut", kCut},
                      DamagedCase{"Actividades.mdb", "random", kNever},
                      DamagedCase{"Libro de Deudas.mdb", "empty", kEmpty},
                      DamagedCase{"Libro de Deudas.mdb", "cut", kCut},
                      DamagedCase{"Libro de Deudas.mdb", "random", kNever}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so the extension and the spaces
      // go: "Libro de Deudas.mdb" cut becomes LibrodeDeudas_cut.
      std::string name = std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
      std::erase(name, ' ');
      return name + "_" + info.param.damage;
    });

// The data folder as a shop sets it: a Linux path, or "c:\vendal\" mapped by VENDAL_DRIVE_C.
class DamagedDatabaseInEitherFolder : public StartupTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    set("RunOnceId", "42");
    if (QByteArray(GetParam()) == "linux") {
      // The closing slash is needed, as file names are joined straight onto DataPath.
      M1.DataPath = TestEnvironment::localDataDir() + QLatin1Char('/');
      set("BackUpDir", M1.DataPath);
    } else {
      // The variable is set before the roots are reset, and the shares root comes last so that the
      // reset cannot undo it.
      qputenv("VENDAL_DRIVE_C", (TestEnvironment::root() + QStringLiteral("/c")).toLocal8Bit());
      PathMapper::ResetRoots();
      PathMapper::SetSharesRoot(TestEnvironment::root() + QStringLiteral("/shares"));
    }
  }
  void TearDown() override {
    // The environment belongs to the whole process, so a value left here would reach later tests.
    // Unsetting it does nothing in the "linux" case.
    qunsetenv("VENDAL_DRIVE_C");
    StartupTest::TearDown();
  }
};

TEST_P(DamagedDatabaseInEitherFolder, IsOfferedItsWeekdayCopyAndTheRowComesBack) {
  const QByteArray bytes = TestEnvironment::RandomBytes(64 * 1024, 31);
  TestEnvironment::writeDataFile(QStringLiteral("Diario.mdb"), bytes);
  writeDatabase(M1.DataPath + QStringLiteral("Copias de Seguridad\\Martes\\Diario.mdb"), QStringLiteral("AYER"));
  write(local(QStringLiteral("Copias de Seguridad/Martes/Fecha.inf")), "Martes 05-Mar-2024 08:10\r\n");
  const QString aside = QString::fromUtf8("Diario dañado 2024-03-06 09.05.00.mdb");
  // The path in the message is expected in the form the shop configured, not as the local file it
  // maps to.
  prompts().expectMsgBox(QStringLiteral("El archivo Diario.mdb (") + M1.DataPath +
                             QString::fromUtf8("Diario.mdb) tiene valores que Vendal nunca escribe: no se lo puede "
                                               "usar. Se lo guardó aparte como \"") +
                             aside +
                             QString::fromUtf8("\".\n\n¿Desea reponer la copia de seguridad del Martes 05-Mar-2024 "
                                               "08:10?\nSi responde No, se comenzará una base de datos nueva, vacía."),
                         vbYes);
  main.Form_Load();
  ASSERT_EQ(prompts().shown().size(), 1);
  EXPECT_EQ(TestEnvironment::readDataFile(aside), bytes) << "kept aside as it was";
  EXPECT_EQ(marks(M1.DataPath + QStringLiteral("Diario.mdb")), QStringList{QStringLiteral("AYER")})
      << "the copy took its place";
  EXPECT_EQ(statuses.last(), "Listo.");
}

INSTANTIATE_TEST_SUITE_P(Folders, DamagedDatabaseInEitherFolder, ::testing::Values("linux", "mapped"));

// A plain TEST_F on a parameterized fixture runs once and has no parameter, so neither this body
// nor SetUp may call GetParam().
TEST_F(DamagedDatabaseAtStart, WithoutACopyANewDatabaseTakesItsPlace) {
  TestEnvironment::writeDataFile(QStringLiteral("Comprobantes.mdb"), QByteArray());
  // With no copy to offer there is nothing to ask, hence no answer is given here and the style
  // below has no vbYesNo.
  prompts().expectMsgBox(QString::fromUtf8(
      "El archivo Comprobantes.mdb (c:\\vendal\\Comprobantes.mdb) está vacío: no se lo puede usar. Se lo guardó aparte "
      "como \"Comprobantes dañado 2024-03-06 09.05.00.mdb\". No hay una copia de seguridad sana: se comenzará una base "
      "de datos nueva, vacía."));
  main.Form_Load();
  EXPECT_EQ(prompts().shown()[0].style, vbExclamation);
  EXPECT_EQ(TestEnvironment::readDataFile(QString::fromUtf8("Comprobantes dañado 2024-03-06 09.05.00.mdb")), QByteArray());
  EXPECT_EQ(Database::Check(local(QStringLiteral("Comprobantes.mdb"))), DataFileCheck::Damage::None);
}

TEST_F(DamagedDatabaseAtStart, ANewInstallationsDatabasesOpenWithoutAWordAtTheNextStart) {
  {
    // The first start has its own form, destroyed at the end of the block. Closing databases and
    // files after it makes the second start open them afresh from disk.
    FrmMain first;
    first.Form_Load();
  }
  Database::CloseAll();
  OpenFiles::CloseAll();
  // Proves that the first start created a database; otherwise the silence of the second would
  // prove nothing.
  ASSERT_TRUE(QFile::exists(local(QStringLiteral("Actividades.mdb"))));
  main.Form_Load();
  EXPECT_TRUE(prompts().shown().isEmpty());
  EXPECT_EQ(QDir(TestEnvironment::localDataDir()).entryList({QString::fromUtf8("*dañado*")}), QStringList{});
}

}  // namespace
