#include <QDir>
#include <QFile>

#include "platform/PathMapper.h"
#include "support/TestEnvironment.h"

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
  EXPECT_EQ(PathMapper::ToLocal("c:\\VENDAL\\img\\temas\\fondo.jpg"), TestEnvironment::localDataFile("Img/Temas/Fondo.JPG"));
  // A file that does not exist yet keeps the spelling asked for below the last match.
  EXPECT_EQ(PathMapper::ToLocal("c:\\vendal\\img\\Nuevo.txt"), TestEnvironment::localDataDir() + "/Img/Nuevo.txt");
}
