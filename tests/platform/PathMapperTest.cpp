/*
 * Checks how paths written with drives, shares and backslashes become local ones, and how a path
 * is cut into folder and name. The mapping tests compare ToLocal with paths under the test
 * environment's root. Those about upper and lower case first create real files there, because the
 * spelling that comes back is the one on the disk. The split cases compare text alone and create
 * nothing.
 */
#include <QDir>
#include <QFile>

#include "platform/PathMapper.h"
#include "support/TestEnvironment.h"

// A drive becomes a lower-case folder under the root, so "C:" and "c:" both lead to "/c". A share
// keeps its machine's name but loses the share's own: "\\CAJA2\Vendal\Settings.dbp" ends in
// "/shares/CAJA2/Settings.dbp". A closing separator survives, and a path that is already local
// comes back unchanged.
TEST(PathMapper, MapsDrivesSharesAndSeparators) {
  const QString root = TestEnvironment::root();
  struct Case {
    QString platform;
    QString local;
  } cases[] = {
      {"c:\\vendal\\Plu.dbe", root + "/c/vendal/Plu.dbe"},
      {"C:\\vendal\\", root + "/c/vendal/"},
      {"\\\\CAJA2\\Vendal\\Settings.dbp", root + "/shares/CAJA2/Settings.dbp"},
      {"/srv/vendal/Plu.dbe", "/srv/vendal/Plu.dbe"},
  };
  for (const auto& c : cases) EXPECT_EQ(PathMapper::ToLocal(c.platform), c.local) << c.platform.toStdString();
}

TEST(PathMapper, FindsExistingNamesInAnotherCase) {
  QDir().mkpath(TestEnvironment::localDataDir() + "/Img/Temas");
  QFile f(TestEnvironment::localDataFile("Img/Temas/Fondo.JPG"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // Each part is matched in turn: "VENDAL", "img", "temas" and "fondo.jpg" all differ in case from
  // what is on the disk.
  EXPECT_EQ(PathMapper::ToLocal("c:\\VENDAL\\img\\temas\\fondo.jpg"), TestEnvironment::localDataFile("Img/Temas/Fondo.JPG"));
  // A file that does not exist yet keeps the spelling asked for below the last match.
  EXPECT_EQ(PathMapper::ToLocal("c:\\vendal\\img\\Nuevo.txt"), TestEnvironment::localDataDir() + "/Img/Nuevo.txt");
}

// A name asked for in a folder spelled as it is on the disk: the name alone is matched,
// plain ASCII as bytes and any other as text.
TEST(PathMapper, FindsANameInAnotherCaseInAFolderSpelledRight) {
  // Creates the folder if needed, so this test does not depend on another having run before it.
  QDir().mkpath(TestEnvironment::localDataDir());
  for (const char* name : {"Cierre_Pendiente.tmp", "Año.TXT"}) {
    QFile f(TestEnvironment::localDataFile(QString::fromUtf8(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QString folder = TestEnvironment::localDataDir() + "/";
  const struct {
    const char* asked;
    const char* found;
  } cases[] = {
      {"CIERRE_PENDIENTE.TMP", "Cierre_Pendiente.tmp"},
      {"cierre_pendiente.tmp", "Cierre_Pendiente.tmp"},
      {"AÑO.txt", "Año.TXT"},
      {"año.txt", "Año.TXT"},
      {"Cierre_Impresora.tmp", "Cierre_Impresora.tmp"},  // none: the spelling asked for
  };
  // Folding ASCII letters alone would not match "AÑO.txt" to "Año.TXT", as the two forms of Ñ
  // differ in their UTF-8 bytes.
  for (const auto& c : cases)
    EXPECT_EQ(PathMapper::ToLocal(folder + QString::fromUtf8(c.asked)), folder + QString::fromUtf8(c.found)) << c.asked;
}

// The folder keeps its closing separator, so folder and name joined give the path again.
struct SplitCase {
  const char* path;
  const char* folder;
  const char* name;
};

class PathSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PathSplit, NamesTheFileAndItsFolderAtTheLastSeparatorOfEitherKind) {
  const PathMapper::PathParts parts = PathMapper::Split(QString::fromUtf8(GetParam().path));
  EXPECT_EQ(parts.folder, QString::fromUtf8(GetParam().folder));
  EXPECT_EQ(parts.name, QString::fromUtf8(GetParam().name));
}

// A colon ends the folder only after a drive letter: "d:Plu.dbe" splits after it, while "Pedidos:
// Lunes.txt" is all name. Where both separators occur, the last of either decides. The cases are
// named by index, since GoogleTest allows no path characters in a test's name.
INSTANTIATE_TEST_SUITE_P(
    Paths, PathSplit,
    ::testing::Values(SplitCase{"c:\\vendal\\Diario.mdb", "c:\\vendal\\", "Diario.mdb"},
                      SplitCase{"/srv/vendal/datos/Diario.mdb", "/srv/vendal/datos/", "Diario.mdb"},
                      SplitCase{"c:\\vendal/Copias\\Lunes/plu.dbe", "c:\\vendal/Copias\\Lunes/", "plu.dbe"},
                      SplitCase{"/srv/vendal\\Listas\\Lista 1.ltb", "/srv/vendal\\Listas\\", "Lista 1.ltb"},
                      SplitCase{"D:\\Plu.dbe", "D:\\", "Plu.dbe"}, SplitCase{"d:Plu.dbe", "d:", "Plu.dbe"},
                      SplitCase{"c:", "c:", ""},
                      SplitCase{"\\\\CAJA2\\Vendal\\Settings.dbp", "\\\\CAJA2\\Vendal\\", "Settings.dbp"},
                      SplitCase{"\\\\CAJA2", "\\\\", "CAJA2"},
                      SplitCase{"c:\\vendal\\", "c:\\vendal\\", ""}, SplitCase{"/srv/vendal/", "/srv/vendal/", ""},
                      SplitCase{"Plu.dbe", "", "Plu.dbe"}, SplitCase{"", "", ""},
                      SplitCase{"Pedidos: Lunes.txt", "", "Pedidos: Lunes.txt"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });
