#include <QDir>
#include <QFile>

#include "platform/SettingsStore.h"
#include "support/TestEnvironment.h"

namespace {
QByteArray fileBytes() {
  QFile f(SettingsStore::FilePath());
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(SettingsStore, LivesUnderTheConfigHome) {
  EXPECT_EQ(SettingsStore::FilePath(), TestEnvironment::root() + "/config/Vendal/Vendal.ini");
}

TEST(SettingsStore, KeysMatchWithoutRegardToCaseAndKeepTheirFirstSpelling) {
  SettingsStore::Set("Main", "MonoCromo", "Si");
  EXPECT_EQ(SettingsStore::Get("Main", "Monocromo"), "Si");
  SettingsStore::Set("main", "MONOCROMO", "No");
  EXPECT_EQ(fileBytes(), QByteArray("[Main]\nMonoCromo=No\n"));
}

TEST(SettingsStore, SectionsAreSeparateAndKeepTheirOrder) {
  SettingsStore::Set("Main", "path", "c:\\vendal\\");
  SettingsStore::Set("CodeBrev", "0007", "12");
  SettingsStore::Set("Main", "caption", "Almacén = Luz");
  EXPECT_EQ(SettingsStore::Get("CodeBrev", "path"), std::nullopt);
  const auto all = SettingsStore::All("Main");
  ASSERT_EQ(all.size(), 2);
  EXPECT_EQ(all[0], qMakePair(QString("path"), QString("c:\\vendal\\")));
  EXPECT_EQ(all[1], qMakePair(QString("caption"), QString("Almacén = Luz")));
}

TEST(SettingsStore, AValueIsTakenAsItStandsToTheEndOfTheLine) {
  QDir().mkpath(TestEnvironment::root() + "/config/Vendal");
  QFile f(SettingsStore::FilePath());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("# prepared by hand\r\n[Main]\r\nHeaderCaption0=  #@ALMACEN ; LUZ  \r\nnot a pair\r\n");
  f.close();
  EXPECT_EQ(SettingsStore::Get("Main", "headercaption0"), "  #@ALMACEN ; LUZ  ");
}

TEST(SettingsStore, RemoveDeletesOnlyThatKey) {
  SettingsStore::Set("Main", "A", "1");
  SettingsStore::Set("Main", "B", "2");
  SettingsStore::Remove("Main", "a");
  EXPECT_EQ(SettingsStore::Get("Main", "A"), std::nullopt);
  EXPECT_EQ(SettingsStore::Get("Main", "B"), "2");
}
