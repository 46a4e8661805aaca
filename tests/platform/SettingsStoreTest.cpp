/*
 * Checks how settings are kept on disk from both sides: some tests save through the store and
 * compare the file's raw bytes, others write the bytes themselves and check what the store reads
 * back. The helpers go to the file directly, without the store. Several tests expect the file's
 * exact whole contents without clearing it first, so they have to start with no settings left by
 * another test.
 */
#include <QDir>
#include <QFile>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/SettingsStore.h"
#include "platform/VbError.h"
#include "support/TestEnvironment.h"

namespace {
QByteArray fileBytes() {
  QFile f(SettingsStore::FilePath());
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the file as another program would, over the same file (same inode).
void writeInPlace(const QByteArray& bytes) {
  QFile f(SettingsStore::FilePath());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// The file's inode: a rewrite through a renamed temporary file gives it a new one.
ino_t fileInode() {
  struct stat info {};
  // A failed stat gives 0, so a caller must rule out 0 before it compares inodes.
  return ::stat(QFile::encodeName(SettingsStore::FilePath()).constData(), &info) == 0 ? info.st_ino : 0;
}

// No new file descriptor can be opened while it lives, as when a process runs out of them.
class NoFreeDescriptors {
 public:
  NoFreeDescriptors() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    // dup returns the lowest unused number, and the soft limit is one above the highest number
    // allowed. With 0 to 6 open, dup gives 7, and a limit of 7 refuses any new descriptor while
    // those already open keep working. Only the soft limit is cut, so the destructor can raise it
    // again without privileges.
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    rlimit cut = saved_;
    cut.rlim_cur = static_cast<rlim_t>(lowestFree);
    setrlimit(RLIMIT_NOFILE, &cut);
  }
  ~NoFreeDescriptors() { setrlimit(RLIMIT_NOFILE, &saved_); }

 private:
  rlimit saved_{};
};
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
  // The carriage return goes with the line end, but the blanks around the value and the # and ;
  // inside it belong to the value.
  f.write("# prepared by hand\r\n[Main]\r\nHeaderCaption0=  #@ALMACEN ; LUZ  \r\nnot a pair\r\n");
  f.close();
  EXPECT_EQ(SettingsStore::Get("Main", "headercaption0"), "  #@ALMACEN ; LUZ  ");
}

TEST(SettingsStore, SeveralKeysAtOnceUpdateAndAppendInOneWrite) {
  SettingsStore::Set("Main", "Iva", "1.21");
  // A line break inside a value becomes a space, as it would otherwise end the value and put the 1
  // on a line of its own; the = in Ca=ja stays.
  SettingsStore::SetMany("main", {{"IVA", "1.105"}, {"KeyAsign0", "13"}, {"Caption", "Ca=ja\n1"}});
  EXPECT_EQ(fileBytes(), QByteArray("[Main]\nIva=1.105\nKeyAsign0=13\nCaption=Ca=ja 1\n"));
  SettingsStore::SetMany("CodeBrev", {{"0007", "12"}});
  EXPECT_EQ(SettingsStore::Get("CodeBrev", "0007"), "12");
}

TEST(SettingsStore, RemoveDeletesOnlyThatKey) {
  SettingsStore::Set("Main", "A", "1");
  SettingsStore::Set("Main", "B", "2");
  SettingsStore::Remove("Main", "a");
  EXPECT_EQ(SettingsStore::Get("Main", "A"), std::nullopt);
  EXPECT_EQ(SettingsStore::Get("Main", "B"), "2");
}

TEST(SettingsStore, AnEditInPlaceOfTheSameSizeIsSeenAtOnce) {
  SettingsStore::Set("Main", "Caja", "1");
  ASSERT_EQ(SettingsStore::Get("Main", "Caja"), "1");
  // Both versions are 14 bytes long in the same inode, so neither size nor inode gives the change
  // away.
  writeInPlace("[Main]\nCaja=2\n");
  EXPECT_EQ(SettingsStore::Get("Main", "Caja"), "2");
}

TEST(SettingsStore, AFileThatCannotBeReadIsNotRewrittenWithOnlyTheNewKey) {
  SettingsStore::Set("Main", "A", "1");
  writeInPlace("[Main]\nA=1\nB=22\n");  // changed since the store last read it
  {
    const NoFreeDescriptors exhausted;
    EXPECT_EQ(SettingsStore::Get("Main", "B"), std::nullopt);
    EXPECT_THROW(SettingsStore::Set("Main", "C", "3"), VbError);
    EXPECT_THROW(SettingsStore::Remove("Main", "A"), VbError);
  }
  // fileBytes needs a free descriptor itself, so this check has to wait until the block above has
  // restored the limit.
  EXPECT_EQ(fileBytes(), QByteArray("[Main]\nA=1\nB=22\n"));
  SettingsStore::Set("Main", "C", "3");
  EXPECT_EQ(fileBytes(), QByteArray("[Main]\nA=1\nB=22\nC=3\n"));
}

TEST(SettingsStore, AValueSavedAgainAsItStandsLeavesTheFileAlone) {
  SettingsStore::Set("Main", "z1dirty", "Si");
  SettingsStore::Set("Main", "Caja", "1");
  const ino_t written = fileInode();
  ASSERT_NE(written, 0u);
  SettingsStore::Set("Main", "Z1DIRTY", "Si");
  SettingsStore::Set("Main", "Caja", "1");
  EXPECT_EQ(fileInode(), written) << "nothing changed: nothing rewritten";
  SettingsStore::Set("Main", "Caja", "2");
  // The old file still exists while its replacement is created, so the two cannot share an inode
  // number.
  EXPECT_NE(fileInode(), written);
  EXPECT_EQ(fileBytes(), QByteArray("[Main]\nz1dirty=Si\nCaja=2\n"));
}
